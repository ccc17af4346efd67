// The interval trend area walk over synthetic images: every ring state, logs crossing the
// wrap, bar hole logs, repeated and interrupted imports, damaged content.
#include "IntervalDbFixture.h"

#include "FileSizeLimit.h"
#include "ImageImport.h"
#include "IntervalLogDecode.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "LogHeaderWriter.h"
#include "MemoryImage.h"
#include "RunTime.h"
#include "StagedFiles.h"
#include "TrendDatFile.h"
#include "clsInterval.h"
#include "clsIntervals.h"
#include "modBinaryDump.h"

#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

const QDateTime WalkStart = RunTime::makeDate(2016, 5, 30, 8, 0, 0);

QByteArray valueFileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Written {
    GeneratedLog log;
    qint32 address = 0;
};

// Writes generated logs one after the other until `done` says the ring is where it should
// be; large logs, so that a ring holds about a hundred of them.
class LogSeries
{
public:
    explicit LogSeries(MemoryImage &image) : m_image(image), m_writer(image) {}

    IntervalTrendWriter &writer() { return m_writer; }

    Written add(int samples = 3000, int gases = 6, bool barHole = false, bool complete = true, int events = 6)
    {
        IntervalLogRecipe r;
        r.start = m_next;
        r.samples = samples;
        r.gases = gases;
        r.barHole = barHole;
        r.complete = complete;
        r.events = events;
        r.interval = 30;
        r.seed = ++m_seed;
        Written w{IntervalLogGenerator::Make(r), 0};
        w.address = m_writer.write(w.log.data);
        m_next = w.log.last.addSecs(600);
        m_logs.append(w);
        return w;
    }
    void addUntil(const std::function<bool(const SectorRing &)> &done)
    {
        while (!done(m_writer.ring()))
            add(m_seed % 3 == 0 ? 600 : 3000, 4 + int(m_seed % 3));
    }
    // The logs whose header is still intact in the image, oldest first.
    QList<Written> present() const
    {
        QList<Written> out;
        for (const Written &w : m_logs) {
            const QByteArray header = LogHeaderWriter::Encode(w.log.data.header);
            if (m_image.bytes().mid(w.address, header.size()) == header)
                out.append(w);
        }
        return out;
    }
    const QList<Written> &all() const { return m_logs; }

private:
    MemoryImage &m_image;
    IntervalTrendWriter m_writer;
    QDateTime m_next = WalkStart;
    uint64_t m_seed = 100;
    QList<Written> m_logs;
};

class IntervalWalk : public IntervalDbFixture
{
protected:
    QString save(const MemoryImage &image)
    {
        const QString path = file(QStringLiteral("QUARDO.DAT"));
        QString error;
        EXPECT_TRUE(image.save(path, &error)) << error.toStdString();
        return path;
    }

    // Imports the image with a new collection, as the download does.
    void import(const QString &path)
    {
        collection = std::make_unique<clsIntervals>(dbPath());
        collection->setInstruments(&instrument);
        collection->ReadBinaryLog(path);
    }

    // Every log is stored once and reloads with the samples it was written with; with
    // `only`, no other log is stored.
    void expectStored(const QList<Written> &logs, bool only = true)
    {
        if (only) {
            EXPECT_EQ(rowCount(QStringLiteral("Log_head")), logs.size());
        }
        for (const Written &w : logs) {
            clsInterval probe;
            int32_t st = 0;
            probe.SetHeader(LogHeaderWriter::Encode(w.log.data.header), st);
            const QVariant seqNo = scalar(QStringLiteral("Select SeqNo From Log_head Where Names=? And Dates=?;"),
                                          {probe.GasBaseInfo(0), probe.GasBaseInfo(2)});
            ASSERT_TRUE(seqNo.isValid()) << "log at " << w.address << " is not stored";
            clsInterval loaded(dbPath());
            loaded.setSeqNo(seqNo.toInt());
            loaded.ReLoad();
            EXPECT_EQ(loaded.GasBaseInfo(17).toDateTime(),
                      w.log.data.trailer ? w.log.last : RunTime::missingDate());
            int samples = 0;
            for (const QList<float> &s : w.log.samples)
                samples = std::max(samples, int(s.size()));
            if (w.log.data.header.kind == 0x40) {
                EXPECT_EQ(loaded.DataCount(), 0);
                continue;
            }
            ASSERT_GE(loaded.DataCount(), samples - 1) << "log at " << w.address;
            for (int g = 0; g < 6; ++g) {
                const QList<float> &expected = w.log.samples[size_t(g)];
                for (qsizetype k = 0; k < expected.size() && k < loaded.DataCount(); ++k)
                    ASSERT_FLOAT_EQ(loaded.GasValue(int16_t(g), int32_t(k)).toFloat(), expected.at(k))
                        << "log at " << w.address << " gas " << g << " sample " << k;
            }
        }
    }

