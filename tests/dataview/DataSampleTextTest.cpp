/*
 * Checks the text export of DataSampleText against kept files and against rules read from its
 * output. Interval and bar hole trends are exported both through a device and as a string, and the
 * two must match byte for byte before the result is compared with its kept file. Alarm trends are
 * checked in both layouts. A database fixture stores event logs and a calibration history that the
 * export reads back by key. The remaining tests pick lines out of the export to check row
 * numbering, condensing, unit cells, Latin-1 output and the failure on a refusing device.
 */
#include "DataSampleText.h"

#include "ExportRecords.h"

#include "DatabaseError.h"
#include "DatabaseHome.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "clsAlarm.h"
#include "clsHistory.h"
#include "clsInterval.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>

// The text export of every log kind, compared byte for byte with files kept beside this
// test (export_goldens/). QUARDO_UPDATE_GOLDENS=1 writes them anew; a new file is read and
// checked by hand before it is committed.

namespace {

using namespace ExportRecords;
using Options = DataSampleText::Options;

// Joins the kept-files folder, fixed when the test is built, with the name and ".txt"; "barhole-2"
// becomes <folder>/barhole-2.txt, the same file the page test reads.
QString goldenPath(const QString &name)
{
    return QStringLiteral(QUARDO_EXPORT_GOLDENS "/") + name + QStringLiteral(".txt");
}

// Compares an export with its kept file, or rewrites that file when asked to. A mismatch is
// reported once, at the first differing line counted from 1, with both lines; since the split is
// on LF only, each line shown still carries its CR.
void expectGolden(const QString &name, const QByteArray &actual)
{
    const QString path = goldenPath(name);
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so only the
    // value 1 switches to rewriting, and the test then passes without comparing anything.
    if (qEnvironmentVariableIntValue("QUARDO_UPDATE_GOLDENS") == 1) {
        // On a first rewrite the folder may not exist yet; mkpath creates it and any missing
        // parents.
        QDir().mkpath(QStringLiteral(QUARDO_EXPORT_GOLDENS));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    QFile f(path);
    // A missing kept file fails the test at once instead of being taken as empty text.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden file " << path.toStdString();
    const QByteArray expected = f.readAll();
    if (expected == actual)
        return;
    const QList<QByteArray> e = expected.split('\n');
    const QList<QByteArray> a = actual.split('\n');
    // Runs to the longer of the two line lists; value() gives an empty line past a list's end, so
    // the shorter list can be indexed without bounds checks.
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QByteArray el = e.value(i), al = a.value(i);
        if (el != al) {
            ADD_FAILURE() << name.toStdString() << " differs first in line " << i + 1 << "\n  expected: "
                          << el.toStdString() << "\n  actual:   " << al.toStdString();
            return;
        }
    }
}

// Runs the device route of the interval export into an in-memory buffer, as the page does with a
// file; the goldens test holds these bytes against the string route.
QByteArray streamed(clsInterval &log, bool barHole, const Options &options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    DataSampleText::writeIntervalTrend(log, barHole, options, buffer);
    return bytes;
}

// Options as the save dialog's file-type entry of that 1-based index gives them: entry 2 separates
// cells with a tab, every other entry with a comma.
Options entry(int filterIndex, bool condensed = false)
{
    Options o;
    o.filterIndex = filterIndex;
    o.separator = filterIndex == 2 ? QStringLiteral("\t") : QStringLiteral(",");
    o.condensed = condensed;
    return o;
}

// Splits an export on CR LF. The text must end with CR LF, which leaves an empty last element to
// drop; a text without that ending would lose its real last line here.
QStringList linesOf(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}

} // namespace

// ---------------------------------------------------------------- goldens

