/*
 * Tests LogDetail::show, which fills a GridModel for one tree key, points the SelectedLog at the
 * chosen log and returns an Outcome carrying the View Data flag and any error text. The fixture
 * rewrites the event and calibration tables of the stored-data database before each call, so every
 * case controls exactly how many rows show can read. Event logs are expected newest first: up to
 * ten in full, or above ten the eight newest, a blank row and a total row. Calibration histories
 * show the two newest calibrations, six rows each, and the combustible unit is taken from the
 * newest calibration only.
 */
#include "StoredDataFixture.h"

#include "GridModel.h"
#include "LogDetail.h"
#include "ReadingCodes.h"

#include <gtest/gtest.h>

namespace
{

// The detail grid of the fixture's logs; the event logs get as many events as a case needs.
class LogDetailTest : public StoredDataFixture
{
protected:
    // Replaces the events of log `relNo` (kind 5, 6 or 7) by `n` events one minute apart.
    static void events(int types, int relNo, int n, int gasNo = 0)
    {
        // Any kind other than alarm or trouble events falls through to the Power_Event table.
        const char *table = types == LogDataType::AlarmEvents     ? "Alarm_Event"
                            : types == LogDataType::TroubleEvents ? "Trouble_Event"
                                                                  : "Power_Event";
        // Clearing the log's old events first keeps the row count exactly `n`, which the cases'
        // expected row counts rely on.
        exec(QStringLiteral("Delete From \"%1\" Where RelNo = ?;").arg(QLatin1String(table)), {relNo});
        for (int i = 0; i < n; ++i) {
            // Event i is stamped at minute i of the same hour, so a higher index is always newer
            // and minute(i) rebuilds the same text.
            const QDateTime when = RunTime::makeDate(2016, 5, 1, 10, i, 0);
            // Power rows alternate their state by index: even i stores -1 (shown as ON) and odd i
            // stores 0 (shown as OFF). The other kinds store the given gasNo with a fixed gas name
            // and event code.
            if (types == LogDataType::PowerEvents)
                exec("Insert Into Power_Event (SeqNo, RelNo, LogCnt, Dates, Power_Type) Values (?, ?, ?, ?, "
                     "?);",
                     {1000 + i, relNo, i, when, i % 2 == 0 ? -1 : 0});
            else
                exec(QStringLiteral("Insert Into \"%1\" (SeqNo, RelNo, GasNo, GasName, Alarm_Type, Dates) "
                                    "Values (?, ?, ?, 'CH4', -104, ?);")
                         .arg(QLatin1String(table)),
                     {1000 + i, relNo, gasNo, when});
        }
    }
    // Every call writes into the shared `grid` and `selected`, so a later call in the same test
    // starts from what the earlier one left.
    LogDetail::Outcome show(const QString &key, const LogDetail::Hooks &hooks = {})
    {
        return LogDetail::show(grid, key, StoredLogQuery(dbPath()), selected, hooks);
    }
    // Formats the timestamp that events() gave event i, so expectations can name rows by event
    // index.
    QString minute(int i) const { return RunTime::generalDate(RunTime::makeDate(2016, 5, 1, 10, i, 0)); }