    int16_t ringState(const MemoryImage &image)
    {
        FlashImage flash;
        EXPECT_TRUE(flash.setBytes(image.bytes()));
        qint32 start = 0;
        qint32 end = 0;
        int16_t state = -9;
        modBinaryDump::FindIntervalTrendRange(flash, start, end, state);
        return state;
    }

    std::unique_ptr<clsIntervals> collection;
};

struct RingCase {
    const char *name;
    std::function<void(LogSeries &)> build;
    int16_t state;
    bool crossesWrap;
};

const RingCase RingCases[] = {
    {"Empty", [](LogSeries &) {}, modBinaryDump::RingEmpty, false},
    {"NotWrapped",
     [](LogSeries &s) {
         s.add();
         s.add(0, 4, true);
         s.add(200, 4);
     },
     modBinaryDump::RingNotWrapped, false},
    {"NotWrappedUpToTheLastSector",
     [](LogSeries &s) { s.addUntil([](const SectorRing &r) { return r.cursor() >= 0x2D0000; }); },
     modBinaryDump::RingNotWrapped, false},
    {"WrappedGapFirst",
     [](LogSeries &s) { s.addUntil([](const SectorRing &r) { return r.cursor() >= 0x2E0000; }); },
     modBinaryDump::RingGapAtFirst, false},
    {"WrappedGapInside",
     [](LogSeries &s) {
         s.addUntil([](const SectorRing &r) { return r.cursor() >= 0x2EC000; });
         s.add(6000, 6); // runs on from the last sector into sector 0
         s.addUntil([](const SectorRing &r) { return r.wraps() == 1 && r.cursor() >= 0x50000; });
     },
     modBinaryDump::RingGapInside, true},
};

class RingStates : public IntervalWalk, public ::testing::WithParamInterface<RingCase>
{
};

TEST_P(RingStates, EveryPresentLogIsStoredOnce)
{
    MemoryImage image;
    LogSeries series(image);
    GetParam().build(series);
    ASSERT_EQ(ringState(image), GetParam().state);
    const QList<Written> present = series.present();
    if (GetParam().crossesWrap) {
        bool crossing = false;
        for (qsizetype i = 0; i + 1 < present.size(); ++i)
            crossing = crossing || (present.at(i).address >= 0x2E0000 && present.at(i + 1).address < 0x2E0000);
        ASSERT_TRUE(crossing) << "a log must run on across the end of the area";
        ASSERT_LT(present.size(), series.all().size()) << "the oldest logs were overwritten";
    }

    const QString path = save(image);
    import(path);
    EXPECT_EQ(collection->FindCount(), present.size());
    EXPECT_EQ(collection->StoredCount(), present.size());
    EXPECT_EQ(collection->SkippedCount(), 0);
    EXPECT_EQ(collection->BreakOut(), QStringLiteral("False"));
    EXPECT_EQ(collection->Count(), 0) << "the walk adds no items";
    EXPECT_EQ(collection->Item(1), nullptr);
    expectStored(present);

    // The same image again adds nothing and changes no value file.
    const int events = rowCount(QStringLiteral("Interval_Event"));
    import(path);
    EXPECT_EQ(collection->FindCount(), present.size());
    EXPECT_EQ(collection->StoredCount(), 0);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), present.size());
    EXPECT_EQ(rowCount(QStringLiteral("Interval_Event")), events);
}