TEST(DataSampleTextGolden, IntervalAndBarHoleTrendsStreamedAndInMemory)
{
    clsInterval log;
    // One filled record serves every interval and bar hole case below, so all those kept files
    // describe the same samples and events.
    fillInterval(log);
    // Entries 1 to 5, each plain and condensed, give ten kept files named like "interval-3" and
    // "interval-3-condensed".
    for (int filter = 1; filter <= 5; ++filter) {
        for (bool condensed : {false, true}) {
            const QString name = QStringLiteral("interval-%1%2").arg(filter).arg(condensed ? "-condensed" : "");
            SCOPED_TRACE(name.toStdString());
            const QByteArray bytes = streamed(log, false, entry(filter, condensed));
            // The string route, converted to Latin-1, must equal the streamed bytes before either
            // is held against the kept file.
            EXPECT_EQ(RunTime::toLatin1(DataSampleText::intervalTrendText(log, false, entry(filter, condensed))),
                      bytes);
            expectGolden(name, bytes);
        }
    }
    // The bar hole trend is checked only for entries 1 to 3 and never condensed, as "barhole-1" to
    // "barhole-3".
    for (int filter = 1; filter <= 3; ++filter) {
        const QString name = QStringLiteral("barhole-%1").arg(filter);
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = streamed(log, true, entry(filter));
        EXPECT_EQ(RunTime::toLatin1(DataSampleText::intervalTrendText(log, true, entry(filter))), bytes);
        expectGolden(name, bytes);
    }
}

TEST(DataSampleTextGolden, AlarmTrendInBothLayouts)
{
    clsAlarm log;
    fillAlarm(log);
    // Four entries in both layouts give eight files: the DataView layout keeps the plain name
    // ("alarm-2") and the TrendSearch layout adds "-trendsearch".
    for (int filter = 1; filter <= 4; ++filter) {
        for (auto layout : {DataSampleText::AlarmLayout::DataView, DataSampleText::AlarmLayout::TrendSearch}) {
            const bool dataView = layout == DataSampleText::AlarmLayout::DataView;
            const QString name = QStringLiteral("alarm-%1%2").arg(filter).arg(dataView ? "" : "-trendsearch");
            SCOPED_TRACE(name.toStdString());
            expectGolden(name, RunTime::toLatin1(DataSampleText::alarmTrendText(log, entry(filter), layout)));
        }
    }
}

// Stores event logs and a calibration history in the fixture database, so that exports reading
// their rows by key can be checked.
class DataSampleTextEvents : public DatabaseHome
{
protected:
    // Head rows with keys beyond 16 bits, and events of equal dates stored in both orders.
    void SetUp() override
    {
        // The base SetUp must run first: it provides the database that exec and dbPath use.
        DatabaseHome::SetUp();
        // Keys from 40001 on are above 32767, the largest signed 16-bit value. Head 40004 gets no
        // events and serves the test of a log without events.
        addHead(40001, LogDataType::AlarmEvents);
        addHead(40002, LogDataType::TroubleEvents);
        addHead(40003, LogDataType::PowerEvents);
        addHead(40004, LogDataType::AlarmEvents);
        const QString alarm = QStringLiteral("Insert Into Alarm_Event (RelNo, GasNo, GasName, Alarm_Type, Dates) "
                                             "Values (?, ?, ?, ?, ?);");
        exec(alarm, {40001, 0, QStringLiteral("CH4"), -103, at(3, 10, 0, 0)});
        exec(alarm, {40001, 15, QStringLiteral("Body"), -194, at(3, 11, 0, 0)});
        exec(alarm, {40001, 2, QStringLiteral("OXY"), -999, at(3, 9, 0, 0)}); // no word
        const QString trouble = QStringLiteral("Insert Into Trouble_Event (RelNo, GasNo, GasName, Alarm_Type, Dates) "
                                               "Values (?, ?, ?, ?, ?);");
        exec(trouble, {40002, 15, QStringLiteral("Body"), -152, at(4, 8, 0, 0)});
        exec(trouble, {40002, 1, QStringLiteral("HC"), -130, at(4, 9, 0, 0)});
        // Stored under the alarm log's key, this row shows whether the trouble export of 40002
        // takes only its own log's rows.
        exec(trouble, {40001, 1, QStringLiteral("other log"), -130, at(4, 9, 0, 0)});
        const QString power = QStringLiteral("Insert Into Power_Event (RelNo, LogCnt, Dates, Power_Type) "
                                             "Values (?, ?, ?, ?);");
        exec(power, {40003, 1, at(5, 7, 0, 0), -1});
        // The second power event is dated RunTime::missingDate(), so the export's handling of a
        // missing date is in the kept file.
        exec(power, {40003, 2, RunTime::missingDate(), 0});
        exec(power, {40003, 3, at(5, 18, 0, 0), 0});
        storeHistory(40005);
    }

