// The whole program as a user meets it: the main window built as the program builds it, with
// the data folder in a temporary folder, the settings file naming the simulated instrument's
// pseudo-terminal as the port, and the simulated instrument serving the synthetic memory as
// its command serves an image file. One case per area of the program:
// - automatic download on: attaching the instrument connects it and downloads every log; the
//   Data page then shows them grouped by serial number, station, user and month, View Data
//   opens the first log of each kind folder, and a deletion chosen on the tree removes
//   exactly that folder's logs;
// - Complete Download clicked; an interval trend viewed as table and graph, its alarm cell
//   opening the trend search window, printed to a PDF file and exported;
// - the Last Calibration page's due colours;
// - the Set page's upload of a changed alarm point, and calibration mode's live readings;
// - Detail Settings' CSV files and maintenance data file, and the PID entry taken back;
// - the keyboard: Tab through each page and dialog in the order the user reads it.
// The same cases run once more on an X server (the xvfb copy of this program in the test
// list), where the progress window must be in front of the main window while the download
// runs.

#include "ExportedRows.h"
#include "Grid.h"
#include "ImportProcess.h"
#include "LogDataType.h"
#include "PrintDriver.h"
#include "PrintTestSupport.h"
#include "OlderVersionFolder.h"
#include "ProgramOnPty.h"
#include "ReadOnlyBind.h"
#include "SerialLogLines.h"
#include "SmallFileSystem.h"
#include "DataViewControls.h"
#include "SharedValues.h"
#include "SpinUntil.h"
#include "TrendSearchWindow.h"
#include "VyxGraphWidget.h"
#include "TextScramble.h"
#include "DetailFiles.h"
#include "frmFsDialog.h"
#include "frmPassword.h"
#include "frmSetPrinter.h"
#include "frmIntermittence.h"
#include "PageColours.h"
#include "GridModel.h"
#include "uclVyxGraph.h"
#include "InfoBox.h"
#include "InstrumentPages.h"
#include "KeyedTree.h"
#include "MainWindowShell.h"
#include "ProgramValues.h"
#include "ProgramWindows.h"
#include "Database.h"
#include "Recordset.h"
#include "ReportList.h"
#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "DataFolder.h"
#include "ScriptedDialogs.h"
#include "StoredLogs.h"
#include "SyntheticLogger.h"
#include "TempHome.h"
#include "frmMain.h"
#include "frmUpload.h"
#include "uclPlif.h"
#include "clsInterval.h"
#include "ValueFileUpgrade.h"
#include "DatabaseUpgrade.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QButtonGroup>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <functional>

using sim::InstrumentModel;

namespace {

using SharedValues::DownloadComplete;
using SharedValues::DownloadFailed;
const QString Connected = QStringLiteral("QUARDO ...Connection Successful.");

class WholeProgram : public ProgramOnPty
{
protected:
    // The simulator serving the synthetic memory as its command does (the image file loaded,
    // the logger directory worked out from it), and the program started on it. Automatic:
    // attaching the instrument downloads it at once.
    void startProgram(bool automatic, int okAnswers = 0, const std::function<void()> &beforeStart = {})
    {
        const QString image = file(QStringLiteral("synthetic.DAT"));
        QString error;
        ASSERT_TRUE(SyntheticLogger::Shared().image.save(image, &error)) << error.toStdString();
        instrument.withModel([&](InstrumentModel &m) {
            if (!m.state().loadImage(image, &error))
                return 1;
            SyntheticLogger::Shared().setIdentity(m.state());
            return 0;
        });
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
        ASSERT_NO_FATAL_FAILURE(writeSettings(automatic));
        if (beforeStart) {
            ASSERT_NO_FATAL_FAILURE(beforeStart());
        }
        ProgramWindows::Outside handed = outside();
        // What the start itself says, answered.
        for (int i = 0; i < okAnswers; ++i)
            dialogs->answer(Dialogs::Answer::Ok);
        program->start(std::move(handed));
        QCoreApplication::processEvents();
    }

