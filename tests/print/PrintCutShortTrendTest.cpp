// A stored trend whose value file was cut short prints the samples the file holds, with the
// line that says how many of the log's samples they are under the title of every page: no
// printed page passes for the whole log.

#include "DatabaseHome.h"
#include "LogDataType.h"
#include "PrintDriver.h"
#include "PrintTestSupport.h"
#include "PrinterSurface.h"
#include "ScriptedDialogs.h"
#include "TrendDatFile.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

constexpr int32_t CutIntervalKey = 7;
constexpr int32_t CutAlarmKey = 8;
// The trends' samples, and those their files keep whole once cut 4 bytes into the seventh.
constexpr int CutTrendSamples = 10;
constexpr int CutTrendHeld = 6;

class PrintCutShortTrend : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        storeTrend(CutIntervalKey, LogDataType::IntervalTrend);
        storeTrend(CutAlarmKey, LogDataType::AlarmTrend);
    }

    // A trend of CO and O2 over CutTrendSamples samples, 10 s apart, each reading its own
    // number on CO, its records whole up to the last gas, and its value file cut 4 bytes into
    // sample CutTrendHeld + 1 (as damage outside the program would).
    void storeTrend(int32_t key, int16_t kind)
    {
        exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, "
                            "FolderID, Dates, Sampling, Dcount, Interval, Gas1Name, Gas1Unit, Gas1Full, "
                            "Gas1Enable, Gas2Enable, Gas3Enable, Gas4Enable, Gas5Enable, Gas6Name, "
                            "Gas6Enable) "
                            "Values (?, ?, ?, 'A1234', 'ST1', 'U1', '05/16', ?, 0, ?, 10, 'CO', 'ppm', 500, "
                            "-1, 0, 0, 0, 0, 'O2', -1);"),
             {key, kind, QStringLiteral("T%1").arg(key), start(), CutTrendSamples});
        const QString path = valueFile(key);
        QDir().mkpath(QFileInfo(path).path());
        TrendDatFile values;
        ASSERT_TRUE(values.open(path, TrendDatFile::Mode::ReadWrite));
        for (int r = 1; r <= CutTrendSamples; ++r)
            for (int16_t g = 1; g <= 6; ++g)
                values.PutTrendValue(r, g, g == 1 ? float(r) : TrendDatFile::NoValue,
                                     start().addSecs(10 * (r - 1)));
        ASSERT_TRUE(values.close());
        QFile f(path);
        ASSERT_TRUE(f.resize(CutTrendHeld * 32 + 4));
    }

    static QDateTime start() { return RunTime::makeDate(2016, 5, 1, 10, 0, 0); }
    static QString valueFile(int32_t key)
    {
        return TrendDatFile::FilePath(QStringLiteral("05/16"), QStringLiteral("T%1").arg(key));
    }

    QString damaged(int32_t key) const
    {
        return QStringLiteral("The value file \"%1\" of the stored log %2 is damaged: it holds %3 of its %4 "
                              "samples.")
            .arg(valueFile(key))
            .arg(key)
            .arg(CutTrendHeld)
            .arg(CutTrendSamples);
    }
};