    // A calibration history of three rows with LunchBreak 0, 1 and 2 (ppm only for 1),
    // two slots without a gas, a reading above its full scale, a negative reading that is
    // no code, and a status code.
    static void storeHistory(int seqNo)
    {
        // The head row comes first, shaped like the event logs' heads, with kind
        // CalibrationHistory.
        addHead(seqNo, LogDataType::CalibrationHistory);
        // Six gas slots: four named gases, one with an empty name and one with no name at all,
        // stored as Null, so both kinds of empty slot reach the export.
        const struct {
            const char *name;
            double full;
            int point;
            const char *unit;
            double ratio;
        } gases[] = {{"CH4", 100, 0, "%LEL", 50000}, {"OXY", 25, 1, "vol%", -1}, {"H2S", 30, 1, "ppm", -1},
                     {"CO", 500, 0, "ppm", -1},      {"", 0, 0, "", -1},         {nullptr, 0, 0, "", -1}};
        // Readings before and after calibration, indexed [row][slot]; row r is stored with
        // LunchBreak r.
        const double before[3][6] = {{2500, 20.9, 31, -5, 0, 0}, {5000, 20.0, 0, 25, 0, 0}, {2000, 21.0, -101, 0, 0, 0}};
        const double after[3][6] = {{2600, 20.9, 0, 0, 0, 0}, {49999, 20.9, 15, 250, 0, 0}, {0, -104, 0, 0, 0, 0}};
        for (int r = 0; r < 3; ++r) {
            QStringList columns{QStringLiteral("RelNo"), QStringLiteral("Dates"), QStringLiteral("LunchBreak")};
            // Each row gets its own date, with 7 - r as the first argument of at, and LunchBreak
            // r.
            QVariantList values{seqNo, at(7 - r, 9, 0, 0), r};
            // Ten columns per slot, Gas1Name to Gas6_IRHiPnt, so each row inserts 3 + 6 x 10 = 63
            // columns.
            for (int g = 0; g < 6; ++g) {
                const auto &gas = gases[g];
                const QString prefix = QStringLiteral("Gas%1").arg(g + 1);
                for (const char *suffix : {"Name", "Full", "Point", "Unit", "Ratio", "Before", "After", "_IRHiFs",
                                           "_IRHiChg", "_IRHiPnt"})
                    columns << prefix + QLatin1String(suffix);
                // Values follow the suffix order above, so column i and value i always belong
                // together; the three IR high-range columns get -101 in every slot.
                values << (gas.name ? QVariant(QString::fromLatin1(gas.name)) : RunTime::Null()) << gas.full
                       << gas.point << QString::fromLatin1(gas.unit) << gas.ratio << before[r][g] << after[r][g]
                       << -101.0 << -101.0 << -101;
            }
            // One placeholder per column, 63 in all, so the statement binds exactly the values
            // built.
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            exec(QStringLiteral("Insert Into cHistory (%1) Values (%2);").arg(columns.join(QLatin1Char(',')),
                                                                               marks.join(QLatin1Char(','))),
                 values);
        }
    }

    // Every head row shares the serial number, station, user, date and name; only the key and kind
    // differ.
    static void addHead(int seqNo, int16_t kind)
    {
        exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, SerialNo, StationID, UserID, Dates, Names) "
                            "Values (?, ?, ?, ?, ?, ?, ?);"),
             {seqNo, kind, QStringLiteral("SN0042"), QStringLiteral("ST-9"), QStringLiteral("USER-1"),
              at(6, 12, 0, 0), QStringLiteral("events")});
    }
};

TEST_F(DataSampleTextEvents, AlarmTroubleAndPowerEvents)
{
    const struct {
        int16_t kind;
        int seqNo;
        const char *name;
    } logs[] = {{LogDataType::AlarmEvents, 40001, "alarm-events"},
                {LogDataType::TroubleEvents, 40002, "trouble-events"},
                {LogDataType::PowerEvents, 40003, "power-events"}};
    // Nine kept files, three entries for each event kind. The source carries only a key and the
    // database path, so the export reads the head row and events itself.
    for (const auto &l : logs) {
        for (int filter = 1; filter <= 3; ++filter) {
            const QString name = QStringLiteral("%1-%2").arg(QLatin1String(l.name)).arg(filter);
            SCOPED_TRACE(name.toStdString());
            DataSampleText::Source source;
            source.seqNo = l.seqNo;
            source.databasePath = dbPath();
            expectGolden(name, RunTime::toLatin1(DataSampleText::MakeExportText(l.kind, source, entry(filter))));
        }
    }
}

