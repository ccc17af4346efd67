#pragma once

#include <QString>
#include <QStringList>

// Brings the value files of a data folder that an older version of the program stored up to
// what this version reads, once, when the folder is first opened by this version (its
// database's layout version below DatabaseSchema::LayoutVersion).
//
// An older version stored the newest log of a memory read while the instrument still logged
// it with its last record ending after the last gas that had written it, some gases before
// the log's last one; it read such a file as far as it went, the missing values as no value.
// This version writes that record on up to the log's last gas and takes a file that ends
// before it for one cut short (damaged), so each such file is written on here the same way:
// zero bytes (values never written, read as no value) are added at its end, up to the whole
// length of the log's samples, and nothing else of the file changes.
//
// Only a file that the older version read whole and could have written itself is completed:
// the value file of one stored interval trend (no other stored trend names it), a regular
// file inside the data folder's "Data" folder (never through a link), shorter than the whole
// file by less than its last record, that the older version's reload took for whole (its
// length / 32 and the log's events, rounded half to even, reach the log's count), and whose
// last value written in part, if any, holds only zero bytes. Any other file is left as it
// is (a file cut inside its records stays damaged, with its count).
//
// Each file is written at its end through one descriptor in one write and put on the disk
// before the next: a kill leaves every file as it was or whole. The database's layout version
// is set to the current one only once every file that needed it was completed, so a pass
// broken off, or one that could not write a file, runs again at the next opening and goes
// on where it stopped. A database at the current layout version is not looked at again: a
// file this version stored and that was cut afterwards stays damaged.
class ValueFileUpgrade
{
public:
    struct Outcome {
        // One line for each file completed or that could not be completed, each log that
        // could not be read, or the database that could not be read, for the serial log
        // (Text::LogValueFileCompleted, LogValueFileNotCompleted, LogStoredLogNotChecked,
        // LogValueFilesNotChecked).
        QStringList notes;
        // Whether the folder is at the current layout version now (false: the pass is to run
        // again at the next opening).
        bool current = false;
    };

    // Runs the pass on the database at `databasePath` and the value files of its stored
    // interval trends. A missing or read-only database is left to whoever opens it to report:
    // nothing is done and the outcome is not current. A database that cannot be read, a log
    // that cannot be read or a file that cannot be written is a note and leaves the layout
    // version as it was; the other files are completed all the same.
    static Outcome Run(const QString &databasePath);
};
