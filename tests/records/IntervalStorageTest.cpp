// Interval trend storage and reload: one transaction per log, duplicates, replacement of a
// log stored while it was recording, value files, and the reload of what was stored.
#include "IntervalDbFixture.h"
#include "IntervalLogDecode.h"

#include "DatabaseSchema.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "LogHeaderWriter.h"
#include "RunTime.h"
#include "TrendDatFile.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <QFile>

namespace {

const QDateTime StorageStart = RunTime::makeDate(2016, 5, 30, 8, 0, 0);

GeneratedLog makeLog(int gases = 4, int samples = 200, int events = 5, uint64_t seed = 7, bool barHole = false)
{
    IntervalLogRecipe r;
    r.start = StorageStart;
    r.gases = gases;
    r.samples = samples;
    r.events = events;
    r.seed = seed;
    r.barHole = barHole;
    return IntervalLogGenerator::Make(r);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class IntervalStorage : public IntervalDbFixture
{
};

TEST_F(IntervalStorage, StoresHeadRowEventsAndValueFileOnce)
{
    const GeneratedLog log = makeLog();
    clsInterval record{dbPath()};
    decodeIntervalLog(record, log.data, &instrument);
    ASSERT_GT(record.EventCount(), 0);

    EXPECT_EQ(record.Update(), clsInterval::StoreResult::Stored);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select SeqNo From Log_head;")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select Types From Log_head;")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select RomNum From Log_head;")).toInt(), 4711);
    EXPECT_EQ(scalar(QStringLiteral("Select Last From Log_head;")).toDateTime(), log.last);
    const double rows = double(record.Samples().size()) / 32;
    EXPECT_EQ(scalar(QStringLiteral("Select Dcount From Log_head;")).toInt(),
              int(RunTime::roundHalfEven(rows + record.EventCount() - record.MarkerEventCount())));
    EXPECT_EQ(rowCount(QStringLiteral("Interval_Event"), QStringLiteral("RelNo=1")), record.EventCount());
    EXPECT_EQ(scalar(QStringLiteral("Select Min(SeqNo) From Interval_Event;")).toInt(), 1);
    EXPECT_EQ(fileBytes(record.ValueFilePath()), record.Samples().bytes());
    // Texts that are empty are stored as one blank; blank identifiers padded.
    EXPECT_EQ(scalar(QStringLiteral("Select Gas6Name From Log_head;")).toString(), QStringLiteral(" "));
    EXPECT_EQ(scalar(QStringLiteral("Select Gas6_IRHiUnit From Log_head;")).toString(), QString());

    EXPECT_EQ(record.Update(), clsInterval::StoreResult::AlreadyStored);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Interval_Event")), record.EventCount());
}

TEST_F(IntervalStorage, ReloadGivesBackWhatWasDecoded)
{
    const GeneratedLog log = makeLog(6, 300, 9, 11);
    clsInterval decoded{dbPath()};
    decodeIntervalLog(decoded, log.data, &instrument);
    ASSERT_EQ(decoded.Update(), clsInterval::StoreResult::Stored);

    clsInterval loaded{dbPath()};
    loaded.setSeqNo(1);
    loaded.ReLoad();
    for (int32_t i = 0; i <= 17; ++i) {
        if (i == 1)
            continue; // the header word is not stored
        EXPECT_EQ(loaded.GasBaseInfo(i), decoded.GasBaseInfo(i)) << "head field " << i;
    }
    for (int16_t g = 0; g < 6; ++g) {
        for (int32_t i = 0; i <= 19; ++i)
            EXPECT_EQ(loaded.GasListInfo(g, i), decoded.GasListInfo(g, i)) << "gas " << g << " field " << i;
    }
    ASSERT_EQ(loaded.DataCount(), 300);
    EXPECT_EQ(loaded.ValueCount(), 300);
    for (int32_t r = 0; r < 300; ++r) {
        EXPECT_EQ(loaded.DateTimes(r), StorageStart.addSecs(60LL * (r + 1)));
        for (int16_t g = 0; g < 6; ++g)
            ASSERT_FLOAT_EQ(loaded.GasValue(g, r).toFloat(), log.samples[size_t(g)].at(r)) << r << " " << g;
    }
    ASSERT_EQ(loaded.EventCount(), decoded.EventCount());
    for (int32_t e = 0; e < loaded.EventCount(); ++e) {
        EXPECT_EQ(loaded.EventDateTimes(e), decoded.EventDateTimes(e));
        EXPECT_EQ(loaded.EventNo(e), e + 1);
        for (int16_t g = 0; g < 6; ++g)
            EXPECT_EQ(loaded.GasEvent(g, e), decoded.GasEvent(g, e));
    }
    // The merged order puts every event right after the samples before it.
    loaded.setgetOrder(0);
    int values = 0;
    int events = 0;
    QDateTime previous = RunTime::dateZero();
    for (int32_t r = loaded.getOrder(); r != 0; r = loaded.getOrder()) {
        const QDateTime when = r > 0 ? loaded.DateTimes(r - 1) : loaded.EventDateTimes(-r - 1);
        EXPECT_GE(previous.secsTo(when), 0) << "rows come in time order";
        previous = when;
        (r > 0 ? values : events)++;
    }
    EXPECT_EQ(values, 300);
    EXPECT_EQ(events, decoded.EventCount());
}

TEST_F(IntervalStorage, BarHoleLogsNeedARealSummaryValue)
{
    GeneratedLog log = makeLog(4, 0, 0, 3, true);
    for (SummaryEntryData &e : log.data.trailer->entries)
        e.avr = e.max = e.min = 0xFFFF;
    clsInterval record{dbPath()};
    decodeIntervalLog(record, log.data, &instrument);
    EXPECT_EQ(record.Update(), clsInterval::StoreResult::NotStored);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);

