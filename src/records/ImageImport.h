#pragma once

#include "FlashImage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class BinaryLogReader;
class clsInstrument;

// The import of a downloaded memory image into the database and the value files of the data
// folder, as a download runs it once the copy has succeeded: interval trends, alarm trends,
// alarm events, trouble events, calibration histories, power events, in this order. Each
// trend and event kind gets a new collection holding the instrument, which walks its area
// and stores what is new; the calibration histories are only decoded by their collection,
// and each item is then given the instrument and stored through HistoryUpdate, all items in
// one transaction. An error inside one kind ends that kind; the import goes on with the next.
// A kind with a log that was found but not stored has failed, whatever else it stored.
//
// The download page runs it after a memory copy; the quardo-import tool, its benchmark and
// the end-to-end tests run the same code.
class ImageImport
{
public:
    enum class Kind { IntervalTrends, AlarmTrends, AlarmEvents, TroubleEvents, CalibrationHistories, PowerEvents };

    // What one kind did.
    struct Result {
        Kind kind = Kind::IntervalTrends;
        bool ok = true;
        int32_t found = 0;   // logs, blocks or records the walk found (FindCount; items for histories)
        // Logs, events, rows or records newly stored; for histories the calibration rows
        // added or completed with gases they lacked, each once.
        int32_t stored = 0;
        // Interval trends: the walk had to drop samples or events over a log's limits
        // (BreakOut), and how many: they are in the memory and in no stored log.
        bool breakOut = false;
        int32_t droppedSamples = 0;
        int32_t droppedEvents = 0;
        // Power events: records the instrument never finished writing, passed over (no logs,
        // so the kind does not fail for them; they hold nothing).
        int32_t unfinished = 0;
        // Content of the kind's area that the walk skipped and that no stored log holds:
        // blocks, logs or records skipped as damaged, and power records left unstored because
        // their written date makes no date. The message says how many of what.
        int32_t skipped = 0;

        // Samples or events were dropped over a log's limits.
        bool droppedOverLimits() const { return breakOut || droppedSamples > 0 || droppedEvents > 0; }
        // The memory holds content of this kind that no stored log holds: what the walk
        // skipped, or dropped over a log's limits. Its image is then worth keeping.
        bool leftContentUnstored() const { return skipped > 0 || droppedOverLimits(); }
        QString message;     // the collection's MessageString
        // Logs found but not stored, one line each with the reason: the kind then failed.
        QStringList notStored;
        QString failure;     // why the kind failed (the collection's FailLine, the error, or
                             // the logs not stored), as the user reads it
        // The SQL statement of a database error that ended the kind, for a record such as the
        // serial log (DatabaseError::recordText); never shown on a page.
        QString statement;
        // Calibration histories: an item reported Error -1 once stored. The serial log then
        // holds what went wrong; the caller keeps it aside before later lines bury it.
        bool itemError = false;
        double seconds = 0;
        double peakMegabytes = 0; // the process's own peak memory so far, after the kind
    };

    // Hands the image to a collection: true when the collection read it without an error.
    // The download hands it over through the link (uclPlif::ReadBinDump).
    using HandOver = std::function<bool(const QString &imagePath, BinaryLogReader &collection)>;

    // The kinds in the order they are imported.
    static QList<Kind> Kinds();
    // "interval trends", "alarm trends", ...
    static QString KindName(Kind kind);

    // Creates the database of the data folder (DataFolder::databasePath) with every table
    // when missing, or brings a file of an older edition up to date. False, with the reason
    // in *error, when that fails.
    static bool OpenDataFolderDatabase(QString *error = nullptr);

    // Imports into the database at `databasePath`. The instrument must outlive the import;
    // the records keep a pointer to it.
    ImageImport(const clsInstrument &instrument, QString databasePath);

    // Hands the image to each collection through `handOver` instead of calling its
    // ReadBinaryLog directly.
    void setHandOver(HandOver handOver) { m_handOver = std::move(handOver); }

    // Imports the image file into the import's database; one result per kind, in import order. Without a hand-over the file is read once for every kind.
    QList<Result> Run(const QString &imagePath);
    // One kind only, for a caller that reports around each kind; Run is this for every kind
    // in import order.
    Result RunKind(Kind kind, const QString &imagePath);

    static bool AllOk(const QList<Result> &results);
    // One line: "interval trends: ok  found 12  stored 12  time 0.123 s  peak 50.1 MB", then
    // "unfinished records skipped N" when there were any, and the message or the failure after
    // it (with the statement of a database error, as a record).
    static QString Line(const Result &result);

private:
    bool handOver(const QString &imagePath, BinaryLogReader &collection, QString &error, QString &statement);

    const clsInstrument &m_instrument;
    QString m_databasePath;
    HandOver m_handOver;
    // The image that Run read for all kinds; none while a kind reads its own.
    std::optional<FlashImage> m_image;
};
