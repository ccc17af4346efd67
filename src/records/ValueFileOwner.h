#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class Database;
class StagedFiles;
class TableRow;
class TrendSampleBuffer;

// Where a trend log's value file lies and who it belongs to. A value file is named after its
// log's folder key and name made safe for the file system, so two logs whose names differ
// only in characters that the file-name rule replaces ("AB/1", "AB:1") would share one file,
// the second overwriting the first's samples. The second of them gets a name of its own
// instead, which its head row keeps (the column ValueFile); every other log has the usual
// name and no such entry, so that folders written before still read as they did.
class ValueFileOwner
{
public:
    // The head row column that holds a log's own value file name.
    static QString Column();
    // Sets where a trend's value file lies (TrendDatFile::FileKey) in its head row's column
    // ValueFileKey, by which the stored log owning a file is found: from the row's FolderID
    // and Names and the log's own file name, if any.
    static void SetKey(TableRow &headRow, const QString &ownName);

    // The head row column that holds the layout version under whose rule an interval trend's
    // value file was written: DatabaseSchema::LayoutVersion for a file this version stored
    // (whole up to the log's last gas), empty for one that a version before it stored.
    static QString LayoutColumn();
    // Records in the head row that its value file is written as this version writes it.
    static void SetWrittenLayout(TableRow &headRow);

    // Data/yy/mm/<name>.Dat, the name being `ownName` when the log has one, else `names`;
    // both go through the file-name rule, so a stored name never leads outside "Data".
    static QString PathOf(const QString &folderId, const QString &names, const QString &ownName);

    // The key of a stored interval or alarm trend, other than `self`, whose value file is
    // `path`; nullopt when no file is at the path (on disk or staged to be written with the
    // rows being stored) or no other stored log names it (a file left by a deleted log or a
    // broken-off import belongs to nobody). Only when a file is there is the database asked,
    // which keeps the import fast; it answers through the index of the key column.
    static std::optional<int32_t> OtherOwner(Database &db, const StagedFiles &files, const QString &path,
                                             int32_t self = 0);

    // Whether a stored interval or alarm trend names the value file at `path`.
    static bool NamedByStoredLog(Database &db, const QString &path);

    // A value file name that no stored trend other than `self` has, for a log whose usual
    // file another stored log owns: the usual file name with "~2", "~3" and so on after it
    // (a file there that no stored log names is left over and may be written). nullopt when
    // none of the first names is free.
    static std::optional<QString> FreeName(Database &db, const QString &folderId, const QString &names,
                                           int32_t self = 0);

    // True when the file at the path (as it stands once the staged files are written) is
    // missing, or shorter than `bytes` (the whole value file of the samples, as the store
    // writes it) and holding nothing they do not hold: the value file of a log found already
    // stored that a power cut left missing, empty or cut short, or that an older version of
    // the program wrote without the end of its last record. A file that holds other samples
    // (another log that merely shares the stored log's key) is never taken for it.
    static bool NeedsRewrite(const StagedFiles &files, const QString &path, const QByteArray &bytes);

    // The text that reports the value file of the stored log `seqNo` missing.
    static QString MissingText(const QString &path, int32_t seqNo);
    // The whole value file of a log whose head row counts `dcount`, `events` of them events
    // kept in rows of their own (an interval trend's other than unit marks; none for an alarm
    // trend), the rest being the file's length / 32 rounded as the store rounded it, its
    // records holding gases 1 to `lastGas`: the samples it holds and its length. Every record
    // is whole but the last, which ends after `lastGas` (TrendDatFile::WholeLength), so a file
    // cut anywhere inside its last sample is shorter. For one or two gases the last record
    // may end after the first gas, which the store never counts: such a log has a sample
    // more than it counts. No samples and no length when the log counts no sample.
    struct CountedFile {
        int32_t samples = 0;
        qint64 length = 0;
    };
    static CountedFile CountedFileOf(int32_t dcount, int32_t events, int16_t lastGas);
    // The text that reports the value file at `path` of the stored log `seqNo` damaged, when
    // the file, `bytes` long, is shorter than the whole file of the log's samples
    // (CountedFileOf, with the same arguments): how many of them it holds, as many as it has
    // records with every value up to `lastGas` (TrendDatFile::WholeRecords). Empty when the
    // file is whole, or longer (a longer file is read as it stands).
    static QString CutShortText(const QString &path, int32_t seqNo, qint64 bytes, int32_t dcount, int32_t events,
                                int16_t lastGas);

    // Whether a version before layout version 2 read a value file `bytes` long as the whole
    // file of a log counting `dcount`, `events` of them events (its length / 32 and the
    // events, rounded half to even, reach the count): such a version wrote a newest log's last
    // record only up to the last gas that had reached it, and read the values it lacks as no
    // value. A file it read so is not cut short for it.
    static bool OlderVersionReadWhole(qint64 bytes, int32_t dcount, int32_t events);

    // The text that reports a log not stored because neither its usual file nor any other
    // name was free.
    static QString RefusalText(const QString &logName, const QString &path, int32_t owner);

private:
    // The stored trend other than `self` whose value file is `path`, asked of the database
    // whether a file is there or not.
    static std::optional<int32_t> StoredOwner(Database &db, const QString &path, int32_t self);
};
