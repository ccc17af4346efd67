// The whole download, as the user relies on it: the simulated instrument serves a synthetic
// memory on a pseudo-terminal; the real link connects, reads the settings, reads the logger
// directory and copies the used memory with the fast copy; the import stores every log
// (handed over through the link, in download order). The database rows and value files must
// hold what the image builder wrote, and a second download must store nothing new.

#include "AppSettings.h"
#include "DataFolder.h"
#include "Database.h"
#include "ImageImport.h"
#include "LogHeaderWriter.h"
#include "ProgramValues.h"
#include "PtyLinkFixture.h"
#include "Recordset.h"
#include "RunTime.h"
#include "StoredLogs.h"
#include "SyntheticLogger.h"
#include "clsAlarm.h"
#include "clsInstrument.h"
#include "clsInterval.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include <cmath>

namespace {

// The stored code of an event number that has no code of its own.
constexpr int UnknownEventCode = -101;

class DownloadEndToEnd : public PtyLinkFixture
{
protected:
    void SetUp() override
    {
        PtyLinkFixture::SetUp();
        // A short guard delay keeps the settings reads of 203 frames and the copy's requests
        // quick; the exchange is the same.
        modMain::CommDelay = 0.002f;
        QString error;
        ASSERT_TRUE(ImageImport::OpenDataFolderDatabase(&error)) << error.toStdString();
        imagePath = file(QStringLiteral("QUARDO.DAT"));
        // The simulated instrument with the synthetic memory, its logger directory and the
        // identity its logs carry.
        logger.loadInto(state);
    }
    void TearDown() override
    {
        PtyLinkFixture::TearDown();
    }

    // Steps 2 to 4 of a complete download: settings, logger directory and fast copy, then the
    // import with each collection handed the image through the link.
    QList<ImageImport::Result> download(clsInstrument &inst)
    {
        EXPECT_TRUE(link->GetInstrument(&inst)) << "status " << link->Status();
        EXPECT_TRUE(link->GetLoggerPointer(&inst)) << "status " << link->Status();
        EXPECT_TRUE(link->GetFastBinDump(imagePath)) << "status " << link->Status();
        ImageImport import(inst, DataFolder::databasePath());
        import.setHandOver([this](const QString &path, BinaryLogReader &collection) {
            return link->ReadBinDump(path, &collection);
        });
        return import.Run(imagePath);
    }

    static Recordset query(const QString &sql, const QVariantList &values = {})
    {
        Database db;
        db.open(DataFolder::databasePath());
        return db.openRecordset(sql, values);
    }
    static int count(const QString &sql, const QVariantList &values = {})
    {
        Recordset rs = query(sql, values);
        return rs.field(0).toInt();
    }
    static QDateTime dateOf(const QVariant &v)
    {
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime();
        return RunTime::fromSqlDateText(v.toString()).value_or(QDateTime());
    }

    void expectIntervalTrends()
    {
        for (const IntervalLogGenerator::Written &w : logger.intervalLogs) {
            SCOPED_TRACE("interval trend log at " + std::to_string(w.address));
            clsInterval probe;
            int32_t st = 0;
            probe.SetHeader(LogHeaderWriter::Encode(w.log.data.header), st);
            Recordset head = query(QStringLiteral("Select SeqNo, Types From Log_head Where Names=? And Dates=?;"),
                                   {probe.GasBaseInfo(0), probe.GasBaseInfo(2)});
            ASSERT_EQ(head.recordCount(), 1) << "stored once";
            const int seqNo = head.field("SeqNo").toInt();
            const bool barHole = w.log.data.header.kind == 0x40;
            EXPECT_EQ(head.field("Types").toInt(), barHole ? 9 : 1);

            clsInterval loaded(DataFolder::databasePath());
            loaded.setSeqNo(seqNo);
            loaded.ReLoad();
            EXPECT_EQ(loaded.GasBaseInfo(17).toDateTime(),
                      w.log.data.trailer ? w.log.last : RunTime::missingDate());
            if (barHole) {
                EXPECT_EQ(loaded.DataCount(), 0);
                continue;
            }
            int samples = 0;
            for (const QList<float> &s : w.log.samples)
                samples = std::max(samples, int(s.size()));
            ASSERT_GE(loaded.DataCount(), samples - 1);
            for (int g = 0; g < 6; ++g) {
                const QList<float> &expected = w.log.samples[size_t(g)];
                for (qsizetype k = 0; k < expected.size() && k < loaded.DataCount(); ++k)
                    ASSERT_FLOAT_EQ(loaded.GasValue(int16_t(g), int32_t(k)).toFloat(), expected.at(k))
                        << "gas " << g << " sample " << k;
            }

            // Every event moment the builder wrote has its event row, and no other moment.
            QSet<QDateTime> expectedMoments;
            for (const ExpectedEvent &e : w.log.events)
                expectedMoments.insert(e.time);
            QSet<QDateTime> storedMoments;
            Recordset events = query(QStringLiteral("Select Datetimes From Interval_Event Where RelNo=?;"), {seqNo});
            for (; !events.eof(); events.moveNext())
                storedMoments.insert(dateOf(events.field(0)));
            EXPECT_EQ(storedMoments, expectedMoments);
        }
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From Log_head Where Types In (1, 9);")),
                  logger.intervalLogs.size());
    }