INSTANTIATE_TEST_SUITE_P(Cases, RingStates, ::testing::ValuesIn(RingCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(IntervalWalk, ErasedBytesEndAnOlderSectorOnlyAfterItsFirst512Bytes)
{
    // A wrapped ring: the newest log in sector 0, sector 1 erased, the older part from
    // sector 2 on. In the older part two erased bytes after position 512 end a sector.
    MemoryImage image;
    LogSeries series(image);
    SectorRing &ring = series.writer().ring();
    ring.setCursor(0x20000);
    const Written a = series.add(10, 1, false, true, 0);
    ring.setCursor(0x20000 + 400);
    const Written b = series.add(10, 1, false, true, 0);
    ring.setCursor(0x20000 + 700);
    const Written c = series.add(10, 1, false, true, 0);
    ASSERT_LT(a.address + 300, b.address) << "erased bytes around position 300";
    for (qint32 sector = 0x30000; sector <= 0x2E0000; sector += 0x10000)
        image.putRaw(sector, QByteArray(4, '\0'));
    ring.setCursor(0);
    const Written d = series.add(10, 1, false, true, 0);
    ASSERT_EQ(ringState(image), modBinaryDump::RingGapInside);

    import(save(image));
    EXPECT_EQ(collection->FindCount(), 3);
    expectStored({a, b, d});
    Q_UNUSED(c);
}

TEST_F(IntervalWalk, AreaWithoutErasedSectorIsNotWalked)
{
    MemoryImage image;
    LogSeries series(image);
    series.add(100, 4);
    for (qint32 sector = 0; sector <= 0x2E0000; sector += 0x10000) {
        if (image.sectorErased(sector))
            image.putRaw(sector, QByteArray(4, '\0'));
    }
    import(save(image));
    EXPECT_EQ(collection->FindCount(), 0);
    EXPECT_EQ(collection->BreakOut(), QStringLiteral("False"));
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 0);
}

TEST_F(IntervalWalk, BarHoleDataBlocksArePassedOver)
{
    MemoryImage image;
    LogSeries series(image);
    Written barHole = series.add(0, 4, true);
    // A bar hole log whose data blocks would write into the value file of the plain log
    // that follows if they were decoded.
    IntervalLogData withBlocks = barHole.log.data;
    withBlocks.header.dumpDate = LogHeaderWriter::DateBytes(WalkStart.addDays(1));
    withBlocks.records = {TrendRecordData::Run(0, 99, 50), TrendRecordData::Event(15, 1, 2)};
    series.writer().write(withBlocks);
    const Written plain = series.add(300, 4);
    import(save(image));
    EXPECT_EQ(collection->FindCount(), 3);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head"), QStringLiteral("Types=9")), 2);
    EXPECT_EQ(rowCount(QStringLiteral("Interval_Event")),
              rowCount(QStringLiteral("Interval_Event"), QStringLiteral("RelNo=3")));
    expectStored({barHole, plain}, false);
}

TEST_F(IntervalWalk, ALogOfBarHoleEntriesUnderAPlainKindByteKeepsNoSamples)
{
    MemoryImage image;
    LogSeries series(image);
    const Written plain = series.add(300, 4);
    // Bar hole entries under the kind byte of a plain log, started in the same second as the
    // plain log: its samples would go into the plain log's value file.
    IntervalLogData mixed = series.add(0, 4, true).log.data;
    mixed.header.kind = 0x00;
    mixed.header.dumpDate = plain.log.data.header.dumpDate;
    mixed.records = {TrendRecordData::Run(0, 99, 50), TrendRecordData::Event(15, 1, 2)};
    series.writer().write(mixed);
    import(save(image));
    EXPECT_EQ(rowCount(QStringLiteral("Log_head"), QStringLiteral("Types=9")), 2);
    expectStored({plain}, false);
    const QVariant mixedKey = scalar(QStringLiteral("Select Max(SeqNo) From Log_head Where Types=9;"));
    clsInterval loaded{dbPath()};
    loaded.setSeqNo(mixedKey.toInt());
    loaded.ReLoad();
    EXPECT_EQ(loaded.DataCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("Select Dcount From Log_head Where SeqNo=?;"), {mixedKey}).toInt(),
              rowCount(QStringLiteral("Interval_Event"), QStringLiteral("RelNo=?"), {mixedKey}))
        << "its count holds no samples it does not keep";
}

