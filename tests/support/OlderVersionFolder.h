#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The data folder of tests/fixtures/older-version-folder (its README tells how it was made): a
// database of layout version 1 and the value files an older version of the program stored,
// four of them with their last record ending before the log's last gas.
namespace OlderVersionFolder
{

// One stored interval trend of the folder.
struct Log {
    int32_t seqNo;
    int samples;  // the samples the log counts, the rows it reads (a last record of one
                  // gas, or of two that the count rounds away, is not one of them)
    int events;   // its events, each a row of its own in the table and the export
    qint64 bytes; // its value file as the older version stored it
    qint64 whole; // the whole file of its samples, ending after its last gas
};

// The newest logs (Data/25/05); the older ones (odd keys) are whole files of 60 samples.
inline constexpr std::array<Log, 6> NewestLogs{{
    {2, 240, 0, 7668, 7672},
    {4, 200, 0, 6392, 6400},
    {6, 240, 0, 7664, 7672},
    {8, 150, 2, 4792, 4796},
    {10, 119, 0, 3820, 3820},
    {12, 238, 0, 7632, 7632},
}};
inline constexpr int LogCount = 12;

// The value file of a newest log in the folder at `home`.
QString NewestLogFile(const QString &home, int32_t seqNo);

// Copies the folder (database and value files) into `home`, which must exist; empty, else
// what could not be copied.
QString CopyTo(const QString &home);

} // namespace OlderVersionFolder