    KeyedTree &tree() { return *window().control<KeyedTree>(QStringLiteral("tvwLog")); }
    ReportList &list() { return *window().control<ReportList>(QStringLiteral("lvwLog")); }
    // The program started with automatic download off and connected, the instrument's
    // settings read and the Set page shown.
    void showSetPage()
    {
        ASSERT_NO_FATAL_FAILURE(startProgram(false));
        ASSERT_NO_FATAL_FAILURE(attach());
        ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_1"))); // the instrument's settings
        window().cmdInst_Click(4);
        ASSERT_EQ(window().visiblePage(), 5);
    }
    // The Detail Settings dialog the program shows, or null.
    static frmFsDialog *shownDetailSettings()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<frmFsDialog *>(w); dialog != nullptr && dialog->isVisible())
                return dialog;
        return nullptr;
    }
    // Opens Detail Settings from the Set page and runs `script` on the dialog once it shows;
    // a dialog the script leaves open is closed without its changes.
    void scriptDetailSettings(const std::function<void(frmFsDialog &)> &script)
    {
        bool scripted = false;
        QTimer::singleShot(0, [&] {
            frmFsDialog *dialog = shownDetailSettings();
            if (dialog == nullptr)
                return;
            scripted = true;
            script(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdOptionDisp_7")));
        ASSERT_TRUE(scripted) << "the Detail Settings dialog showed";
    }
    // Clicks the named button of a dialog.
    static void clickButton(QWidget &dialog, const QString &name)
    {
        auto *button = dialog.findChild<QAbstractButton *>(name);
        EXPECT_NE(button, nullptr) << name.toStdString();
        if (button != nullptr)
            button->click();
    }
    static bool onXServer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    // A press and release of `button` on the tree node, as the mouse gives them.
    void clickNode(const QString &key, Qt::MouseButton button)
    {
        ASSERT_TRUE(tree().contains(key)) << key.toStdString();
        // The node is found where the user sees it: made current (with no click of its
        // own), scrolled into view, its rectangle pressed.
        tree().selectKey(key);
        QTreeWidgetItem *item = tree().currentItem();
        ASSERT_NE(item, nullptr) << key.toStdString();
        tree().scrollToItem(item);
        const QPointF at = tree().visualItemRect(item).center();
        const QPointF global = tree().viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tree().viewport(), &press);
        QApplication::sendEvent(tree().viewport(), &release);
        QCoreApplication::processEvents();
    }

    // Attaches the instrument and waits for the automatic download's end; on an X server the
    // progress window is watched meanwhile.
    void download()
    {
        frmUpload &progress = program->shell().progressWindow();
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!progress.isVisible())
                return;
            progressSeen = true;
            // In front: the top window at its middle, which lies on the main window too, is
            // the progress window (on an X server the server's own stacking answers).
            const QPoint middle = progress.frameGeometry().center();
            if (window().frameGeometry().contains(middle) && QApplication::topLevelAt(middle) == &progress)
                progressInFront = true;
        });
        watch.start();
        lines->lines().setBoth(true);
        ASSERT_TRUE(spinUntil([this] { return boxSays(DownloadComplete) || boxSays(DownloadFailed); }, 120000))
            << "the download did not end";
        ASSERT_TRUE(boxSays(DownloadComplete)) << "the download failed";
    }

    // Attaches the instrument (automatic download off) and waits for the connection.
    void attach()
    {
        lines->lines().setBoth(true);
        ASSERT_TRUE(spinUntil([this] { return boxSays(Connected) && !program->link().Busy(); }, 120000))
            << "the instrument did not connect";
    }
    // A press and release of the left button on an item of the Data page's list.
    void clickItem(const QString &key)
    {
        ReportList &l = list();
        l.selectKey(key);
        ASSERT_EQ(l.selectedKey(), key);
        const QPointF at = l.itemRect(key).center();
        const QPointF global = l.viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l.viewport(), &press);
        QApplication::sendEvent(l.viewport(), &release);
        QCoreApplication::processEvents();
    }
    // The first cell of a data view's table that shows an alarm, or an invalid index.
    static QModelIndex alarmCell(Grid &table)
    {
        for (int r = 1; r < table.model().rows(); ++r)
            for (int c = 0; c < table.model().cols(); ++c)
                if (table.model().text(r, c).startsWith(QLatin1String("ALAR")))
                    return table.QTableView::model()->index(r, c);
        return {};
    }
    // A press of the left button on a cell of a table, scrolled into view, as the mouse gives it.
    static void pressCell(Grid &table, const QModelIndex &cell)
    {
        table.scrollTo(cell);
        const QPointF at = table.visualRect(cell).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, table.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &press);
    }
    // Finds the stored log `seqNo` on the Data page (the month folders of its kind opened one
    // after the other), clicks it in the list and then View Data.
    void viewData(int seqNo)
    {
        window().cmdInst_Click(2);
        ASSERT_EQ(window().visiblePage(), 2);
        QStringList nodes = tree().childKeys(QString());
        while (!nodes.isEmpty()) {
            const QString node = nodes.takeFirst();
            nodes += tree().childKeys(node);
            if (!tree().childKeys(node).isEmpty())
                continue;
            clickNode(node, Qt::LeftButton);
            for (const QString &item : list().itemKeys()) {
                if (item.section(QLatin1Char(' '), 0, 0).toInt() != seqNo)
                    continue;
                ASSERT_NO_FATAL_FAILURE(clickItem(item));
                ASSERT_EQ(window().selectedLog.seqNo, seqNo);
                ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDetail")));
                ASSERT_EQ(window().visiblePage(), 3);
                return;
            }
        }
        FAIL() << "log " << seqNo << " is not listed on the Data page";
    }
    // The SeqNo of the stored log of a kind dated `date`; -1 when there is none.
    static int seqNoOf(int kind, const QDateTime &date)
    {
        Database db;
        db.open(DataFolder::databasePath());
        Recordset rs = db.openRecordset(QStringLiteral("Select SeqNo, Dates From Log_head Where Types=?;"), {kind});
        const QString wanted = date.toString(QStringLiteral("yyyyMMddHHmmss"));
        for (; !rs.eof(); rs.moveNext())
            if (rs.field(1).toDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) == wanted)
                return rs.field(0).toInt();
        return -1;
    }
    // Every log of the memory stored, as the import of the same memory stores it.
    void expectStoredAsImported(const StoredLogs &stored)
    {
        const StoredLogs reference = referenceImport();
        EXPECT_EQ(stored.logs.size(), reference.logs.size());
        for (auto it = reference.logs.cbegin(); it != reference.logs.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const StoredLog log = stored.logs.value(it.key());
            // The power events' head row carries the gases of the instrument the download
            // read, which the import tool is not given.
            if (it.value().types != 7) {
                EXPECT_EQ(log.head.toStdString(), it.value().head.toStdString());
            }
            EXPECT_EQ(log.details, it.value().details);
            EXPECT_TRUE(log.valueFile == it.value().valueFile) << "the value file as the import writes it";
        }
        EXPECT_EQ(stored.files, reference.files);
        EXPECT_TRUE(stored.orphanDetails.isEmpty());
    }

    // What quardo-import stores from the same memory for the same instrument.
    StoredLogs referenceImport()
    {
        const SyntheticLogger &logger = SyntheticLogger::Shared();
        const QString image = file(QStringLiteral("reference.DAT"));
        QString error;
        EXPECT_TRUE(logger.image.save(image, &error)) << error.toStdString();
        const QString home = file(QStringLiteral("reference"));
        // The identity as the instrument reports it, in its fields' full widths.
        const ImportRun run = RunImport(home, {image, QStringLiteral("--serial"), logger.serialNo.leftJustified(20),
                                               QStringLiteral("--user"), logger.userId.leftJustified(16),
                                               QStringLiteral("--station"), logger.stationId.leftJustified(16),
                                               QStringLiteral("--rom"), romNumber()});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        return StoredLogs::Read(home);
    }

    // The ROM number the simulated instrument reports ("VP,R,").
    QString romNumber()
    {
        return instrument.withModel([](InstrumentModel &m) { return m.state().fields(QStringLiteral("VP,R,")).value(0); });
    }

    static int headRows(int seqNo)
    {
        Database db;
        db.open(DataFolder::databasePath());
        return db.openRecordset(QStringLiteral("Select Count(*) From Log_head Where SeqNo=?;"), {seqNo})
            .field(0)
            .toInt();
    }

    // The data view's log printed by its Print button to the PDF file `pdf`: the text of each
    // of its pages, at least one.
    void printToPdf(const QString &pdf, QStringList &pages)
    {
        program->dataView().printRunner().preparePrint = [](PrintDriver &driver, const PrintJob &) {
            driver.printers = [] { return PrinterList::make({}, QString()); };
            driver.choosePrinter = [](const PrinterList &printers) { return printers.pdfIndex; };
        };
        dialogs->answerFile(pdf);
        ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdBrowse_0")));
        pages = printtest::pdfPageTexts(pdf);
        ASSERT_FALSE(pages.isEmpty()) << "no PDF file was written";
    }

    // The data view's log `seqNo` exported by its Export button to `exported`, and what
    // quardo-export writes of it with the page's filter and outline to `reference`.
    void exportBothWays(int seqNo, const QString &exported, const QString &reference, QByteArray &mine,
                        QByteArray &theirs)
    {
        dialogs->answerFile(exported, 1);
        ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdBrowse_2")));
        QStringList args = {QStringLiteral("--key"), QString::number(seqNo), QStringLiteral("--filter"),
                            QStringLiteral("1"), QStringLiteral("--out"), reference};
        if (window().control<QAbstractButton>(QStringLiteral("chkOutline"))->isChecked())
            args << QStringLiteral("--condensed");
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUARDO_HOME"), home());
        tool.setProcessEnvironment(environment);
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral(QUARDO_EXPORT_PATH), args);
        ASSERT_TRUE(tool.waitForFinished(60000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAll().toStdString();
        QFile programs(exported);
        QFile tools(reference);
        ASSERT_TRUE(programs.open(QIODevice::ReadOnly)) << "the program's export was written";
        ASSERT_TRUE(tools.open(QIODevice::ReadOnly));
        mine = programs.readAll();
        theirs = tools.readAll();
    }

    // The rows of a stored log's export through the Data View page shown, which is what
    // quardo-export writes of it.
    void exportedRows(int seqNo, QStringList &rows)
    {
        QByteArray bytes;
        QByteArray reference;
        ASSERT_NO_FATAL_FAILURE(exportBothWays(seqNo, file(QStringLiteral("%1.csv").arg(seqNo)),
                                               file(QStringLiteral("%1-tool.csv").arg(seqNo)), bytes, reference));
        EXPECT_EQ(bytes, reference);
        rows = ExportedRows(bytes);
    }

    bool progressSeen = false;
    bool progressInFront = false;
};