    log.data.trailer->entries[2].max = 12;
    decodeIntervalLog(record, log.data, &instrument);
    EXPECT_EQ(record.Update(), clsInterval::StoreResult::Stored);
    EXPECT_EQ(scalar(QStringLiteral("Select Types From Log_head;")).toInt(), 9);
    EXPECT_FALSE(QFile::exists(record.ValueFilePath())) << "a bar hole log has no value file";

    // A plain log with the same start and IDs is another log.
    const GeneratedLog plain = makeLog(4, 20, 0, 3);
    decodeIntervalLog(record, plain.data, &instrument);
    EXPECT_EQ(record.Update(), clsInterval::StoreResult::Stored);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);

    // Reloaded, the bar hole log shows no value rows even though the plain log of the
    // same second has a value file under the same name.
    clsInterval loaded{dbPath()};
    loaded.setSeqNo(1);
    loaded.ReLoad();
    EXPECT_EQ(loaded.GasBaseInfo(8).toInt(), 1);
    EXPECT_EQ(loaded.DataCount(), 0);
}

TEST_F(IntervalStorage, MarkerEventRowsAreStoredButNotCounted)
{
    GeneratedLog log = makeLog(4, 10, 0, 5);
    // A unit mark alone, a unit mark shared with an alarm, and an alarm.
    log.data.records.append(TrendRecordData::Event(0, 1, 51));
    log.data.records.append(TrendRecordData::Event(0, 2, 51));
    log.data.records.append(TrendRecordData::Event(1, 2, 2));
    log.data.records.append(TrendRecordData::Event(2, 3, 2));
    clsInterval record{dbPath()};
    decodeIntervalLog(record, log.data, &instrument);
    ASSERT_EQ(record.EventCount(), 3);
    record.Update();
    EXPECT_EQ(record.MarkerEventCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select Dcount From Log_head;")).toInt(),
              int(RunTime::roundHalfEven(record.Samples().size() / 32.0 + 3 - 1)));
    EXPECT_EQ(rowCount(QStringLiteral("Interval_Event")), 3);
}

