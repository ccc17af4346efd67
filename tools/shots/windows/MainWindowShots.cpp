#include "MainWindowShots.h"

#include "AddInfoLog.h"
#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "CatAlarmPopup.h"
#include "CombustibleUnits.h"
#include "DataPage.h"
#include "DataViewControls.h"
#include "Database.h"
#include "FirstStartWindow.h"
#include "GasChannelValues.h"
#include "Grid.h"
#include "InstrumentPages.h"
#include "InterfaceTexts.h"
#include "KeyedTree.h"
#include "LogDataType.h"
#include "MainWindowShell.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "QtDialogs.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "ScriptedProgressWindow.h"
#include "SetPageControls.h"
#include "SettingsFile.h"
#include "ShotLogs.h"
#include "ShotRegistry.h"
#include "StartupDefaults.h"
#include "StoredLogQuery.h"
#include "Transaction.h"
#include "TrendDatFile.h"
#include "clsInstrument.h"
#include "frmMain.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace
{

using Setup = std::function<void(FirstStartWindow &)>;

// The window after a first start, showing page frame `frame`, in the state that `setup` leaves
// (nothing: as the first start leaves it).
ShotRegistry::Maker page(int frame, Setup setup = {})
{
    return [frame, setup](const ShotContext &context) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<FirstStartWindow>(context.programFont);
        window->editionOverride = context.edition;
        window->showPageFrame(frame);
        if (setup)
            setup(*window);
        return window;
    };
}

// The Table (0) or the Graph (1) view chosen.
void chooseView(frmMain &w, bool graph)
{
    w.dataView().optBrowse[graph ? 1 : 0]->setChecked(true);
}

// An interval trend stored and opened as View Data opens it, in the Table view under its
// summary or in the Graph view.
void intervalTrendView(FirstStartWindow &w, bool graph)
{
    w.selectedLog = SelectedLog{LogDataType::IntervalTrend, ShotLogs::storeIntervalTrend(w.databasePath())};
    w.CondensedView = false;
    chooseView(w, graph);
    w.dataView().vfgSummary->setVisible(!graph);
    w.showDataView();
    w.Form_Resize();
}

// A stored log selected on the Data page and opened by its View Data button, with the Table or
// the Graph view chosen before (a log without a graph shows its table).
Setup viewData(int16_t kind, int32_t (*store)(const QString &database), bool graph = false)
{
    return [kind, store, graph](FirstStartWindow &w) {
        w.selectedLog = SelectedLog{kind, store(w.databasePath())};
        chooseView(w, graph);
        w.dataPage().cmdDetail_Click();
    };
}

// An interval trend's table under its summary.
void summaryView(frmMain &w)
{
    chooseView(w, false);
    w.dataView().vfgBrowse->model().setCols(8);
    w.dataView().vfgBrowse->model().setRows(20);
    w.dataView().vfgSummary->model().setCols(7);
    w.dataView().vfgSummary->model().setRows(8);
}

// The Data page after the Data button on a database of two instruments' logs, the interval
// trends of May listed and the first of them shown.
void storedData(FirstStartWindow &w)
{
    struct Log {
        int types;
        const char *name;
        const char *serialNo;
        const char *folderId;
        int sampling;
        int day;
    };
    const Log logs[] = {
        {1, "05/12 09:00", "A1234", "05/26", 0, 12},  {1, "05/14 08:30", "A1234", "05/26", 1, 14},
        {1, "05/20 13:15", "B0007", "05/26", 2, 20},  {9, "05/14 10:00", "A1234", "05/26", 0, 14},
        {2, "05/21 16:42", "B0007", "05/26", 0, 21},  {1, "06/02 07:45", "A1234", "06/26", 0, 2},
        {3, "History", "A1234", "-----", 0, 1},        {5, "Alarm Event", "A1234", "-----", 0, 1},
        {6, "Trouble Event", "B0007", "-----", 0, 1},
    };
    Database db;
    db.open(w.databasePath());
    Transaction transaction(db);
    for (const Log &l : logs) {
        const int month = QString::fromLatin1(l.folderId).startsWith(QLatin1String("06")) ? 6 : 5;
        // Eight hours of one sample a minute.
        ShotLogs::storeTrendHead(db, {int16_t(l.types), QString::fromLatin1(l.name), QString::fromLatin1(l.serialNo),
                                      QString::fromLatin1(l.folderId), RunTime::makeDate(2026, month, l.day, 9, 0, 0),
                                      60, 480, int16_t(l.sampling)});
    }
    transaction.commit();
    w.storedLogs().notifyChanged();
    w.cmdInst_Click(2);
    KeyedTree *tree = w.data().tvwLog;
    const QString may = QStringLiteral("05/26 I");
    tree->setExpanded(QStringLiteral("05/26 M"), true);
    tree->selectKey(may);
    Q_EMIT tree->nodeClicked(may);
}

// The moment the instrument shots are taken: due texts do not change from run to run.
const QDateTime ShotMoment = RunTime::makeDate(2026, 6, 15, 9, 30, 0);