TEST_F(WholeProgram, ADownloadedInstrumentIsBrowsedByIdentityAndMonthAndAFolderDeletedAlone)
{
    ASSERT_NO_FATAL_FAILURE(startProgram(true));
    ASSERT_NO_FATAL_FAILURE(download());
    EXPECT_TRUE(progressSeen) << "the progress window showed during the download";
    if (onXServer()) {
        EXPECT_TRUE(progressInFront) << "the progress window was in front of the main window";
    }

    // Every log of the memory is stored, as the import of the same memory stores it.
    const StoredLogs stored = StoredLogs::Read(home());
    expectStoredAsImported(stored);

    // The Data page grouped by serial number, station and user, then months.
    for (int i = 0; i < 3; ++i) {
        auto *box = window().control<QCheckBox>(QStringLiteral("chkLog_%1").arg(i));
        ASSERT_NE(box, nullptr);
        if (!box->isChecked())
            box->click();
    }
    window().cmdInst_Click(2);
    ASSERT_EQ(window().visiblePage(), 2);
    const SyntheticLogger &logger = SyntheticLogger::Shared();
    const QStringList path = {logger.serialNo, logger.stationId, logger.userId};
    QString parent = tree().childKeys(QString()).value(0);
    for (const QString &text : path) {
        const QStringList children = tree().childKeys(parent);
        ASSERT_EQ(children.size(), 1) << "one node under " << tree().nodeText(parent).toStdString();
        parent = children.front();
        EXPECT_EQ(tree().nodeText(parent).trimmed(), text);
    }
    // Every stored log is listed once under a month's kind folder (power events only in debug
    // mode).
    int listed = 0;
    QString intervalFolder;
    int intervalFolderSize = 0;
    for (const QString &month : tree().childKeys(parent)) {
        EXPECT_EQ(tree().nodeText(month).size(), 5) << "a month: " << tree().nodeText(month).toStdString();
        for (const QString &kind : tree().childKeys(month)) {
            clickNode(kind, Qt::LeftButton);
            EXPECT_EQ(tree().selectedKey(), kind);
            listed += list().itemCount();
            // View Data on the folder's first log shows it on the Data View page, asking nothing.
            const SelectedLog first = window().selectedLog;
            ASSERT_FALSE(first.isNone()) << tree().nodeText(kind).toStdString();
            const qsizetype questions = dialogs->asked().size();
            window().control<QAbstractButton>(QStringLiteral("cmdDetail"))->click();
            QCoreApplication::processEvents();
            EXPECT_EQ(window().visiblePage(), 3) << "View Data of kind " << first.kind;
            EXPECT_EQ(dialogs->asked().size(), questions) << "View Data of kind " << first.kind;
            window().cmdInst_Click(2);
            ASSERT_EQ(window().visiblePage(), 2);
            EXPECT_EQ(tree().selectedKey(), kind);
            if (kind.endsWith(QLatin1String(" I")) && list().itemCount() > intervalFolderSize) {
                intervalFolder = kind;
                intervalFolderSize = list().itemCount();
            }
        }
    }
    int powerLogs = 0;
    for (const StoredLog &log : stored.logs)
        powerLogs += log.types == 7 ? 1 : 0;
    EXPECT_EQ(listed, stored.logs.size() - powerLogs);

    // The right button on the largest interval folder, Delete, the password and Yes: exactly
    // that folder's logs and value files go.
    ASSERT_FALSE(intervalFolder.isEmpty());
    clickNode(intervalFolder, Qt::LeftButton);
    QList<int> chosen;
    for (const QString &item : list().itemKeys())
        chosen << item.section(QLatin1Char(' '), 0, 0).toInt();
    ASSERT_EQ(chosen.size(), intervalFolderSize);
    dialogs->answerMenu(QStringLiteral("mnuDelete"));
    dialogs->answerPassword(true);
    dialogs->answer(Dialogs::Answer::Yes);
    clickNode(intervalFolder, Qt::RightButton);
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
    for (int seqNo : chosen)
        EXPECT_EQ(headRows(seqNo), 0) << "log " << seqNo << " deleted";
    const StoredLogs after = StoredLogs::Read(home());
    EXPECT_EQ(after.logs.size(), stored.logs.size() - chosen.size());
    for (auto it = after.logs.cbegin(); it != after.logs.cend(); ++it)
        EXPECT_TRUE(stored.logs.value(it.key()) == it.value()) << "kept as it was: " << it.key().toStdString();
    EXPECT_EQ(stored.files.size() - after.files.size(), chosen.size()) << "one value file per deleted log";
    EXPECT_FALSE(tree().contains(intervalFolder));
}

TEST_F(WholeProgram, CompleteDownloadByAClickThenAnIntervalTrendViewedSearchedPrintedAndExported)
{
    ASSERT_NO_FATAL_FAILURE(startProgram(false));
    ASSERT_NO_FATAL_FAILURE(attach());

    // Complete Download on the Download page stores every log of the memory.
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_0")));
    EXPECT_FALSE(boxSays(QStringLiteral("QUARDO Interval Trend No Data.")));
    ASSERT_NO_FATAL_FAILURE(expectStoredAsImported(StoredLogs::Read(home())));

    // View Data of the interval trend that holds the alarm: its table and its graph.
    const SyntheticLogger &logger = SyntheticLogger::Shared();
    ASSERT_GE(logger.searchedAlarmLog, 0) << "the synthetic memory has an alarm event";
    const GeneratedLog &recorded = logger.intervalLogs[logger.searchedAlarmLog].log;
    const int seqNo = seqNoOf(LogDataType::IntervalTrend, recorded.start);
    ASSERT_GT(seqNo, 0);
    ASSERT_NO_FATAL_FAILURE(viewData(seqNo));
    Grid &table = *window().grid(QStringLiteral("vfgBrowse"));
    ASSERT_TRUE(window().control<QAbstractButton>(QStringLiteral("optBrowse_0"))->isChecked());
    ASSERT_GT(table.model().rows(), 1);

    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("optBrowse_1")));
    const uclVyxGraph &graph = window().graph()->graph();
    // Each point of a curve is a reading the instrument recorded at that moment (runs of
    // equal readings are drawn by their ends), from the first sample to the last.
    const qint64 interval = recorded.data.header.interval;
    ASSERT_GT(graph.SampleCount(), 1);
    EXPECT_EQ(graph.valueX(0), recorded.start.addSecs(interval));
    EXPECT_EQ(graph.valueX(graph.SampleCount() - 1), recorded.last);
    for (int n = 0; n < graph.SampleCount(); ++n) {
        const qint64 k = recorded.start.secsTo(graph.valueX(n)) / interval - 1;
        ASSERT_TRUE(k >= 0 && k < recorded.samples[1].size()) << "point " << n;
        for (int gas : {1, 3}) // oxygen and carbon monoxide, shown in their own units
            ASSERT_FLOAT_EQ(graph.valueY(gas, n), recorded.samples[size_t(gas)][k]) << "gas " << gas << " point " << n;
    }
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("optBrowse_0")));

    // The alarm cell of the table opens the trend search window on the alarm trend recorded
    // at that moment.
    const QModelIndex alarm = alarmCell(table);
    ASSERT_TRUE(alarm.isValid()) << "the table shows the alarm";
    const int alarmSeqNo = seqNoOf(LogDataType::AlarmTrend, logger.searchedAlarm);
    ASSERT_GT(alarmSeqNo, 0);
    int searchedSeqNo = -1;
    int searchedRows = 0;
    program->trendSearchWindow().shown = [&](frmIntermittence &form) {
        searchedSeqNo = program->trendSearchWindow().page().shown.seqNo;
        searchedRows = form.dataView().vfgBrowse->model().rows();
        form.close();
    };
    pressCell(table, alarm);
    QCoreApplication::processEvents();
    EXPECT_EQ(searchedSeqNo, alarmSeqNo);
    EXPECT_GT(searchedRows, 1) << "the alarm trend's table";
    EXPECT_EQ(window().visiblePage(), 3);

    // Print to a PDF file: the table's pages with the title, the log's serial number and its
    // readings to the last row.
    const QString pdf = file(QStringLiteral("interval.pdf"));
    QStringList pages;
    ASSERT_NO_FATAL_FAILURE(printToPdf(pdf, pages));
    EXPECT_EQ(printtest::pdfPages(pdf), pages.size());
    EXPECT_TRUE(pages.front().contains(QLatin1String("QUARDO Data Logger")));
    EXPECT_TRUE(pages.front().contains(logger.serialNo));
    const QString lastRowDate = table.model().text(table.model().rows() - 1, 0);
    EXPECT_TRUE(pages.back().contains(lastRowDate)) << "the last page ends with " << lastRowDate.toStdString();

    // Export: the bytes quardo-export writes for the same log.
    QByteArray bytes;
    QByteArray reference;
    ASSERT_NO_FATAL_FAILURE(exportBothWays(seqNo, file(QStringLiteral("interval.csv")),
                                           file(QStringLiteral("reference.csv")), bytes, reference));
    EXPECT_GT(bytes.count('\n'), table.model().rows() / 2);
    EXPECT_EQ(bytes, reference);
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
}

