/*
 * Runs the quardo-benchrun program on a list file of tab-separated benchmark commands, then checks
 * its exit code and the goals table it prints.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// quardo-benchrun on stand-in benchmarks (shell scripts): each runs offscreen without a
// display, the one after a miss runs too, and the run fails after the table.
TEST(QuardoBenchRun, RunsEveryBenchmarkOffscreenAndFailsAfterTheTableOnAMiss)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString list = dir.filePath("benchmarks.txt");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Reports a missed goal and then exits 1, so the table gets both a MISSED row and a FAILED
    // ending row for it.
    const QByteArray missing = "printf 'bench-result\\tslow figure\\t0.5\\t0.1\\ts\\tmissed\\n'; exit 1";
    // Prints the display variables it sees; the test expects the offscreen platform and an empty
    // DISPLAY even though xcb and :99 are set below.
    const QByteArray screen = "printf 'screen %s display [%s]\\n' \"$QT_QPA_PLATFORM\" \"$DISPLAY\"; "
                              "printf 'bench-result\\tfast figure\\t0.05\\t0.1\\ts\\tmet\\n'";
    // Each line holds a name, then the program and its arguments, separated by tabs.
    file.write("first\t/bin/sh\t-c\t" + missing + "\n");
    file.write("second\t/bin/sh\t-c\t" + screen + "\n");
    // A command path in the temporary folder that is never created, so this benchmark does not
    // start.
    file.write("third\t" + dir.filePath("none").toUtf8() + "\n");
    file.close();

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set so the check shows the runner replaces these for each benchmark rather than passing them
    // through.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", ":99");
    run.setProcessEnvironment(env);
    run.start(QUARDO_BENCHRUN_PATH, {list});
    // A generous limit, so a hanging runner fails the test instead of blocking it.
    ASSERT_TRUE(run.waitForFinished(60000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 1) << out.toStdString();
    EXPECT_TRUE(out.contains("screen offscreen display []")) << out.toStdString();
    const qsizetype table = out.indexOf("== goals of every benchmark");
    ASSERT_GE(table, 0) << out.toStdString();
    const QString rows = out.mid(table);
    EXPECT_TRUE(rows.contains(QRegularExpression("first +slow figure +<= 0.100 s +0.500 s +MISSED")))
        << rows.toStdString();
    EXPECT_TRUE(rows.contains(QRegularExpression("first +\\(how it ended\\) +- +- +FAILED: exit code 1")));
    EXPECT_TRUE(rows.contains(QRegularExpression("second +fast figure +<= 0.100 s +0.050 s +met")));
    EXPECT_TRUE(rows.contains(QRegularExpression("third +\\(how it ended\\) +- +- +FAILED: did not start")));
    // Four rows in all: first's two, plus second's and third's; three of them are MISSED or
    // FAILED.
    EXPECT_TRUE(rows.contains("3 of 4 missed or failed"));
}

TEST(QuardoBenchRun, EveryGoalMetEndsWell)
{
    QTemporaryDir dir;
    const QString list = dir.filePath("benchmarks.txt");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("only\t/bin/sh\t-c\tprintf 'bench-result\\tfigure\\t1\\t2\\ts\\tmet\\n'\n");
    file.close();
    QProcess run;
    run.start(QUARDO_BENCHRUN_PATH, {list});
    ASSERT_TRUE(run.waitForFinished(60000));
    // Exit 0 is expected because the only figure, 1 against a goal of 2, is met and the command
    // exits cleanly.
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.readAllStandardOutput().contains("every goal met"));
}

} // namespace
