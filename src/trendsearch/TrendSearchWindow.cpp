#include "TrendSearchWindow.h"

#include "CatAlarmPopup.h"
#include "Grid.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "StoredLogQuery.h"
#include "VyxGraphWidget.h"
#include "frmIntermittence.h"
#include "frmMain.h"

#include <QPushButton>
#include <QTimer>

TrendSearchWindow::TrendSearchWindow(frmMain &window, Dialogs &dialogs)
    : m_window(window)
    , m_dialogs(dialogs)
{
}

TrendSearchWindow::~TrendSearchWindow() = default;

void TrendSearchWindow::open()
{
    frmIntermittence::open(m_window, [this](frmIntermittence &w) {
        // The summary's visibility as the main window shows it.
        if (Grid *own = m_window.grid(QStringLiteral("vfgSummary")))
            w.control(QStringLiteral("vfgSummary"))->setHidden(own->isHidden());
        wire(w);
        if (shown)
            QTimer::singleShot(0, &w, [this, &w] { shown(w); });
        return true;
    });
}

void TrendSearchWindow::wire(frmIntermittence &w)
{
    w.grid(QStringLiteral("vfgSummary"))->model().rightPress = [this, &w](int, int) { summaryRightPress(w); };
    QObject::connect(w.control<QPushButton>(QStringLiteral("cmdBrowse_3")), &QPushButton::clicked, &w,
                     [this, &w] { toggleSummary(w); });
    QObject::connect(w.control<QPushButton>(QStringLiteral("cmdBrowse_4")), &QPushButton::clicked, &w,
                     [&w] { w.close(); });
}

void TrendSearchWindow::summaryRightPress(frmIntermittence &w)
{
    Q_UNUSED(w);
    // The trend on display, by its key: names of alarm trends repeat.
    CatAlarmPopup::ShowCatAlarm(m_dialogs, StoredLogQuery(), LogDataType::AlarmTrend, modMain::TrendSearchTarget.SeqNo);
}

void TrendSearchWindow::toggleSummary(frmIntermittence &w)
{
    QWidget *summary = w.control(QStringLiteral("vfgSummary"));
    summary->setHidden(!summary->isHidden());
    w.Form_Resize();
    if (VyxGraphWidget *g = w.graph(); g != nullptr && !g->isHidden()) {
        g->Refresh();
        g->setFocus();
    }
}