// A data folder that the version before stored, with logs read while the instrument was still
// logging (their last record written only up to an earlier gas): the start completes each such
// value file, which the serial log says, and with no import between View Data shows every
// sample of each log (the gases its last record never had: no value), its graph draws it, its
// print goes to its last row, and its export is what quardo-export writes of it, every sample
// with "-----" where a gas has none.
TEST_F(WholeProgram, AFolderTheVersionBeforeStoredShowsEveryLogWholeAfterTheStart)
{
    ASSERT_EQ(OlderVersionFolder::CopyTo(home()).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(startProgram(false));
    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs) {
        if (log.bytes == log.whole)
            continue;
        const QString path = OlderVersionFolder::NewestLogFile(home(), log.seqNo);
        const QString said = QStringLiteral("<<< The value file \"%1\" of the stored log %2 ended inside its last "
                                            "sample, as an older version of the program stored it: %3 byte(s) of no "
                                            "value were added at its end, up to the log's last gas. >>>")
                                 .arg(path)
                                 .arg(log.seqNo)
                                 .arg(log.whole - log.bytes);
        EXPECT_EQ(SerialLogLines().count(said), 1) << SerialLogText().toStdString();
    }

    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs) {
        SCOPED_TRACE(log.seqNo);
        ASSERT_NO_FATAL_FAILURE(viewData(log.seqNo));
        Grid &table = *window().grid(QStringLiteral("vfgBrowse"));
        EXPECT_GT(table.model().rows(), log.samples) << "a row for every sample";
        ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("optBrowse_1")));
        EXPECT_GT(window().graph()->graph().SampleCount(), 1);
        ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("optBrowse_0")));

        // Printed to a PDF file: its pages end with the log's last row.
        const QString pdf = file(QStringLiteral("%1.pdf").arg(log.seqNo));
        QStringList pages;
        ASSERT_NO_FATAL_FAILURE(printToPdf(pdf, pages));
        const QString lastRowDate = table.model().text(table.model().rows() - 1, 0);
        EXPECT_TRUE(pages.back().contains(lastRowDate)) << "the last page ends with " << lastRowDate.toStdString();

        QStringList rows;
        ASSERT_NO_FATAL_FAILURE(exportedRows(log.seqNo, rows));
        ASSERT_EQ(rows.size(), log.samples + log.events);
        if (log.bytes < log.whole) {
            EXPECT_TRUE(rows.back().endsWith(QLatin1String(",-----"))) << rows.back().toStdString();
        }
    }
    for (const ScriptedDialogs::Question &q : dialogs->asked())
        EXPECT_FALSE(q.text.contains(QLatin1String("damaged"))) << q.text.toStdString();
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
}

// A folder that the version before stored, on a disk where its Data folder cannot be written:
// the start says once, in a message, why the folder could not be brought up to date (the
// files to complete and the system's reason); the serial log names only the files that needed
// completing, none of the others; and every log reads as that version read it: View Data shows
// a row for every sample and no line of a damaged file, and its export is whole, what
// quardo-export writes of it.
TEST_F(WholeProgram, AnOlderFolderThatCannotBeWrittenSaysSoOnceAndReadsAsTheVersionBeforeReadIt)
{
    ASSERT_EQ(OlderVersionFolder::CopyTo(home()).toStdString(), "");
    const ReadOnlyBind readOnly(QDir(home()).filePath(QStringLiteral("Data")));
    if (!readOnly.ok())
        GTEST_SKIP() << readOnly.why().toStdString();
    ASSERT_NO_FATAL_FAILURE(startProgram(false, 1));
    ASSERT_FALSE(dialogs->asked().isEmpty());
    const ScriptedDialogs::Question told = dialogs->asked().front();
    EXPECT_EQ(told.text.toStdString(),
              QStringLiteral("The stored logs in %1 could not all be brought up to date for this version of the "
                             "program: 4 value file(s) could not be completed (%2).\r\nThey are shown as the "
                             "version before showed them, and this is tried again when the data folder is next "
                             "opened.")
                  .arg(QDir::toNativeSeparators(home()), QString::fromLocal8Bit(std::strerror(EROFS)))
                  .toStdString());
    EXPECT_EQ(told.icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(dialogs->asked().size(), 1) << "said once";

    QStringList named;
    for (const QString &line : SerialLogLines())
        if (line.contains(QLatin1String("could not be completed")))
            named << line;
    QStringList expected;
    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs)
        if (log.bytes < log.whole)
            expected << OlderVersionFolder::NewestLogFile(home(), log.seqNo);
    ASSERT_EQ(named.size(), expected.size()) << named.join(u'\n').toStdString();
    for (int i = 0; i < named.size(); ++i)
        EXPECT_TRUE(named[i].contains(QLatin1Char('"') + expected[i] + QLatin1Char('"'))) << named[i].toStdString();

    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs) {
        SCOPED_TRACE(log.seqNo);
        EXPECT_EQ(QFileInfo(OlderVersionFolder::NewestLogFile(home(), log.seqNo)).size(), log.bytes);
        ASSERT_NO_FATAL_FAILURE(viewData(log.seqNo));
        Grid &table = *window().grid(QStringLiteral("vfgBrowse"));
        EXPECT_GT(table.model().rows(), log.samples) << "a row for every sample";
        QStringList rows;
        ASSERT_NO_FATAL_FAILURE(exportedRows(log.seqNo, rows));
        EXPECT_EQ(rows.size(), log.samples + log.events);
    }
    for (const ScriptedDialogs::Question &q : dialogs->asked())
        EXPECT_FALSE(q.text.contains(QLatin1String("damaged"))) << q.text.toStdString();
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
}

// A folder that the version before stored, on a disk that is full: the value files are
// completed (their zeros fit in the room their last blocks have), but the database cannot
// record its new layout version. The start says so once, as such, and every log reads whole;
// once the disk has room, the next opening records it without completing anything again.
TEST_F(WholeProgram, AnOlderFolderOnAFullDiskIsCompletedAndSaysItsLayoutCouldNotBeRecorded)
{
    const SmallFileSystem disk(home(), "16m");
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    ASSERT_EQ(OlderVersionFolder::CopyTo(home()).toStdString(), "");
    {
        // As a start of this version before this one left it: its columns added.
        Database db;
        db.open(DataFolder::databasePath());
        modMain::UpgradeDatabase(db);
    }
    const QString filler = file(QStringLiteral("filler"));
    ASSERT_NO_FATAL_FAILURE(
        startProgram(false, 1, [&] { ASSERT_TRUE(SmallFileSystem::fillLeaving(home(), filler, 0)); }));
    ASSERT_FALSE(dialogs->asked().isEmpty());
    const QString told = dialogs->asked().front().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("The stored logs in %1 could not all be brought up to date for this "
                                               "version of the program: the database could not record that they "
                                               "are (")
                                    .arg(QDir::toNativeSeparators(home()))))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String("database or disk is full"))) << told.toStdString();
    EXPECT_EQ(dialogs->asked().size(), 1) << "said once";
    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs) {
        SCOPED_TRACE(log.seqNo);
        EXPECT_EQ(QFileInfo(OlderVersionFolder::NewestLogFile(home(), log.seqNo)).size(), log.whole);
        clsInterval reloaded(DataFolder::databasePath());
        reloaded.setSeqNo(log.seqNo);
        ASSERT_TRUE(reloaded.ReLoad());
        EXPECT_EQ(reloaded.ValueFileFault().toStdString(), "");
        EXPECT_EQ(reloaded.DataCount(), log.samples);
    }

    ASSERT_TRUE(QFile::remove(filler));
    const ValueFileUpgrade::Outcome next = ValueFileUpgrade::Run(DataFolder::databasePath());
    EXPECT_TRUE(next.current);
    EXPECT_TRUE(next.notes.isEmpty()) << next.notes.join(u'\n').toStdString();
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
}

