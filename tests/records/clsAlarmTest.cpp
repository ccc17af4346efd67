// The alarm trend record: decoding of a trend from the memory image, its index tables,
// storage in one transaction and reload.
#include "AlarmTestSupport.h"

#include "AlarmSample.h"
#include "Database.h"
#include "DatabaseError.h"
#include "LogHeaderWriter.h"
#include "RunTime.h"
#include "SharedValues.h"
#include "TrendDatFile.h"
#include "clsAlarm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using SharedValues::Blank16;

// Decodes a trend the way the area walk does: header from its page, 720 samples.
void decode(clsAlarm &a, const AlarmTrendData &trend)
{
    LogHeaderData header = trend.header;
    header.headerWord = uint16_t(trend.samplePage.value_or(0));
    const QByteArray page = LogHeaderWriter::Encode(header) + QByteArray(32, char(0xFF));
    int32_t st = 0;
    ASSERT_TRUE(a.SetHeader(page, st));
    EXPECT_EQ(st, LogHeaderWriter::Encode(header).size());
    const QByteArray samples = AlarmTrendWriter::EncodeSamples(trend.samples);
    st = 0;
    for (int32_t apnt = -360; apnt < 360; ++apnt)
        ASSERT_TRUE(a.SetData(samples, st, apnt));
    EXPECT_EQ(st, AlarmSample::BlockSize);
}

class AlarmRecordTest : public AlarmDbFixture
{
protected:
    // The value file as the record would write it, opened for reading.
    void openBuffer(const clsAlarm &a, TrendDatFile &file)
    {
        const QString path = file_(QStringLiteral("buffer.Dat"));
        ASSERT_TRUE(a.Samples().writeFile(path));
        ASSERT_TRUE(file.open(path, TrendDatFile::Mode::ReadOnly));
    }
    QString file_(const QString &name) const { return home() + QLatin1Char('/') + name; }

    int32_t storeTrend(const AlarmTrendData &trend)
    {
        clsAlarm a(dbPath());
        a.setInstrument(&instrument);
        decode(a, trend);
        EXPECT_EQ(a.Update(), clsAlarm::StoreResult::Stored);
        return scalar(QStringLiteral("Select Max(SeqNo) From Log_head;")).toInt();
    }
};

// ---- decoding ----

TEST_F(AlarmRecordTest, HeaderNamesTheTrendAsAnAlarmTrend)
{
    AlarmTrendData t = Trend(Moment(0));
    t.header.gases[0].code = 0x42;   // a bar hole code family means nothing in an alarm trend
    t.header.gases[1].code = 0x23;   // slot 1 through the family-keeping code
    t.header.ranges = std::array<uint16_t, 6>{1, 2, 3, 4, 5, 0xDDDD};
    t.header.irHigh = {{1, 1000, 250, 1, 2}};
    t.header.lunchBreak = 3;
    t.samplePage = 7;
    clsAlarm a{dbPath()};
    decode(a, t);

    EXPECT_EQ(a.GasBaseInfo(0).toString(), QStringLiteral("al30140709_1234") + Blank16);
    EXPECT_EQ(a.GasBaseInfo(1).toInt(), 7);
    EXPECT_EQ(a.GasBaseInfo(2).toDateTime(), Moment(0));
    EXPECT_EQ(a.GasBaseInfo(3).toString(), QStringLiteral("USER01") + QString(10, QLatin1Char(' ')));
    EXPECT_EQ(a.GasBaseInfo(6).toString(), QStringLiteral("05/16"));
    EXPECT_EQ(a.GasBaseInfo(7).toInt(), 1);
    EXPECT_EQ(a.GasBaseInfo(8).toInt(), 0);
    EXPECT_EQ(a.GasBaseInfo(10).toInt(), 3);
    EXPECT_EQ(a.GasBaseInfo(11).toInt(), 1);
    EXPECT_EQ(a.GasBaseInfo(16).toInt(), -121);
    EXPECT_EQ(a.GasListInfo(0, 0).toString(), QStringLiteral("CH4"));
    EXPECT_EQ(a.GasListInfo(1, 0).toString(), QStringLiteral("O2"));
    EXPECT_FLOAT_EQ(a.GasListInfo(1, 11).toFloat(), 19.5f);
    EXPECT_FLOAT_EQ(a.GasListInfo(1, 16).toFloat(), 100.0f);
    EXPECT_FLOAT_EQ(a.GasListInfo(1, 17).toFloat(), 25.0f);
    EXPECT_EQ(a.GasListInfo(1, 19).toString(), QStringLiteral("ppm"));
    // No summary in an alarm trend: the summary fields keep their cleared values.
    EXPECT_FLOAT_EQ(a.GasListInfo(0, 5).toFloat(), -101.0f);
    EXPECT_EQ(a.GasListInfo(0, 8).toDateTime(), RunTime::missingDate());
    EXPECT_FALSE(a.GasListInfo(2, 10).toBool());
    EXPECT_EQ(a.GasListInfo(2, 3).toInt(), -101);
    // The folders of the value file are made when the file is staged, which makes them
    // durable with it: not by the header.
    EXPECT_FALSE(QFileInfo(a.ValueFilePath()).dir().exists());
    EXPECT_TRUE(a.ValueFilePath().endsWith(QStringLiteral("/16/05/al30140709_1234") + Blank16 + QStringLiteral(".Dat")));
}