    GridModel grid;
    // The folder cases expect this starting selection to be left untouched.
    SelectedLog selected{LogDataType::AlarmTrend, 99};
};

TEST_F(LogDetailTest, EventLogsShowTenOrEightAndATotal)
{
    struct Case {
        int types;
        QString key;
        int relNo;
        int n;
        int rows;
    };
    // Row counts include the heading: 0 or 1 events give 2 rows, 10 events give 11, and 11 events
    // are still capped at 11.
    const Case cases[] = {
        {LogDataType::AlarmEvents, "5 V", 5, 0, 2},     {LogDataType::AlarmEvents, "5 V", 5, 1, 2},
        {LogDataType::AlarmEvents, "5 V", 5, 10, 11},   {LogDataType::AlarmEvents, "5 V", 5, 11, 11},
        {LogDataType::TroubleEvents, "6 W", 6, 10, 11}, {LogDataType::TroubleEvents, "6 W", 6, 11, 11},
        {LogDataType::PowerEvents, "7 P", 7, 1, 2},     {LogDataType::PowerEvents, "7 P", 7, 11, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 with %2 events").arg(c.key).arg(c.n).toStdString());
        events(c.types, c.relNo, c.n);
        const auto outcome = show(c.key);
        EXPECT_TRUE(outcome.viewDataEnabled);
        EXPECT_EQ(outcome.error, "");
        // Showing an event log selects it by its kind and RelNo.
        EXPECT_EQ(selected, (SelectedLog{static_cast<int16_t>(c.types), c.relNo}));
        const bool power = c.types == LogDataType::PowerEvents;
        // Power events have only a date and a state column; the other event kinds add channel, gas
        // and event.
        ASSERT_EQ(grid.cols(), power ? 2 : 4);
        ASSERT_EQ(grid.rows(), c.rows);
        EXPECT_EQ(grid.text(0, 0), "DateTime");
        // An empty log still gets one blank row under the heading.
        if (c.n == 0) {
            EXPECT_EQ(grid.rowTexts(1), QStringList(grid.cols(), QString()));
            continue;
        }
        // The newest first.
        EXPECT_EQ(grid.text(1, 0), minute(c.n - 1));
        // With 11 events, rows 1..8 hold minutes 10 down to 3, row 9 is blank and row 10 gives the
        // total. Power events put the whole total in one cell because they have only two columns.
        if (c.n > 10) {
            EXPECT_EQ(grid.text(8, 0), minute(c.n - 8));
            EXPECT_EQ(grid.rowTexts(9), QStringList(grid.cols(), QString()));
            if (power)
                EXPECT_EQ(grid.rowTexts(10), (QStringList{"...", "Total 11 Datas"}));
            else
                EXPECT_EQ(grid.rowTexts(10), (QStringList{"...", "Total", "11 Datas", ""}));
        } else if (c.n == 10) {
            // Exactly ten events fit without a total row, so the oldest lands in the last row.
            EXPECT_EQ(grid.text(10, 0), minute(0));
        }
        for (int r = 0; r < grid.rows(); ++r)
            EXPECT_FALSE(grid.mergeRow(r));
    }
}

TEST_F(LogDetailTest, ChannelEventWordAndPowerState)
{
    // Gas 2 appears as channel "3" because alarm events show GasNo + 1.
    events(LogDataType::AlarmEvents, 5, 1, 2);
    show("5 V");
    EXPECT_EQ(grid.rowTexts(0), (QStringList{"DateTime", "Ch", "Gas", "Event"}));
    EXPECT_EQ(grid.rowTexts(1), (QStringList{minute(0), "3", "CH4", modGasCommon::EventCodeText(-104)}));
    EXPECT_EQ(grid.alignment(1, 1), GridModel::Align::Centre);
    EXPECT_EQ(grid.alignment(1, 2), GridModel::Align::Left);

    // Gas 15 on a trouble event shows "-" in the channel column, while the same gas on an alarm
    // event shows 16.
    events(LogDataType::TroubleEvents, 6, 1, 15);
    show("6 W");
    EXPECT_EQ(grid.text(0, 2), "Gas/Body");
    EXPECT_EQ(grid.text(1, 1), "-");
    events(LogDataType::AlarmEvents, 5, 1, 15);
    show("5 V");
    EXPECT_EQ(grid.text(1, 1), "16"); // alarm events always show GasNo + 1

    // Two power events: minute 1 (odd, OFF) comes first, as the newer one.
    events(LogDataType::PowerEvents, 7, 2);
    show("7 P");
    EXPECT_EQ(grid.rowTexts(1), (QStringList{minute(1), "OFF"}));
    EXPECT_EQ(grid.rowTexts(2), (QStringList{minute(0), "ON"}));
}

TEST_F(LogDetailTest, FoldersTrendsHistoriesAndOtherLetters)
{
    QStringList handed;
    LogDetail::Hooks hooks;
    // Records each log handed to the trend hook as its key text and seqNo, so the test can tell
    // which keys reach the hook.
    hooks.trend = [&](GridModel &, const LogKey &log) {
        handed << log.text() + QString("=%1").arg(log.seqNo);
    };

    // The root, a serial number node and two month-level letters all count as folders: a
    // Type/Folder row, View Data off and no change to the selection.
    for (const QString &folder :
         {QString("0 #"), treeKey({"A1234"}, 'S'), treeKey({"A1234", "ST1", "05/16"}, 'A'),
          treeKey({"A1234", "ST1", "05/16"}, 'J')}) {
        SCOPED_TRACE(folder.toStdString());
        const auto outcome = show(folder, hooks);
        EXPECT_FALSE(outcome.viewDataEnabled);
        EXPECT_EQ(grid.rowTexts(1), (QStringList{"Type", "Folder"}));
        EXPECT_EQ(selected, (SelectedLog{LogDataType::AlarmTrend, 99})); // unchanged
    }
    // Trend keys ('a', 'K') and the history key 'H' each set the selection, but only the two trend
    // keys reach the trend hook.
    show("2 a", hooks);
    EXPECT_EQ(selected, (SelectedLog{LogDataType::BarHoleTrend, 2}));
    show("3 K", hooks);
    EXPECT_EQ(selected, (SelectedLog{LogDataType::AlarmTrend, 3}));
    show("4 H", hooks);
    EXPECT_EQ(selected, (SelectedLog{LogDataType::CalibrationHistory, 4}));
    EXPECT_EQ(handed, (QStringList{"2 a=2", "3 K=3"}));

    // Another letter: the two heading cells only, the selection and View Data as they were.
    const auto other = show("9 Z", hooks);
    EXPECT_TRUE(other.viewDataEnabled);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.rowTexts(0), (QStringList{"Property", "Value"}));
    EXPECT_EQ(selected, (SelectedLog{LogDataType::CalibrationHistory, 4}));

    // A log whose head row is gone: its heading and one empty row.
    exec("Delete From Log_head Where SeqNo = 5;");
    show("5 V");
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(1, 0), "");
}