    void expectAlarmTrends()
    {
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From Log_head Where Types=2;")), logger.alarmTrends.size());
        for (const SyntheticLogger::AlarmTrend &t : logger.alarmTrends) {
            SCOPED_TRACE("alarm trend of " + t.moment.toString(Qt::ISODate).toStdString());
            Recordset head = query(QStringLiteral("Select SeqNo From Log_head Where Types=2 And Dates=?;"), {t.moment});
            ASSERT_EQ(head.recordCount(), 1);
            clsAlarm loaded(DataFolder::databasePath());
            loaded.setSeqNo(head.field(0).toInt());
            loaded.ReLoad();
            ASSERT_EQ(loaded.DataCount(), clsAlarm::SampleCount);
            for (int g = 0; g < t.readings.size(); ++g)
                for (int k = 0; k < clsAlarm::SampleCount; ++k)
                    ASSERT_FLOAT_EQ(loaded.Value(g, k), t.readings[g][k]) << "gas " << g << " sample " << k;
        }
    }

    void expectCalibrations()
    {
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From cHistory;")), logger.calibrations.size());
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From Log_head Where Types=3;")), 1);
        for (const SyntheticLogger::Calibration &c : logger.calibrations) {
            Recordset row = query(QStringLiteral("Select * From cHistory Where Dates=?;"), {c.date});
            ASSERT_EQ(row.recordCount(), 1) << c.date.toString(Qt::ISODate).toStdString();
            for (int g = 0; g < c.before.size(); ++g) {
                EXPECT_NEAR(row.field(QStringLiteral("Gas%1Before").arg(g + 1)).toDouble(), c.before[g], 1e-4);
                EXPECT_NEAR(row.field(QStringLiteral("Gas%1After").arg(g + 1)).toDouble(), c.after[g], 1e-4);
            }
        }
    }

    void expectEvents(const QString &table, int types, const QList<SyntheticLogger::EventBlock> &blocks)
    {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From Log_head Where Types=?;"), {types}), 1);
        int total = 0;
        for (const SyntheticLogger::EventBlock &b : blocks) {
            EXPECT_EQ(count(QStringLiteral("Select Count(*) From %1 Where Dates=?;").arg(table), {b.date}), b.events)
                << b.date.toString(Qt::ISODate).toStdString();
            total += b.events;
        }
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From %1;").arg(table)), total);
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From %1 Where Alarm_Type=?;").arg(table),
                        {UnknownEventCode}),
                  0)
            << "every event number has its own code";
    }

    void expectPowerEvents()
    {
        EXPECT_EQ(count(QStringLiteral("Select Count(*) From Power_Event;")), logger.powerRecords.size());
        for (const SyntheticLogger::PowerRecord &p : logger.powerRecords) {
            Recordset row = query(QStringLiteral("Select Dates, Power_Type From Power_Event Where LogCnt=?;"), {p.count});
            ASSERT_EQ(row.recordCount(), 1) << "record " << p.count;
            EXPECT_EQ(dateOf(row.field(0)), p.date);
            EXPECT_EQ(row.field(1).toInt(), p.on ? -1 : 0);
        }
        Recordset head = query(QStringLiteral("Select SerialNo From Log_head Where Types=7;"));
        ASSERT_EQ(head.recordCount(), 1);
        EXPECT_EQ(head.field(0).toString().trimmed(), logger.serialNo) << "filed under the connected instrument";
    }

    const SyntheticLogger &logger = SyntheticLogger::Shared();
    QString imagePath;
};

} // namespace

// An instrument whose clock was set back: its first interval trend starts in the second of a
// stored log of its own (the memory made with another seed, stored before), with other
// samples. Downloaded over the link, it is stored beside that log, and every kind succeeds.
TEST_F(DownloadEndToEnd, ALogSharingAStoredLogsStartSecondIsStoredBesideIt)
{
    const SyntheticLogger earlier = SyntheticLogger::Build(12);
    const QDateTime start = logger.intervalLogs.first().log.start;
    ASSERT_EQ(earlier.intervalLogs.first().log.start, start);
    {
        QString error;
        ASSERT_TRUE(earlier.image.save(imagePath, &error)) << error.toStdString();
        clsInstrument stored;
        stored.setSerialNo(logger.serialNo);
        ImageImport(stored, DataFolder::databasePath()).Run(imagePath);
        QFile::remove(imagePath);
    }
    const QString sameStart = QStringLiteral("Select Count(*) From Log_head Where Types = 1 And Dates = ?;");
    ASSERT_EQ(count(sameStart, {start}), 1);

    connectLink();
    clsInstrument inst;
    const QList<ImageImport::Result> results = download(inst);
    for (const ImageImport::Result &r : results)
        EXPECT_TRUE(r.ok) << ImageImport::Line(r).toStdString();
    ASSERT_EQ(count(sameStart, {start}), 2) << "the instrument's log taken for the stored one";
    // One of the two holds the instrument's samples.
    const QList<float> &expected = logger.intervalLogs.first().log.samples[0];
    ASSERT_FALSE(expected.isEmpty());
    int holding = 0;
    for (Recordset rs = query(QStringLiteral("Select SeqNo From Log_head Where Types = 1 And Dates = ?;"), {start});
         !rs.eof(); rs.moveNext()) {
        clsInterval loaded(DataFolder::databasePath());
        loaded.setSeqNo(rs.field(0).toInt());
        loaded.ReLoad();
        EXPECT_EQ(loaded.ValueFileFault(), QString());
        bool same = loaded.DataCount() >= expected.size() - 1;
        for (qsizetype k = 0; same && k < expected.size() && k < loaded.DataCount(); ++k)
            same = loaded.GasReading(0, int32_t(k)) == expected.at(k);
        holding += same ? 1 : 0;
    }
    EXPECT_EQ(holding, 1);
}