TEST_F(IntervalStorage, IdentifiersAreStoredAsTheyAreAndFoundAgain)
{
    GeneratedLog log = makeLog(4, 5, 0, 2);
    log.data.header.userId = QStringLiteral("TEAM'A");
    log.data.header.stationId = QString();
    clsInterval record{dbPath()};
    decodeIntervalLog(record, log.data, &instrument);
    ASSERT_EQ(record.Update(), clsInterval::StoreResult::Stored);
    EXPECT_EQ(scalar(QStringLiteral("Select UserID From Log_head;")).toString(),
              QStringLiteral("TEAM'A") + QString(10, QLatin1Char(' ')));
    EXPECT_EQ(scalar(QStringLiteral("Select StationID From Log_head;")).toString(), QString(16, QLatin1Char(' ')));
    EXPECT_EQ(record.Update(), clsInterval::StoreResult::AlreadyStored);
}

TEST_F(IntervalStorage, LogStoredWhileRecordingIsReplacedWhenComplete)
{
    const GeneratedLog log = makeLog(5, 400, 10, 21);
    clsInterval record{dbPath()};
    decodeIntervalLog(record, log.data, &instrument, log.data.records.size() / 2, false);
    ASSERT_EQ(record.Update(), clsInterval::StoreResult::Stored);
    EXPECT_TRUE(RunTime::isNull(scalar(QStringLiteral("Select Last From Log_head;"))));
    const int firstEvents = rowCount(QStringLiteral("Interval_Event"));
    const int firstCount = scalar(QStringLiteral("Select Dcount From Log_head;")).toInt();

    // The same download again changes nothing.
    EXPECT_EQ(record.Update(), clsInterval::StoreResult::AlreadyStored);

    // A later download holds the whole log.
    decodeIntervalLog(record, log.data, &instrument);
    EXPECT_EQ(record.Update(), clsInterval::StoreResult::Replaced);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 1);
    EXPECT_EQ(scalar(QStringLiteral("Select SeqNo From Log_head;")).toInt(), 1) << "the key is kept";
    EXPECT_EQ(scalar(QStringLiteral("Select Last From Log_head;")).toDateTime(), log.last);
    EXPECT_GT(scalar(QStringLiteral("Select Dcount From Log_head;")).toInt(), firstCount);
    EXPECT_EQ(rowCount(QStringLiteral("Interval_Event"), QStringLiteral("RelNo=1")), record.EventCount());
    EXPECT_GE(record.EventCount(), firstEvents);
    EXPECT_EQ(fileBytes(record.ValueFilePath()), record.Samples().bytes());

    // Complete now: never replaced again.
    EXPECT_EQ(record.Update(), clsInterval::StoreResult::AlreadyStored);
}

// An instrument whose clock was set back starts logs in seconds it used before: a log that
// shares a stored log's start second but not its samples is another log, stored beside the
// first under a value file of its own, whether the first was stored complete or while it was
// recording, and never passes for stored. So do logs whose start dates cannot be read, which
// all share the missing date. Each is found stored afterwards.
TEST_F(IntervalStorage, ALogSharingAStoredLogsStartButNotItsSamplesIsStoredBesideIt)
{
    using Result = clsInterval::StoreResult;
    struct Case {
        const char *name;
        bool recording;     // the first log stored while it was recording
        bool invalidStart;  // both logs' start dates cannot be read
    };
    const Case cases[] = {{"stored complete", false, false},
                          {"stored while recording", true, false},
                          {"start dates that cannot be read", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("Delete From Log_head;"));
        exec(QStringLiteral("Delete From Interval_Event;"));
        GeneratedLog first = makeLog(4, 50, 2, 31);
        GeneratedLog second = makeLog(4, 80, 2, 32);
        if (c.invalidStart) {
            first.data.header.dumpDate = LogHeaderWriter::InvalidDateBytes();
            second.data.header.dumpDate = LogHeaderWriter::InvalidDateBytes();
        }
        clsInterval record{dbPath()};
        decodeIntervalLog(record, first.data, &instrument);
        ASSERT_EQ(record.Update(), Result::Stored);
        const QString firstPath = record.ValueFilePath();
        const QByteArray firstFile = fileBytes(firstPath);
        ASSERT_FALSE(firstFile.isEmpty());
        if (c.recording)
            exec(QStringLiteral("Update Log_head Set Last=Null;"));

        decodeIntervalLog(record, second.data, &instrument);
        EXPECT_EQ(record.Update(), Result::Stored) << record.RefusalText().toStdString();
        EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
        EXPECT_NE(record.ValueFilePath(), firstPath);
        EXPECT_EQ(fileBytes(record.ValueFilePath()), record.Samples().bytes());
        EXPECT_EQ(fileBytes(firstPath), firstFile) << "the first log's file is untouched";

        // Both are stored now; the first, found complete, completes its recording row.
        EXPECT_EQ(record.Update(), Result::AlreadyStored);
        decodeIntervalLog(record, first.data, &instrument);
        EXPECT_EQ(record.Update(), c.recording ? Result::Replaced : Result::AlreadyStored);
        EXPECT_EQ(record.ValueFilePath(), firstPath);
        EXPECT_EQ(fileBytes(firstPath), firstFile);
        EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
    }

    // Bar hole logs keep no samples: their summaries tell them apart.
    exec(QStringLiteral("Delete From Log_head;"));
    clsInterval barHole{dbPath()};
    for (const uint64_t seed : {41, 42, 41}) {
        decodeIntervalLog(barHole, makeLog(4, 30, 0, seed, true).data, &instrument);
        EXPECT_EQ(barHole.Update(), seed == 42 || rowCount(QStringLiteral("Log_head")) == 0 ? Result::Stored
                                                                                         : Result::AlreadyStored);
    }
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
}