struct ShotChannel {
    GasChannelValues values;
    double calibratedDaysAgo;
    float calibratedTo; // the gas of the last calibration (fresh air for oxygen, without an auto calibration value)
};

// A four-gas instrument as a settings read leaves it: calibrations overdue, due soon and not
// yet due, a disabled channel, an empty slot, a warning above its alarm (marked red).
void fillShotRecord(clsInstrument &r)
{
    r.setSerialNo(QStringLiteral("QD2026-000417"));
    r.setStationID(QStringLiteral("NORTH SHAFT 2"));
    r.setUserID(QStringLiteral("K. MORI"));
    r.setCalLimit(30);
    r.setAlarmO2(1);
    r.setIntervals(60);
    for (int16_t i = 0; i < 128; ++i)
        r.setXS_(i, QStringLiteral("STATION %1").arg(i + 1, 3, 10, QLatin1Char('0')));
    for (int16_t i = 0; i < 32; ++i)
        r.setXZ_(i, QStringLiteral("USER %1").arg(i + 1, 2, 10, QLatin1Char('0')));
    r.setXS_(1, QStringLiteral("NORTH SHAFT 2"));
    r.setXZ_(0, QStringLiteral("K. MORI"));
    r.setXV_(0, 2);
    r.setXV_(1, 1);
    const ShotChannel channels[] = {
        {{"CH4", "%LEL", 100.0f, 0, 1.0f, 10.0f, 50.0f, -101.0f, -101.0f, 50.0f, true}, 20.25, 50.0f},
        {{"OXY", "vol%", 25.0f, 1, 0.1f, 19.5f, 18.0f, -101.0f, -101.0f, 0.0f, true}, 3.0, 20.9f},
        {{"H2S", "ppm", 100.0f, 1, 0.1f, 10.0f, 5.0f, 5.0f, 1.0f, 25.0f, true}, 45.0, 25.0f},
        {{"CO", "ppm", 500.0f, 0, 1.0f, 25.0f, 50.0f, 200.0f, 25.0f, 50.0f, true}, 12.5, 50.0f},
        {{"SO2", "ppm", 20.0f, 1, 0.1f, 2.0f, 5.0f, 5.0f, 2.0f, 10.0f, false}, 200.0, 10.0f},
        {{"", "", 0.0f, 0, 1.0f, -101.0f, -101.0f, -101.0f, -101.0f, 0.0f, false}, 0.0, 0.0f},
        {{"", "", 0.0f, 0, 1.0f, -101.0f, -101.0f, -101.0f, -101.0f, 0.0f, false}, 0.0, 0.0f},
    };
    for (int16_t c = 0; c < 7; ++c) {
        const ShotChannel &ch = channels[c];
        ch.values.applyTo(r, c);
        if (ch.calibratedDaysAgo > 0) {
            r.setCalibDate(c, ShotMoment.addSecs(static_cast<qint64>(-ch.calibratedDaysAgo * 86400)));
            r.setCalibBefore(c, ch.calibratedTo * 0.96f);
            r.setCalibAfter(c, ch.calibratedTo);
        }
    }
    r.setRatio(0, 50000.0f);
    r.setCATppm1st(5000);
    r.setCATppm2nd(25000);
    r.setCATvol1st(0.25f);
    r.setCATvol2nd(1.25f);
    modGasCommon::SetCatDerivedChannels(r);
    r.setInertOnOff(0);
    r.setInvalidIF(RunTime::BoolTrue);
    r.setCommFlags(RunTime::BoolTrue);
    // The instrument's clock 95 seconds behind the computer's.
    r.setSysDateOffset(95.0 / 86400);
    r.ClearChangeFlags();
}

// The instrument pages filled at the shot moment: from the start-up defaults only, or after
// a settings read of the fixture instrument (the link then counts as having worked).
void instrumentPages(FirstStartWindow &w, bool connected, const std::function<void(InstrumentPages &)> &then = {})
{
    StartupDefaults::apply();
    uclPlif link;
    if (connected) {
        link.setStatus(2);
        fillShotRecord(w.currentInstrument());
    }
    InstrumentPages pages(w, link, w.databasePath());
    pages.now = [] { return ShotMoment; };
    pages.RefreshInstViews();
    if (then)
        then(pages);
    // The Set page's clocks as the main timer's tick shows them at the shot moment.
    ScriptedDialogs dialogs;
    ScriptedProgressWindow progress;
    QTimer timer;
    QDateTime shown;
    SetPageControls controls(w, link, pages, progress, dialogs, timer, shown);
    controls.now = [] { return ShotMoment; };
    controls.tmrInter_Timer();
}

// The Set page in calibration mode with an instrument's table and its live readings.
void calibrationView(FirstStartWindow &w)
{
    instrumentPages(w, true, [](InstrumentPages &pages) {
        SetPage &page = pages.setPage();
        page.SetCalGrid();
        page.CalibrationMode = true;
        page.LiveReadings = {0.0f, 20.9f, 0.0f, 0.0f, -101.0f, -101.0f, -101.0f}; // fresh air
        page.SetCalReading();
    });
    SetPageControls::ShowCalibrationMode(w, true);
}

