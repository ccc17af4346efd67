/*
 * Fills the Download, Instrument Information and Set pages from the current instrument record and
 * the link's status. The constructor makes the current record the link's target for live readings.
 * The window's page-showing signals refresh each page as it comes into view. Each fill hides its
 * frame during the updates and then restores the frame's earlier visibility. The instrument
 * information download runs as a short-lived InstrumentInfoDownload step with this object as its
 * Views, so the step's refresh calls RefreshInstViews.
 */
#include "InstrumentPages.h"

#include "AddInfoLog.h"
#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "Grid.h"
#include "GridFillApplier.h"
#include "InfoBox.h"
#include "InstrumentIdentity.h"
#include "InstrumentInfoDownload.h"
#include "InstrumentInfoView.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// This is the number of heading rows at the top of both Instrument Information grids; each grid
// fill is given it.
constexpr int HeadingRows = 2;

} // namespace

InstrumentPages::InstrumentPages(frmMain &window, uclPlif &link, QString databasePath)
    : m_window(window), m_link(link), m_databasePath(std::move(databasePath)), m_setPage(window, link)
{
    m_link.setInstrument(&m_window.currentInstrument());
    // The layout narrows their last columns; the grids give them the rest of their width.
    for (Grid *grid : {m_window.instrumentInfo().vfgInst, m_window.instrumentInfo().vfgInstSensor})
        grid->setExtendLastCol(true);
    connect(&m_window, &frmMain::downloadPageShowing, this, &InstrumentPages::SetInstIDLabels);
    connect(&m_window, &frmMain::instrumentInfoShowing, this, &InstrumentPages::ShowInstrumentInfo);
    connect(&m_window, &frmMain::setPageShowing, &m_setPage, &SetPage::SetOptionPage);
}

InstrumentPages::~InstrumentPages()
{
    // The target is cleared only if the link still points at this window's record, so a target set
    // elsewhere later is left alone.
    if (m_link.Instrument() == &m_window.currentInstrument())
        m_link.setInstrument(nullptr);
}

QDateTime InstrumentPages::present() const
{
    // When set, the now hook replaces the computer's clock for the due texts, the log lines and
    // the download's timestamps.
    return now ? now() : RunTime::now();
}

// ---------------------------------------------------------------- Download page

InfoSink &InstrumentPages::infoBox() const
{
    return *m_window.download().rtbLog;
}

void InstrumentPages::AddInfoLog(const QString &text, int32_t colour)
{
    ::AddInfoLog(infoBox(), text, colour);
}

void InstrumentPages::SetInstIDLabels()
{
    QGroupBox *frame = m_window.pageFrame(0);
    const bool wasHidden = frame->isHidden(); // also while the window is not shown yet
    // Hiding the frame stops it from being drawn part-way through the label updates. Restoring
    // wasHidden keeps a frame that was hidden before hidden, rather than always showing it.
    frame->hide();
    const InstrumentIdentity id = InstrumentIdentity::Of(m_link.Status(), m_window.currentInstrument());
    const DownloadPanel &panel = m_window.download();
    panel.lblStatus[5]->setText(id.serialNo);
    panel.lblStatus[6]->setText(id.stationId);
    panel.lblStatus[7]->setText(id.userId);
    frame->setHidden(wasHidden);
}

void InstrumentPages::setLamps(LampMoment moment, bool portOpen)
{
    m_window.setStatusLamps(StatusLamps::At(moment, portOpen));
}

// ---------------------------------------------------------------- Instrument Information page

void InstrumentPages::ShowInstrumentInfo(clsInstrument &record)
{
    QGroupBox *frame = m_window.pageFrame(1);
    const bool wasHidden = frame->isHidden(); // also while the window is not shown yet
    frame->hide();
    // The view is built once from a single present() call, so the history and sensor due texts use
    // the same moment.
    const InstrumentInfoView view = InstrumentInfoView::Build(record, modMain::AppDefaultInstrument, m_link.Status(),
                                                              present(), modMain::LimitDays);
    frame->setTitle(view.caption);
    const InstrumentInfoPanel &panel = m_window.instrumentInfo();
    panel.lblInst[3]->setText(view.serialNo);
    panel.lblInst[4]->setText(view.stationId);
    panel.lblInst[5]->setText(view.userId);
    // Both grids are filled through their models, starting below the heading rows.
    GridFillApplier::Apply(view.history, panel.vfgInst->model(), HeadingRows, 1);
    GridFillApplier::Apply(view.sensors, panel.vfgInstSensor->model(), HeadingRows, 1);
    frame->setHidden(wasHidden);
}

void InstrumentPages::RefreshInstViews()
{
    SetInstIDLabels();
    ShowInstrumentInfo(m_window.currentInstrument());
    m_setPage.SetOptionPage();
    // The column widths follow the new column counts.
    m_window.Form_Resize();
    // visiblePage may be negative while no page is shown; max(0, ...) then falls back to frame 0,
    // the Download page's frame.
    if (QWidget *frame = m_window.pageFrame(std::max(0, m_window.visiblePage())))
        frame->update();
}

InstrumentInfoDownload::Outcome InstrumentPages::DownloadInstInfo()
{
    // The host's clock is bound to present(), so a replaced now also reaches the download. The
    // step lives only for this call and reads into the current record.
    InstrumentInfoDownload::Host host;
    host.now = [this] { return present(); };
    InstrumentInfoDownload step(m_link, infoBox(), m_databasePath, *this, std::move(host));
    return step.DownloadInstInfo(m_window.currentInstrument());
}