TEST_F(IntervalWalk, LogStoredWhileRecordingIsCompletedByTheNextDownload)
{
    MemoryImage early;
    MemoryImage later;
    LogSeries a(early);
    LogSeries b(later);
    const Written first = a.add(500, 4);
    b.add(500, 4);
    // The newest log of the early download is still recording: half its records, no summary.
    const Written whole = b.add(2000, 5);
    IntervalLogData recording = whole.log.data;
    recording.records = recording.records.mid(0, recording.records.size() / 2);
    recording.trailer.reset();
    a.writer().write(recording);
    const Written third = b.add(100, 4);

    import(save(early));
    EXPECT_EQ(collection->StoredCount(), 2);
    import(save(later));
    EXPECT_EQ(collection->StoredCount(), 1);
    EXPECT_EQ(collection->ReplacedCount(), 1);
    expectStored({first, whole, third});
}

// The newest log of a memory read while the instrument still logs it (no summary block): each
// gas ends where its last written run ends, so its last gases can end some samples behind the
// first ones and its last record stop after an earlier gas.
struct BehindCase {
    const char *name;
    int gases;
    int samples;
    int events;                // events of gas 1 before the first sample
    std::array<int, 6> behind; // the samples each gas has not written yet
    int lastRecordGas;         // the last gas of the stored file's last record; 0: the count
                               // leaves the record out
};

const BehindCase BehindCases[] = {
    {"LastOfFourGasesASampleBehind", 4, 240, 1, {0, 0, 0, 1, 0, 0}, 4},
    {"LastOfFourGasesSevenSamplesBehind", 4, 240, 1, {0, 0, 0, 7, 0, 0}, 4},
    {"LastOfSixGasesASampleBehind", 6, 240, 0, {0, 0, 0, 0, 0, 1}, 6},
    {"LastTwoOfFiveGasesBehind", 5, 240, 2, {0, 0, 0, 2, 5, 0}, 5},
    // A last record of two gases is half a record, which the count takes in or leaves out
    // as the rounding to even goes.
    {"LastOfThreeGasesBehindCounted", 3, 240, 0, {0, 0, 1, 0, 0, 0}, 3},
    {"LastTwoOfFourGasesBehindCounted", 4, 240, 0, {0, 0, 1, 3, 0, 0}, 4},
    {"LastTwoOfFourGasesBehindCountedWithAnEvent", 4, 241, 1, {0, 0, 1, 3, 0, 0}, 4},
    {"LastTwoOfFourGasesBehindNotCounted", 4, 240, 1, {0, 0, 1, 3, 0, 0}, 0},
    {"LastOfTwoGasesBehind", 2, 240, 0, {0, 1, 0, 0, 0, 0}, 0},
};

class LastGasesBehind : public IntervalWalk, public ::testing::WithParamInterface<BehindCase>
{
};

