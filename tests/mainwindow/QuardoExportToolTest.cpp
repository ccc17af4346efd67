// The quardo-export command: the file it writes is the one the Data View page's Export writes
// for the same log and file type entry, byte for byte; a key, entry or file it cannot use
// ends it with its reason and a non-zero exit code.

#include "../dataview/DataViewPageFixture.h"

#include <QProcess>

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString errors;
};

ToolRun runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(QUARDO_EXPORT_PATH), arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardError())};
}

using QuardoExportTool = DataViewPageFixture;

TEST_F(QuardoExportTool, WritesWhatThePagesExportWrites)
{
    const struct {
        const char *name;
        SelectedLog log;
        int entry;
        bool condensed;
    } cases[] = {
        {"interval, tab, condensed", {1, IntervalFive}, 2, true},
        {"interval, units apart", {1, IntervalFour}, 5, false},
        {"alarm trend, %LEL apart", {2, AlarmSampling2}, 4, false},
        {"calibration history", {3, History}, 1, false},
        {"alarm events", {5, AlarmEventLog}, 2, false},
        {"bar hole trend", {9, BarHole}, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataViewPageHarness h(dbPath());
        *h.page.CondensedTable = c.condensed;
        h.page.ShowDataView(c.log);
        h.page.controls.viewChecked = {true, false};
        const QString byPage = file(QStringLiteral("page %1.csv").arg(c.name));
        h.dialogs.answerFile(byPage, c.entry);
        h.page.cmdBrowse_Click(2);

        const QString byTool = file(QStringLiteral("tool %1.csv").arg(c.name));
        QStringList arguments{"--key", QString::number(c.log.seqNo), "--filter", QString::number(c.entry),
                              "--out", byTool};
        if (c.condensed)
            arguments << "--condensed";
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(readFile(byPage).isEmpty());
        EXPECT_EQ(readFile(byTool), readFile(byPage));
    }
}

TEST_F(QuardoExportTool, WhatItCannotUseEndsItWithTheReason)
{
    const QString out = file(QStringLiteral("out.csv"));
    writeFile(out, "previous");
    const struct {
        const char *name;
        QStringList arguments;
        int exitCode;
        const char *reason;
    } cases[] = {
        {"unknown key", {"--key", "9999", "--out", out}, 1, "No stored log has the key 9999."},
        {"key not a number", {"--key", "x", "--out", out}, 2, "--key"},
        {"entry beyond the kind's", {"--key", QString::number(AlarmSampling2), "--filter", "5", "--out", out}, 2,
         "entries 1 to 4"},
        {"no file named", {"--key", QString::number(History)}, 2, "--out"},
        {"a folder that is not there",
         {"--key", QString::number(History), "--out", file(QStringLiteral("missing/out.csv"))}, 1, "missing"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.reason))) << run.errors.toStdString();
        EXPECT_EQ(readFile(out), QByteArray("previous"));
    }
}

// A trend whose value file is gone is no export of it: the tool writes nothing and ends with
// the reason, naming the file in quotes (its name holds blanks). It says that a file of that
// name is as it was only where there was one.
TEST_F(QuardoExportTool, ATrendWhoseValueFileIsMissingIsNotExported)
{
    const QString path = StoredLogQuery::valueFileOf(LogDataType::IntervalTrend, QStringLiteral("05/16"),
                                                     QStringLiteral("T%1").arg(IntervalFive));
    ASSERT_TRUE(QFile::remove(path));
    for (const bool earlierFile : {true, false}) {
        SCOPED_TRACE(earlierFile ? "over a file" : "to a new name");
        const QString out = file(QStringLiteral("out.csv"));
        QFile::remove(out);
        if (earlierFile)
            writeFile(out, "previous");
        const ToolRun run = runTool({"--key", QString::number(IntervalFive), "--out", out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("The value file \"%1\" of the stored log %2 is missing.")
                                            .arg(path)
                                            .arg(IntervalFive)))
            << run.errors.toStdString();
        EXPECT_EQ(run.errors.contains(QStringLiteral("A file of that name is as it was before.")), earlierFile)
            << run.errors.toStdString();
        EXPECT_EQ(QFileInfo::exists(out), earlierFile);
        EXPECT_EQ(readFile(out), earlierFile ? QByteArray("previous") : QByteArray());
    }
}

// A trend whose value file holds fewer samples than the log counts (emptied, or cut short) is
// no export of it either, though View Data shows the samples the file holds: the tool writes
// nothing, names the file damaged with how many samples it holds and ends as for a missing
// file. The whole file exports again.
TEST_F(QuardoExportTool, ATrendWhoseValueFileIsCutShortIsNotExported)
{
    const struct {
        const char *name;
        int32_t seqNo;
        int16_t kind;
        int held;  // the samples the file keeps whole, of the log's 5
        int bytes; // the file's length
    } cases[] = {
        {"interval trend, emptied", IntervalFive, LogDataType::IntervalTrend, 0, 0},
        {"interval trend, cut to two samples", IntervalFive, LogDataType::IntervalTrend, 2, 2 * 32},
        {"alarm trend, emptied", AlarmSampling2, LogDataType::AlarmTrend, 0, 0},
        {"alarm trend, cut to two samples", AlarmSampling2, LogDataType::AlarmTrend, 2, 2 * 32},
        {"alarm trend, cut 4 bytes into its last sample", AlarmSampling2, LogDataType::AlarmTrend, 4, 5 * 32 - 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            StoredLogQuery::valueFileOf(c.kind, QStringLiteral("05/16"), QStringLiteral("T%1").arg(c.seqNo));
        const QByteArray whole = readFile(path);
        ASSERT_EQ(whole.size(), 5 * 32);
        writeFile(path, whole.left(c.bytes));
        const QString out = file(QStringLiteral("out.csv"));
        QFile::remove(out);
        const ToolRun run = runTool({"--key", QString::number(c.seqNo), "--out", out});
        EXPECT_EQ(run.exitCode, 1);
        const QString damaged = QStringLiteral("The value file \"%1\" of the stored log %2 is damaged: "
                                               "it holds %3 of its 5 samples.")
                                    .arg(path)
                                    .arg(c.seqNo)
                                    .arg(c.held);
        EXPECT_TRUE(run.errors.contains(damaged)) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out)) << "nothing was written";

        writeFile(path, whole);
        const ToolRun again = runTool({"--key", QString::number(c.seqNo), "--out", out});
        EXPECT_EQ(again.exitCode, 0) << again.errors.toStdString();
        EXPECT_TRUE(QFileInfo::exists(out));
    }
}

} // namespace