TEST_F(AlarmRecordTest, SamplesGoToTheirRecordsAroundTheAlarmMoment)
{
    AlarmTrendData t = Trend(Moment(0));
    t.samples[0].words = {0x0000, 0xD001, 0xDDDD, 0xFEFE, 0x1234, 0xFFFF};
    t.samples[360].words = {0x007B, 0x00D1, 0x0001, 0xFFFF, 0xFFFF, 0xFFFF};
    clsAlarm a{dbPath()};
    decode(a, t);
    for (int16_t g = 0; g < 7; ++g)
        EXPECT_EQ(a.GasSampleCount(g), g < 6 ? 720 : 0);
    EXPECT_EQ(a.DataCount(), 0) << "decoded samples live in the value file only";

    TrendDatFile f;
    openBuffer(a, f);
    EXPECT_EQ(f.RecordCount(), 720);
    EXPECT_EQ(f.size(), 720 * 32);
    EXPECT_EQ(f.RecordDate(1), RunTime::makeDate(2016, 5, 30, 14, 1, 9));
    EXPECT_EQ(f.RecordDate(361), Moment(0));
    EXPECT_EQ(f.RecordDate(720), RunTime::makeDate(2016, 5, 30, 14, 13, 8));
    // Record 1: a zero of a described slot is kept as a zero; slot 1 has one decimal.
    EXPECT_FLOAT_EQ(f.TrendValue(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(f.TrendValue(1, 2), 5010.0f);
    EXPECT_FLOAT_EQ(f.TrendValue(1, 3), -121.0f) << "a marker of an undescribed slot keeps its code";
    EXPECT_FLOAT_EQ(f.TrendValue(1, 4), -118.0f);
    EXPECT_FLOAT_EQ(f.TrendValue(1, 5), -101.0f) << "a count of an undescribed slot has no scale";
    EXPECT_FLOAT_EQ(f.TrendValue(1, 6), -101.0f);
    EXPECT_FLOAT_EQ(f.TrendValue(361, 1), 123.0f);
    EXPECT_FLOAT_EQ(f.TrendValue(361, 2), 20.9f);
    EXPECT_FLOAT_EQ(f.TrendValue(361, 3), -101.0f);
    EXPECT_FLOAT_EQ(f.TrendValue(720, 1), 719.0f);
}

TEST_F(AlarmRecordTest, DecodersRefuseWhatLiesOutsideTheirBytes)
{
    clsAlarm a{dbPath()};
    int32_t st = 0;
    // A header whose gas list runs to the end of its bytes.
    const QByteArray cut = LogHeaderWriter::Encode(Trend(Moment(0)).header).left(70);
    EXPECT_THROW(a.SetHeader(cut, st), std::out_of_range);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(a.GasBaseInfo(0).toString(), QString()) << "nothing changes before the header is known whole";
    const QByteArray samples(AlarmSample::BlockSize, '\0');
    st = AlarmSample::BlockSize - 8;
    EXPECT_THROW(a.SetData(samples, st, 359), std::out_of_range);
    st = 0;
    EXPECT_THROW(a.SetData(samples, st, 360), std::out_of_range);
    EXPECT_THROW(a.SetData(samples, st, -361), std::out_of_range);
    EXPECT_TRUE(a.Samples().isEmpty());
}

TEST_F(AlarmRecordTest, IndexTablesAndRowsAnswerOutsideTheirBounds)
{
    clsAlarm a{dbPath()};
    EXPECT_TRUE(RunTime::isNull(a.GasBaseInfo(17))) << "an alarm trend has no last date";
    EXPECT_TRUE(RunTime::isNull(a.GasBaseInfo(-1)));
    EXPECT_EQ(a.GasListInfo(6, 0).toString(), QString());
    EXPECT_TRUE(RunTime::isEmpty(a.GasListInfo(7, 0)));
    EXPECT_TRUE(RunTime::isEmpty(a.GasListInfo(-1, 0)));
    EXPECT_TRUE(RunTime::isNull(a.GasListInfo(0, 20)));
    EXPECT_EQ(a.Value(0, 720), 0.0f);
    EXPECT_EQ(a.Value(6, 0), 0.0f);
    EXPECT_EQ(a.DateTimes(-1), RunTime::dateZero());
    a.setValue(0, 720, 5.0f);
    a.setDateTimes(720, Moment(0));
    EXPECT_EQ(a.DateTimes(720), RunTime::dateZero());
    a.setDataCount(1000);
    EXPECT_EQ(a.DataCount(), 720);
    a.setDataCount(-1);
    EXPECT_EQ(a.DataCount(), 720);

    // Setters convert as the index tables say; what does not convert is refused loudly.
    a.setGasBaseInfo(7, QStringLiteral("abc"));
    EXPECT_EQ(a.GasBaseInfo(7).toInt(), 0);
    a.setGasBaseInfo(3, QString());
    EXPECT_EQ(a.GasBaseInfo(3).toString(), Blank16);
    a.setGasBaseInfo(11, 2.5);
    EXPECT_EQ(a.GasBaseInfo(11).toInt(), 2);
    EXPECT_THROW(a.setGasBaseInfo(8, 70000), std::overflow_error);
    EXPECT_THROW(a.setGasBaseInfo(1, QStringLiteral("x")), std::runtime_error);
    EXPECT_THROW(a.setGasListInfo(0, 15, QStringLiteral("x")), std::runtime_error);
    a.setGasListInfo(7, 0, QStringLiteral("ignored"));

    // Clearing keeps the header word and slot 6.
    a.setGasBaseInfo(1, 4);
    a.setGasListInfo(6, 0, QStringLiteral("X"));
    a.ClearDatas();
    EXPECT_EQ(a.GasBaseInfo(1).toInt(), 4);
    EXPECT_EQ(a.GasListInfo(6, 0).toString(), QStringLiteral("X"));
    EXPECT_EQ(a.DataCount(), 0);
}

// ---- storage ----

TEST_F(AlarmRecordTest, StoresOneHeadRowAndItsValueFile)
{
    clsAlarm a{dbPath()};
    a.setInstrument(&instrument);
    decode(a, Trend(Moment(0)));
    ASSERT_EQ(a.Update(), clsAlarm::StoreResult::Stored);

    ASSERT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select Types From Log_head;")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("Select RomNum From Log_head;")).toInt(), 815);
    EXPECT_EQ(scalar(QStringLiteral("Select Dcount From Log_head;")).toInt(), 720);
    EXPECT_EQ(scalar(QStringLiteral("Select Sampling From Log_head;")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("Select FolderID From Log_head;")).toString(), QStringLiteral("05/16"));
    EXPECT_TRUE(RunTime::isNull(scalar(QStringLiteral("Select Last From Log_head;"))));
    EXPECT_EQ(scalar(QStringLiteral("Select Gas3Name From Log_head;")).toString(), QStringLiteral(" "));
    EXPECT_EQ(rowCount(QStringLiteral("Alarm_Data")), 0);
    EXPECT_EQ(QFileInfo(a.ValueFilePath()).size(), 720 * 32);
}

TEST_F(AlarmRecordTest, TheSameTrendIsStoredOnce)
{
    // An interval trend with the same moment and identity is another log.
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Dates, UserID, StationID, SerialNo, Types) "
                        "Values (7, ?, ?, ?, ?, 1);"),
         {Moment(0), QStringLiteral("USER01"), QStringLiteral("ST-1"), QStringLiteral("1234")});
    EXPECT_EQ(storeTrend(Trend(Moment(0))), 8);

    // Imported again: nothing is written, the file is untouched.
    const QString path = [&] {
        clsAlarm probe(dbPath());
        decode(probe, Trend(Moment(0)));
        return probe.ValueFilePath();
    }();
    const auto bytes = [](const QString &at) {
        QFile f(at);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes(path);
    clsAlarm again{dbPath()};
    again.setInstrument(&instrument);
    decode(again, Trend(Moment(0)));
    EXPECT_EQ(again.Update(), clsAlarm::StoreResult::AlreadyStored);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
    EXPECT_EQ(bytes(path), before);

    // Other samples of the same moment (an instrument whose clock was set back) are another
    // trend: stored beside the first, under a file of its own, and found stored afterwards.
    AlarmTrendData other = Trend(Moment(0));
    other.samples = AlarmTrendWriter::Samples({9});
    clsAlarm another{dbPath()};
    another.setInstrument(&instrument);
    decode(another, other);
    EXPECT_EQ(another.Update(), clsAlarm::StoreResult::Stored);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 3);
    EXPECT_NE(another.ValueFilePath(), path);
    EXPECT_EQ(bytes(another.ValueFilePath()), another.Samples().bytes());
    EXPECT_EQ(bytes(path), before);
    decode(another, other);
    EXPECT_EQ(another.Update(), clsAlarm::StoreResult::AlreadyStored);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 3);

    // A trend one second later is another trend.
    EXPECT_EQ(storeTrend(Trend(Moment(0).addSecs(1))), 10);
}