TEST_F(IntervalStorage, NoInstrumentStoresNothing)
{
    clsInterval record{dbPath()};
    decodeIntervalLog(record, makeLog().data, nullptr);
    EXPECT_THROW(record.Update(), std::runtime_error);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
}

TEST_F(IntervalStorage, ReloadWithoutValueFileOrDatabase)
{
    const GeneratedLog log = makeLog(4, 30, 4, 51);
    clsInterval record{dbPath()};
    decodeIntervalLog(record, log.data, &instrument);
    ASSERT_EQ(record.Update(), clsInterval::StoreResult::Stored);
    ASSERT_TRUE(QFile::remove(record.ValueFilePath()));

    clsInterval loaded{dbPath()};
    loaded.setSeqNo(1);
    loaded.ReLoad();
    EXPECT_EQ(loaded.DataCount(), 0);
    EXPECT_EQ(loaded.EventCount(), record.EventCount()) << "the events are still read";
    // Its samples are lost, and that is said, naming the file in quotes (its name is padded
    // with blanks, where a message would break it).
    EXPECT_EQ(loaded.ValueFileFault(),
              QStringLiteral("The value file \"%1\" of the stored log 1 is missing.").arg(record.ValueFilePath()));

    // A log without samples of its own (events alone, or a bar hole log) lost nothing.
    for (const bool barHole : {false, true}) {
        GeneratedLog bare = makeLog(4, barHole ? 30 : 0, 4, 52, barHole);
        bare.data.header.dumpDate = LogHeaderWriter::DateBytes(StorageStart.addDays(barHole ? 2 : 1));
        clsInterval stored{dbPath()};
        decodeIntervalLog(stored, bare.data, &instrument);
        ASSERT_EQ(stored.Update(), clsInterval::StoreResult::Stored);
        clsInterval other{dbPath()};
        other.setSeqNo(scalar(QStringLiteral("Select Max(SeqNo) From Log_head;")).toInt());
        other.ReLoad();
        EXPECT_EQ(other.ValueFileFault(), QString()) << (barHole ? "bar hole" : "events alone");
    }

    // Without the database file nothing changes.
    loaded.setDbPath(dbPath() + QStringLiteral(".missing"));
    loaded.setSeqNo(99);
    loaded.ReLoad();
    EXPECT_EQ(loaded.EventCount(), record.EventCount());
    EXPECT_EQ(loaded.GasBaseInfo(0), record.GasBaseInfo(0));
}

