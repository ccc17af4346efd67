#pragma once

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <cstdint>

// The date and time of a log in the memory image: six bytes, the year (2000 plus the last
// two decimal digits of its byte), month, day, hour, minute and second, one byte each. Log
// block headers and power records carry one.
struct DumpDate
{
    static constexpr int32_t Length = 6;

    std::array<uint8_t, Length> Bytes{};

    // The six bytes at `position`; std::out_of_range when they do not lie in `data`.
    static DumpDate read(const QByteArray &data, qint64 position);
    // The date and time; six bytes that form none give the missing date 1900-01-01.
    QDateTime toDateTime() const;
};