TEST_F(AlarmRecordTest, AFailedStoreLeavesNeitherRowNorFile)
{
    clsAlarm a{dbPath()};
    decode(a, Trend(Moment(0)));
    const QString path = a.ValueFilePath();

    // No instrument: refused before anything is written.
    EXPECT_THROW(a.Update(), std::runtime_error);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
    EXPECT_FALSE(QFileInfo::exists(path));

    // The value file cannot be written (a folder is in its place): no head row either.
    a.setInstrument(&instrument);
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_THROW(a.Update(), std::runtime_error);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);

    // Once the obstacle is gone the trend is stored whole.
    ASSERT_TRUE(QDir(path).removeRecursively());
    EXPECT_EQ(a.Update(), clsAlarm::StoreResult::Stored);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(QFileInfo(path).size(), 720 * 32);

    // A record flagged as bad is never stored; a missing database is an error.
    clsAlarm bad{dbPath()};
    bad.setInstrument(&instrument);
    decode(bad, Trend(Moment(5)));
    bad.setError(-1);
    EXPECT_EQ(bad.Update(), clsAlarm::StoreResult::NotStored);
    bad.setError(0);
    bad.setDbPath(file_(QStringLiteral("missing.mdb")));
    EXPECT_THROW(bad.Update(), DatabaseError);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
}