// The Download page after an instrument information download.
void downloadedView(FirstStartWindow &w)
{
    instrumentPages(w, true, [](InstrumentPages &pages) {
        pages.setLamps(LampMoment::Connected);
        pages.AddInfoLog(modMain::LoadText(Text::InfoInstrumentDownload), PageColours::InfoProgress);
        pages.AddInfoLog(QStringLiteral("Reading gas settings..."), PageColours::InfoInstrument);
        pages.AddInfoLog(modMain::LoadText(Text::InfoInstrumentDownloadComplete), PageColours::InfoProgress);
        pages.AddInfoLog(modMain::LoadText(Text::InfoInstrumentDownloadNoResponse), PageColours::InfoFailure);
    });
}

// The combustible gas menu that a right click on the summary of that interval trend pops up.
std::unique_ptr<QWidget> catAlarmMenu(const ShotContext &context)
{
    std::optional<CatAlarmPopup::Captions> captions;
    {
        FirstStartWindow window(context.programFont);
        captions = CatAlarmPopup::CatAlarmCaptions(StoredLogQuery(window.databasePath()), LogDataType::IntervalTrend,
                                                   ShotLogs::storeIntervalTrend(window.databasePath()));
    }
    if (!captions)
        return nullptr;
    std::unique_ptr<QMenu> menu = QtDialogs::menu(nullptr, CatAlarmPopup::MenuItems(*captions));
    menu->setFixedSize(menu->sizeHint());
    return menu;
}

} // namespace

void registerMainWindowShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("main"), page(0));
    registry.add(QStringLiteral("download"), page(0));
    registry.add(QStringLiteral("instrument-information"), page(1, [](FirstStartWindow &w) { instrumentPages(w, false); }));
    registry.add(QStringLiteral("instrument-information-connected"),
                 page(1, [](FirstStartWindow &w) { instrumentPages(w, true); }));
    registry.add(QStringLiteral("download-connected"), page(0, downloadedView));
    registry.add(QStringLiteral("set-empty"), page(5, [](FirstStartWindow &w) { instrumentPages(w, false); }));
    registry.add(QStringLiteral("set-connected"), page(5, [](FirstStartWindow &w) { instrumentPages(w, true); }));
    registry.add(QStringLiteral("data"), page(2));
    registry.add(QStringLiteral("data-stored"), page(2, storedData));
    registry.add(QStringLiteral("data-view"), page(3, [](FirstStartWindow &w) { intervalTrendView(w, false); }));
    registry.add(QStringLiteral("last-calibration"), page(4));
    registry.add(QStringLiteral("set"), page(5));
    registry.add(QStringLiteral("data-view-graph"), page(3, [](FirstStartWindow &w) { intervalTrendView(w, true); }));
    registry.add(QStringLiteral("data-view-summary"), page(3, summaryView));
    registry.add(QStringLiteral("data-view-summary-only"),
                 page(3, viewData(LogDataType::BarHoleTrend, ShotLogs::storeBarHoleTrend)));
    registry.add(QStringLiteral("set-calibration"), page(5, calibrationView));
    registry.add(QStringLiteral("download-debug"),
                 page(0, [](frmMain &w) { w.download().CmdInportDat->setVisible(true); }));
    registry.add(QStringLiteral("cat-alarm-menu"), catAlarmMenu);
    registry.add(QStringLiteral("data-view-alarm-trend"),
                 page(3, viewData(LogDataType::AlarmTrend, ShotLogs::storeAlarmTrend)));
    registry.add(QStringLiteral("data-view-alarm-trend-graph"),
                 page(3, viewData(LogDataType::AlarmTrend, ShotLogs::storeAlarmTrend, true)));
    registry.add(QStringLiteral("data-view-cut-short"),
                 page(3, viewData(LogDataType::IntervalTrend, ShotLogs::storeIntervalTrendCutShort)));
    registry.add(QStringLiteral("data-view-graph-cut-short"),
                 page(3, viewData(LogDataType::IntervalTrend, ShotLogs::storeIntervalTrendCutShort, true)));
    registry.add(QStringLiteral("data-view-calibration-history"),
                 page(3, viewData(LogDataType::CalibrationHistory, ShotLogs::storeCalibrationHistory)));
    registry.add(QStringLiteral("data-view-alarm-events"),
                 page(3, viewData(LogDataType::AlarmEvents, ShotLogs::storeAlarmEvents)));
    registry.add(QStringLiteral("data-view-trouble-events"),
                 page(3, viewData(LogDataType::TroubleEvents, ShotLogs::storeTroubleEvents)));
    registry.add(QStringLiteral("data-view-power-events"),
                 page(3, viewData(LogDataType::PowerEvents, ShotLogs::storePowerEvents)));
}
