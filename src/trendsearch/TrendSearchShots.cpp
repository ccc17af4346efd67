/*
 * Registers four screenshots of the trend search window, each over one alarm trend stored in a
 * fresh database in a temporary data folder. storeTrend writes the trend's head row under key 1
 * and its samples into the trend value file. StoredTrendWindow points QUARDO_HOME at the temporary
 * folder, resets settings and program values, creates the database, stores the trend and sets the
 * search target. It then chooses the table or graph option and the summary's visibility on a main
 * window before loading the window; its destructor undoes these steps. Each maker then sizes the
 * window to the shot and lays it out.
 */
#include "TrendSearchShots.h"

#include "AppSettings.h"
#include "DataFolder.h"
#include "Database.h"
#include "DatabaseCreation.h"
#include "LogDataType.h"
#include "LogHeadRow.h"
#include "LogHeadSource.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "ScriptedProgressWindow.h"
#include "ShotRegistry.h"
#include "Transaction.h"
#include "TrendDatFile.h"
#include "TrendSearchWindow.h"
#include "TwipsApplier.h"
#include "clsAlarm.h"
#include "frmIntermittence.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QTemporaryDir>

#include <cmath>

namespace {

// The head row's SeqNo and the search target both use this key, so the window finds the stored
// trend.
constexpr int32_t TrendKey = 1;

GasSlot gas(const char *name, float full, int16_t point, const char *unit, float warning, float alarm)
{
    GasSlot s;
    s.Reset();
    s.Name = QString::fromLatin1(name);
    s.Full = full;
    // Point 0 gives a step of 1; any other point gives 0.1.
    s.Desit = point == 0 ? 1.0f : 0.1f;
    s.Point = point;
    s.Unit = QString::fromLatin1(unit);
    s.Enable = true;
    s.Warning = warning;
    s.Alarm = alarm;
    s.Stel = s.Twa = -121;
    return s;
}

// An alarm trend of a gas release: the combustible channel (stored in ppm of its Ratio)
// climbing to its alarm at sample 360 and falling back, oxygen dipping with it, hydrogen
// sulphide and carbon monoxide rising a little; 720 samples five seconds apart.
void storeTrend()
{
    clsAlarm log;
    GasSlot cat = gas("CH4", 100, 0, "%LEL", 5000, 12500);
    cat.Ratio = 50000;
    log.slot(0) = cat;
    log.slot(1) = gas("OXY", 25, 1, "vol%", 19.5f, 18);
    log.slot(2) = gas("H2S", 30, 1, "ppm", 5, 10);
    log.slot(3) = gas("CO", 500, 0, "ppm", 25, 50);
    // Slots 4 and 5 are named "---" and get NoValue for every sample.
    for (int g = 4; g < 6; ++g) {
        log.slot(g).Reset();
        log.slot(g).Name = QStringLiteral("---");
    }
    const QString name = QStringLiteral("al05141042_A1234");
    const QString folder = QStringLiteral("05/26");
    const QDateTime alarm = RunTime::makeDate(2026, 5, 14, 10, 42, 0);
    log.setGasBaseInfo(LogHeadSource::IndexNames, name);
    log.setGasBaseInfo(LogHeadSource::IndexDates, alarm);
    log.setGasBaseInfo(LogHeadSource::IndexUserID, QStringLiteral("Inspector"));
    log.setGasBaseInfo(LogHeadSource::IndexStationID, QStringLiteral("Bay 3"));
    log.setGasBaseInfo(LogHeadSource::IndexSerialNo, QStringLiteral("A1234"));
    log.setGasBaseInfo(LogHeadSource::IndexFolderID, folder);
    log.setGasBaseInfo(LogHeadSource::IndexInterval, 5);
    log.setGasBaseInfo(LogHeadSource::IndexSampling, 0);
    const int samples = clsAlarm::SampleCount;
    log.setGasBaseInfo(LogHeadSource::IndexDcount, samples);
    {
        Database db;
        db.open(modMain::DatabasePath);
        Transaction transaction(db);
        TableRow row = LogHeadRow::Build(log, LogDataType::AlarmTrend, 0);
        // The built row's SeqNo is replaced so that the key is fixed.
        row.set(QStringLiteral("SeqNo"), TrendKey);
        LogHeadRow::Insert(db, row);
        // The head row is committed before the value file is written; the database closes when the
        // block ends.
        transaction.commit();
    }
    TrendDatFile::MakeFolders(folder);
    TrendDatFile values;
    // If the value file cannot be opened, the head row stays stored with no sample values.
    if (!values.open(TrendDatFile::FilePath(folder, name), TrendDatFile::Mode::ReadWrite))
        return;
    for (int i = 0; i < samples; ++i) {
        // The release: up to sample 360, then a slower fall.
        const double x = i <= 360 ? double(i - 200) / 160 : double(360 - i) / 300 + 1;
        const double release = i < 200 ? 0 : std::max(0.0, x);
        const float readings[] = {
            float(std::round(400 + release * 13000 + 150 * std::sin(i / 9.0))),
            float(std::round((20.9 - release * 2.4) * 10) / 10),
            float(std::round((0.2 + release * 6 + 0.3 * std::sin(i / 23.0)) * 10) / 10),
            float(std::round(3 + release * 40)),
            TrendDatFile::NoValue,
            TrendDatFile::NoValue,
        };
        // Sample 360 stands at the alarm time, with samples five seconds apart, so sample 0 is 30
        // minutes earlier.
        const QDateTime at = alarm.addSecs(5 * (i - 360));
        for (int16_t g = 0; g < 6; ++g)
            values.PutTrendValue(i + 1, int16_t(g + 1), readings[g], at);
    }
    values.close();
}

// The trend search window over the stored trend, opened as an event of the data view opens
// it from a main window in the given view, in a data folder of its own.
class StoredTrendWindow : public frmIntermittence
{
public:
    StoredTrendWindow(bool graph, bool summary) : m_previousHome(qgetenv("QUARDO_HOME"))
    {
        // The earlier value of QUARDO_HOME is kept in m_previousHome and put back by the
        // destructor.
        qputenv("QUARDO_HOME", m_home.path().toLocal8Bit());
        modMain::ResetSettings();
        modMain::ResetProgramValues();
        modMain::DatabasePath = DataFolder::filePath(QStringLiteral("QUARDO.mdb"));
        modMain::CreateNewDatabase(modMain::DatabasePath);
        storeTrend();
        modMain::TrendSearchTarget = {TrendKey, LogDataType::AlarmTrend, QDateTime()};
        m_main.control<QAbstractButton>(graph ? QStringLiteral("optBrowse_1") : QStringLiteral("optBrowse_0"))
            ->setChecked(true);
        m_main.control(QStringLiteral("vfgSummary"))->setHidden(!summary);
        m_window = std::make_unique<TrendSearchWindow>(m_main, m_dialogs, m_progress, *this);
        m_window->load();
    }
    ~StoredTrendWindow() override
    {
        // The window is released first, because it refers to the main window, the dialogs, the
        // progress window and this form.
        m_window.reset();
        modMain::TrendSearchTarget = {};
        modMain::ResetSettings();
        modMain::ResetProgramValues();
        qputenv("QUARDO_HOME", m_previousHome);
    }

private:
    // Declared first and so destroyed last, the temporary folder outlives everything else the
    // window holds.
    QTemporaryDir m_home;
    QByteArray m_previousHome;
    frmMain m_main;
    ScriptedDialogs m_dialogs;
    ScriptedProgressWindow m_progress;
    std::unique_ptr<TrendSearchWindow> m_window;
};

ShotRegistry::Maker storedTrend(bool graph, bool summary)
{
    return [graph, summary](const ShotContext &context) -> std::unique_ptr<QWidget> {
        auto w = std::make_unique<StoredTrendWindow>(graph, summary);
        // Shots may ask for sizes below the window's smallest.
        w->setMinimumSize(0, 0);
        TwipsApplier::setClientSize(w.get(), context.width, context.height);
        // The layout is applied at the shot's size.
        w->Form_Resize();
        return w;
    };
}

} // namespace

void registerTrendSearchShots(ShotRegistry &registry)
{
    // The four shots cover table or graph, each with the summary hidden or shown.
    registry.add(QStringLiteral("trend-search"), storedTrend(false, false));
    registry.add(QStringLiteral("trend-search-graph"), storedTrend(true, false));
    registry.add(QStringLiteral("trend-search-summary"), storedTrend(false, true));
    registry.add(QStringLiteral("trend-search-graph-summary"), storedTrend(true, true));
}