TEST_F(AlarmRecordTest, SampleRowsInMemoryBecomeAlarmDataRows)
{
    exec(QStringLiteral("Insert Into Alarm_Data (SeqNo, RelNo) Values (41, 0);"));
    clsAlarm a{dbPath()};
    a.setInstrument(&instrument);
    a.setGasBaseInfo(2, Moment(0));
    a.setGasListInfo(4, 1, 100.0f);
    a.setDataCount(3);
    for (int i = 0; i < 3; ++i) {
        a.setDateTimes(i, Moment(0).addSecs(i));
        for (int g = 0; g < 6; ++g)
            a.setValue(g, i, float(g) + 0.5f + float(i));
    }
    a.setValue(4, 0, 20.5f);
    ASSERT_EQ(a.Update(), clsAlarm::StoreResult::Stored);
    const int32_t head = scalar(QStringLiteral("Select SeqNo From Log_head;")).toInt();
    EXPECT_EQ(scalar(QStringLiteral("Select Names From Log_head;")).toString(), QStringLiteral(" "));
    EXPECT_EQ(column(QStringLiteral("Select SeqNo From Alarm_Data Where RelNo=? Order By SeqNo;"), {head}),
              (QVariantList{42, 43, 44}));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("Select Gas5Value From Alarm_Data Where SeqNo=42;")).toDouble(), -79.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("Select Gas1Value From Alarm_Data Where SeqNo=44;")).toDouble(), 2.5);
    EXPECT_TRUE(RunTime::isNull(scalar(QStringLiteral("Select Gas6Value From Alarm_Data Where SeqNo=42;"))));
    EXPECT_EQ(scalar(QStringLiteral("Select Datetimes From Alarm_Data Where SeqNo=43;")).toDateTime(),
              Moment(0).addSecs(1));
}

