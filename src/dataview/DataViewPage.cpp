/*
 * Opens a stored log of one of several kinds and keeps the Data View page's controls, views,
 * printing and exports in step with it. Each record object (interval, alarm, history and the three
 * event lists) is made once on first use against the database path and kept across openings.
 * ShowDataView records the log in `shown`, and openKind loads its record and sets the caption,
 * view options, command and box states before asking the builders for the table or graph. The
 * click handlers read `controls` and `shown`. Print and export run from cmdBrowse_Click, whose
 * catch turns every failure into a message.
 */
#include "DataViewPage.h"

#include "AppSettings.h"
#include "DataSampleText.h"
#include "DataViewBuilders.h"
#include "Dialogs.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "PrintJob.h"
#include "ProgramValues.h"
#include "ProgressWindow.h"
#include "RunTime.h"
#include "ValidDataCount.h"
#include "WholeFile.h"
#include "clsAlarm.h"
#include "clsAlarmEvent.h"
#include "clsHistory.h"
#include "clsInterval.h"
#include "clsPowerEvent.h"
#include "clsTroubleEvent.h"
#include "uclVyxGraph.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>

#include <stdexcept>

using modMain::LoadText;

namespace {

// Series index handed to setEventVisible beside the per-gas indices 0 to 5; it follows the Event
// box (index 6) alone, whatever the gas boxes hold.
constexpr int32_t CommonMarks = 1000;
// Field number read from GasListInfo as a bool: whether a trend's gas channel is enabled.
constexpr int32_t GasEnableField = 10;

// Example: optHC index 1 gives Ppm, 2 gives Vol, and 0 or any other index gives Lel; for the IR
// options index 1 gives Vol and any other gives Lel.
modGasCommon::CombustibleUnit unitOfIndex(int index, bool irGroup)
{
    using modGasCommon::CombustibleUnit;
    if (irGroup)
        return index == 1 ? CombustibleUnit::Vol : CombustibleUnit::Lel;
    switch (index) {
    case 1:
        return CombustibleUnit::Ppm;
    case 2:
        return CombustibleUnit::Vol;
    default:
        return CombustibleUnit::Lel;
    }
}

// The reload of a record: a false answer becomes an error with the record's reason.
template <typename Record>
void reload(Record &record, int32_t seqNo)
{
    // The key is set before ReLoad, which loads the record of that key.
    record.setSeqNo(seqNo);
    QString why;
    // A failure without a reason falls back to the "no stored log with this key" text.
    if (!record.ReLoad(&why))
        throw std::runtime_error(
            (why.isEmpty() ? LoadText(Text::NoStoredLogWithKey, seqNo) : why).toStdString());
}

// Always throws; used wherever opening or committing an export file fails.
[[noreturn]] void fileFailed(const WholeFile &file)
{
    throw std::runtime_error(file.errorString().toStdString());
}

// The export of `path` ended by `why`: the message the error path shows. `earlierFile`: a
// file of that name was there before (and still is, as it was).
std::runtime_error exportFailed(const QString &path, const std::exception &why, bool earlierFile)
{
    // Builds the full message here, so cmdBrowse_Click's catch can show e.what() as it is.
    return std::runtime_error(
        DataViewPage::ExportFailedText(path, QString::fromLocal8Bit(why.what()), earlierFile).toStdString());
}

} // namespace

// Records are not made here; each is created by its Loaded accessor the first time it is needed.
DataViewPage::DataViewPage(DataViewBuilders &builders, Host &host, Dialogs &dialogs, ProgressWindow &progress,
                           uclVyxGraph &graph, QString databasePath)
    : m_builders(builders), m_host(host), m_dialogs(dialogs), m_progress(progress), m_graph(graph),
      m_databasePath(std::move(databasePath))
{
}

DataViewPage::~DataViewPage() = default;

// Creates the record on first call and returns the same object after that, so one loaded log's
// data stays until loadRecord clears or reloads it.
clsInterval &DataViewPage::LoadedInterval()
{
    if (!m_interval)
        m_interval = std::make_unique<clsInterval>(m_databasePath);
    return *m_interval;
}