TEST_F(DownloadEndToEnd, EveryLogReachesTheDatabaseAndASecondDownloadStoresNothingNew)
{
    connectLink();
    clsInstrument inst;
    const QList<ImageImport::Result> first = download(inst);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(inst.SerialNo().trimmed(), logger.serialNo);
    {
        // The directory covers every byte the builder wrote, so the fast copy is the memory.
        QFile copy(imagePath);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_TRUE(copy.readAll() == logger.image.bytes()) << "the copied image differs from the memory";
    }

    // Each kind found and stored what the builder wrote.
    ASSERT_EQ(first.size(), 6);
    for (const ImageImport::Result &r : first)
        EXPECT_TRUE(r.ok) << ImageImport::Line(r).toStdString();
    const QList<int> found{int(logger.intervalLogs.size()), int(logger.alarmTrends.size()),
                           int(logger.alarmEventBlocks.size()), int(logger.troubleEventBlocks.size()),
                           logger.historyBlocks, int(logger.powerRecords.size())};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(first[k].found, found[k]) << ImageImport::Line(first[k]).toStdString();

    expectIntervalTrends();
    expectAlarmTrends();
    expectCalibrations();
    expectEvents(QStringLiteral("Alarm_Event"), 5, logger.alarmEventBlocks);
    expectEvents(QStringLiteral("Trouble_Event"), 6, logger.troubleEventBlocks);
    expectPowerEvents();

    // The same instrument downloaded again: every log is found again, nothing is stored, and
    // no row or value file changes.
    const StoredLogs before = StoredLogs::Read(home());
    EXPECT_TRUE(before.orphanDetails.isEmpty()) << before.orphanDetails.join(", ").toStdString();
    clsInstrument again;
    const QList<ImageImport::Result> second = download(again);
    for (int k = 0; k < second.size(); ++k) {
        EXPECT_TRUE(second[k].ok) << ImageImport::Line(second[k]).toStdString();
        EXPECT_EQ(second[k].found, first[k].found) << ImageImport::Line(second[k]).toStdString();
        EXPECT_EQ(second[k].stored, 0) << ImageImport::Line(second[k]).toStdString();
    }
    const StoredLogs after = StoredLogs::Read(home());
    EXPECT_EQ(after.files, before.files);
    EXPECT_EQ(after.logs.keys(), before.logs.keys());
    EXPECT_TRUE(after.logs == before.logs) << "a stored row or value file changed";
}

// An instrument that reports its serial number, station and user without the blanks its log
// headers pad them with: every log, the power events too, is filed under one identity, so the
// Data page shows the instrument once.
TEST_F(DownloadEndToEnd, AnIdentityReportedUnpaddedFilesEveryLogUnderTheOneItsHeadersCarry)
{
    state.setFields(QStringLiteral("IN,R,"), {logger.serialNo});
    state.setStation(0, logger.stationId);
    state.setUser(0, logger.userId);
    connectLink();
    clsInstrument inst;
    const QList<ImageImport::Result> results = download(inst);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(inst.SerialNo(), logger.serialNo) << "the identity as the instrument reported it";
    for (const ImageImport::Result &r : results)
        EXPECT_TRUE(r.ok) << ImageImport::Line(r).toStdString();
    EXPECT_EQ(count(QStringLiteral("Select Count(*) From Log_head Where Types=7;")), 1);

    Recordset identities =
        query(QStringLiteral("Select Distinct SerialNo, StationID, UserID From Log_head;"));
    ASSERT_EQ(identities.recordCount(), 1);
    EXPECT_EQ(identities.field(0).toString(), logger.serialNo.leftJustified(20, u' '));
    EXPECT_EQ(identities.field(1).toString(), logger.stationId.leftJustified(16, u' '));
    EXPECT_EQ(identities.field(2).toString(), logger.userId.leftJustified(16, u' '));
}