// When the count takes the last record in, the stored file is whole up to the log's last gas:
// its count is what the samples and events give, and it reloads as the file of the samples
// alone reads, the cells never written showing no value; a record the count leaves out stays
// as it is. The same holds for the file of a log stored again by a later download, for one
// written again by a second import after it was lost, for one that a second import finds
// stored, and for the file of the samples alone that an older version of the program wrote,
// which a second import writes again whole. Cut by 4 bytes, the file is still damaged.
TEST_P(LastGasesBehind, TheLogIsStoredWhole)
{
    const BehindCase &c = GetParam();
    MemoryImage early;
    MemoryImage later;
    LogSeries a(early);
    LogSeries b(later);
    a.add(300, 4);
    b.add(300, 4);
    IntervalLogRecipe recipe;
    recipe.start = WalkStart.addDays(2);
    recipe.gases = c.gases;
    recipe.samples = c.samples;
    recipe.events = 0;
    recipe.complete = false;
    recipe.interval = 30;
    GeneratedLog log = IntervalLogGenerator::Make(recipe);
    for (int e = 0; e < c.events; ++e)
        log.data.records.prepend(TrendRecordData::Event(0, uint16_t(e), 2));
    for (int g = 0; g < c.gases; ++g)
        IntervalLogGenerator::HoldBack(log, g, c.behind[size_t(g)]);
    // An earlier download held two samples less of each gas.
    GeneratedLog earlier = log;
    for (int g = 0; g < c.gases; ++g)
        IntervalLogGenerator::HoldBack(earlier, g, 2);
    a.writer().write(earlier.data);
    b.writer().write(log.data);
    const QString earlyPath = file(QStringLiteral("early.DAT"));
    ASSERT_TRUE(early.save(earlyPath));
    const QString laterPath = file(QStringLiteral("later.DAT"));
    ASSERT_TRUE(later.save(laterPath));
    const auto importImage = [&](const QString &path) {
        const ImageImport::Result r =
            ImageImport(instrument, dbPath()).RunKind(ImageImport::Kind::IntervalTrends, path);
        EXPECT_TRUE(r.ok) << ImageImport::Line(r).toStdString();
        return r.stored;
    };

    // The file of the samples alone, as the store wrote it before: what the log shows is
    // what it reads.
    clsInterval decoded;
    decodeIntervalLog(decoded, log.data, &instrument);
    const QByteArray samples = decoded.Samples().bytes();
    int written = 0; // the last gas of the last record the samples write
    while (written < c.gases && c.behind[size_t(written)] == 0)
        ++written;
    ASSERT_EQ(samples.size(), 32 * (c.samples - 1) + 8 + 4 * written);
    const QString samplesPath = file(QStringLiteral("samples.Dat"));
    {
        QFile f(samplesPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(samples);
    }
    TrendDatFile samplesFile;
    ASSERT_TRUE(samplesFile.open(samplesPath, TrendDatFile::Mode::ReadOnly));

    importImage(earlyPath);
    const int32_t key =
        scalar(QStringLiteral("Select SeqNo From Log_head Where Dates=?;"), {recipe.start}).toInt();
    const auto reload = [&]() {
        auto loaded = std::make_unique<clsInterval>(dbPath());
        loaded->setSeqNo(key);
        EXPECT_TRUE(loaded->ReLoad());
        return loaded;
    };
    EXPECT_EQ(reload()->ValueFileFault().toStdString(), "") << "the earlier download's file";
    EXPECT_EQ(importImage(laterPath), 1) << "the log stored again, nothing else";

    const std::unique_ptr<clsInterval> loaded = reload();
    const QString path = loaded->ValueFilePath();
    const int32_t events = rowCount(QStringLiteral("Interval_Event"), QStringLiteral("RelNo=?"), {key});
    EXPECT_EQ(events, c.events);
    const int32_t dcount = int32_t(RunTime::roundHalfEven(double(samples.size()) / 32 + events));
    EXPECT_EQ(loaded->GasBaseInfo(9).toInt(), dcount) << "the count of the samples and events";
    const int counted = dcount - events;
    EXPECT_EQ(counted, c.lastRecordGas > 0 ? c.samples : c.samples - 1);
    const QByteArray whole =
        c.lastRecordGas > 0
            ? samples + QByteArray(32 * (c.samples - 1) + 8 + 4 * c.lastRecordGas - samples.size(), 0)
            : samples;
    ASSERT_EQ(valueFileBytes(path).size(), whole.size()) << "the last record ends after the last gas";
    EXPECT_TRUE(valueFileBytes(path) == whole) << "the samples as they were written, the rest unwritten";

    // The rows are as many as the file's length gives, rounded half to even without the
    // events: a record of two gases that the count leaves out may show (as it always did), and
    // one the count takes in shows as a whole one.
    EXPECT_EQ(loaded->ValueFileFault().toStdString(), "");
    ASSERT_EQ(loaded->DataCount(), c.lastRecordGas > 0 ? c.samples : samplesFile.RecordCount());
    for (int32_t r = 0; r < loaded->DataCount(); ++r) {
        ASSERT_EQ(loaded->DateTimes(r), samplesFile.RecordDate(r + 1)) << "row " << r;
        for (int16_t g = 0; g < 6; ++g)
            ASSERT_EQ(loaded->GasReading(g, r), samplesFile.TrendValue(r + 1, int16_t(g + 1)))
                << "row " << r << " gas " << g;
    }
    for (int g = 0; g < c.gases; ++g) {
        if (c.behind[size_t(g)] > 0 && c.lastRecordGas > 0) {
            EXPECT_EQ(loaded->GasReading(int16_t(g), counted - 1), TrendDatFile::NoValue) << "gas " << g;
        }
    }

    // Imported again: found stored, its file as it was; lost, it is written again whole.
    EXPECT_EQ(importImage(laterPath), 0);
    EXPECT_TRUE(valueFileBytes(path) == whole);
    ASSERT_TRUE(QFile::remove(path));
    importImage(laterPath);
    EXPECT_TRUE(valueFileBytes(path) == whole) << "written again whole";
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 2);
    EXPECT_EQ(reload()->ValueFileFault().toStdString(), "");
    // A file of the samples alone, as an older version of the program stored it, is written
    // again whole by the next import of the log, which then reloads whole.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(samples);
    }
    importImage(laterPath);
    EXPECT_TRUE(valueFileBytes(path) == whole) << "the older file written again whole";
    EXPECT_EQ(reload()->ValueFileFault().toStdString(), "");

    if (c.lastRecordGas == 0)
        return;
    {
        QFile f(path);
        ASSERT_TRUE(f.resize(whole.size() - 4));
    }
    const QString damaged = QStringLiteral("The value file \"%1\" of the stored log %2 is damaged: "
                                           "it holds %3 of its %4 samples.")
                                .arg(path)
                                .arg(key)
                                .arg(counted - 1)
                                .arg(counted);
    EXPECT_EQ(reload()->ValueFileFault().toStdString(), damaged.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, LastGasesBehind, ::testing::ValuesIn(BehindCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(IntervalWalk, FailureWhileStoringLosesOnlyThatLog)
{
    MemoryImage image;
    LogSeries series(image);
    const Written quiet = series.add(200, 4, false, true, 0);
    const Written noisy = series.add(200, 4, false, true, 8);
    const Written last = series.add(200, 4, false, true, 3);
    const QString path = save(image);

    exec(QStringLiteral("Create Trigger NoEvents Before Insert On Interval_Event "
                        "Begin Select Raise(Abort, 'injected failure'); End;"));
    EXPECT_THROW(import(path), std::exception);
    EXPECT_TRUE(collection->FailLine().contains(QStringLiteral("injected failure")))
        << collection->FailLine().toStdString();
    expectStored({quiet});
    clsInterval probe{dbPath()};
    int32_t st = 0;
    probe.SetHeader(LogHeaderWriter::Encode(noisy.log.data.header), st);
    EXPECT_FALSE(QFile::exists(probe.ValueFilePath())) << "nothing of the failed log is left";

    exec(QStringLiteral("Drop Trigger NoEvents;"));
    import(path);
    EXPECT_EQ(collection->StoredCount(), 2);
    expectStored({quiet, noisy, last});
    EXPECT_EQ(rowCount(QStringLiteral("Interval_Event"), QStringLiteral("RelNo=1")), 0);
    EXPECT_GT(rowCount(QStringLiteral("Interval_Event"), QStringLiteral("RelNo=2")), 0);
    EXPECT_GT(rowCount(QStringLiteral("Interval_Event"), QStringLiteral("RelNo=3")), 0);

    // An image that cannot be read is an error, with its reason as the failure line.
    EXPECT_THROW(import(file(QStringLiteral("missing.DAT"))), std::runtime_error);
    EXPECT_FALSE(collection->FailLine().isEmpty());
}

// A disk that fills up while a log's value file is written (a file-size limit plays it: the
// system takes part of the file and refuses the rest): that log is not stored and its kind
// fails with the file and the system's reason, so the download erases nothing; no head row
// names a file cut short and no scratch file is left. The logs stored before it keep whole
// files, and the next import, with room on the disk, stores the rest.
TEST_F(IntervalWalk, AValueFileCutShortByAFullDiskFailsItsLogAndItsKind)
{
    MemoryImage image;
    LogSeries series(image);
    const Written quiet = series.add(200, 4);
    const Written large = series.add(20000, 4); // a file of 640,000 bytes
    const Written last = series.add(200, 4);
    const QString path = save(image);
    const auto intervalResult = [](const QList<ImageImport::Result> &results) {
        return results.at(int(ImageImport::Kinds().indexOf(ImageImport::Kind::IntervalTrends)));
    };
    const auto valueFile = [](const Written &w) {
        clsInterval probe;
        int32_t st = 0;
        probe.SetHeader(LogHeaderWriter::Encode(w.log.data.header), st);
        return probe.ValueFilePath();
    };

    QList<ImageImport::Result> results;
    {
        const FileSizeLimit full(512 * 1024); // room for the database, not for the large file
        ASSERT_TRUE(full.ok());
        results = ImageImport(instrument, dbPath()).Run(path);
    }
    const ImageImport::Result failed = intervalResult(results);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(ImageImport::AllOk(results));
    EXPECT_EQ(failed.stored, 1);
    EXPECT_TRUE(failed.failure.contains(valueFile(large))) << failed.failure.toStdString();
    EXPECT_TRUE(failed.failure.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << failed.failure.toStdString();
    expectStored({quiet});
    for (const Written &w : {large, last}) {
        EXPECT_FALSE(QFile::exists(valueFile(w))) << valueFile(w).toStdString();
        EXPECT_FALSE(QFile::exists(StagedFiles::scratchPath(valueFile(w))));
    }

    results = ImageImport(instrument, dbPath()).Run(path);
    EXPECT_TRUE(intervalResult(results).ok) << ImageImport::Line(intervalResult(results)).toStdString();
    EXPECT_EQ(intervalResult(results).stored, 2);
    expectStored({quiet, large, last});
}

TEST_F(IntervalWalk, DamagedContentIsSkippedCountedAndReported)
{
    MemoryImage image;
    LogSeries series(image);
    Written damaged = series.add(100, 4, false, true, 0);
    IntervalLogData bad = damaged.log.data;
    bad.header.dumpDate = LogHeaderWriter::DateBytes(WalkStart.addDays(2));
    bad.records.insert(3, TrendRecordData::Raw(QByteArray::fromHex("00108901"))); // run on channel 9
    bad.records.insert(5, TrendRecordData::Raw(QByteArray::fromHex("00017a02"))); // event on channel 10
    bad.records.insert(7, TrendRecordData::Raw(QByteArray::fromHex("00108501"))); // gas without entry
    series.writer().write(bad);

    // A header cut off by the end of sector 0, then logs in the next sectors.
    const QByteArray header = LogHeaderWriter::Encode(damaged.log.data.header);
    image.putRaw(0x10000 - 40, header.left(40));
    series.writer().ring().setCursor(0x10000);
    const Written after = series.add(100, 4);

    // A record cut off by the end of sector 1: a log that ends two bytes before it.
    IntervalLogData cut = after.log.data;
    cut.header.dumpDate = LogHeaderWriter::DateBytes(WalkStart.addDays(3));
    cut.records = {TrendRecordData::Run(0, 1, 5)};
    cut.trailer.reset();
    const QByteArray cutHeader = LogHeaderWriter::Encode(cut.header);
    const qint32 cutAt = 0x20000 - 8 - qint32(cutHeader.size());
    image.putRaw(cutAt, cutHeader + QByteArray::fromHex("eeee00018005") + QByteArray::fromHex("0064"));
    series.writer().ring().setCursor(0x20000);
    const Written final = series.add(100, 4);

    import(save(image));
    EXPECT_EQ(collection->SkippedCount(), 5);
    EXPECT_TRUE(collection->MessageString().contains(QStringLiteral("5"))) << collection->MessageString().toStdString();
    // The damaged log, the log whose last record was cut off and the three others.
    EXPECT_EQ(collection->FindCount(), 5);
    EXPECT_EQ(rowCount(QStringLiteral("Log_head")), 5);
    expectStored({damaged, after, final}, false);
}

} // namespace