clsAlarm &DataViewPage::LoadedAlarm()
{
    if (!m_alarm)
        m_alarm = std::make_unique<clsAlarm>(m_databasePath);
    return *m_alarm;
}

clsHistory &DataViewPage::LoadedHistory()
{
    if (!m_history)
        m_history = std::make_unique<clsHistory>(m_databasePath);
    return *m_history;
}

clsAlarmEvent &DataViewPage::LoadedAlarmEvent()
{
    if (!m_alarmEvents)
        m_alarmEvents = std::make_unique<clsAlarmEvent>(m_databasePath);
    return *m_alarmEvents;
}

clsTroubleEvent &DataViewPage::LoadedTroubleEvent()
{
    if (!m_troubleEvents)
        m_troubleEvents = std::make_unique<clsTroubleEvent>(m_databasePath);
    return *m_troubleEvents;
}

clsPowerEvent &DataViewPage::LoadedPowerEvent()
{
    if (!m_powerEvents)
        m_powerEvents = std::make_unique<clsPowerEvent>(m_databasePath);
    return *m_powerEvents;
}

// ---------------------------------------------------------------- opening

void DataViewPage::ShowDataView(const SelectedLog &log)
{
    // Kind 0 is listed so that "no log" still reaches openKind and shows its message; bar hole
    // trends are listed though they have no record type of their own.
    static const QList<int16_t> known = {0,
                                         LogDataType::IntervalTrend,
                                         LogDataType::AlarmTrend,
                                         LogDataType::CalibrationHistory,
                                         LogDataType::AlarmEvents,
                                         LogDataType::TroubleEvents,
                                         LogDataType::PowerEvents,
                                         LogDataType::BarHoleTrend};
    // A kind the page does not show leaves it as it is.
    if (!known.contains(log.kind))
        return;
    // Busy for the whole opening; the catch below does not clear it, the last line does.
    setBusy(true);
    // Gas boxes 0 to 5 start ticked as the instrument has its gases enabled, before any view is
    // built from them.
    for (int channel = 0; channel < 6; ++channel)
        controls.boxChecked[size_t(channel)] = m_host.instrumentGasEnabled(channel);
    // Set before openKind so the builders and valueFileFault see the new log's kind; reset below
    // if the opening fails.
    shown = log;
    try {
        openKind(log);
        // A trend whose samples are lost, or some of them, shows what is left of it, and says
        // what is lost.
        const QString fault = valueFileFault();
        if (!fault.isEmpty()) {
            // A value file read only in part gets the "cut short, shown" text; one not read at all
            // gets "not shown".
            const Text what = valueFileCutShort() ? Text::SamplesCutShortShown : Text::SamplesNotShown;
            m_dialogs.message(LoadText(what, fault), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                              LoadText(Text::SamplesMissingTitle));
        }
    } catch (const std::exception &e) {
        // The page is left without a log rather than half of one.
        shown = SelectedLog();
        showNoLog();
        m_dialogs.message(LoadText(Text::StoredLogNotOpened, log.seqNo, QString::fromLocal8Bit(e.what())),
                          Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation, LoadText(Text::NoViewDataTitle));
    }
    // Cleared on every opening, so the next view option click builds its view for this log.
    ViewsBuilt = false;
    setBusy(false);
}

// Interval and bar hole trends share the interval record. The three trend-like records are cleared
// first, and the interval one gets its base date set before the reload. Any other kind, 0 among
// them, throws.
void DataViewPage::loadRecord(const SelectedLog &log)
{
    switch (log.kind) {
    case LogDataType::IntervalTrend:
    case LogDataType::BarHoleTrend:
        LoadedInterval().ClearDatas();
        LoadedInterval().setBaseDate(RunTime::dateZero());
        reload(LoadedInterval(), log.seqNo);
        break;
    case LogDataType::AlarmTrend:
        LoadedAlarm().ClearDatas();
        reload(LoadedAlarm(), log.seqNo);
        break;
    case LogDataType::CalibrationHistory:
        LoadedHistory().ClearDatas();
        reload(LoadedHistory(), log.seqNo);
        break;
    case LogDataType::AlarmEvents:
        reload(LoadedAlarmEvent(), log.seqNo);
        break;
    case LogDataType::TroubleEvents:
        reload(LoadedTroubleEvent(), log.seqNo);
        break;
    case LogDataType::PowerEvents:
        reload(LoadedPowerEvent(), log.seqNo);
        break;
    default:
        throw std::runtime_error(LoadText(Text::NoStoredLogWithKey, log.seqNo).toStdString());
    }
    // Reached only when the reload succeeded.
    shown = log;
}