// A value file cut short (emptied, or cut by damage outside the program, be it only a few bytes
// into its last sample) is shorter than the whole file of the log's samples: the log loads
// with the samples of the whole records it holds, as the whole file has them, and
// ValueFileFault names the file damaged with how many they are (ValueFileCutShort). The whole
// file of a log of four or five gases ends inside its last record, after the last gas; a file
// that holds the samples loads as always, one that holds more is read as it stands.
TEST_F(IntervalStorage, ReloadOfAValueFileCutShortKeepsTheSamplesItHoldsAndSaysHowMany)
{
    const struct {
        const char *name;
        qsizetype length; // the file's length; -1: the whole file less `cut` bytes
        qsizetype cut;    // a negative count: that much longer, a copy of its last bytes
        int held;         // the whole samples it holds; -1 when it holds the log's
    } cases[] = {
        {"emptied", 0, 0, 0},
        {"cut to half", 93 * 32, 0, 93},
        {"one sample short", -1, 32, 185},
        {"cut 4 bytes into its last sample", -1, 4, 185},
        {"cut 8 bytes into its last sample", -1, 8, 185},
        {"cut 12 bytes into its last sample", -1, 12, 185},
        {"cut 16 bytes into its last sample", -1, 16, 185},
        {"cut 20 bytes into its last sample", -1, 20, 185},
        {"whole", -1, 0, -1},
        {"a sample longer", -1, -32, -1},
    };
    for (const int gases : {4, 5, 6}) {
        SCOPED_TRACE(QStringLiteral("%1 gases").arg(gases).toStdString());
        exec(QStringLiteral("Delete From Log_head;"));
        exec(QStringLiteral("Delete From Interval_Event;"));
        const GeneratedLog log = makeLog(gases, 186, 5, 53);
        clsInterval record{dbPath()};
        decodeIntervalLog(record, log.data, &instrument);
        ASSERT_EQ(record.Update(), clsInterval::StoreResult::Stored);
        const int32_t key = scalar(QStringLiteral("Select SeqNo From Log_head;")).toInt();
        const QString path = record.ValueFilePath();
        const QByteArray whole = fileBytes(path);
        ASSERT_EQ(whole.size(), 185 * 32 + 8 + gases * 4) << "the last record ends after the last gas";
        ASSERT_GT(record.EventCount() - record.MarkerEventCount(), 0)
            << "the count holds events besides samples";
        clsInterval wholeLog{dbPath()};
        wholeLog.setSeqNo(key);
        ASSERT_TRUE(wholeLog.ReLoad());
        ASSERT_EQ(wholeLog.DataCount(), 186);

        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const QByteArray bytes = c.length >= 0 ? whole.left(c.length)
                                     : c.cut >= 0  ? whole.left(whole.size() - c.cut)
                                                   : whole + whole.right(-c.cut);
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(bytes);
            }
            clsInterval loaded{dbPath()};
            loaded.setSeqNo(key);
            ASSERT_TRUE(loaded.ReLoad());
            EXPECT_EQ(loaded.EventCount(), record.EventCount()) << "the events are still read";
            if (c.held < 0) {
                EXPECT_EQ(loaded.ValueFileFault(), QString()) << loaded.ValueFileFault().toStdString();
                EXPECT_FALSE(loaded.ValueFileCutShort());
                EXPECT_EQ(loaded.DataCount(), int32_t(RunTime::roundHalfEven(double(bytes.size()) / 32)));
                continue;
            }
            const QString damaged = QStringLiteral("The value file \"%1\" of the stored log %2 is damaged: "
                                                   "it holds %3 of its 186 samples.")
                                        .arg(path)
                                        .arg(key)
                                        .arg(c.held);
            EXPECT_EQ(loaded.ValueFileFault().toStdString(), damaged.toStdString());
            EXPECT_TRUE(loaded.ValueFileCutShort());
            ASSERT_EQ(loaded.DataCount(), c.held) << "the samples the file holds whole";
            EXPECT_EQ(loaded.ValueCount(), c.held);
            for (int32_t i = 0; i < c.held; ++i) {
                ASSERT_EQ(loaded.DateTimes(i), wholeLog.DateTimes(i)) << i;
                for (int16_t g = 0; g < 6; ++g)
                    ASSERT_EQ(loaded.GasReading(g, i), wholeLog.GasReading(g, i)) << i << " gas " << g;
            }
        }
    }
}