// ---- reload ----

TEST_F(AlarmRecordTest, ReloadGivesBackWhatWasDecoded)
{
    AlarmTrendData t = Trend(Moment(0));
    t.header.ranges = std::array<uint16_t, 6>{1, 2, 3, 4, 5, 6};
    t.header.irHigh = {{1, 1000, 250, 1, 2}};
    t.header.userId = QStringLiteral("O'NEIL");
    clsAlarm decoded{dbPath()};
    decoded.setInstrument(&instrument);
    decode(decoded, t);
    ASSERT_EQ(decoded.Update(), clsAlarm::StoreResult::Stored);
    const int32_t key = scalar(QStringLiteral("Select SeqNo From Log_head;")).toInt();

    clsAlarm r{dbPath()};
    r.ClearDatas();
    r.setSeqNo(key);
    r.ReLoad();
    for (int32_t i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})
        EXPECT_EQ(r.GasBaseInfo(i), decoded.GasBaseInfo(i)) << "head field " << i;
    EXPECT_EQ(r.GasBaseInfo(9).toInt(), 720);
    for (int16_t g = 0; g < 6; ++g) {
        for (int32_t i = 0; i < 20; ++i) {
            const QVariant want = decoded.GasListInfo(g, i);
            const QVariant got = r.GasListInfo(g, i);
            if ((i == 0 || i == 4) && want.toString().isEmpty())
                EXPECT_EQ(got.toString(), QStringLiteral(" ")) << "empty texts are stored as a blank";
            else if (want.metaType().id() == QMetaType::Float)
                EXPECT_FLOAT_EQ(got.toFloat(), want.toFloat()) << "gas " << g << " field " << i;
            else
                EXPECT_EQ(got, want) << "gas " << g << " field " << i;
        }
    }
    ASSERT_EQ(r.DataCount(), 720);
    for (int32_t i = 0; i < 720; ++i) {
        EXPECT_EQ(r.RowNo(i), i);
        EXPECT_EQ(r.DateTimes(i), Moment(0).addSecs(i - 360));
        EXPECT_FLOAT_EQ(r.Value(0, i), float(i));
        EXPECT_FLOAT_EQ(r.Value(1, i), 20.9f);
        EXPECT_FLOAT_EQ(r.Value(2, i), -101.0f);
    }
    EXPECT_EQ(r.DateTimes(360), r.GasBaseInfo(2).toDateTime()) << "row 360 is the alarm moment";
}

