#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class Database;
class TrendSampleBuffer;

// Who a value file belongs to. A trend log's value file is named after its folder key and
// name made safe for the file system, so two logs whose names differ only in characters
// that the file-name rule replaces ("AB/1", "AB:1") would share one file, the second
// overwriting the first's samples. Before a new log's file is written, the log that owns
// it already is looked up (only when a file is there, which keeps the import fast).
class ValueFileOwner
{
public:
    // The key of a stored interval or alarm trend, other than `self`, whose value file is
    // `path`; nullopt when no file is at the path or no other stored log names it (a file
    // left by a deleted log or a broken-off import belongs to nobody).
    static std::optional<int32_t> OtherOwner(Database &db, const QString &path, int32_t self = 0);

    // True when the file at the path is missing, or shorter than the samples and holding
    // nothing they do not hold: the value file of a log found already stored that a power
    // cut left missing, empty or cut short. A file that holds other samples (another log
    // that merely shares the stored log's key) is never taken for it.
    static bool NeedsRewrite(const QString &path, const TrendSampleBuffer &samples);

    // The text that reports a log not stored because its file is another log's.
    static QString RefusalText(const QString &logName, const QString &path, int32_t owner);
};
