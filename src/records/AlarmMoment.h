#pragma once

#include <array>
#include <cstdint>

class StoredLogQuery;

// The six readings of a stored alarm trend at its alarm moment: record 361 of the log's value
// file, the records before it holding the samples that led up to the alarm. A result of its
// own per call, so no log ever shows another's readings.
class AlarmMoment
{
public:
    static constexpr int32_t Record = 361;
    using Readings = std::array<float, 6>;

    // The readings of the log with this key, gas 1 first, as the value file gives them back
    // (a never written value is -101). Six -101 when the file holds fewer than 361 records,
    // and also when there is no head row, its FolderID or Names is Null, the database or the
    // file cannot be opened or read. Only the head row and that one record are read; the file
    // is opened read only (a missing file is never created) and released on every path.
    static Readings read(const StoredLogQuery &logs, int32_t seqNo);

    static Readings none();
};