// Picks the text by whether a file of that name existed before; the path is shown with the
// system's separators.
QString DataViewPage::ExportFailedText(const QString &path, const QString &why, bool earlierFile)
{
    return LoadText(earlierFile ? Text::ExportNotWritten : Text::ExportNotWrittenNoEarlierFile, QDir::toNativeSeparators(path),
                    why);
}

// Throws the fault text, which cmdBrowse_Click's catch shows.
void DataViewPage::requireSamples() const
{
    // A trend without the samples it has is no export of it.
    const QString fault = valueFileFault();
    if (!fault.isEmpty())
        throw std::runtime_error(fault.toStdString());
}

// Returns true after telling the user, so the export stops before a file is chosen.
bool DataViewPage::exportRefused()
{
    const QString fault = valueFileFault();
    if (fault.isEmpty())
        return false;
    m_dialogs.message(LoadText(Text::NothingExported, fault), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                      LoadText(Text::ExportFailedTitle));
    return true;
}

// Only interval and alarm trends have a value file fault; a record not yet created has none (empty
// string).
QString DataViewPage::valueFileFault() const
{
    switch (shown.kind) {
    case LogDataType::IntervalTrend:
        return m_interval ? m_interval->ValueFileFault() : QString();
    case LogDataType::AlarmTrend:
        return m_alarm ? m_alarm->ValueFileFault() : QString();
    default:
        return QString();
    }
}

// Same kinds as valueFileFault; false where the record does not exist.
bool DataViewPage::valueFileCutShort() const
{
    switch (shown.kind) {
    case LogDataType::IntervalTrend:
        return m_interval && m_interval->ValueFileCutShort();
    case LogDataType::AlarmTrend:
        return m_alarm && m_alarm->ValueFileCutShort();
    default:
        return false;
    }
}

// The lambdas set groups of controls. commandEnabled has four entries, the first two following
// print. tableOnly leaves viewEnabled[0] as it was, so callers set it themselves.
void DataViewPage::openKind(const SelectedLog &log)
{
    Controls &c = controls;
    auto commands = [&c](bool print, bool exportFile, bool summary) {
        c.commandEnabled = {print, print, exportFile, summary};
    };
    auto tableBoxes = [&c](bool enabled) {
        c.eventOnlyEnabled = enabled;
        c.condensedEnabled = enabled;
    };
    auto caption = [&c](Text text) {
        c.caption = LoadText(Text::DataViewTitle) + QLatin1Char('(') + LoadText(text) + QLatin1Char(')');
    };
    auto tableOnly = [&c] {
        c.viewChecked = {true, false};
        c.viewEnabled[1] = false;
    };
    auto noView = [&c] {
        c.viewChecked = {false, false};
        c.viewEnabled = {false, false};
        c.summaryVisible = true;
    };

    switch (log.kind) {
    // No record is loaded and nothing throws, so ShowDataView keeps `shown` as this kind-0 log.
    case 0:
        showNoLog();
        m_dialogs.message(LoadText(Text::NoDataSelected), Dialogs::Buttons::Ok, Dialogs::Icon::Information,
                          LoadText(Text::NoViewDataTitle));
        return;
    case LogDataType::IntervalTrend: {
        caption(Text::IntervalTrend);
        commands(true, true, true);
        tableBoxes(true);
        c.condensedChecked = *CondensedTable;
        loadRecord(log);
        // More than 4 valid samples enable both views. Otherwise a nonzero sample count in the
        // header gives the table alone, and none gives the summary only. Example: 3 valid samples
        // with a header count of 3 give table only.
        if (GetValidDataCount(LoadedInterval()) > 4) {
            c.viewEnabled = {true, true};
            m_builders.ShowTable();
            m_builders.ShowGraph(false, false);
        } else if (LoadedInterval().GasBaseInfo(LogHeadSource::IndexDcount).toInt() != 0) {
            tableOnly();
            c.viewEnabled[0] = true;
            m_builders.ShowTable();
        } else {
            noView();
            m_builders.ShowTable();
        }
        return;
    }
    case LogDataType::AlarmTrend:
        commands(true, true, true);
        tableBoxes(false);
        loadRecord(log);
        // The caption reads as an interval trend when the header's sampling field is 2, otherwise
        // as an alarm trend.
        caption(LoadedAlarm().GasBaseInfo(LogHeadSource::IndexSampling).toInt() == 2 ? Text::IntervalTrend
                                                                                     : Text::AlarmTrend);
        c.viewEnabled[0] = true;
        // Five or more samples, the same threshold as "more than 4" above, though here the raw
        // DataCount is used.
        if (LoadedAlarm().DataCount() >= 5) {
            c.viewEnabled[1] = true;
            m_builders.ShowTable();
            m_builders.ShowGraph(false, false);
        } else {
            tableOnly();
            m_builders.ShowTable();
        }
        return;
    // Neither view is chosen, so tableMode treats the log as a table for print and export; export
    // is enabled and summary is not.
    case LogDataType::BarHoleTrend:
        caption(Text::BarHole);
        commands(true, true, false);
        c.summaryVisible = true;
        tableBoxes(false);
        loadRecord(log);
        noView();
        m_builders.ShowTable();
        return;
    default: {
        // Every kind that reaches here was filtered by ShowDataView's list, and the cases above
        // take the rest.
        static const QHash<int16_t, Text> captions = {
            {LogDataType::CalibrationHistory, Text::CalibrationHistory},
            {LogDataType::AlarmEvents, Text::AlarmEvents},
            {LogDataType::TroubleEvents, Text::TroubleEvents},
            {LogDataType::PowerEvents, Text::PowerEvents}};
        caption(captions.value(log.kind));
        commands(true, true, true);
        tableBoxes(false);
        loadRecord(log);
        tableOnly();
        m_builders.ShowTable();
        return;
    }
    }
}