TEST_F(LogDetailTest, AnUnreadableDatabaseIsReportedOnce)
{
    // The database file does not exist: the error is reported in the Outcome, yet the event
    // heading is still written first.
    const auto outcome = LogDetail::show(grid, "5 V", StoredLogQuery(file("none.mdb")), selected);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_EQ(grid.text(0, 0), "DateTime");
}

} // namespace

namespace
{

// Calibration rows of history 4: gas 1 CH4 (0..100 %LEL, or 50000 ppm full scale through its
// ratio), gas 2 OXY, the others empty slots.
class CalibrationDetailTest : public LogDetailTest
{
protected:
    // Adds one calibration of history 4 at 09:00 on the given day. Gas 1 takes the before/after
    // values, the ratio and the LunchBreak value, while gas 2 always reads 20.9.
    static void calibration(int seqNo, int day, float before, float after, const QVariant &lunchBreak,
                            float ratio = 0)
    {
        exec(
            "Insert Into cHistory (SeqNo, RelNo, Dates, LunchBreak, Gas1Name, Gas1Unit, Gas1Full, Gas1Point, "
            "Gas1Ratio, Gas1Before, Gas1After, Gas2Name, Gas2Unit, Gas2Full, Gas2Point, Gas2Ratio, "
            "Gas2Before, "
            "Gas2After) Values (?, 4, ?, ?, 'CH4', '%LEL', 100, 0, ?, ?, ?, 'OXY', 'vol%', 25, 1, 0, 20.9, "
            "20.9);",
            {seqNo, RunTime::makeDate(2016, 5, day, 9, 0, 0), lunchBreak, ratio, before, after});
    }
    void SetUp() override
    {
        LogDetailTest::SetUp();
        // Only the calibrations a test inserts remain, so row counts depend on nothing else.
        exec("Delete From cHistory;");
    }
};

TEST_F(CalibrationDetailTest, TwoNewestCalibrationsSixRowsEachAndATotal)
{
    struct Case {
        int calibrations;
        int rows;
    };
    // 0 gives heading plus a blank row; 1 gives 1 + 6 rows; 2 give 1 + 12; a third adds only a
    // total row, giving 14.
    for (const Case c : {Case{0, 2}, Case{1, 7}, Case{2, 13}, Case{3, 14}}) {
        SCOPED_TRACE(c.calibrations);
        exec("Delete From cHistory;");
        for (int i = 0; i < c.calibrations; ++i)
            calibration(100 + i, 1 + i, 48, 50, 0);
        show("4 H");
        EXPECT_EQ(selected, (SelectedLog{LogDataType::CalibrationHistory, 4}));
        ASSERT_EQ(grid.rows(), c.rows);
        EXPECT_EQ(grid.rowTexts(0), (QStringList{"DateTime", "Gas", "Before", "After"}));
        if (c.calibrations == 0)
            continue;
        const QString newest = RunTime::generalDate(RunTime::makeDate(2016, 5, c.calibrations, 9, 0, 0));
        EXPECT_EQ(grid.rowTexts(1), (QStringList{newest, "CH4(100%LEL)", "48 %LEL", "50 %LEL"}));
        // OXY has Point 1 and shows one decimal (25.0, 20.9), while CH4 with Point 0 shows none.
        EXPECT_EQ(grid.rowTexts(2), (QStringList{"", "OXY(25.0vol%)", "20.9 vol%", "20.9 vol%"}));
        EXPECT_EQ(grid.rowTexts(3), (QStringList{"", "---(---)", "-----", "-----"}));
        if (c.calibrations >= 2) {
            // The second calibration's block starts at row 7, right after the first block's six
            // rows.
            EXPECT_FALSE(grid.text(7, 0).isEmpty());
        }
        if (c.calibrations == 3) {
            EXPECT_EQ(grid.rowTexts(13), (QStringList{"...", "Total", "3", "Datas"}));
        }
        EXPECT_EQ(grid.alignment(1, 2), GridModel::Align::Centre);
        EXPECT_EQ(grid.alignment(1, 1), GridModel::Align::Left);
    }
}

TEST_F(CalibrationDetailTest, CombustibleUnitOfTheNewestCalibrationAndOver)
{
    struct Case {
        const char *what;
        QVariant lunchBreak;
        float ratio;
        float before;
        QString expected;
    };
    // With ratio 50000 and a reading of 2500, LunchBreak 0 gives 2500 / 50000 * 100 = 5 %LEL,
    // LunchBreak 1 keeps 2500 ppm and a null gives no unit. A reading of 150 on a 100 full scale
    // with no ratio shows OVER.
    const Case cases[] = {
        {"%LEL without a ratio", 0, 0, 48, "48 %LEL"},
        {"ppm through the ratio", 1, 50000, 2500, "2500 ppm"},
        {"%LEL through the ratio", 0, 50000, 2500, "5 %LEL"},
        {"an empty LunchBreak: no unit", RunTime::Null(), 50000, 2500, "2500"},
        {"above the full scale without a high range", 0, 0, 150, "OVER"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec("Delete From cHistory;");
        calibration(100, 2, c.before, c.before, c.lunchBreak, c.ratio);
        // The older calibration has a different LunchBreak; the expectations hold only if its unit
        // is ignored.
        calibration(101, 1, 1, 1, 2, c.ratio); // older: its unit is not used
        show("4 H");
        EXPECT_EQ(grid.text(1, 2), c.expected);
    }
}

} // namespace
