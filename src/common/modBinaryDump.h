#pragma once

#include "FlashImage.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

class QIODevice;

// Scanning and byte decoding of the logger memory image (FlashImage): creating a blank
// image, reading byte runs, finding where the two ring-buffered trend areas begin and end,
// walking the interval trend ring sector by sector, and decoding dates, texts and
// missing-value markers of the log blocks.
namespace modBinaryDump {

// Memory areas of the image (first and last address, inclusive).
constexpr qint32 SectorSize = 0x10000;
constexpr qint32 IntervalAreaFirst = 0x000000;
constexpr qint32 IntervalLastSector = 0x2E0000;
constexpr qint32 IntervalAreaLast = 0x2EFFFF;
constexpr qint32 HistoryAreaFirst = 0x2F0000;
constexpr qint32 HistoryAreaLast = 0x30FFFF;
constexpr qint32 AlarmAreaFirst = 0x310000;
constexpr qint32 AlarmLastPage = 0x3A0000;
constexpr qint32 AlarmAreaLast = 0x3AFFFF;
constexpr qint32 AlarmSampleOffset = 0x6980;
constexpr qint32 AlarmSampleBytes = 11520;
constexpr qint32 AlarmEventAreaFirst = 0x3B0000;
constexpr qint32 AlarmEventAreaLast = 0x3CFFFF;
constexpr qint32 TroubleEventAreaFirst = 0x3D0000;
constexpr qint32 TroubleEventAreaLast = 0x3EFFFF;
constexpr qint32 PowerEventAreaFirst = 0x3F8000;
constexpr qint32 PowerEventAreaLast = 0x3FBFFF;

// RingState: the result of a ring scan.
constexpr int16_t RingEmpty = 0;         // the area holds no log
constexpr int16_t RingNotWrapped = 1;    // logs from the area's first sector up to `end`
constexpr int16_t RingGapAtFirst = 2;    // wrapped, erased gap at the first sector
constexpr int16_t RingGapInside = 3;     // wrapped, erased gap inside the area
constexpr int16_t RingWalkWrapped = -1;  // the interval walk has wrapped to sector 0

// Writes n bytes 0xFF from the start of the file, creating it when missing; an existing
// file is not truncated, so a longer file keeps its bytes past n. False (with a message in
// *error when given) when the file cannot be opened or written.
bool CreateBlankDump(const QString &path, qint32 n, QString *error = nullptr);

// The n bytes of the image at an address; std::out_of_range when the run does not lie
// wholly inside the image.
QByteArray ReadDumpBytes(const FlashImage &image, qint32 address, qint32 n);
// The same from an open file (for a file being written by a download); std::out_of_range
// when the run passes the file's end or the file cannot be read there.
QByteArray ReadDumpBytes(QIODevice &file, qint32 address, qint32 n);

// Address of the first log header whose two marker bytes 0xEE 0xEE lie in first..last and
// whose kind byte (four bytes after the first marker, which may lie beyond last) is 0x00
// or 0x40; -1 when there is none. A marker pair that fails the kind test is not reused.
qint32 FindFirstHeader(const FlashImage &image, qint32 first, qint32 last);

// Ring scans of the interval trend area (47 sectors from 0x000000) and the alarm trend
// area (10 pages from 0x310000). start is -1 when no sector is erased; end and state are
// then left as they were. The path forms load the image and throw std::runtime_error when
// it cannot be read (missing, unreadable or shorter than 4 MiB).
void FindIntervalTrendRange(const FlashImage &image, qint32 &start, qint32 &end, int16_t &state);
void FindIntervalTrendRange(const QString &path, qint32 &start, qint32 &end, int16_t &state);
void FindAlarmTrendRange(const FlashImage &image, qint32 &start, qint32 &end, int16_t &state);
void FindAlarmTrendRange(const QString &path, qint32 &start, qint32 &end, int16_t &state);

// One step of the interval trend walk: moves `sector` to the next sector of the ring (in
// state 3 from the last sector on to sector 0, setting state -1), sets offset 0 and reads
// `size` bytes of the sector into buffer. False when the walk ends: outside state 3 at the
// area's last sector or past `end`, and whenever the sector read begins with FF FF.
bool ReadNextSector(int16_t &state, const FlashImage &image, qint32 end, qint32 &sector,
                    qint32 &offset, qint32 size, QByteArray &buffer);

// The DumpDate of six bytes (year - 2000, month, day, hour, minute, second) at index i;
// the year is 2000 + (byte mod 100). Bytes that make no valid date and time give the
// missing date 1900-01-01 00:00:00. std::out_of_range when the array ends before i + 5.
QDateTime BytesToDate(const QByteArray &bytes, qint32 i);
// n bytes from index i as Latin-1 text, a zero byte becoming a blank, not trimmed.
// std::out_of_range when the run leaves the array.
QString BytesToText(const QByteArray &bytes, qint32 i, qint32 n);
// Missing-value markers: DD DD -121, FE FE -118, FF FF -101, any other pair 0.
int16_t BytesToSentinel(quint8 b1, quint8 b2);

} // namespace modBinaryDump
