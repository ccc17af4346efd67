/*
 * Imports one flash image into the database kind by kind. Run() loads the image once unless a
 * hand-over function is set, runs RunKind() for each kind in a fixed order and then drops the
 * image. RunKind() builds the kind's collection on the database path, lets it walk the image or
 * the file, and fills a Result with counts, messages, failure text, time and peak memory.
 * Calibration histories are stored afterwards in one transaction. Line() formats one Result for
 * display, and AllOk() checks a list of them.
 */
#include "ImageImport.h"

#include "BinaryLogReader.h"
#include "DataFolder.h"
#include "Database.h"
#include "DatabaseCreation.h"
#include "DatabaseError.h"
#include "DatabaseUpgrade.h"
#include "ProcessMemory.h"
#include "RunTime.h"
#include "Transaction.h"
#include "clsAlarmEvents.h"
#include "clsAlarms.h"
#include "clsHistorys.h"
#include "clsIntervals.h"
#include "clsPowerEvents.h"
#include "clsTroubleEvents.h"

#include <QElapsedTimer>

#include <exception>
#include <set>

namespace {

// Messages and failure texts are shown on one line.
QString oneLine(const QString &text)
{
    QString out = text;
    // Windows pairs are replaced first so that \r\n becomes one separator, not two.
    out.replace(QLatin1String("\r\n"), QLatin1String(" / "));
    out.replace(QLatin1Char('\n'), QLatin1String(" / "));
    out.replace(QLatin1Char('\r'), QLatin1String(" / "));
    return out.trimmed();
}

} // namespace

QList<ImageImport::Kind> ImageImport::Kinds()
{
    // This order is the order in which Run() imports and reports the kinds.
    return {Kind::IntervalTrends, Kind::AlarmTrends,          Kind::AlarmEvents,
            Kind::TroubleEvents,  Kind::CalibrationHistories, Kind::PowerEvents};
}

QString ImageImport::KindName(Kind kind)
{
    switch (kind) {
    case Kind::IntervalTrends:
        return QStringLiteral("interval trends");
    case Kind::AlarmTrends:
        return QStringLiteral("alarm trends");
    case Kind::AlarmEvents:
        return QStringLiteral("alarm events");
    case Kind::TroubleEvents:
        return QStringLiteral("trouble events");
    case Kind::CalibrationHistories:
        return QStringLiteral("calibration histories");
    case Kind::PowerEvents:
        return QStringLiteral("power events");
    }
    // Reached only for a value outside the enumeration; gives an empty name.
    return QString();
}

bool ImageImport::OpenDataFolderDatabase(QString *error)
{
    const QString path = DataFolder::databasePath();
    // Any exception from creation or upgrade ends in false, with its text in *error when error is
    // given.
    try {
        modMain::CreateNewDatabase(path);
        // A file of another program is left as it is; each kind then tells why it failed.
        try {
            Database db;
            db.open(path);
            modMain::UpgradeDatabase(db);
        } catch (const DatabaseError &e) {
            // Only NotOurs is swallowed; every other database error goes on to the outer catch and
            // returns false.
            if (e.kind() != DatabaseError::Kind::NotOurs)
                throw;
        }
    } catch (const std::exception &e) {
        if (error)
            *error = QString::fromLocal8Bit(e.what());
        return false;
    }
    return true;
}

ImageImport::ImageImport(const clsInstrument &instrument, QString databasePath)
    : m_instrument(instrument), m_databasePath(std::move(databasePath))
{
}

QList<ImageImport::Result> ImageImport::Run(const QString &imagePath)
{
    // Each kind walks its own area of the same 4 MiB; an image that cannot be read is left to
    // each kind, which then fails with the reason as it would alone.
    if (!m_handOver) {
        FlashImage image;
        // A failed load leaves m_image empty, so RunKind falls back to handOver() with the path.
        if (image.load(imagePath))
            m_image = std::move(image);
    }
    QList<Result> results;
    for (Kind kind : Kinds())
        results.append(RunKind(kind, imagePath));
    // Releases the loaded image once every kind is done.
    m_image.reset();
    return results;
}

bool ImageImport::AllOk(const QList<Result> &results)
{
    // An empty list gives true.
    for (const Result &r : results) {
        if (!r.ok)
            return false;
    }
    return true;
}

QString ImageImport::Line(const Result &result)
{
    QString line = QStringLiteral("%1: %2  found %3  stored %4  time %5 s  peak %6 MB")
                       .arg(KindName(result.kind), result.ok ? QStringLiteral("ok") : QStringLiteral("FAILED"))
                       .arg(result.found)
                       .arg(result.stored)
                       .arg(result.seconds, 0, 'f', 3)
                       .arg(result.peakMegabytes, 0, 'f', 1);
    // Only interval trends set breakOut.
    if (result.breakOut)
        line += QStringLiteral("  data count overflow (dropped: %1 samples, %2 events)")
                    .arg(result.droppedSamples)
                    .arg(result.droppedEvents);
    if (result.unfinished > 0)
        line += QStringLiteral("  unfinished records skipped %1").arg(result.unfinished);
    const QString message = oneLine(result.message);
    if (!message.isEmpty())
        line += QStringLiteral("  message: ") + message;
    // The failure text is built for every result but appended only on failure.
    const QString failure = oneLine(DatabaseError::recordText(result.failure, result.statement));
    if (!result.ok)
        line += QStringLiteral("  error: ") + (failure.isEmpty() ? QStringLiteral("(no reason given)") : failure);
    return line;
}