// Leaves the table option checked but every command and table box disabled.
void DataViewPage::showNoLog()
{
    controls.caption = LoadText(Text::DataViewTitle);
    controls.viewChecked = {true, false};
    controls.viewEnabled[1] = false;
    controls.commandEnabled = {false, false, false, false};
    controls.eventOnlyEnabled = false;
    controls.condensedEnabled = false;
}

// ---------------------------------------------------------------- options

void DataViewPage::optBrowse_Click()
{
    // The table is built at most once per opening. The graph is built only for interval and alarm
    // trends; once built, its gas boxes are shown as the trend's channels are enabled. The Event
    // and Cursor boxes show for any graph choice.
    setBusy(true);
    if (controls.viewChecked[0]) {
        if (!ViewsBuilt) {
            m_builders.ShowTable();
            ViewsBuilt = true;
        }
    } else {
        // The units change only where the graph is built, so the buttons, the screen and
        // a print always agree.
        const int16_t kind = shown.kind;
        if (kind == LogDataType::IntervalTrend || kind == LogDataType::AlarmTrend) {
            if (!ViewsBuilt) {
                m_builders.ShowGraph(false, false);
                ViewsBuilt = true;
            } else {
                for (int channel = 0; channel < 6; ++channel)
                    controls.boxVisible[size_t(channel)] = trendGasEnabled(channel);
            }
        }
        controls.boxVisible[6] = true;
        controls.boxVisible[7] = true;
        m_host.focusGraph();
    }
    // Layout runs after the visibility changes so the rows under the graph follow them.
    m_host.layOut();
    setBusy(false);
}

// Any kind other than an alarm trend reads the interval record, creating it if needed.
bool DataViewPage::trendGasEnabled(int channel)
{
    const auto g = int16_t(channel);
    if (shown.kind == LogDataType::AlarmTrend)
        return LoadedAlarm().GasListInfo(g, GasEnableField).toBool();
    return LoadedInterval().GasListInfo(g, GasEnableField).toBool();
}

