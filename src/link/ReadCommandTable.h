#pragma once

#include <QByteArray>
#include <QList>

#include <array>

// The read commands that fetch an instrument's complete settings, in the order they are
// sent. Entries 0 to 203 are used; an empty entry (56) is skipped and entry 204 is never
// used. Each entry is a command text ("VP,R,", "XZ,R,00", "LA,R,22") from which a frame
// is built with the address "00" and the terminator EOT.
//
// Four commands are sent twice ("SZ,R,", "S1,R,", "UJ,R,", "H2,R,"), so a full read sends
// 203 frames.
class ReadCommandTable
{
public:
    static constexpr int Size = 205;
    static constexpr int LastUsed = 203;

    // The whole table (indexes 0 to 204).
    static const std::array<QByteArray, Size> &entries();
    // One entry; an empty text outside 0 to 204.
    static QByteArray entry(int index);
    // The entries that identify the instrument: "VP,R,", "IN,R,", "XZ,R,00", "XS,R,00",
    // "XS,R,FF", "XV,R,".
    static constexpr std::array<int, 6> IdentityIndexes{0, 3, 58, 59, 60, 61};
    // The non-empty entries from 0 to LastUsed, in order: the frames a full read sends.
    static QList<QByteArray> commands();
};
