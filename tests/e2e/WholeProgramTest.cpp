// The whole program as a user meets it: the main window built as the program builds it, with
// the data folder in a temporary folder, the settings file naming the simulated instrument's
// pseudo-terminal as the port and automatic download on, and the simulated instrument serving
// the synthetic memory. Attaching the instrument connects it and downloads every log; the Data
// page then shows them grouped by serial number, station, user and month, View Data opens the
// first log of each kind folder, and a deletion
// chosen on the tree removes exactly that folder's logs. The same cases run once more on an
// X server (the xvfb copy of this program in the test list), where the progress window must be
// in front of the main window while the download runs.

#include "ImportProcess.h"
#include "InfoBox.h"
#include "InstrumentPages.h"
#include "KeyedTree.h"
#include "MainWindowShell.h"
#include "ProgramValues.h"
#include "ProgramWindows.h"
#include "PtyInstrument.h"
#include "PtyPort.h"
#include "PtyTicks.h"
#include "Database.h"
#include "Recordset.h"
#include "ReportList.h"
#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "ScriptedDialogs.h"
#include "StoredLogs.h"
#include "SyntheticLogger.h"
#include "TempHome.h"
#include "frmMain.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>

#include <functional>

using sim::InstrumentModel;
using sim::PtyInstrument;
using sim::PtyPort;

namespace {

const QString DownloadComplete = QStringLiteral("QUARDO Automatic Download Complete.");
const QString DownloadFailed = QStringLiteral("QUARDO Automatic Download Failed.");

const SyntheticLogger &Logger()
{
    static const SyntheticLogger logger = SyntheticLogger::Build();
    return logger;
}

class WholeProgram : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        resetProgram();
        instrument.withModel([](InstrumentModel &m) {
            m.state().memory() = Logger().image.bytes();
            m.state().setFields(QStringLiteral("UA,R,"), Logger().loggerDirectory);
            m.state().setFields(QStringLiteral("IN,R,"), {Logger().serialNo.leftJustified(20, QLatin1Char(' '))});
            m.state().setStation(0, Logger().stationId.leftJustified(16, QLatin1Char(' ')));
            m.state().setUser(0, Logger().userId.leftJustified(16, QLatin1Char(' ')));
            return 0;
        });
        QString error;
        ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
        // The user's settings: the simulator's device as the port, automatic download on and
        // the memory kept, a short guard delay and a patient reply time-out.
        QFile ini(file(QStringLiteral("QUARDO.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("COMM Device\t%1\nTimeout\t%2\nRetry\t3\nDelay\t0.002\nAuto Load Mode\tTrue\tFalse\n")
                      .arg(instrument.slavePath())
                      .arg(ptyticks::PatientTimeout)
                      .toUtf8());
        ini.close();

        auto port = std::make_unique<PtyPort>();
        port->follow(instrument);
        lines = port.get();
        auto link = std::make_unique<uclPlif>(std::move(port));
        link->setTickLength(ptyticks::TickMs);
        link->engine().setConnectDelayTicks(1); // no 10 s wait in a test
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        ProgramWindows::Outside outside;
        outside.link = std::move(link);
        outside.dialogs = std::move(scripted);
        outside.screen = QSizeF(1280 * 15, 1024 * 15);
        program->start(std::move(outside));
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        program.reset();
        instrument.stop();
        resetProgram();
        TempHome::TearDown();
    }
    static void resetProgram()
    {
        modMain::ResetSettings();
        modMain::ResetProgramValues();
        modMain::AppDefaultInstrument.ClearDatas();
    }

    frmMain &window() { return program->window(); }
    KeyedTree &tree() { return *window().control<KeyedTree>(QStringLiteral("tvwLog")); }
    ReportList &list() { return *window().control<ReportList>(QStringLiteral("lvwLog")); }
    const QList<InfoSink::Line> &box() { return dynamic_cast<InfoBox &>(program->pages().infoBox()).lines(); }
    bool boxSays(const QString &start)
    {
        for (const InfoSink::Line &line : box())
            if (line.text.startsWith(start))
                return true;
        return false;
    }
    static bool waitFor(const std::function<bool()> &done, int ms = 120000)
    {
        QDeadlineTimer deadline(ms); // a safety limit, not a measurement
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return done();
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
        ASSERT_TRUE(waitFor([this] { return boxSays(DownloadComplete) || boxSays(DownloadFailed); }))
            << "the download did not end";
        ASSERT_TRUE(boxSays(DownloadComplete)) << "the download failed";
    }

    // What quardo-import stores from the same memory for the same instrument.
    StoredLogs referenceImport()
    {
        const QString image = file(QStringLiteral("reference.DAT"));
        QString error;
        EXPECT_TRUE(Logger().image.save(image, &error)) << error.toStdString();
        const QString home = file(QStringLiteral("reference"));
        // The identity as the instrument reports it, in its fields' full widths.
        const ImportRun run = RunImport(home, {image, QStringLiteral("--serial"), Logger().serialNo.leftJustified(20),
                                               QStringLiteral("--user"), Logger().userId.leftJustified(16),
                                               QStringLiteral("--station"), Logger().stationId.leftJustified(16),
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
        db.open(modMain::DatabasePath);
        return db.openRecordset(QStringLiteral("Select Count(*) From Log_head Where SeqNo=?;"), {seqNo})
            .field(0)
            .toInt();
    }

    PtyInstrument instrument;
    PtyPort *lines = nullptr;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<ProgramWindows> program = std::make_unique<ProgramWindows>();
    bool progressSeen = false;
    bool progressInFront = false;
};

TEST_F(WholeProgram, ADownloadedInstrumentIsBrowsedByIdentityAndMonthAndAFolderDeletedAlone)
{
    ASSERT_NO_FATAL_FAILURE(download());
    EXPECT_TRUE(progressSeen) << "the progress window showed during the download";
    if (onXServer()) {
        EXPECT_TRUE(progressInFront) << "the progress window was in front of the main window";
    }

    // Every log of the memory is stored, as the import of the same memory stores it.
    const StoredLogs stored = StoredLogs::Read(home());
    const StoredLogs reference = referenceImport();
    EXPECT_EQ(stored.logs.size(), reference.logs.size());
    for (auto it = reference.logs.cbegin(); it != reference.logs.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const StoredLog log = stored.logs.value(it.key());
        // The power events' head row carries the gases of the instrument the download read,
        // which the import tool is not given.
        if (it.value().types != 7) {
            EXPECT_EQ(log.head.toStdString(), it.value().head.toStdString());
        }
        EXPECT_EQ(log.details, it.value().details);
        EXPECT_TRUE(log.valueFile == it.value().valueFile) << "the value file as the import writes it";
    }
    EXPECT_EQ(stored.files, reference.files);
    EXPECT_TRUE(stored.orphanDetails.isEmpty());

    // The Data page grouped by serial number, station and user, then months.
    for (int i = 0; i < 3; ++i) {
        auto *box = window().control<QCheckBox>(QStringLiteral("chkLog_%1").arg(i));
        ASSERT_NE(box, nullptr);
        if (!box->isChecked())
            box->click();
    }
    window().cmdInst_Click(2);
    ASSERT_EQ(window().visiblePage(), 2);
    const QStringList path = {Logger().serialNo, Logger().stationId, Logger().userId};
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

} // namespace