void DataViewPage::chkBrowse_Click(int index)
{
    // An index outside 0 to 7 counts as unticked and changes nothing but the graph refresh.
    const bool ticked = index >= 0 && index < 8 && controls.boxChecked[size_t(index)];
    // A gas's event marks show only while both its own box and the Event box are ticked.
    if (index >= 0 && index < 6) {
        m_graph.setSampleVisible(index, ticked);
        m_graph.setEventVisible(index, ticked && controls.boxChecked[6]);
    } else if (index == 6) {
        // Unticking hides the events of every series. Ticking shows them only for series 0 to 5
        // whose gas box is ticked; others keep their state.
        const int32_t series = m_graph.SampleDataCount();
        for (int32_t s = 0; s < series; ++s)
            if (!ticked)
                m_graph.setEventVisible(s, false);
            else if (s < 6 && controls.boxChecked[size_t(s)])
                m_graph.setEventVisible(s, true);
        m_graph.setEventVisible(CommonMarks, ticked);
    } else if (index == 7) {
        // Box 7 is the cursor switch.
        m_host.setCursorVisible(ticked);
    }
    afterCommand();
}

void DataViewPage::cmbBrowse_Click(const QString &zoomText)
{
    bool ok = false;
    // Text that is not a number from 1 to 32767 leaves the zoom as it was; the graph is still
    // refreshed.
    const int zoom = zoomText.toInt(&ok);
    if (ok && zoom >= 1 && zoom <= 32767)
        m_host.setZoom(int16_t(zoom));
    afterCommand();
}

// The condensed box is usable only while the event-only box is unticked.
void DataViewPage::chkEvent_Click()
{
    m_builders.ShowTable();
    controls.condensedEnabled = !controls.eventOnlyChecked;
}

// The setting is stored, then the whole log is reopened so the table is rebuilt condensed or not;
// this also clears ViewsBuilt.
void DataViewPage::chkOutline_Click()
{
    *CondensedTable = controls.condensedChecked;
    ShowDataView(shown);
    m_host.layOut();
}

void DataViewPage::optHC_Click(int index)
{
    // While UnitClickGuard is set, a unit click changes nothing.
    if (UnitClickGuard)
        return;
    GraphCatUnit = unitOfIndex(index, false);
    m_builders.ShowGraph(true, true);
    m_host.refreshGraph();
    m_host.focusGraph();
}

void DataViewPage::optIr_Click(int index)
{
    if (UnitClickGuard)
        return;
    GraphIrUnit = unitOfIndex(index, true);
    m_builders.ShowGraph(true, true);
    m_host.refreshGraph();
    m_host.focusGraph();
}

void DataViewPage::optHCGrid_Click(int index)
{
    if (UnitClickGuard)
        return;
    // Only the table is rebuilt; the graph keeps its own units.
    TableCatUnit = unitOfIndex(index, false);
    m_builders.ShowTable();
}

// ---------------------------------------------------------------- commands

bool DataViewPage::tableMode() const
{
    // A log with neither view chosen (a bar hole trend, an interval trend without samples)
    // shows its summary only: it is printed and exported as its table.
    const bool trend = shown.kind == LogDataType::IntervalTrend || shown.kind == LogDataType::AlarmTrend;
    // Example: an alarm trend with the graph option checked gives false; a calibration history is
    // always true.
    return !(trend && controls.viewChecked[1]);
}

PrintJob DataViewPage::printJob() const
{
    PrintJob job;
    // 0 prints the table, -1 the graph.
    job.PrintType = tableMode() ? 0 : -1;
    job.DataType = shown.kind;
    job.SeqNo = shown.seqNo;
    job.DatabasePath = m_databasePath;
    // Only the shown log's own record: the page keeps the records of the other kinds loaded
    // as they were last opened, each with its own fault.
    if (shown.kind == LogDataType::IntervalTrend || shown.kind == LogDataType::BarHoleTrend)
        job.IntervalData = m_interval.get();
    else if (shown.kind == LogDataType::AlarmTrend)
        job.AlarmData = m_alarm.get();
    // Lel is used until a unit option has been clicked.
    job.CurrentGraphUnit = GraphCatUnit.value_or(modGasCommon::CombustibleUnit::Lel);
    job.CurrentGraphUnitIR = GraphIrUnit.value_or(modGasCommon::CombustibleUnit::Lel);
    job.DataLineWidth = modMain::PrtDataLineWidth;
    job.ScaleLineWidth = modMain::PrtScaleLineWidth;
    job.Grid = m_host.tableGrid();
    return job;
}