// The count a log is stored with is its samples and events rounded as one (a last record the
// log wrote only in part counts when more than half of it exists): the whole file of a log of
// any number of gases is never taken for one cut short, whatever the parity of its events.
TEST_F(IntervalStorage, AWholeValueFileWhoseLastRecordIsPartIsNoFileCutShort)
{
    int partial = 0;
    // A last record of one to five gases is 12 to 28 of its 32 bytes; six gases fill it.
    for (int gases = 1; gases <= 6; ++gases) {
        for (int samples = 5; samples <= 6; ++samples) {
            for (int events = 0; events <= 3; ++events) {
                SCOPED_TRACE(QStringLiteral("%1 gases, %2 samples, %3 events")
                                 .arg(gases)
                                 .arg(samples)
                                 .arg(events)
                                 .toStdString());
                exec(QStringLiteral("Delete From Log_head;"));
                exec(QStringLiteral("Delete From Interval_Event;"));
                const uint64_t seed = uint64_t(100 + gases * 16 + samples * 4 + events);
                GeneratedLog log = makeLog(gases, samples, events, seed);
                clsInterval record{dbPath()};
                decodeIntervalLog(record, log.data, &instrument);
                ASSERT_EQ(record.Update(), clsInterval::StoreResult::Stored);
                partial += record.Samples().size() % 32 != 0 ? 1 : 0;
                clsInterval loaded{dbPath()};
                loaded.setSeqNo(scalar(QStringLiteral("Select SeqNo From Log_head;")).toInt());
                ASSERT_TRUE(loaded.ReLoad());
                EXPECT_EQ(loaded.ValueFileFault(), QString()) << loaded.ValueFileFault().toStdString();
                EXPECT_EQ(loaded.DataCount(), record.Samples().RecordCount());
            }
        }
    }
    EXPECT_GT(partial, 0) << "no log ended inside its last record";
}

TEST_F(IntervalStorage, ReloadReadsStoredZerosAndUnwrittenValues)
{
    GeneratedLog log = makeLog(2, 0, 0, 61);
    log.data.records = {TrendRecordData::Run(0, 0, 2), TrendRecordData::Run(1, 5, 1)};
    clsInterval record{dbPath()};
    decodeIntervalLog(record, log.data, &instrument);
    ASSERT_EQ(record.Update(), clsInterval::StoreResult::Stored);
    clsInterval loaded{dbPath()};
    loaded.setSeqNo(1);
    loaded.ReLoad();
    // Record 2 ends after gas 1: 44 bytes are 1.375 records, one row.
    ASSERT_EQ(loaded.DataCount(), 1);
    EXPECT_FLOAT_EQ(loaded.GasValue(0, 0).toFloat(), 0.0f) << "a stored zero";
    EXPECT_FLOAT_EQ(loaded.GasValue(1, 0).toFloat(), 0.5f);
    EXPECT_FLOAT_EQ(loaded.GasValue(2, 0).toFloat(), -101.0f) << "never written";
    EXPECT_EQ(loaded.GasValue(0, 1), QVariant()) << "outside the rows";
}

} // namespace

// A key that names a log of another kind (an event log here) loads nothing into a trend.
TEST_F(IntervalStorage, TrendReloadsRefuseAHeadRowOfAnotherKind)
{
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, FolderID) Values (5, 5, 'Alarm Events', '-----');"));
    QString error;
    clsInterval interval{dbPath()};
    interval.setSeqNo(5);
    EXPECT_FALSE(interval.ReLoad(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("no interval trend"))) << error.toStdString();
    EXPECT_NE(interval.GasBaseInfo(0).toString(), QStringLiteral("Alarm Events"));

    error.clear();
    clsAlarm alarm{dbPath()};
    alarm.setSeqNo(5);
    EXPECT_FALSE(alarm.ReLoad(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("no alarm trend"))) << error.toStdString();
    EXPECT_NE(alarm.GasBaseInfo(0).toString(), QStringLiteral("Alarm Events"));
}
