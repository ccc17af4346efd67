// The alarm trend collection: the walk of the alarm trend ring and the text-line records.
#include "AlarmTestSupport.h"

#include "AlarmTrendWriter.h"
#include "DataFolder.h"
#include "FlashImage.h"
#include "MemoryImage.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "TrendDatFile.h"
#include "clsAlarms.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Address of the first page of the alarm trend area; the raw writes below place their bytes
// relative to it.
constexpr qint32 Page0 = AlarmTrendWriter::AreaFirst;
// Page n of the area starts at Page0 + n * PageSize, so the NoErasedPage case's write at Page0 + 9
// * PageSize lands at the start of the tenth page.
constexpr qint32 PageSize = MemoryImage::SectorSize;

// Writes trends for the moments 0, 1, ... n - 1 from page 0 on, as the instrument fills
// its ring.
void writeTrends(MemoryImage &image, int n)
{
    // One writer serves all n trends, so each write lands in the page after the one before. The
    // ring cases expect 9 trends to leave the last page erased, and 10 or more to wrap over page
    // 0.
    AlarmTrendWriter writer(image);
    for (int i = 0; i < n; ++i)
        writer.write(AlarmDbFixture::Trend(AlarmDbFixture::Moment(i)));
}

class AlarmWalkTest : public AlarmDbFixture
{
protected:
    // Walks the image through its file, as the import does.
    bool walk(const MemoryImage &image)
    {
        // Every walk saves to the same file name in the fixture's home folder, so a second walk in
        // one test reads the second image.
        const QString path = home() + QStringLiteral("/QUARDO.DAT");
        EXPECT_TRUE(image.save(path));
        alarms.setInstruments(&instrument);
        // A zero return is checked here. The failure tests expect ReadBinaryLog to throw
        // std::runtime_error instead, which leaves walk before the Walked check.
        EXPECT_EQ(alarms.ReadBinaryLog(path), 0);
        // Walked is false for an all-erased image and for one in which every page holds a header,
        // as the Empty and NoErasedPage cases expect.
        return alarms.Walked();
    }
    // The moment numbers of the stored trends, in the order they were stored.
    QList<int> storedMoments() const
    {
        QList<int> out;
        for (const QVariant &d : column(QStringLiteral("Select Dates From Log_head Order By SeqNo;")))
            out.append(int(Moment(0).secsTo(d.toDateTime()) / 3600));
        return out;
    }
    int valueFiles() const
    {
        int n = 0;
        // The count covers every ".Dat" file in the data folder and its subfolders. Each stored
        // trend is expected to leave exactly one value file there.
        QDirIterator it(TrendDatFile::DataFolderPath(), {QStringLiteral("*.Dat")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++n;
        }
        return n;
    }

    // Built from the fixture's database path. This member is initialised after the AlarmDbFixture
    // base, so dbPath() is available.
    clsAlarms alarms{dbPath()};
};

// ---- the ring walk ----

struct AlarmRingCase {
    const char *name;
    // Fills a blank image with the page contents of the case.
    std::function<void(MemoryImage &)> build;
    // The expected result of Walked().
    bool walked;
    QList<int> stored; // moments, in the walk's order
};

// The Empty case leaves the image erased: there is no ring start, so nothing is stored.
const AlarmRingCase AlarmRingCases[] = {
    {"Empty", [](MemoryImage &) {}, false, {}},
    {"NoErasedPage",
     [](MemoryImage &image) {
         // With nine trends in pages 0 to 8, page 9 is the only erased page until the raw header
         // is written into it.
         writeTrends(image, 9);
         // A header in the one erased page as well: nothing tells the ring's start.
         image.putRaw(Page0 + 9 * PageSize, QByteArray::fromHex("eeee0009"));
     },
     false,
     {}},
    {"ThreeTrendsNotWrapped", [](MemoryImage &image) { writeTrends(image, 3); }, true, {0, 1, 2}},
    {"LastPageErased", [](MemoryImage &image) { writeTrends(image, 9); }, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {"WrappedGapAtFirstPage", [](MemoryImage &image) { writeTrends(image, 10); }, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"WrappedGapInside",
     [](MemoryImage &image) { writeTrends(image, 13); },
     true,
     {4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"DamagedFirstPage",
     [](MemoryImage &image) {
         writeTrends(image, 3);
         // Eight 0x11 bytes overwrite the start of page 0. Trend 0 is then not stored, while the
         // later trends still are.
         image.putRaw(Page0, QByteArray(8, '\x11'));
     },
     true,
     {1, 2}},
    {"PageWithoutHeaderIsPassedOver",
     [](MemoryImage &image) {
         writeTrends(image, 4);
         // Zeroing the start of page 1 removes its header. The walk passes that page and keeps
         // going, storing trends 2 and 3.
         image.putRaw(Page0 + PageSize, QByteArray(8, '\0'));
     },
     true,
     {0, 2, 3}},
};

class AlarmRingTest : public AlarmWalkTest, public ::testing::WithParamInterface<AlarmRingCase>
{
};

TEST_P(AlarmRingTest, StoresEveryTrendOfTheRingOnceInRingOrder)
{
    MemoryImage image;
    // A fresh image for each case, so no state is carried over from another case.
    GetParam().build(image);
    EXPECT_EQ(walk(image), GetParam().walked);
    EXPECT_EQ(storedMoments(), GetParam().stored);
    // FindCount counts trends found and StoredCount counts rows newly written. In these cases the
    // database starts empty, so both equal the expected list's size.
    EXPECT_EQ(alarms.FindCount(), GetParam().stored.size());
    EXPECT_EQ(alarms.StoredCount(), GetParam().stored.size());
    EXPECT_EQ(valueFiles(), GetParam().stored.size());
    // The walk writes to the database only and does not add to the collection's item list.
    EXPECT_EQ(alarms.Count(), 0) << "the walk adds no item";
    EXPECT_EQ(alarms.RejectedCount(), 0);
}

// Each instance is named after its case, for example
// States/AlarmRingTest.StoresEveryTrendOfTheRingOnceInRingOrder/Empty.
INSTANTIATE_TEST_SUITE_P(States, AlarmRingTest, ::testing::ValuesIn(AlarmRingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(AlarmWalkTest, AnAreaWithNothingToWalkKeepsTheFindCount)
{
    MemoryImage three;
    writeTrends(three, 3);
    ASSERT_TRUE(walk(three));
    EXPECT_EQ(alarms.FindCount(), 3);
    // A walk that finds no ring start leaves FindCount at the value from the previous walk.
    EXPECT_FALSE(walk(MemoryImage()));
    EXPECT_EQ(alarms.FindCount(), 3);
}

TEST_F(AlarmWalkTest, ImportingTwiceAddsNothing)
{
    PresetOptions options;
    // The full preset writes nine trends, each with 720 samples, which the Dcount = 720 query
    // checks.
    options.size = PresetOptions::Size::Full;
    MemoryImage image;
    AlarmTrendWriter::FillPreset(image, options);
    ASSERT_TRUE(walk(image));
    EXPECT_EQ(alarms.FindCount(), 9);
    EXPECT_EQ(alarms.StoredCount(), 9);
    const int rows = rowCount(QStringLiteral("Log_head"));
    EXPECT_EQ(rows, 9);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head"), QStringLiteral("Types=2 And Dcount=720")), 9);

    // The second walk of the same image finds all nine trends again but recognises them as stored.
    // It adds no rows, and the value-file count stays at nine.
    ASSERT_TRUE(walk(image));
    EXPECT_EQ(alarms.FindCount(), 9) << "the trends are counted again";
    EXPECT_EQ(alarms.StoredCount(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), rows);
    EXPECT_EQ(valueFiles(), 9);
}

TEST_F(AlarmWalkTest, SamplesComeFromThePageTheHeaderNames)
{
    MemoryImage image;
    AlarmTrendWriter writer(image);
    AlarmTrendData t = Trend(Moment(0));
    // The header names page 5 as the page holding this trend's samples.
    t.samplePage = 5;
    // The checks at rows 0 and 719 expect the single value 4321 to fill all 720 samples.
    t.samples = AlarmTrendWriter::Samples({4321});
    writer.write(t);
    // Samples at offset 0x6980 of the trend's own page would be another reading.
    image.putRaw(Page0 + AlarmTrendWriter::SampleOffset, AlarmTrendWriter::EncodeSamples(AlarmTrendWriter::Samples({1})));
    ASSERT_TRUE(walk(image));

    // A separate clsAlarm reloads row 1 from the database, so the check covers what was stored
    // rather than the walk's own objects.
    clsAlarm r{dbPath()};
    r.setSeqNo(1);
    r.ReLoad();
    ASSERT_EQ(r.DataCount(), 720);
    EXPECT_FLOAT_EQ(r.Value(0, 0), 4321.0f);
    EXPECT_FLOAT_EQ(r.Value(0, 719), 4321.0f);
}

TEST_F(AlarmWalkTest, ATrendNamingNoAlarmPageIsSkippedAndReported)
{
    // Both words are page numbers that name no alarm page. Only trend 1 carries them, so the
    // trends on either side still pass.
    for (const int word : {10, 0xFFFF}) {
        SCOPED_TRACE(word);
        // Emptying Log_head lets the second pass store its trends again instead of finding them
        // stored.
        exec(QStringLiteral("Delete From Log_head;"));
        MemoryImage image;
        AlarmTrendWriter writer(image);
        for (int i = 0; i < 4; ++i) {
            AlarmTrendData t = Trend(Moment(i));
            if (i == 1)
                t.samplePage = word;
            writer.write(t);
        }
        ASSERT_TRUE(walk(image));
        EXPECT_EQ(storedMoments(), (QList<int>{0, 2, 3}));
        EXPECT_EQ(alarms.FindCount(), 3);
        EXPECT_EQ(alarms.RejectedCount(), 1);
        // The fail line has to contain this text; the stream message prints the line itself if the
        // check fails.
        EXPECT_TRUE(alarms.FailLine().contains(QStringLiteral("0x320000"))) << alarms.FailLine().toStdString();
        // The summary message has to report the rejected trend in words.
        EXPECT_TRUE(alarms.MessageString().contains(QStringLiteral("1 damaged alarm trend")));
    }
}

TEST_F(AlarmWalkTest, AStorageFailureEndsTheWalkAndKeepsWhatWasStored)
{
    MemoryImage image;
    writeTrends(image, 3);
    // The second trend's value file cannot be written: a folder stands in its place.
    clsAlarm probe{dbPath()};
    {
        // The second trend's header is encoded and decoded into probe only to learn the value file
        // path the walk will use for it.
        AlarmTrendData t = Trend(Moment(1));
        LogHeaderData h = t.header;
        QByteArray page = LogHeaderWriter::Encode(h);
        // The read position inside the page, starting at its first byte.
        int32_t st = 0;
        probe.SetHeader(page, st);
    }
    // A folder at the value file's path makes writing that file fail when the walk reaches trend
    // 1.
    ASSERT_TRUE(QDir().mkpath(probe.ValueFilePath()));

    EXPECT_THROW(walk(image), std::runtime_error);
    // Trend 0 was stored before the failure and stays stored, while nothing after it is stored.
    EXPECT_EQ(storedMoments(), QList<int>{0});
    EXPECT_FALSE(alarms.FailLine().isEmpty());

    // Once the obstacle is gone the next import stores the rest.
    ASSERT_TRUE(QDir(probe.ValueFilePath()).removeRecursively());
    ASSERT_TRUE(walk(image));
    EXPECT_EQ(storedMoments(), (QList<int>{0, 1, 2}));
    // Trend 0 is already present, so only trends 1 and 2 count as newly stored.
    EXPECT_EQ(alarms.StoredCount(), 2);
}

TEST_F(AlarmWalkTest, AnUnreadableImageIsAnError)
{
    alarms.setInstruments(&instrument);
    // A missing image file is an error thrown to the caller, not a zero return.
    EXPECT_THROW(alarms.ReadBinaryLog(home() + QStringLiteral("/none.DAT")), std::runtime_error);
    EXPECT_FALSE(alarms.FailLine().isEmpty());
}

// ---- text-line records ----

// A line with texts at 1-based positions (counted without the "/"), blanks between.
QString line(std::initializer_list<std::pair<int, QString>> parts, bool head = true)
{
    // Worked example: the parts {1, "07BB"} and {5, "SN-77"} give "07BB", padded to "07BB     ",
    // then "07BBSN-77". With head set, the result is "/07BBSN-77".
    QString out;
    for (const auto &[pos, text] : parts) {
        // The line only grows when a part reaches past its current end. A part that falls inside
        // the line overwrites earlier characters in place.
        if (out.size() < pos - 1 + text.size())
            out = out.leftJustified(pos - 1 + int(text.size()), QLatin1Char(' '));
        out.replace(pos - 1, text.size(), text);
    }
    // Lines without a head are continuation lines of the record before them.
    return head ? QLatin1Char('/') + out : out;
}

class AlarmTextTest : public AlarmDbFixture
{
protected:
    void SetUp() override
    {
        AlarmDbFixture::SetUp();
        // The instrument has to be set before the first record is fed.
        alarms.setInstruments(&instrument);
    }
    // A test value of -1 is used below to check a line without storing it.
    bool feed(const QString &text, int16_t test = 0) { return alarms.SetDatas(text, test); }
    // The usual opening of a trend: serial number, moment and gases 3 and 4.
    void open(const QString &id, const QString &sampling = QStringLiteral("0"))
    {
        EXPECT_TRUE(feed(line({{1, id + QStringLiteral("BB")}, {5, QStringLiteral("SN-77")}, {18, QStringLiteral("0001")},
                               {23, sampling}})));
        EXPECT_TRUE(feed(line({{1, id + QStringLiteral("BD")}, {5, QStringLiteral("1605301407090001")}, {21, QStringLiteral("   ")}})));
        EXPECT_TRUE(feed(line({{1, id + QStringLiteral("BC")}, {5, QStringLiteral("H2S")}, {18, QStringLiteral("-LO")},
                               {47, QStringLiteral(" 30.0")}, {52, QStringLiteral("  0.1")}, {57, QStringLiteral("CO2 ")},
                               {61, QStringLiteral("  5.0")}, {66, QStringLiteral(" 0.01")}})));
    }
    // Items are keyed by " L" followed by the two-character record id.
    clsAlarm &item(const QString &id) { return *alarms.Item(QStringLiteral(" L") + id); }
    float fileValue(const QString &id, int record, int gas)
    {
        TrendDatFile f;
        // The value file is opened read-only so the check leaves it unchanged.
        EXPECT_TRUE(f.open(item(id).ValueFilePath(), TrendDatFile::Mode::ReadOnly));
        return f.TrendValue(record, int16_t(gas));
    }

    clsAlarms alarms{dbPath()};
};

TEST_F(AlarmTextTest, ATrendFromTextLines)
{
    open(QStringLiteral("07"));
    clsAlarm &a = item(QStringLiteral("07"));
    EXPECT_EQ(alarms.Count(), 1);
    EXPECT_EQ(a.GasBaseInfo(5).toString(), QStringLiteral("SN-77       "));
    EXPECT_EQ(a.GasBaseInfo(2).toDateTime(), Moment(0));
    EXPECT_EQ(a.GasBaseInfo(7).toInt(), 1);
    // The item's name, built from the record's moment and its serial number padded to 12
    // characters.
    EXPECT_EQ(a.GasBaseInfo(0).toString(), QStringLiteral("al30140709_SN-77       "));
    EXPECT_EQ(a.GasBaseInfo(6).toString(), QStringLiteral("05/16"));
    EXPECT_EQ(a.Duplicate(), 0);
    EXPECT_EQ(a.GasListInfo(3, 0).toString(), QStringLiteral("H2S-LO"));
    EXPECT_FLOAT_EQ(a.GasListInfo(3, 1).toFloat(), 30.0f);
    EXPECT_EQ(a.GasListInfo(3, 3).toInt(), 1);
    EXPECT_TRUE(a.GasListInfo(3, 10).toBool());
    EXPECT_EQ(a.GasListInfo(4, 0).toString(), QStringLiteral("CO2 "));
    EXPECT_EQ(a.GasListInfo(4, 3).toInt(), 2);

    // Gas 4 (slot 3): "C" repeats the next word three times; 007B is 12.3 with one decimal.
    EXPECT_TRUE(feed(line({{1, QStringLiteral("07B4")}})));
    EXPECT_TRUE(feed(QStringLiteral("C007;''80!")));
    // Gas 5 (slot 4): readings less its full scale; gas 1 (slot 0) has no name.
    EXPECT_TRUE(feed(line({{1, QStringLiteral("07B5")}})));
    EXPECT_TRUE(feed(QStringLiteral("\x01!02")));
    EXPECT_TRUE(feed(line({{1, QStringLiteral("07B1")}})));
    EXPECT_TRUE(feed(QStringLiteral("!7;")));
    ASSERT_EQ(a.Error(), 0);

    EXPECT_FLOAT_EQ(fileValue(QStringLiteral("07"), 1, 4), 12.3f);
    EXPECT_FLOAT_EQ(fileValue(QStringLiteral("07"), 3, 4), 12.3f);
    EXPECT_FLOAT_EQ(fileValue(QStringLiteral("07"), 4, 4), -118.0f) << "FEFE";
    EXPECT_FLOAT_EQ(fileValue(QStringLiteral("07"), 5, 4), float(-32768 * 0.1)) << "8000 is negative";
    EXPECT_FLOAT_EQ(fileValue(QStringLiteral("07"), 1, 5), 0.02f - 5.0f);
    EXPECT_FLOAT_EQ(fileValue(QStringLiteral("07"), 1, 1), -101.0f);
    TrendDatFile f;
    ASSERT_TRUE(f.open(a.ValueFilePath(), TrendDatFile::Mode::ReadOnly));
    EXPECT_EQ(f.RecordDate(1), Moment(0).addSecs(-360));
    // Gas slot 3 counts five samples from the lines fed for it.
    EXPECT_EQ(a.GasSampleCount(3), 5);
}

TEST_F(AlarmTextTest, BadRecordsAreRefusedWithoutEndingTheReader)
{
    // A sampling kind that is no digit: refused, nothing stored, no error thrown.
    QString bb = line({{1, QStringLiteral("01BB")}, {5, QStringLiteral("SN-1")}, {18, QStringLiteral("0001")}, {23, QStringLiteral("X")}});
    // The sampling kind must be a digit. Refusal returns false and leaves the item's serial number
    // at its 20 blanks.
    EXPECT_FALSE(feed(bb));
    EXPECT_EQ(item(QStringLiteral("01")).GasBaseInfo(5).toString(), QString(20, QLatin1Char(' ')));
    EXPECT_FALSE(feed(line({{1, QStringLiteral("01BB")}, {5, QStringLiteral("SN-1")}})));
    // Checked only: the bad line is listed, as cleaned.
    EXPECT_FALSE(feed(bb + QStringLiteral("\x07"), -1));
    EXPECT_TRUE(alarms.FailLine().endsWith(QStringLiteral("\r\n") + bb));

    // A bad moment sets Error: the trend's sample lines are ignored and it is never stored.
    EXPECT_TRUE(feed(line({{1, QStringLiteral("02BD")}, {5, QStringLiteral("1613301407090001")}, {21, QStringLiteral("   ")}})));
    clsAlarm &bad = item(QStringLiteral("02"));
    EXPECT_EQ(bad.Error(), -1);
    EXPECT_TRUE(feed(line({{1, QStringLiteral("02B4")}})));
    EXPECT_TRUE(feed(QStringLiteral("C007;")));
    // Sample lines are ignored once the item has an error, so none are counted.
    EXPECT_EQ(bad.GasSampleCount(3), 0);
    EXPECT_EQ(bad.Update(), clsAlarm::StoreResult::NotStored);
    QFile log(DataFolder::filePath(QStringLiteral("SerialLog.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The serial log in the data folder records the bad moment with the start of the line.
    EXPECT_TRUE(log.readAll().contains("<<< improper date in SetDataBD() >>> 02BD161330"));

    // Sample lines before any moment: an error of that trend, reported, not thrown.
    EXPECT_TRUE(feed(line({{1, QStringLiteral("03B1")}})));
    EXPECT_TRUE(feed(QStringLiteral("C007;")));
    // Samples arriving before a moment make an error of that item, reported through Error rather
    // than thrown.
    EXPECT_EQ(item(QStringLiteral("03")).Error(), -1);

    // Short lines.
    EXPECT_FALSE(feed(line({{1, QStringLiteral("04BD")}, {5, QStringLiteral("1605")}})));
    EXPECT_FALSE(feed(line({{1, QStringLiteral("04BC")}, {5, QStringLiteral("H2S")}, {30, QStringLiteral("x")}})));
    EXPECT_FALSE(feed(line({{1, QStringLiteral("04BA")}, {5, QStringLiteral("ME")}})));
    // A record kind that is not handled is still accepted and returns true.
    EXPECT_TRUE(feed(line({{1, QStringLiteral("04ZZ")}})));
}

TEST_F(AlarmTextTest, ContinuationLinesBelongToTheRecordBefore)
{
    EXPECT_TRUE(feed(line({{1, QStringLiteral("05BD")}, {5, QStringLiteral("1605301407090001")}, {21, QStringLiteral("   ")}})));
    // Control characters only: an empty continuation of "BD", too short.
    EXPECT_FALSE(feed(QStringLiteral("\x01\x02\r\n")));
    // A continuation of "BD" is read as another "BD" record, its characters unshifted.
    EXPECT_TRUE(feed(line({{5, QStringLiteral("1606011200000010")}, {21, QStringLiteral("   ")}}, false)));
    const clsAlarm &a = item(QStringLiteral("05"));
    EXPECT_EQ(a.GasBaseInfo(2).toDateTime(), RunTime::makeDate(2016, 6, 1, 12, 0, 0));
    EXPECT_EQ(a.GasBaseInfo(7).toInt(), 10);
    // Continuations add no item.
    EXPECT_EQ(alarms.Count(), 1);
}

TEST_F(AlarmTextTest, SamplingTwoKeepsOnlyTheSamplesAfterTheAlarm)
{
    open(QStringLiteral("09"), QStringLiteral("2"));
    clsAlarm &a = item(QStringLiteral("09"));
    // Sampling kind 2 gives a name starting "iv" instead of the "al" seen with kind 0.
    EXPECT_TRUE(a.GasBaseInfo(0).toString().startsWith(QStringLiteral("iv")));
    EXPECT_TRUE(feed(line({{1, QStringLiteral("09B4")}})));
    // 360 (5 x 64 + 40) words of 1, then 200 (3 x 64 + 8) words of 2: only samples 361 to
    // 540 are kept, as rows 1 to 180.
    EXPECT_TRUE(feed(QStringLiteral("Eh!01CH!02")));
    ASSERT_EQ(a.Error(), 0);
    // All 560 samples are counted, although the value file keeps only 180 of them.
    EXPECT_EQ(a.GasSampleCount(3), 560);
    EXPECT_FLOAT_EQ(fileValue(QStringLiteral("09"), 1, 4), 0.2f);
    EXPECT_FLOAT_EQ(fileValue(QStringLiteral("09"), 180, 4), 0.2f);
    TrendDatFile f;
    ASSERT_TRUE(f.open(a.ValueFilePath(), TrendDatFile::Mode::ReadOnly));
    EXPECT_EQ(f.RecordCount(), 180);
    // With this sampling kind, the first kept row carries the moment itself and not a time before
    // it.
    EXPECT_EQ(f.RecordDate(1), Moment(0));
}

TEST_F(AlarmTextTest, FixedColumnRecordsOfTheRecord)
{
    clsAlarm a{dbPath()};
    a.setGasBaseInfo(2, Moment(0));
    // The count of 2 is used when the fixed-column rows below are checked.
    a.setGasBaseInfo(7, 2);
    struct XX {
        const char *text;
        bool good;
    } const rows[] = {{"xxxxxxxxxx0001", true}, {"xxxxxxxxxx0720", true}, {"xxxxxxxxxx0000", false},
                      {"xxxxxxxxxx0721", false}, {"xxxxxxxxxx-001", false}, {"xxxxxxxxxx12", false}};
    for (const XX &r : rows)
        EXPECT_EQ(a.SetDataXX(QLatin1String(r.text), 0), r.good) << r.text;
    // Row 0 is dated 360 seconds before the moment, the same offset the text-line test expects for
    // record 1.
    EXPECT_EQ(a.DateTimes(0), Moment(0).addSecs(-360));
    // Row 719 of gas 4 keeps the value -101 that no accepted line changed.
    EXPECT_FLOAT_EQ(a.Value(4, 719), -101.0f);

    // The expectations read the name "CO " and the full scale 500 from this text, and leave the
    // name of slot 3 empty.
    EXPECT_TRUE(a.SetData96(line({{5, QStringLiteral("CO  5001")}, {12, QStringLiteral("1")}, {15, QStringLiteral("   ")}}, false), 0));
    EXPECT_EQ(a.GasListInfo(2, 0).toString(), QStringLiteral("CO "));
    EXPECT_FLOAT_EQ(a.GasListInfo(2, 1).toFloat(), 500.0f);
    EXPECT_EQ(a.GasListInfo(3, 0).toString(), QString());
    // A non-digit inside the full-scale field refuses the record.
    EXPECT_FALSE(a.SetData96(line({{5, QStringLiteral("CO  50x1")}, {15, QStringLiteral("   ")}}, false), 0));
    // Text at the fifteenth position, where the accepted line has blanks, refuses the record.
    EXPECT_FALSE(a.SetData96(line({{5, QStringLiteral("CO  5001")}, {15, QStringLiteral("H2S")}}, false), 0));
}

} // namespace