// Index 1 has no command. Return (4) leaves without refreshing the graph. On any failure the
// progress window is closed and busy cleared, the message is shown as is, and afterCommand is
// skipped.
void DataViewPage::cmdBrowse_Click(int index)
{
    try {
        switch (index) {
        case 0:
            print();
            break;
        case 2:
            if (tableMode())
                exportText();
            else
                exportPicture();
            break;
        case 3:
            controls.summaryVisible = !controls.summaryVisible;
            m_host.layOut();
            break;
        case 4:
            m_host.returnToData();
            return;
        default:
            return;
        }
    } catch (const std::exception &e) {
        m_progress.close();
        setBusy(false);
        m_dialogs.message(QString::fromLocal8Bit(e.what()), Dialogs::Buttons::Ok, Dialogs::Icon::None, QString());
        return;
    }
    afterCommand();
}

// Does nothing unless the graph is what is shown.
void DataViewPage::afterCommand()
{
    if (!graphShown())
        return;
    m_host.refreshGraph();
    m_host.focusGraph();
}

void DataViewPage::print()
{
    setBusy(true);
    const PrintJob job = printJob();
    m_host.print(job);
    setBusy(false);
}

// Example: no earlier export and folder "C:/x" give "C:/x/Sample.csv"; earlier "a.csv" with "bmp"
// gives "a.bmp"; the last three characters are taken as the extension, so "ab" becomes "csv".
QString DataViewPage::proposedName(const QString &lastExport, const QString &folder, const QString &extension)
{
    if (lastExport.isEmpty()) {
        const QString name = QStringLiteral("Sample.") + extension;
        if (folder.isEmpty())
            return name;
        return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    }
    if (lastExport.right(3).compare(extension, Qt::CaseInsensitive) == 0)
        return lastExport;
    return lastExport.left(std::max<qsizetype>(0, lastExport.size() - 3)) + extension;
}

QString DataViewPage::textFilter(int16_t kind)
{
    switch (kind) {
    case LogDataType::IntervalTrend:
        return LoadText(Text::ExportFilterIntervalTrend);
    case LogDataType::AlarmTrend:
        return LoadText(Text::ExportFilterAlarmTrend);
    default:
        return LoadText(Text::ExportFilterEvents);
    }
}

// The dialog's own overwrite prompt is off; the page asks itself below. A path left empty ends the
// export without a message.
std::optional<Dialogs::FileAnswer> DataViewPage::chooseFile(const QString &extension, const QString &filter)
{
    Dialogs::FileQuestion question;
    question.fileName = proposedName(LastExportFile, exportFolder, extension);
    // The chooser opens in the proposed file's folder.
    question.folder = QFileInfo(question.fileName).path();
    question.filter = filter;
    question.filterIndex = 1;
    question.confirmOverwrite = false;
    std::optional<Dialogs::FileAnswer> chosen = m_dialogs.saveFile(question);
    if (!chosen) {
        // Said, so that a chooser closed by mistake is not taken for an export written.
        m_dialogs.message(LoadText(Text::NoFileChosen), Dialogs::Buttons::Ok, Dialogs::Icon::None, QString());
        return std::nullopt;
    }
    if (chosen->path.isEmpty())
        return std::nullopt;
    if (QFileInfo::exists(chosen->path) &&
        m_dialogs.message(LoadText(Text::AskOverwriteFile), Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                          LoadText(Text::OverwriteFileTitle)) != Dialogs::Answer::Yes)
        return std::nullopt;
    return chosen;
}

// When openExportFile is set it supplies the file object in place of a WholeFile; a failed open
// throws with the file's reason.
std::unique_ptr<WholeFile> DataViewPage::openFile(const QString &path) const
{
    std::unique_ptr<WholeFile> file =
        openExportFile ? openExportFile(path) : std::make_unique<WholeFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        fileFailed(*file);
    return file;
}