TEST_F(DataSampleTextEvents, CalibrationHistoryAsReloaded)
{
    // The history is loaded as the page loads it: cleared, given its key, then reloaded; the
    // assert stops the comparisons unless all three stored rows were read.
    clsHistory log{dbPath()};
    log.ClearDatas();
    log.setSeqNo(40005);
    log.ReLoad();
    ASSERT_EQ(log.DataCount(), 3);
    for (int filter = 1; filter <= 3; ++filter) {
        const QString name = QStringLiteral("history-%1").arg(filter);
        SCOPED_TRACE(name.toStdString());
        DataSampleText::Source source;
        // Only the history pointer is set; this kind needs no key or database path.
        source.history = &log;
        expectGolden(name, RunTime::toLatin1(DataSampleText::MakeExportText(LogDataType::CalibrationHistory, source,
                                                                              entry(filter))));
    }
}

TEST_F(DataSampleTextEvents, ALogWithoutEventsEndsWithItsHeading)
{
    // Log 40004 has a head row but no events.
    const QStringList lines = linesOf(DataSampleText::eventLogText(LogDataType::AlarmEvents, 40004, entry(1), dbPath()));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[5], QString());
    EXPECT_EQ(lines[6], QStringLiteral("No,Date/Time,Ch,Gas,Event"));
}

TEST_F(DataSampleTextEvents, AHeadRowThatIsGoneFailsBeforeAnyText)
{
    // Key 12345 has no head row; the error is thrown before any text is returned.
    EXPECT_THROW(DataSampleText::eventLogText(LogDataType::PowerEvents, 12345, entry(1), dbPath()), DatabaseError);
}

// ---------------------------------------------------------------- rules seen in the text

TEST(DataSampleText, NamesOutsideAsciiAreLatin1AndEveryOtherCharacterAQuestionMark)
{
    clsInterval log;
    fillInterval(log, false);
    // The user ID mixes a character that Latin-1 cannot hold with é, which it can.
    log.setGasBaseInfo(LogHeadSource::IndexUserID, QStringLiteral("\u6e38-\u00e9"));
    const QByteArray bytes = streamed(log, false, entry(1));
    // é is written as the single Latin-1 byte 0xE9, not as UTF-8.
    EXPECT_TRUE(bytes.contains("Name,iv05140000_Caf\xe9\r\n"));
    // The first character has no Latin-1 byte and is written as a question mark.
    EXPECT_TRUE(bytes.contains("User ID,?-\xe9"));
}

TEST(DataSampleText, UncondensedTableNumbersEveryRowButUnitOnlyEvents)
{
    clsInterval log;
    fillInterval(log);
    const QStringList lines = linesOf(DataSampleText::intervalTrendText(log, false, entry(1)));
    // QStringList::indexOf with a regular expression needs the whole line to match, so this finds
    // the column heading that begins with "No,"; it must come after the head block.
    const qsizetype header = lines.indexOf(QRegularExpression(QStringLiteral("No,.*")));
    ASSERT_GT(header, 0);
    // 110 value rows and 2 of the 3 events; each row a flushed block of its own.
    QStringList rows;
    // Table rows sit on every second line after the heading, each after an empty line, because
    // every row is written as a block of its own.
    for (qsizetype i = header + 2; i < lines.size(); i += 2) {
        rows << lines[i];
        EXPECT_EQ(lines[i - 1], QString()) << i;
    }
    // 110 value rows plus 2 events give 112 rows.
    ASSERT_EQ(rows.size(), 112);
    // Numbering runs from 1 to 112 across value and event rows alike.
    for (int n = 0; n < rows.size(); ++n)
        EXPECT_TRUE(rows[n].startsWith(QString::number(n + 1) + QLatin1Char(','))) << rows[n].toStdString();
    // The event in the second of value row 50 comes first, and its unit code shows "-----".
    EXPECT_EQ(rows[50], QStringLiteral("51,2016/03/05 14:08:20,-----,-----,WARNING,-----,-----,-----"));
    // The value row of the same second follows as number 52, its reading shown with its unit.
    EXPECT_TRUE(rows[51].startsWith(QStringLiteral("52,2016/03/05 14:08:20,0.25 vol%,")));
}