TEST_F(AlarmRecordTest, ReloadOfMissingOrIncompleteData)
{
    const int32_t key = storeTrend(Trend(Moment(0)));
    clsAlarm r{dbPath()};
    r.setSeqNo(key);
    r.ReLoad();
    ASSERT_EQ(r.DataCount(), 720);
    EXPECT_EQ(r.ValueFileFault(), QString());

    // A trend whose value file is gone, or cannot be read (a folder in its place), loads
    // without samples and says so, naming the file.
    const QString path = r.ValueFilePath();
    const QByteArray kept = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(QFile::remove(path));
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder in its place" : "missing");
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        clsAlarm lost{dbPath()};
        lost.setSeqNo(key);
        EXPECT_TRUE(lost.ReLoad());
        EXPECT_EQ(lost.DataCount(), 0);
        EXPECT_TRUE(lost.ValueFileFault().contains(path)) << lost.ValueFileFault().toStdString();
        EXPECT_TRUE(lost.ValueFileFault().contains(folder ? QStringLiteral("cannot be") : QStringLiteral("missing")))
            << lost.ValueFileFault().toStdString();
    }
    ASSERT_TRUE(QDir().rmdir(path));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }

    // No database: nothing changes.
    r.setDbPath(file_(QStringLiteral("missing.mdb")));
    r.ReLoad();
    EXPECT_EQ(r.DataCount(), 720);

    // No head row with the key: no rows of another trend are handed out.
    r.setDbPath(dbPath());
    r.setSeqNo(key + 100);
    r.ReLoad();
    EXPECT_EQ(r.DataCount(), 0);

    // A head row of Null columns and without value file.
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types) Values (50, 2);"));
    clsAlarm n{dbPath()};
    n.setSeqNo(50);
    n.ReLoad();
    EXPECT_EQ(n.GasBaseInfo(0).toString(), QStringLiteral("Name None"));
    EXPECT_EQ(n.GasBaseInfo(6).toString(), QStringLiteral("00/00"));
    EXPECT_EQ(n.GasBaseInfo(3).toString(), Blank16);
    EXPECT_EQ(n.GasBaseInfo(5).toString(), QString(20, QLatin1Char(' ')));
    EXPECT_EQ(n.GasBaseInfo(11).toInt(), -101);
    EXPECT_TRUE(n.GasListInfo(3, 10).toBool());
    EXPECT_EQ(n.GasListInfo(3, 8).toDateTime(), RunTime::makeDate(1899, 9, 20));
    EXPECT_FLOAT_EQ(n.GasListInfo(3, 1).toFloat(), -101.0f);
    EXPECT_EQ(n.GasListInfo(3, 0).toString(), QString());
    EXPECT_EQ(n.DataCount(), 0) << "a missing value file gives no rows";
    EXPECT_EQ(n.ValueFileFault(), QString()) << "a trend that counts no samples lost none";
    EXPECT_LE(qAbs(n.GasBaseInfo(2).toDateTime().secsTo(RunTime::now())), 5);
}