// Separator is a tab for filter index 2, else a comma. Interval and bar hole trends are written to
// the device directly; other kinds are built as one text, ended with CRLF, turned to Latin-1 and
// written at once, a short write throwing.
void DataViewPage::writeExportText(QIODevice &device, int filterIndex)
{
    requireSamples();
    DataSampleText::Options options;
    options.separator = filterIndex == 2 ? QStringLiteral("\t") : QStringLiteral(",");
    options.filterIndex = filterIndex;
    options.condensed = *CondensedTable;
    DataSampleText::Source source;
    const int16_t kind = shown.kind;
    if (kind == LogDataType::IntervalTrend || kind == LogDataType::BarHoleTrend) {
        source.interval = &LoadedInterval();
        DataSampleText::MakeExportText(kind, source, options, &device);
        return;
    }
    if (kind == LogDataType::AlarmTrend)
        source.alarm = &LoadedAlarm();
    else if (kind == LogDataType::CalibrationHistory)
        source.history = &LoadedHistory();
    source.seqNo = shown.seqNo;
    source.databasePath = m_databasePath;
    const QString text = kind == LogDataType::AlarmTrend
                             ? DataSampleText::alarmTrendText(LoadedAlarm(), options, alarmLayout)
                             : DataSampleText::MakeExportText(kind, source, options);
    const QByteArray bytes = RunTime::toLatin1(text + QStringLiteral("\r\n"));
    if (device.write(bytes) != bytes.size())
        throw std::runtime_error(device.errorString().toStdString());
}

// Checking before opening means a refused export opens no file.
void DataViewPage::saveExportText(const QString &path, int filterIndex)
{
    // Before a file is opened.
    requireSamples();
    std::unique_ptr<WholeFile> file = openFile(path);
    writeExportText(*file, filterIndex);
    if (!file->commit())
        fileFailed(*file);
}

// earlierFile is taken before writing so the failure text can say whether a file of that name was
// there. On a throw, closing the progress window and clearing busy are left to cmdBrowse_Click's
// catch.
void DataViewPage::exportText()
{
    // Refused before a file is chosen, for a reason the page knows already.
    if (exportRefused())
        return;
    const std::optional<Dialogs::FileAnswer> chosen = chooseFile(QStringLiteral("csv"), textFilter(shown.kind));
    if (!chosen)
        return;
    const bool earlierFile = QFileInfo::exists(chosen->path);
    setBusy(true);
    // "Now Writing" without a Cancel button, closed however the export ends.
    std::optional<ProgressWindow::Opening> opening;
    // The progress window opens only while exportProgress is set, and is closed here only on
    // success.
    if (exportProgress) {
        opening.emplace(m_progress.open(ProgressMode::Export));
        m_host.paintProgress();
    }
    try {
        saveExportText(chosen->path, chosen->filterIndex);
    } catch (const std::exception &e) {
        throw exportFailed(chosen->path, e, earlierFile);
    }
    // Kept only after success, so the next proposed name follows the last file written.
    LastExportFile = chosen->path;
    if (exportProgress)
        m_progress.close();
    setBusy(false);
}

// The picture is the host's current graph image; no busy state or progress window is shown for it.
void DataViewPage::exportPicture()
{
    if (exportRefused())
        return;
    const std::optional<Dialogs::FileAnswer> chosen = chooseFile(QStringLiteral("bmp"), LoadText(Text::FilterBitmap));
    if (!chosen)
        return;
    const bool earlierFile = QFileInfo::exists(chosen->path);
    try {
        savePicture(chosen->path, m_host.graphPicture());
    } catch (const std::exception &e) {
        throw exportFailed(chosen->path, e, earlierFile);
    }
    LastExportFile = chosen->path;
}

// Written as BMP through the opened file, then committed; a failed commit throws with the file's
// reason.
void DataViewPage::savePicture(const QString &path, const QImage &picture) const
{
    std::unique_ptr<WholeFile> file = openFile(path);
    QImageWriter writer(file.get(), "bmp");
    // The image writer says only that it failed; a refused write has the system's reason.
    if (!writer.write(picture))
        throw std::runtime_error((file->failed() ? file->errorString() : writer.errorString()).toStdString());
    if (!file->commit())
        fileFailed(*file);
}

void DataViewPage::setBusy(bool busy)
{
    m_dialogs.setBusy(busy);
}