bool ImageImport::handOver(const QString &imagePath, BinaryLogReader &collection, QString &error, QString &statement)
{
    // A set hand-over function replaces the reading and reports its own success; error and
    // statement are then left unchanged.
    if (m_handOver)
        return m_handOver(imagePath, collection);
    // Exceptions become false with their text, so nothing escapes to the caller.
    try {
        collection.ReadBinaryLog(imagePath);
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
        statement = DatabaseError::statementOf(e);
        return false;
    }
    return true;
}

ImageImport::Result ImageImport::RunKind(Kind kind, const QString &imagePath)
{
    Result result;
    result.kind = kind;
    QElapsedTimer timer;
    timer.start();

    // A trend or event kind: the collection walks its area and stores what is new.
    auto walk = [&](auto &collection, auto stored) {
        // stored maps the collection to its stored count, since each collection names its counts
        // differently.
        collection.setInstruments(&m_instrument);
        QString error;
        // A loaded image is walked in memory; otherwise the path goes through handOver().
        if (m_image) {
            try {
                collection.ReadBinaryLog(*m_image);
                result.ok = true;
            } catch (const std::exception &e) {
                error = QString::fromLocal8Bit(e.what());
                result.statement = DatabaseError::statementOf(e);
                result.ok = false;
            }
        } else {
            result.ok = handOver(imagePath, collection, error, result.statement);
        }
        // Counts and messages are taken even after a failure, so a partial walk is still reported.
        result.found = collection.FindCount();
        result.stored = stored(collection);
        result.message = collection.MessageString();
        result.notStored = collection.NotStored();
        result.failure = collection.FailLine();
        // The collection's own failure line takes precedence over the caught exception text.
        if (result.failure.isEmpty())
            result.failure = error;
        // Rows that were not stored turn the result into a failure, appended one per line after
        // any earlier failure text.
        if (!result.notStored.isEmpty()) {
            result.ok = false;
            result.failure = (QStringList{result.failure} + result.notStored).join(QLatin1Char('\n')).trimmed();
        }
    };

    switch (kind) {
    case Kind::IntervalTrends: {
        clsIntervals c(m_databasePath);
        // Interval trends count replaced rows as stored as well.
        walk(c, [](const clsIntervals &x) { return x.StoredCount() + x.ReplacedCount(); });
        result.breakOut = c.BreakOutFlag();
        result.droppedSamples = c.DroppedSampleCount();
        result.droppedEvents = c.DroppedEventCount();
        result.skipped = c.SkippedCount();
        break;
    }
    case Kind::AlarmTrends: {
        clsAlarms c(m_databasePath);
        walk(c, [](const clsAlarms &x) { return x.StoredCount(); });
        result.skipped = c.RejectedCount();
        break;
    }
    case Kind::AlarmEvents: {
        clsAlarmEvents c(m_databasePath);
        walk(c, [](const clsAlarmEvents &x) { return x.StoredCount(); });
        result.skipped = c.LastWalk().skippedBlocks;
        break;
    }
    case Kind::TroubleEvents: {
        clsTroubleEvents c(m_databasePath);
        walk(c, [](const clsTroubleEvents &x) { return x.StoredCount(); });
        result.skipped = c.LastWalk().skippedBlocks;
        break;
    }
    case Kind::PowerEvents: {
        clsPowerEvents c(m_databasePath);
        walk(c, [](const clsPowerEvents &x) { return x.StoredCount(); });
        result.unfinished = c.UnfinishedCount();
        result.skipped = c.UndatedCount();
        break;
    }
    case Kind::CalibrationHistories: {
        // Decoded by the collection, then stored item by item under the instrument.
        clsHistorys c(m_databasePath);
        // The walk stores nothing itself, so its stored count is 0; found is then replaced by the
        // number of decoded items.
        walk(c, [](const clsHistorys &) { return 0; });
        result.found = c.Count();
        result.skipped = c.SkippedBlocks() + c.SkippedRecords();
        // A failed walk stores no item.
        if (!result.ok)
            break;
        // One transaction for all items: a commit per item would make a full history area
        // wait for hundreds of disk flushes, and an import that is broken off then stores
        // no calibration rather than some.
        try {
            Database db;
            db.open(m_databasePath);
            Transaction transaction(db);
            // Read once, so every item is given the same time.
            const QDateTime now = RunTime::now();
            // A calibration whose blocks the walk did not meet one after the other (a ring
            // that wrapped between them) is stored by one item and completed by another: it
            // counts once.
            std::set<int32_t> rowsWritten;
            for (const auto &item : c) {
                item->setInstrument(&m_instrument);
                item->HistoryUpdate(db, now, &rowsWritten);
                // An item that reports an error sets itemError but does not stop the other items
                // or the commit.
                if (item->Error() == RunTime::BoolTrue)
                    result.itemError = true;
            }
            transaction.commit();
            // Example: items writing rows 4, 7 and 7 give stored 2.
            result.stored = static_cast<int32_t>(rowsWritten.size());
        } catch (const std::exception &e) {
            result.ok = false;
            result.failure = QString::fromLocal8Bit(e.what());
            result.statement = DatabaseError::statementOf(e);
        }
        break;
    }
    }
    // The seconds cover the whole kind, storing included.
    result.seconds = timer.nsecsElapsed() / 1e9;
    result.peakMegabytes = ProcessMemory::PeakMegabytes();
    return result;
}
