// quardo-export: writes one stored log of the data folder's database (QUARDO_HOME) exactly as
// the Data View page's Export command writes it: the page's own load and export code, the
// same bytes, the file replaced only when the whole export was written.
//
//   quardo-export --key SEQNO [--filter N] [--condensed] --out FILE
//
// --filter is the entry of the save dialog's file type list (1 comma, 2 tab, 3 text comma,
// 4 and 5 the separated units of the trend kinds; 1 when left out); --condensed condenses an
// interval trend's table as the page's "Condensed" box does.
// Exit code 0 when the file was written, 1 when the log cannot be found, read or written
// (the reason on the error output), 2 on bad arguments.

#include "DataFolder.h"
#include "DataViewBuilders.h"
#include "DataViewPage.h"
#include "Dialogs.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "ProgressWindow.h"
#include "StoredLogQuery.h"
#include "ToolCommandLine.h"
#include "uclVyxGraph.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

int fail(int code, const QString &message)
{
    std::fprintf(stderr, "quardo-export: %s\n", qPrintable(message));
    return code;
}

// Nothing is built, asked or shown: the export needs only the loaded record.
class NoBuilders : public DataViewBuilders
{
public:
    void ShowTable() override {}
    void ShowGraph(bool, bool) override {}
};

// The page here only loads a log and writes its export: it has no window to lay out, no
// graph to show and nothing to print.
class NoWindow : public DataViewPage::Host
{
public:
    bool instrumentGasEnabled(int) const override { return false; }
    void layOut() override {}
    void returnToData() override {}
    void refreshGraph() override {}
    void focusGraph() override {}
    void setCursorVisible(bool) override {}
    void setZoom(int16_t) override {}
    QImage graphPicture() const override { return {}; }
    void print(const PrintJob &) override {}
    void paintProgress() override {}
    const GridModel *tableGrid() const override { return nullptr; }
};

class NoDialogs : public Dialogs
{
public:
    Answer message(const QString &, Buttons, Icon, const QString &) override { return Answer::Cancel; }
    std::optional<FileAnswer> openFile(const FileQuestion &) override { return std::nullopt; }
    std::optional<FileAnswer> saveFile(const FileQuestion &) override { return std::nullopt; }
    std::optional<FontSettings> chooseFont(const FontSettings &) override { return std::nullopt; }
    std::optional<int32_t> chooseColor(int32_t) override { return std::nullopt; }
    bool accessPassword() override { return false; }
    QString popupMenu(const QList<MenuItem> &) override { return QString(); }
    void setBusy(bool) override {}
};

class NoProgress : public ProgressWindow
{
protected:
    void shown() override {}
};

// The number of file type entries of a kind's text export.
int entriesOf(int16_t kind)
{
    return int(Dialogs::filterPairs(DataViewPage::textFilter(kind)).size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quardo-export");

    ToolCommandLine parser("Writes a stored log as the Data View page's Export writes it.");
    const QCommandLineOption keyOption("key", "The stored log's key (Log_head SeqNo).", "SEQNO");
    const QCommandLineOption filterOption("filter", "The file type entry, from 1 (default 1).", "N", "1");
    const QCommandLineOption condensedOption("condensed", "Condense an interval trend's table.");
    const QCommandLineOption outOption("out", "The file to write.", "FILE");
    parser.addOptions({keyOption, filterOption, condensedOption, outOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;

    bool ok = false;
    const int32_t key = parser.value(keyOption).toInt(&ok);
    if (!parser.isSet(keyOption) || !ok)
        return parser.fail("--key takes the stored log's key, a whole number");
    const int filter = parser.value(filterOption).toInt(&ok);
    if (!ok || filter < 1)
        return parser.fail("--filter takes an entry number from 1");
    const QString out = parser.value(outOption);
    if (out.isEmpty())
        return parser.fail("--out names the file to write");

    const QString database = DataFolder::databasePath();
    if (!QFileInfo::exists(database))
        return fail(1, "no database in the data folder: " + database);

    NoBuilders builders;
    NoWindow window;
    NoDialogs dialogs;
    NoProgress progress;
    uclVyxGraph graph;
    DataViewPage page(builders, window, dialogs, progress, graph, database);
    bool condensed = parser.isSet(condensedOption);
    page.CondensedTable = &condensed;
    try {
        const Recordset head = StoredLogQuery(database).logByKey(key);
        if (head.isEmpty())
            return fail(1, modMain::LoadText(Text::NoStoredLogWithKey, key));
        const auto kind = int16_t(head.field(QStringLiteral("Types")).toInt());
        static const QList<int16_t> shown = {LogDataType::IntervalTrend,  LogDataType::AlarmTrend,
                                             LogDataType::CalibrationHistory, LogDataType::AlarmEvents,
                                             LogDataType::TroubleEvents, LogDataType::PowerEvents,
                                             LogDataType::BarHoleTrend};
        if (!shown.contains(kind))
            return fail(1, QStringLiteral("the stored log %1 is of kind %2, which the data view does not show")
                               .arg(key)
                               .arg(kind));
        if (filter > entriesOf(kind))
            return parser.fail(
                QStringLiteral("the export of this kind offers entries 1 to %1").arg(entriesOf(kind)));
        page.loadRecord({kind, key});
    } catch (const std::exception &e) {
        return fail(1, QString::fromLocal8Bit(e.what()));
    }
    const bool earlierFile = QFileInfo::exists(out);
    try {
        page.saveExportText(out, filter);
    } catch (const std::exception &e) {
        const QString why = DataViewPage::ExportFailedText(out, QString::fromLocal8Bit(e.what()), earlierFile);
        return fail(1, QString(why).replace(QLatin1String("\r\n"), QLatin1String(" ")));
    }
    return 0;
}
