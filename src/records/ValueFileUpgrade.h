#pragma once

#include <QString>
#include <QStringList>

// Brings the value files of a data folder that an older version of the program stored up to
// what this version reads, when the folder is first opened by this version (its database's
// layout version below DatabaseSchema::LayoutVersion).
//
// An older version stored the newest log of a memory read while the instrument still logged
// it with its last record ending after the last gas that had written it, some gases before
// the log's last one; it read such a file as far as it went, the missing values as no value.
// This version writes that record on up to the log's last gas and takes a file that ends
// before it for one cut short (damaged), so each such file is written on here the same way:
// zero bytes (values never written, read as no value) are added at its end, up to the whole
// length of the log's samples, and nothing else of the file changes. Until that is done, the
// reload reads such a file as the older version did (clsInterval::ReLoad).
//
// Only the interval trends that a version before this one stored are looked at: this version
// marks the head rows it stores (ValueFileOwner::LayoutColumn), so a file of its own cut
// afterwards stays damaged, whatever the folder's layout version. What a log needs is told
// from its head row and its file's length alone: only a file whose last record ends after the
// first value of some gas before the log's last one can be one to complete, and only such a
// file is reloaded with its events, and its owner looked up. It is completed when it is the
// value file of one stored interval trend (no other stored trend names it), a regular file
// inside the data folder's "Data" folder (never through a link), shorter than the whole file
// by less than its last record, that the older version's reload took for whole
// (ValueFileOwner::OlderVersionReadWhole), and whose last value written in part, if any,
// holds only zero bytes. Any other file is left as it is, and is never opened for writing (a
// file cut inside its records stays damaged, with its count).
//
// The zeros are written at the file's end through one descriptor: a kill leaves each file as
// it was, whole, or on its way there with zero bytes only (what a write broken off wrote),
// which the next pass goes on from. The files completed are put on the disk together, and the
// database's layout version is set to the current one only after that, once every file that
// needed it was completed, so a pass broken off (a kill, a power cut), or one that could not
// write a file, is done again at the next opening, which reloads only the files still short.
// A database at the current layout version is not looked at again.
class ValueFileUpgrade
{
public:
    // Told how far the pass is, for whoever shows it: after each stored interval trend looked
    // at, how many of them were looked at, and their number.
    class Progress
    {
    public:
        virtual ~Progress() = default;
        virtual void checked(int done, int total) = 0;
    };

    struct Outcome {
        // One line for each file completed or that could not be completed, each log that
        // could not be read, the database that could not be read, or the layout version that
        // could not be recorded, for the serial log (Text::LogValueFileCompleted,
        // LogValueFileNotCompleted, LogStoredLogNotChecked, LogValueFilesNotChecked,
        // LogLayoutVersionNotRecorded).
        QStringList notes;
        // Why the folder is not brought up to date, for the user, in one text
        // (Text::StoredLogsNotUpToDate); empty when it is, or when the database cannot be
        // opened for writing (whoever opens it says so).
        QString failure;
        // Whether the folder is at the current layout version now (false: the pass is to run
        // again at the next opening).
        bool current = false;
    };

    // Runs the pass on the database at `databasePath` and the value files of its stored
    // interval trends, telling `progress` (when given) how far it is. A missing or read-only
    // database is left to whoever opens it to report: nothing is done and the outcome is not
    // current. A database that cannot be read, a log that cannot be read, a file that cannot
    // be written or a layout version that cannot be recorded is a note and a failure, and
    // leaves the layout version as it was; the other files are completed all the same.
    static Outcome Run(const QString &databasePath, Progress *progress = nullptr);
};