// A value file cut short (emptied, or cut by damage outside the program, be it only a few bytes
// into its last sample) is shorter than the whole file of the trend's samples, every record of
// all six gases: the trend loads with the samples of the whole records it holds, as the whole
// file has them, and ValueFileFault names the file damaged with how many they are
// (ValueFileCutShort). A file that holds them all loads as always; one that holds more is read
// as it stands.
TEST_F(AlarmRecordTest, ReloadOfAValueFileCutShortKeepsTheSamplesItHoldsAndSaysHowMany)
{
    const int32_t key = storeTrend(Trend(Moment(0)));
    clsAlarm stored{dbPath()};
    stored.setSeqNo(key);
    ASSERT_TRUE(stored.ReLoad());
    ASSERT_EQ(stored.GasBaseInfo(LogHeadSource::IndexDcount).toInt(), 720);
    const QString path = stored.ValueFilePath();
    const QByteArray whole = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_EQ(whole.size(), 720 * 32);

    const struct {
        const char *name;
        qsizetype bytes; // the file's length; past the whole file, a copy of its last record
        int held;        // the whole samples it holds; -1 when it holds the trend's
        int rows;        // the rows read
    } cases[] = {
        {"emptied", 0, 0, 0},
        {"cut to half", 360 * 32, 360, 360},
        {"one sample short", 719 * 32, 719, 719},
        {"cut 4 bytes into its last sample", 720 * 32 - 4, 719, 719},
        {"cut 8 bytes into its last sample", 720 * 32 - 8, 719, 719},
        {"cut 12 bytes into its last sample", 720 * 32 - 12, 719, 719},
        {"cut 16 bytes into its last sample", 720 * 32 - 16, 719, 719},
        {"cut 20 bytes into its last sample", 720 * 32 - 20, 719, 719},
        {"whole", 720 * 32, -1, 720},
        {"a sample longer", 721 * 32, -1, 721},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes <= whole.size() ? whole.left(c.bytes) : whole + whole.right(32));
        }
        clsAlarm loaded{dbPath()};
        loaded.setSeqNo(key);
        ASSERT_TRUE(loaded.ReLoad());
        EXPECT_EQ(loaded.DataCount(), c.rows);
        const QString damaged = QStringLiteral("The value file \"%1\" of the stored log %2 is damaged: "
                                               "it holds %3 of its 720 samples.")
                                    .arg(path)
                                    .arg(key)
                                    .arg(c.held);
        EXPECT_EQ(loaded.ValueFileFault().toStdString(), (c.held < 0 ? QString() : damaged).toStdString());
        EXPECT_EQ(loaded.ValueFileCutShort(), c.held >= 0);
        for (int32_t i = 0; i < std::min(c.rows, 720); ++i) {
            ASSERT_EQ(loaded.DateTimes(i), stored.DateTimes(i)) << i;
            for (int16_t g = 0; g < 6; ++g)
                ASSERT_EQ(loaded.Value(g, i), stored.Value(g, i)) << i << " gas " << g;
        }
    }
}

TEST_F(AlarmRecordTest, ReloadReadsNoMoreRowsThanTheRecordHolds)
{
    const int32_t key = storeTrend(Trend(Moment(0)));
    clsAlarm probe{dbPath()};
    probe.setSeqNo(key);
    probe.ReLoad();
    const QString path = probe.ValueFilePath();

    // 800 records, the first with a stored 0 (never written) and a stored -100 (a zero).
    QByteArray bytes(800 * 32, '\0');
    qToLittleEndian(-100.0f, bytes.data() + 8 + 4);
    qToLittleEndian(7.5f, bytes.data() + 720 * 32 + 8);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    clsAlarm r{dbPath()};
    r.setSeqNo(key);
    r.ReLoad();
    EXPECT_EQ(r.DataCount(), 721);
    EXPECT_FLOAT_EQ(r.Value(0, 0), -101.0f);
    EXPECT_FLOAT_EQ(r.Value(1, 0), 0.0f);
    EXPECT_EQ(r.DateTimes(0), RunTime::dateZero());
    EXPECT_EQ(r.RowNo(720), 720);

    // A file whose length is no multiple of 32 counts its rows rounded, halves to even (a
    // trend that counts its whole records, of which the file holds more: one that counts the
    // part record too lost it to a file cut short).
    exec(QStringLiteral("Update Log_head Set Dcount = 2 Where SeqNo = ?;"), {key});
    ASSERT_TRUE(f.resize(2 * 32 + 16));
    r.ReLoad();
    EXPECT_EQ(r.DataCount(), 2);
    exec(QStringLiteral("Update Log_head Set Dcount = 3 Where SeqNo = ?;"), {key});
    ASSERT_TRUE(f.resize(3 * 32 + 16));
    r.ReLoad();
    EXPECT_EQ(r.DataCount(), 4);
    EXPECT_FLOAT_EQ(r.Value(5, 3), -101.0f) << "a value the file does not reach reads as none";
}

} // namespace