TEST(DataSampleText, CondensedTableKeepsTheEdgesOfEverySteadyStretch)
{
    clsInterval log;
    fillInterval(log);
    QStringList dates;
    for (const QString &line : linesOf(DataSampleText::intervalTrendText(log, false, entry(1, true)))) {
        // Only table rows start with a digit; section 1 is the date cell and mid(11) drops
        // "yyyy/MM/dd ", so "2016/03/05 14:08:20" gives "14:08:20".
        if (!line.isEmpty() && line.at(0).isDigit())
            dates << line.section(QLatin1Char(','), 1, 1).mid(11);
    }
    const QStringList expected = {
        "14:00:00", "14:00:10", "14:00:20", "14:00:30", "14:00:40", "14:00:50", // changing rows 0..5
        "14:08:10", "14:08:20", "14:08:20", // last steady row, the event, the row after it
        "14:17:20", "14:17:30", "14:17:40", "14:17:50", "14:18:00", "14:18:10", // 104, changes to 109
        "14:18:20"}; // the last event
    EXPECT_EQ(dates, expected);
}

TEST(DataSampleText, SeparationEntriesSplitUnitsAndEntryFourKeepsLelAndPlainNumbers)
{
    clsInterval log;
    fillInterval(log);
    const struct {
        int filter;
        const char *afterUnitEvent; // the CAT cell of value row 50 (after the vol% event)
        const char *aboveFullScale; // the HC cell of value row 106
    } cases[] = {{1, "0.25 vol%", "7.6 vol%"}, {5, "0.25, vol%", "7.6, vol%"}, {4, "5, %LEL", "150, %LEL"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        const QStringList lines = linesOf(DataSampleText::intervalTrendText(log, false, entry(c.filter)));
        const qsizetype header = lines.indexOf(QRegularExpression(QStringLiteral("No,.*")));
        ASSERT_GT(header, 0);
        // Entries 4 and 5 have 13 heading cells, the others 8.
        const int columns = c.filter > 3 ? 13 : 8;
        EXPECT_EQ(lines[header].count(QLatin1Char(',')) + 1, columns);
        // Value rows 50 and 106 are rows 52 and 108 of the table (an event comes before 50).
        const QString value50 = lines[header + 2 * 52];
        const QString value106 = lines[header + 2 * 108];
        // Under entries 4 and 5 this value row has one cell more than the heading.
        EXPECT_EQ(value50.count(QLatin1Char(',')) + 1, columns + (c.filter > 3 ? 1 : 0));
        EXPECT_TRUE(value50.contains(QLatin1Char(',') + QLatin1String(c.afterUnitEvent) + QLatin1Char(',')))
            << value50.toStdString();
        EXPECT_TRUE(value106.contains(QLatin1Char(',') + QLatin1String(c.aboveFullScale) + QLatin1Char(',')))
            << value106.toStdString();
    }
}

TEST(DataSampleText, AnEmptyLogGivesItsHeadBlockOnlyAndOtherKindsNothing)
{
    clsInterval log;
    fillInterval(log, false);
    // setDataCount(0) leaves the record's head with no samples.
    log.setDataCount(0);
    const QStringList lines = linesOf(DataSampleText::intervalTrendText(log, false, entry(1)));
    ASSERT_EQ(lines.size(), 19); // the flush's line end after the heading
    EXPECT_TRUE(lines[16].isEmpty());
    EXPECT_TRUE(lines[17].startsWith(QStringLiteral("No,Date/Time,")));
    EXPECT_TRUE(lines[18].isEmpty());
    EXPECT_EQ(lines[7], QStringLiteral("Data Count,0"));

    DataSampleText::Source source;
    source.interval = &log;
    // With only the interval record in the source, kind 0 and these four kinds give an empty
    // string.
    for (int16_t kind : {int16_t(0), LogDataType::LatestCalibrationList, LogDataType::SensorChangeHistory,
                         LogDataType::AlarmTrend, LogDataType::CalibrationHistory})
        EXPECT_EQ(DataSampleText::MakeExportText(kind, source, entry(1)), QString()) << kind;
}

TEST(DataSampleText, ADeviceThatRefusesTheDataEndsTheExport)
{
    clsInterval log;
    fillInterval(log, false);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Opened read-only, the buffer refuses every write, and writeIntervalTrend throws
    // std::runtime_error instead of returning a short export.
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(DataSampleText::writeIntervalTrend(log, false, entry(1), buffer), std::runtime_error);
}