TEST_F(PrintCutShortTrend, TheTableAndTheGraphPrintTheSamplesHeldWithTheLineUnderTheTitle)
{
    clsInterval interval{dbPath()};
    interval.setSeqNo(CutIntervalKey);
    ASSERT_TRUE(interval.ReLoad());
    clsAlarm alarm{dbPath()};
    alarm.setSeqNo(CutAlarmKey);
    ASSERT_TRUE(alarm.ReLoad());
    ASSERT_EQ(interval.DataCount(), CutTrendHeld);
    ASSERT_EQ(alarm.DataCount(), CutTrendHeld);

    const struct {
        const char *name;
        int32_t kind;
        int16_t printType;
        int32_t key;
    } cases[] = {
        {"interval trend, table", LogDataType::IntervalTrend, 0, CutIntervalKey},
        {"interval trend, graph", LogDataType::IntervalTrend, -1, CutIntervalKey},
        {"alarm trend, table", LogDataType::AlarmTrend, 0, CutAlarmKey},
        {"alarm trend, graph", LogDataType::AlarmTrend, -1, CutAlarmKey},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        GridModel grid;
        fillGrid(grid, CutTrendHeld, 8);
        PrintJob job;
        job.DataType = c.kind;
        job.PrintType = c.printType;
        job.IntervalData = &interval;
        job.AlarmData = &alarm;
        job.Grid = &grid;
        EXPECT_EQ(job.samplesLost(), QString()) << "nothing stops the print";
        ASSERT_EQ(job.samplesCutShort(), damaged(c.key));

        auto e = engine(job);
        if (job.printsGraph())
            e->FillPrintGraph();
        RecordingSurface s = page();
        e->PrintDocument(s);
        ASSERT_EQ(s.pageCount(), 1);
        // The line under the title, left where the title begins, above the trend's information.
        const SurfaceOp *line = textOp(s, damaged(c.key));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->x1, 10);
        EXPECT_EQ(line->y1, 10 + 12 * 24) << "below the title's 12-point line";
        EXPECT_TRUE(line->bold);
        EXPECT_LE(line->y1 + line->fontSize * 24, 15000 / 20) << "above the information block";
        EXPECT_LE(line->x1 + damaged(c.key).size() * line->fontSize * 8, 11000 - 300)
            << "within the date's right edge";
        if (!job.printsGraph())
            continue;
        // The graph: every sample the file holds, up to the last of them.
        EXPECT_EQ(e->graph().SampleCount(), CutTrendHeld);
        EXPECT_TRUE(e->graph().TitleBottom().endsWith(QStringLiteral(" to 01-May-16 10:00:50")))
            << e->graph().TitleBottom().toStdString();
    }
}

// On paper: every page of a table that runs over several pages carries the line under its
// title, read back from the PDF file.
TEST_F(PrintCutShortTrend, EveryPdfPageCarriesTheLine)
{
    clsInterval interval{dbPath()};
    interval.setSeqNo(CutIntervalKey);
    ASSERT_TRUE(interval.ReLoad());
    GridModel grid;
    fillGrid(grid, 200, 8);
    PrintJob job;
    job.DataType = LogDataType::IntervalTrend;
    job.IntervalData = &interval;
    job.Grid = &grid;

    const QString pdf = file(QStringLiteral("cut.pdf"));
    ScriptedDialogs dialogs;
    PrintDriver driver(dialogs);
    driver.printers = [] { return PrinterList::make({}, QString()); };
    driver.choosePrinter = [](const PrinterList &list) { return list.pdfIndex; };
    dialogs.answerFile(pdf);
    auto e = engine(job);
    ASSERT_EQ(driver.GoPrinter(*e), PrintDriver::Outcome::Printed);
    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 2);
    for (const QString &p : pages) {
        // pdftotext gives the ligature of "fi" as one character.
        const QString text = QString(p).replace(QChar(0xFB01), QStringLiteral("fi")).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("QUARDO Data Logger (Interval Trend)")));
        EXPECT_TRUE(text.contains(damaged(CutIntervalKey).simplified())) << p.left(600).toStdString();
    }

    // A trend whose file is missing is still not printed: nothing reaches the printer.
    ASSERT_TRUE(QFile::remove(valueFile(CutIntervalKey)));
    ASSERT_TRUE(interval.ReLoad());
    EXPECT_EQ(job.samplesCutShort(), QString());
    EXPECT_TRUE(job.samplesLost().contains(QStringLiteral("is missing"))) << job.samplesLost().toStdString();
    const qsizetype asked = dialogs.asked().size();
    dialogs.answer(Dialogs::Answer::Ok);
    auto again = engine(job);
    EXPECT_EQ(driver.GoPrinter(*again), PrintDriver::Outcome::Failed);
    ASSERT_EQ(dialogs.asked().size(), asked + 1) << "no file was asked for";
    EXPECT_TRUE(dialogs.asked().last().text.startsWith(QStringLiteral("The printing stopped: ")))
        << dialogs.asked().last().text.toStdString();
}

} // namespace