// The Last Calibration page after a download: the instrument's calibration dates, one long
// ago, one due within the warning days, one recent, coloured as the user must read them.
TEST_F(WholeProgram, LastCalibrationPageColoursWhatIsDue)
{
    const QDateTime now = QDateTime::currentDateTime();
    instrument.withModel([&now](InstrumentModel &m) {
        // Channel k's calibration date is field 1 + 3k; the instrument calibrates every 90 days.
        QStringList latest = m.state().fields(QStringLiteral("SO,R,0"));
        latest[1] = now.addDays(-10).toString(QStringLiteral("yyMMddHHmmss"));
        latest[4] = now.addDays(-80).toString(QStringLiteral("yyMMddHHmmss"));
        latest[7] = now.addDays(-200).toString(QStringLiteral("yyMMddHHmmss"));
        m.state().setFields(QStringLiteral("SO,R,0"), latest);
        m.state().setFields(QStringLiteral("SC,R,"), {QStringLiteral("005A")});
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(startProgram(false));
    ASSERT_NO_FATAL_FAILURE(attach());
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_0")));

    window().cmdInst_Click(3);
    ASSERT_EQ(window().visiblePage(), 4);
    window().optionGroup(QStringLiteral("optHistory"))->button(1)->click(); // Calibration Date
    const GridModel &grid = window().grid(QStringLiteral("vfgHistory"))->model();
    ASSERT_EQ(grid.rows(), 3) << "one instrument: the heading and its two rows";
    EXPECT_EQ(grid.text(1, 1).trimmed(), SyntheticLogger::Shared().serialNo);
    EXPECT_EQ(grid.backColor(2, 4), PageColours::None) << "calibrated ten days ago";
    EXPECT_EQ(grid.backColor(2, 5), PageColours::DueSoon) << "due in ten days";
    EXPECT_EQ(grid.backColor(2, 6), PageColours::Overdue) << "due long ago";

    // Need Calibration lists the instrument, as it has dates due.
    window().optionGroup(QStringLiteral("optHistory"))->button(0)->click();
    EXPECT_EQ(grid.rows(), 3);
}

// The Set page after the settings were read: a changed alarm point uploaded by Update is
// what the instrument then holds; calibration mode shows the instrument's live readings and
// its exit switches the pump off again.
TEST_F(WholeProgram, SetPageUploadsAChangedAlarmPointAndCalibrationShowsLiveReadings)
{
    ASSERT_NO_FATAL_FAILURE(showSetPage());
    Grid &points = *window().grid(QStringLiteral("vfgOption"));
    // Row 5 is channel 3, carbon monoxide; column 1 its warning point, 25 ppm.
    const QModelIndex warning = points.QTableView::model()->index(5, 1);
    points.setCurrentIndex(warning);
    points.edit(warning);
    auto *editor = qobject_cast<QLineEdit *>(points.indexWidget(warning));
    ASSERT_NE(editor, nullptr) << "the warning point opens for editing";
    EXPECT_EQ(editor->text(), QStringLiteral("25"));
    editor->setText(QStringLiteral("30"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(points.model().text(5, 1), QStringLiteral("30 ppm"));

    dialogs->answer(Dialogs::Answer::Yes); // ready to update?
    dialogs->answer(Dialogs::Answer::Ok);  // update complete
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdOption_0")));
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
    EXPECT_EQ(instrument.withModel([](InstrumentModel &m) { return m.state().fields(QStringLiteral("A1,R,")); }),
              (QStringList{"000A", "00C3", "0032", "001E", "FFFF", "FFFF", "FFFF"}));

    // Calibration mode: the live readings of the instrument in the table's reading column.
    instrument.withModel([](InstrumentModel &m) {
        m.state().setFields(QStringLiteral("DN,R,"), {"0007", "00D1", "0000", "000C", "0000", "0000", "0000"});
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdOption_2")));
    const GridModel &calibration = window().grid(QStringLiteral("vfgCal"))->model();
    EXPECT_TRUE(spinUntil([&] { return calibration.text(4, 3).startsWith(QLatin1String("12")); }, 20000))
        << "carbon monoxide reads " << calibration.text(4, 3).toStdString();
    EXPECT_TRUE(calibration.text(1, 3).startsWith(QLatin1String("7"))) << calibration.text(1, 3).toStdString();
    EXPECT_TRUE(instrument.withModel([](InstrumentModel &m) { return m.state().pumpOn(); }));
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdCal_2")));
    EXPECT_FALSE(instrument.withModel([](InstrumentModel &m) { return m.state().pumpOn(); }));
    EXPECT_FALSE(window().control(QStringLiteral("fraOption_2"))->isVisible());
}

// Calibration mode as the user met it on the oxygen channel: its Cal. cell set to 15, then
// "abc" typed and Return pressed. The table refuses it and its editor shows 0.0, a span
// value the oxygen channel takes (fresh air); Span with only oxygen ticked, and Zero, stop,
// name the cell and quote "abc", and the instrument hears no calibration. Esc keeps the 15,
// which Span then sends.
TEST_F(WholeProgram, ARefusedOxygenSpanGasEntryIsNeverSent)
{
    ASSERT_NO_FATAL_FAILURE(showSetPage());
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdOption_2")));
    Grid &table = *window().grid(QStringLiteral("vfgCal"));
    GridModel &model = table.model();
    int oxygen = -1;
    for (int r = 1; r < model.rows(); ++r) {
        if (model.text(r, 0).startsWith(QLatin1String("OXY")))
            oxygen = r;
        if ((model.check(r, 1) == GridModel::Check::Checked) != (model.text(r, 0).startsWith(QLatin1String("OXY")))) {
            ASSERT_TRUE(model.toggleCheck(r, 1)) << r;
        }
    }
    ASSERT_GT(oxygen, 0) << "the instrument has an oxygen channel";
    const QModelIndex cal = table.QTableView::model()->index(oxygen, 2);
    const auto type = [&](const QString &text) {
        if (!model.editing()) {
            table.setCurrentIndex(cal);
            table.edit(cal);
        }
        auto *editor = qobject_cast<QLineEdit *>(table.indexWidget(cal));
        ASSERT_NE(editor, nullptr) << "the Cal. cell opens for editing";
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QCoreApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("15")));
    EXPECT_EQ(model.text(oxygen, 2), QStringLiteral("15.0"));
    ASSERT_NO_FATAL_FAILURE(type(QStringLiteral("abc")));
    ASSERT_TRUE(model.editing()) << "the refused entry's editor stays open";
    EXPECT_EQ(qobject_cast<QLineEdit *>(table.indexWidget(cal))->text(), QStringLiteral("0.0"));

    const auto heard = [this] { return instrument.withModel([](InstrumentModel &m) { return m.commands(); }); };
    const qsizetype before = heard().size();
    const qsizetype askedBefore = dialogs->asked().size();
    dialogs->answer(Dialogs::Answer::Ok);
    dialogs->answer(Dialogs::Answer::Ok);
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdCal_1")));
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdCal_0")));

    const QStringList calibrations =
        heard().mid(before).filter(QRegularExpression(QStringLiteral("^(S2|SZ),W,")));
    EXPECT_EQ(calibrations, QStringList{});
    const QString refused = QStringLiteral("The entry \"abc\" in %1, Cal. is not accepted.\r\nCorrect it, or press "
                                           "Esc to keep what the cell held, then choose the command again.")
                                .arg(model.rowHeading(oxygen).trimmed());
    QStringList asked;
    for (qsizetype k = askedBefore; k < dialogs->asked().size(); ++k)
        asked << dialogs->asked()[k].text;
    EXPECT_EQ(asked, (QStringList{refused, refused}));
    EXPECT_EQ(model.text(oxygen, 2), QStringLiteral("15.0"));

    // Esc: the cell keeps its 15, and that is what Span sends.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(table.indexWidget(cal), &escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.editing());
    dialogs->answer(Dialogs::Answer::Ok); // adjustment complete
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdCal_1")));
    const QStringList spans = heard().mid(before).filter(QRegularExpression(QStringLiteral("^S2,W,")));
    ASSERT_EQ(spans.size(), 1) << heard().mid(before).join(u' ').toStdString();
    EXPECT_TRUE(spans[0].contains(QLatin1String(",0096,"))) << spans[0].toStdString(); // 15.0: 150 counts
    EXPECT_EQ(dialogs->asked().last().text, QStringLiteral("OXY  Adjustment Complete.\r\n"));
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdCal_2")));
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
}

// Detail Settings from the Set page: each CSV kind (station list, user list, user conversion
// table, PID high range) saved to a file and loaded back, the station list changed in the
// file on the way; a maintenance data file loaded; Cancel keeps the record as it was.
TEST_F(WholeProgram, DetailSettingsSavesAndLoadsEachCsvKindAndAMaintenanceFile)
{
    // The user conversion entries' alarm points on the steps the table keeps them on.
    instrument.withModel([](InstrumentModel &m) {
        for (int e = 30; e < 35; ++e) {
            const QString entry = QString::number(e, 16).toUpper();
            m.state().setFields(QStringLiteral("LA,R,") + entry, {entry, "0064", "00C8", "03E8", "0"});
        }
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(showSetPage());

    struct CsvKind {
        const char *exportButton;
        const char *importButton;
        const char *grid;
    };
    const CsvKind kinds[] = {
        {"cmdStationExport", "cmdStationImport", "vfgStation"}, {"cmdUserExport", "cmdUserImport", "vfgUser"},
        {"cmdConvExport", "cmdConvImport", "vfgUserConv"},      {"cmdPIDExport_0", "cmdPIDImport_0", "vfgPID_0"},
    };
    // The carbon monoxide warning at 40 ppm, in a maintenance data file.
    const QString maintenance = file(QStringLiteral("settings.qmd"));
    {
        QFile f(maintenance);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(modMain::ScrambleText(QStringLiteral("A1,R,A,C3,32,28,FFFF,FFFF,FFFF")).toLatin1() + "\r\n");
    }
    ASSERT_NO_FATAL_FAILURE(scriptDetailSettings([&](frmFsDialog &dialog) {
        const auto press = [&dialog](const char *name) { clickButton(dialog, QString::fromLatin1(name)); };
        // The maintenance data file first: loading one replaces the dialog's whole working
        // record, so what was imported before it would be gone.
        dialogs->answerFile(maintenance);
        press("cmdLoad");
        for (const CsvKind &kind : kinds) {
            SCOPED_TRACE(kind.grid);
            const GridModel &grid = dialog.findChild<Grid *>(QString::fromLatin1(kind.grid))->model();
            QList<QStringList> shown;
            for (int r = 0; r < grid.rows(); ++r)
                shown << grid.rowTexts(r);
            const QString csv = file(QString::fromLatin1(kind.grid) + QStringLiteral(".csv"));
            dialogs->answerFile(csv);
            dialogs->answer(Dialogs::Answer::Ok); // export complete
            press(kind.exportButton);
            QFile f(csv);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray bytes = f.readAll();
            f.close();
            EXPECT_FALSE(bytes.isEmpty());
            const bool stations = QLatin1String(kind.grid) == QLatin1String("vfgStation");
            if (stations) {
                EXPECT_TRUE(bytes.contains("STATION A"));
                bytes.replace("STATION A", "STATION Z");
                EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(bytes);
                f.close();
            }
            dialogs->answerFile(csv);
            press(kind.importButton);
            for (int r = 0; r < grid.rows(); ++r) {
                QStringList expected = shown.value(r);
                if (stations && r == 0)
                    expected[1].replace(QStringLiteral("STATION A"), QStringLiteral("STATION Z"));
                EXPECT_EQ(grid.rowTexts(r), expected) << "row " << r;
            }
        }
        // The working record holds the file's warning point.
        EXPECT_EQ(dialog.frame().working().Warning(3), 40.0f);
        press("cmdCancel");
    }));
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
    // Cancel leaves the instrument's record as the settings read left it.
    EXPECT_EQ(window().currentInstrument().Warning(3), 25.0f);
}

// Detail Settings on the instrument's own PID table: the user entry of each range saved to a
// file and loaded back unchanged passes the entry check, OK hands it back flagged, and the
// upload sends both ranges of it to the instrument.
TEST_F(WholeProgram, DetailSettingsTakesTheInstrumentsOwnPidEntryBackAndUploadsIt)
{
    ASSERT_NO_FATAL_FAILURE(showSetPage());
    const clsInstrument read = window().currentInstrument();

    bool accepted = false;
    ASSERT_NO_FATAL_FAILURE(scriptDetailSettings([&](frmFsDialog &dialog) {
        const auto press = [&dialog](const QString &name) { clickButton(dialog, name); };
        for (int range = 0; range <= 1; ++range) {
            SCOPED_TRACE(range);
            const GridModel &grid = dialog.findChild<Grid *>(QStringLiteral("vfgPID_%1").arg(range))->model();
            const QStringList shown = grid.rowTexts(17);
            const QString csv = file(QStringLiteral("pid%1.csv").arg(range));
            dialogs->answerFile(csv);
            dialogs->answer(Dialogs::Answer::Ok); // export complete
            press(QStringLiteral("cmdPIDExport_%1").arg(range));
            dialogs->answerFile(csv);
            press(QStringLiteral("cmdPIDImport_%1").arg(range));
            EXPECT_EQ(grid.rowTexts(17), shown);
            for (int c = 1; c < grid.cols(); ++c)
                EXPECT_EQ(grid.backColor(17, c), DetailFiles::White) << "column " << c << ", " << grid.text(17, c).toStdString();
        }
        press(QStringLiteral("cmdOK")); // a refusal asks a question nobody answers
        accepted = dialog.result() == QDialog::Accepted;
    }));
    ASSERT_TRUE(accepted) << dialogs->asked().value(dialogs->asked().size() - 1).text.toStdString();

    // The entry comes back as the instrument holds it, marked for the upload.
    const clsInstrument &caller = window().currentInstrument();
    for (int16_t range = 0; range <= 1; ++range) {
        SCOPED_TRACE(range);
        EXPECT_TRUE(caller.Change_PIDSpec(16, range));
        EXPECT_EQ(caller.PIDFullScale(16, range), read.PIDFullScale(16, range));
        EXPECT_EQ(caller.PIDDigit(16, range), read.PIDDigit(16, range));
        EXPECT_EQ(caller.PIDFactor(16, range), read.PIDFactor(16, range));
    }

    dialogs->answer(Dialogs::Answer::Yes); // ready to update?
    dialogs->answer(Dialogs::Answer::Ok);  // update complete
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdOption_0")));
    const QStringList heard = instrument.withModel([](InstrumentModel &m) { return m.commands(); });
    EXPECT_TRUE(heard.filter(QRegularExpression(QStringLiteral("^LI,W,10,"))).size() == 1) << heard.join(' ').toStdString();
    EXPECT_TRUE(heard.filter(QRegularExpression(QStringLiteral("^LJ,W,10,"))).size() == 1);
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
}

// Detail Settings on every table as the instrument reports it, nothing in it written by the
// test: each table exported and imported back shows no red cell and its texts (the user
// conversion entries' alarm points of 10 and 20 go onto the step of their ratio of 100), the
// unused user conversion entries read back unused as they were, and OK takes the tables.
TEST_F(WholeProgram, DetailSettingsTakesEveryTableTheInstrumentReportsBack)
{
    ASSERT_NO_FATAL_FAILURE(showSetPage());
    const QString blanks20(20, QLatin1Char(' '));

    bool accepted = false;
    ASSERT_NO_FATAL_FAILURE(scriptDetailSettings([&](frmFsDialog &dialog) {
        const auto press = [&dialog](const char *name) { clickButton(dialog, QString::fromLatin1(name)); };
        const struct
        {
            const char *grid;
            const char *exportButton;
            const char *importButton;
        } tables[] = {
            {"vfgStation", "cmdStationExport", "cmdStationImport"}, {"vfgUser", "cmdUserExport", "cmdUserImport"},
            {"vfgUserConv", "cmdConvExport", "cmdConvImport"},      {"vfgPID_0", "cmdPIDExport_0", "cmdPIDImport_0"},
            {"vfgPID_1", "cmdPIDExport_1", "cmdPIDImport_1"},
        };
        for (const auto &t : tables) {
            SCOPED_TRACE(t.grid);
            const GridModel &grid = dialog.findChild<Grid *>(QString::fromLatin1(t.grid))->model();
            const bool conversion = QLatin1String(t.grid) == QLatin1String("vfgUserConv");
            QList<QStringList> expected;
            for (int r = 0; r < grid.rows(); ++r) {
                expected << grid.rowTexts(r);
                if (conversion && r >= 1 && r <= 3) {
                    EXPECT_EQ(expected[r].mid(4, 3), (QStringList{"10", "20", "100"})) << "row " << r;
                    expected[r][4] = expected[r][5] = QStringLiteral("0");
                }
            }
            if (conversion) {
                EXPECT_EQ(expected.value(4), (QStringList{"4", "   ", blanks20, "0.00", "0", "0", "0", "Normal"}));
                EXPECT_EQ(expected.value(5), (QStringList{"5", "   ", blanks20, "0.00", "10", "20", "100", "Normal"}));
            }
            const QString csv = file(QString::fromLatin1(t.grid) + QStringLiteral("-read.csv"));
            dialogs->answerFile(csv);
            dialogs->answer(Dialogs::Answer::Ok); // export complete
            press(t.exportButton);
            dialogs->answerFile(csv);
            press(t.importButton);

            QStringList red;
            for (int r = 0; r < grid.rows(); ++r) {
                EXPECT_EQ(grid.rowTexts(r), expected.value(r)) << "row " << r;
                for (int c = 0; c < grid.cols(); ++c)
                    if (grid.backColor(r, c) == DetailFiles::Red || grid.foreColor(r, c) == DetailFiles::Red)
                        red << QStringLiteral("%1,%2 \"%3\"").arg(r).arg(c).arg(grid.text(r, c));
            }
            EXPECT_EQ(red, QStringList{});
        }
        press("cmdOK"); // a refusal asks a question nobody answers
        accepted = dialog.result() == QDialog::Accepted;
    }));
    ASSERT_TRUE(accepted) << dialogs->asked().value(dialogs->asked().size() - 1).text.toStdString();
    EXPECT_EQ(dialogs->unusedAnswers(), 0);

    // The unused entries are handed back unused.
    const clsInstrument &caller = window().currentInstrument();
    for (int16_t u : {3, 4}) {
        EXPECT_EQ(caller.LO_name(u), QStringLiteral("   ")) << u;
        EXPECT_EQ(caller.LO_longname(u), blanks20) << u;
        EXPECT_EQ(caller.LO_fc(u), 0) << u;
    }
    EXPECT_EQ(caller.LA_ratio(34), 100.0f);
}

// Detail Settings on the instrument's user conversion table: a user's file that leaves entries
// unused by a name of five blanks or of one (entry 2 was in use, 3 and 4 are unused). The
// table, its export and the record after OK carry the name as the instrument holds an unused
// entry's, three blanks; the upload sends it so, and with the settings read again the dialog
// exports the very file it exported after the import.
TEST_F(WholeProgram, DetailSettingsCarriesAnUnusedConversionNameAsTheInstrumentHoldsIt)
{
    ASSERT_NO_FATAL_FAILURE(showSetPage());
    const QString blanks = QStringLiteral("   ");
    const QString csv = file(QStringLiteral("UserConversion.csv"));
    // The table exported from the dialog, or "" when the export failed.
    const auto exportTable = [this, &csv](frmFsDialog &dialog) {
        dialogs->answerFile(csv);
        dialogs->answer(Dialogs::Answer::Ok); // export complete
        clickButton(dialog, QStringLiteral("cmdConvExport"));
        QFile f(csv);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto names = [](const frmFsDialog &dialog) {
        const GridModel &grid = dialog.findChild<Grid *>(QStringLiteral("vfgUserConv"))->model();
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.text(r, 1);
        return out;
    };
    const QStringList want = {"U0 ", "U1 ", blanks, blanks, blanks};

    QByteArray afterImport;
    bool accepted = false;
    ASSERT_NO_FATAL_FAILURE(scriptDetailSettings([&](frmFsDialog &dialog) {
        QList<QByteArray> lines = exportTable(dialog).split('\n');
        ASSERT_GE(lines.size(), 5);
        const QByteArray fileNames[] = {"     ", "     ", " "}; // entries 2, 3 and 4
        for (int u = 2; u <= 4; ++u) {
            QList<QByteArray> fields = lines[u].split(',');
            ASSERT_EQ(fields.size(), 8) << lines[u].constData();
            fields[1] = fileNames[u - 2];
            lines[u] = fields.join(',');
        }
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join('\n'));
        f.close();
        dialogs->answerFile(csv);
        clickButton(dialog, QStringLiteral("cmdConvImport"));
        EXPECT_EQ(names(dialog), want) << "the table after the import";
        afterImport = exportTable(dialog);
        clickButton(dialog, QStringLiteral("cmdOK")); // a refusal asks a question nobody answers
        accepted = dialog.result() == QDialog::Accepted;
    }));
    ASSERT_TRUE(accepted) << dialogs->asked().value(dialogs->asked().size() - 1).text.toStdString();
    for (int16_t u = 0; u < 5; ++u)
        EXPECT_EQ(window().currentInstrument().LO_name(u), want[u]) << "the record, entry " << u;

    dialogs->answer(Dialogs::Answer::Yes); // ready to update?
    dialogs->answer(Dialogs::Answer::Ok);  // update complete
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdOption_0")));
    const QStringList heard = instrument.withModel([](InstrumentModel &m) { return m.commands(); });
    for (int u = 2; u <= 4; ++u) {
        const QStringList sent = heard.filter(QRegularExpression(QStringLiteral("^LO,W,%1,").arg(u)));
        ASSERT_EQ(sent.size(), 1) << heard.join(' ').toStdString();
        EXPECT_EQ(sent[0].section(QLatin1Char(','), 4, 4), blanks) << sent[0].toStdString();
    }

    // The settings read again: the instrument reports the names the table carried.
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_1")));
    window().cmdInst_Click(4);
    ASSERT_EQ(window().visiblePage(), 5);
    ASSERT_NO_FATAL_FAILURE(scriptDetailSettings([&](frmFsDialog &dialog) {
        EXPECT_EQ(names(dialog), want) << "the table after the read";
        EXPECT_EQ(exportTable(dialog), afterImport);
    }));
    EXPECT_EQ(dialogs->unusedAnswers(), 0);
}

// The named control that holds the keyboard focus (the focus may sit on an inner part of
// it, as the line of a combo box or the bar of a tab control).
QString focusedControl()
{
    for (QWidget *w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QStringLiteral("(none)");
}

// Tab typed where the user's keys go, from the focus control on until the focus is back
// there: the controls it went through, the first one first.
QStringList tabWalk()
{
    QStringList walked{focusedControl()};
    for (int i = 0; i < 80; ++i) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (target == nullptr)
            return walked << QStringLiteral("(no active window)");
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        QCoreApplication::processEvents();
        const QString now = focusedControl();
        if (now == walked.front())
            return walked;
        walked << now;
    }
    return walked << QStringLiteral("(never back)");
}

// Opens a modal window by `open`, and once it has the keyboard walks it with Tab and closes
// it; the walk, or "(never active)".
QStringList walkModal(const std::function<void()> &open)
{
    QStringList walked{QStringLiteral("(never active)")};
    QTimer poll;
    poll.setInterval(20);
    QDeadlineTimer deadline(10000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        if (QApplication::activeWindow() != modal && !deadline.hasExpired())
            return;
        poll.stop();
        if (QApplication::activeWindow() == modal)
            walked = tabWalk();
        modal->close();
    });
    poll.start();
    open();
    return walked;
}

// The keyboard on each page and each dialog of the program, connected to the instrument after
// a complete download: Tab from a page's first control, or from where a dialog puts the focus
// when it opens, goes through the shown, enabled controls in the order the user reads them
// and back; a control hidden under another (the Set page's station and user texts under
// their lists) is never reached.
TEST_F(WholeProgram, TabWalksEachPageAndDialogInItsOrder)
{
    ASSERT_NO_FATAL_FAILURE(startProgram(false));
    ASSERT_NO_FATAL_FAILURE(attach());
    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_0")));
    ASSERT_TRUE(spinUntil([this] { return QApplication::activeWindow() == &window(); }, 10000));

    // The pages, each walked from its first control.
    const SyntheticLogger &logger = SyntheticLogger::Shared();
    const int seqNo =
        seqNoOf(LogDataType::IntervalTrend, logger.intervalLogs[std::max(logger.searchedAlarmLog, 0)].log.start);
    struct PageCase {
        const char *name;
        std::function<void()> show;
        QStringList order;
    };
    const auto page = [this](int button) { return [this, button] { window().cmdInst_Click(button); }; };
    // The page's controls, then the navigation bar on its right.
    const auto walk = [](QStringList controls) {
        return controls << "cmdInst_0" << "cmdInst_1" << "cmdInst_2" << "cmdInst_3" << "cmdInst_4" << "cmdInst_5";
    };
    const PageCase pages[] = {
        // The box, the automatic mode (its removal box off with the download box) and the commands.
        {"Download", page(0),
         walk({"rtbLog", "chkAutoLoad_0", "cmdDown_0", "cmdDown_1", "cmdDown_2", "cmdDown_3", "cmdDown_4"})},
        {"Instrument Information", page(1), walk({"vfgInst", "vfgInstSensor"})},
        {"Data", page(2), walk({"tvwLog", "chkLog_0", "chkLog_1", "chkLog_2", "lvwLog", "vfgLog", "cmdDetail"})},
        // The row of options and commands, then the summary and the table.
        {"Data View, table", [&] { viewData(seqNo); },
         walk({"optBrowse_0", "chkEvent", "chkOutline", "cmdBrowse_0", "cmdBrowse_2", "cmdBrowse_3", "cmdBrowse_4",
               "vfgSummary", "vfgBrowse"})},
        // The graph's picture lets Tab go on to the gas boxes under it, the zoom and the unit.
        {"Data View, graph", [this] { click(QStringLiteral("optBrowse_1")); },
         walk({"optBrowse_1", "cmdBrowse_0", "cmdBrowse_2", "cmdBrowse_3", "cmdBrowse_4", "vfgSummary", "picGraph",
               "chkBrowse_0", "chkBrowse_1", "chkBrowse_2", "chkBrowse_3", "chkBrowse_6", "chkBrowse_7", "cmbBrowse",
               "optHC_0"})},
        {"Last Calibration", page(3), walk({"optHistory_0", "cmdLastCal", "vfgHistory"})},
        // The station and user texts under their lists are passed over.
        {"Set", page(4),
         walk({"cmdOptionDisp_0", "cmdOptionDisp_1", "cmdOptionDisp_2", "cmdOptionDisp_3", "cmdOptionDisp_4",
               "cmdOptionDisp_5", "cmdOptionDisp_6", "cmdOptionDisp_7", "txtOption_0", "cmbStation", "cmbUser",
               "cmbInterval", "cmdOption_0", "cmdOption_1", "cmdOption_2", "vfgOption"})},
    };
    for (const PageCase &c : pages) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.show());
        QCoreApplication::processEvents();
        window().findChild<QWidget *>(c.order.front())->setFocus(Qt::TabFocusReason);
        const QStringList walked = tabWalk();
        EXPECT_EQ(walked, c.order) << walked.join(QLatin1Char(' ')).toStdString();
    }

    // The dialogs, each walked from where it puts the focus when it opens.
    struct DialogCase {
        const char *name;
        std::function<void()> open;
        QStringList order;
    };
    const DialogCase windows[] = {
        // Each list with its own buttons, then the commands under the tabs.
        {"Detail Settings", [this] { click(QStringLiteral("cmdOptionDisp_7")); },
         {"sstUser", "vfgStation", "cmdStationExport", "cmdStationImport", "vfgUser", "cmdUserExport", "cmdUserImport",
          "cmdLoad", "cmdOK", "cmdCancel"}},
        {"password", [this] { frmPassword::ask(*dialogs, &window()); }, {"txtPass", "cmdPass_0", "cmdPass_1"}},
        {"printer list", [this] { frmSetPrinter::ask(PrinterList::make({"First", "Second"}, "Second"), &window()); },
         {"cmbList", "cmdOk", "cmdCan"}},
        {"trend search",
         [&] {
             // The alarm cell of the interval trend's table opens it on the alarm trend.
             viewData(seqNo);
             click(QStringLiteral("optBrowse_0"));
             Grid &table = *window().grid(QStringLiteral("vfgBrowse"));
             if (const QModelIndex alarm = alarmCell(table); alarm.isValid())
                 pressCell(table, alarm);
         },
         // As the data view: its options and commands, the summary, the table and the unit.
         {"optBrowse_0", "cmdBrowse_0", "cmdBrowse_2", "cmdBrowse_3", "cmdBrowse_4", "vfgSummary", "vfgBrowse",
          "optHCGrid_0"}},
    };
    for (const DialogCase &c : windows) {
        SCOPED_TRACE(c.name);
        const QStringList walked = walkModal(c.open);
        EXPECT_EQ(walked, c.order) << walked.join(QLatin1Char(' ')).toStdString();
    }
    // The progress window, as a download with its Cancel opens it: Cancel alone.
    frmUpload &progress = program->shell().progressWindow();
    {
        const ProgressWindow::Opening opening = progress.open(ProgressMode::LogCopy);
        EXPECT_TRUE(spinUntil([&] { return QApplication::activeWindow() == &progress; }, 10000));
        EXPECT_EQ(tabWalk(), QStringList{"cmdUpload"});
    }
}

} // namespace
