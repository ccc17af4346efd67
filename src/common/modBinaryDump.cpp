/*
 * Reads flash memory images: creates blank images filled with 0xFF, finds where the interval and
 * alarm trend rings hold their oldest record, walks them sector by sector and turns raw bytes into
 * dates, text and reading codes. A ring scan takes FindTop for the highest written sector and
 * FindGap for the lowest erased one, then FindFirstHeader for the first log header past that gap;
 * ReadNextSector steps through the start, end and state it returns, wrapping once from the area's
 * last sector to its first.
 */
#include "modBinaryDump.h"

#include "RunTime.h"

#include <QFile>
#include <QIODevice>

#include <cstring>
#include <stdexcept>
#include <string>

namespace modBinaryDump {

namespace {

constexpr qint32 NotFound = -1;

// Erased for the ring scans: the sector's first four bytes are all 0xFF.
bool SectorErased(const FlashImage &image, qint32 sector)
{
    // Only the first four bytes decide, so a sector with an erased head counts as erased whatever
    // follows.
    const QByteArray head = image.read(sector, 4);
    for (char c : head) {
        if (static_cast<quint8>(c) != 0xFF)
            return false;
    }
    return true;
}

// The highest sector of first..last (walked downward) that is not erased; first -
// SectorSize when every sector is erased.
qint32 FindTop(const FlashImage &image, qint32 first, qint32 last)
{
    for (qint32 sector = last; sector >= first; sector -= SectorSize) {
        if (!SectorErased(image, sector))
            return sector;
    }
    return first - SectorSize;
}

// The lowest erased sector of first..last (walked upward); -1 when none is erased.
qint32 FindGap(const FlashImage &image, qint32 first, qint32 last)
{
    for (qint32 sector = first; sector <= last; sector += SectorSize) {
        if (SectorErased(image, sector))
            return sector;
    }
    return NotFound;
}

void LoadOrThrow(FlashImage &image, const QString &path)
{
    if (!image.load(path))
        throw std::runtime_error(image.errorString().toStdString());
}

void CheckRun(qint64 size, qint32 i, qint32 n, const char *what)
{
    // The sum is taken in 64 bits so a large i plus n cannot wrap past the check.
    if (i < 0 || n < 0 || qint64(i) + n > size)
        throw std::out_of_range(std::string(what) + ": index " + std::to_string(i) + " + "
                                + std::to_string(n) + " outside an array of "
                                + std::to_string(size) + " bytes");
}

} // namespace

bool CreateBlankDump(const QString &path, qint32 n, QString *error)
{
    QFile file(path);
    // ReadWrite opens without truncating, so a longer file keeps its bytes past n.
    if (!file.open(QIODevice::ReadWrite)) {
        if (error)
            *error = QStringLiteral("The memory image %1 cannot be created: %2")
                         .arg(path, file.errorString());
        return false;
    }
    // The image is written one sector-sized run of 0xFF at a time; an n of 0 or below writes
    // nothing yet still succeeds once the file opens.
    const QByteArray chunk(SectorSize, char(0xFF));
    qint64 left = qMax<qint64>(n, 0);
    while (left > 0) {
        const qint64 part = qMin<qint64>(left, chunk.size());
        if (file.write(chunk.constData(), part) != part) {
            if (error)
                *error = QStringLiteral("The memory image %1 cannot be written: %2")
                             .arg(path, file.errorString());
            return false;
        }
        left -= part;
    }
    if (!file.flush()) {
        if (error)
            *error = QStringLiteral("The memory image %1 cannot be written: %2")
                         .arg(path, file.errorString());
        return false;
    }
    return true;
}

QByteArray ReadDumpBytes(const FlashImage &image, qint32 address, qint32 n)
{
    return image.read(address, n);
}

QByteArray ReadDumpBytes(QIODevice &file, qint32 address, qint32 n)
{
    // The range is checked against the file's size before seeking, so a run past the end throws
    // rather than returning fewer bytes.
    if (address < 0 || n < 0 || qint64(address) + n > file.size() || !file.seek(address))
        throw std::out_of_range("memory image range " + std::to_string(address) + " + "
                                + std::to_string(n) + " lies outside the file");
    QByteArray bytes = file.read(n);
    if (bytes.size() != n)
        throw std::out_of_range("memory image range " + std::to_string(address) + " + "
                                + std::to_string(n) + " cannot be read");
    return bytes;
}

qint32 FindFirstHeader(const FlashImage &image, qint32 first, qint32 last)
{
    const QByteArray &bytes = image.bytes();
    const qint32 size = static_cast<qint32>(bytes.size());
    const auto *data = reinterpret_cast<const quint8 *>(bytes.constData());
    // Only addresses inside the image can hold a marker.
    const qint32 from = qMax(first, 0);
    const qint32 to = qMin(last, size - 1);
    // Mostly erased memory lies between markers: memchr passes over it in long strides.
    qint32 x = from;
    while (x < to) {
        // memchr scans only below to, so a pair's first marker must lie before last while its
        // second may sit on it; data[x + 1] therefore always lies inside the image.
        const void *hit = std::memchr(data + x, 0xEE, size_t(to - x));
        if (hit == nullptr)
            break;
        x = qint32(static_cast<const quint8 *>(hit) - data);
        if (data[x + 1] != 0xEE) {
            x += 1;
            continue;
        }
        // A kind byte beyond the image's end cannot open a log.
        if (x + 4 < size) {
            // A header is two 0xEE bytes with the byte four places on being 0x00 or 0x40: EE EE 01
            // 02 40 at x returns x, while EE 12 moves on by one byte.
            const quint8 kind = data[x + 4];
            if (kind == 0x00 || kind == 0x40)
                return x;
        }
        // A pair that fails the kind test is not reused: its second marker opens no pair.
        x += 2;
    }
    return NotFound;
}

void FindIntervalTrendRange(const FlashImage &image, qint32 &start, qint32 &end, int16_t &state)
{
    const qint32 top = FindTop(image, IntervalAreaFirst, IntervalLastSector);
    const qint32 gap = FindGap(image, IntervalAreaFirst, IntervalLastSector);
    // With no erased sector the ring's order cannot be told: start becomes -1, and end and state
    // keep what the caller passed.
    if (gap == NotFound) {
        start = NotFound;
        return;
    }
    // Every sector but the last is written, so the ring has not wrapped and its oldest record is
    // the first header from the area's start.
    if (gap == IntervalLastSector) {
        const qint32 h = FindFirstHeader(image, IntervalAreaFirst, top + 0xFFFF);
        start = h == NotFound ? 0 : h;
        end = IntervalLastSector - SectorSize;
        state = RingNotWrapped;
    } else if (gap == IntervalAreaFirst) {
        const qint32 h = FindFirstHeader(image, IntervalAreaFirst + SectorSize, top + 0xFFFF);
        if (h != NotFound) {
            start = h;
            end = IntervalAreaLast;
            state = RingGapAtFirst;
        } else {
            start = 0;
            end = 0;
            state = RingEmpty;
        }
    } else {
        // Gap inside: the oldest records lie just past the erased sector; when no header is found
        // there, the ring is read as unwrapped from the area's start. Either way it ends one
        // sector before the gap.
        const qint32 h = FindFirstHeader(image, gap + SectorSize, top + 0xFFFF);
        if (h != NotFound) {
            start = h;
            state = RingGapInside;
        } else {
            const qint32 first = FindFirstHeader(image, IntervalAreaFirst, IntervalAreaFirst + 0xFFFF);
            start = first == NotFound ? 0 : first;
            state = RingNotWrapped;
        }
        end = gap - SectorSize;
    }
}

void FindIntervalTrendRange(const QString &path, qint32 &start, qint32 &end, int16_t &state)
{
    FlashImage image;
    LoadOrThrow(image, path);
    FindIntervalTrendRange(image, start, end, state);
}

void FindAlarmTrendRange(const FlashImage &image, qint32 &start, qint32 &end, int16_t &state)
{
    const qint32 top = FindTop(image, AlarmAreaFirst, AlarmLastPage);
    const qint32 gap = FindGap(image, AlarmAreaFirst, AlarmLastPage);
    if (gap == NotFound) {
        start = NotFound;
        return;
    }
    if (gap == AlarmLastPage) {
        // Unlike the interval scan, a start of -1 stays -1 here.
        start = FindFirstHeader(image, AlarmAreaFirst, top + 0xFFFF);
        end = AlarmLastPage - SectorSize;
        state = RingNotWrapped;
    } else if (gap == AlarmAreaFirst) {
        const qint32 h = FindFirstHeader(image, AlarmAreaFirst + SectorSize, top + 0xFFFF);
        if (h != NotFound) {
            start = h;
            end = AlarmLastPage;
            state = RingGapAtFirst;
        } else {
            // An empty alarm ring gives AlarmAreaFirst for both start and end, where the interval
            // scan gives 0 for both.
            start = AlarmAreaFirst;
            end = AlarmAreaFirst;
            state = RingEmpty;
        }
    } else {
        const qint32 h = FindFirstHeader(image, gap + SectorSize, top + 0xFFFF);
        if (h != NotFound) {
            start = h;
            state = RingGapInside;
        } else {
            start = FindFirstHeader(image, AlarmAreaFirst, AlarmAreaFirst + 0xFFFF);
            state = RingNotWrapped;
        }
        end = gap - SectorSize;
    }
}

void FindAlarmTrendRange(const QString &path, qint32 &start, qint32 &end, int16_t &state)
{
    FlashImage image;
    LoadOrThrow(image, path);
    FindAlarmTrendRange(image, start, end, state);
}

bool ReadNextSector(int16_t &state, const FlashImage &image, qint32 end, qint32 &sector,
                    qint32 &offset, qint32 size, QByteArray &buffer)
{
    bool goesOn = true;
    // In RingGapInside the walk ignores end until it passes IntervalLastSector, then wraps once to
    // IntervalAreaFirst and becomes RingWalkWrapped, after which the end test applies.
    if (state == RingGapInside) {
        if (sector < IntervalLastSector) {
            sector += SectorSize;
        } else {
            sector = IntervalAreaFirst;
            state = RingWalkWrapped;
        }
    } else if (sector > end || sector == IntervalLastSector) {
        // When the walk stops, the sector is not advanced but is still read into the buffer.
        goesOn = false;
    } else {
        sector += SectorSize;
    }
    offset = 0;
    buffer = image.read(sector, size);
    // A sector whose first two bytes are 0xFF is erased, which ends the walk whatever the state.
    if (buffer.size() >= 2 && static_cast<quint8>(buffer.at(0)) == 0xFF
        && static_cast<quint8>(buffer.at(1)) == 0xFF)
        return false;
    return goesOn;
}

QDateTime BytesToDate(const QByteArray &bytes, qint32 i)
{
    CheckRun(bytes.size(), i, 6, "BytesToDate");
    const auto byte = [&](int k) { return static_cast<int>(static_cast<quint8>(bytes.at(i + k))); };
    // Six bytes in the order year, month, day, hour, minute, second; the year is 2000 plus the
    // byte modulo 100, so 130 and 30 give the same year, and an impossible field such as month 13
    // gives the missing date.
    const QDate date(2000 + byte(0) % 100, byte(1), byte(2));
    const QTime time(byte(3), byte(4), byte(5));
    if (!date.isValid() || !time.isValid())
        return RunTime::missingDate();
    return RunTime::makeDate(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                             time.second());
}

QString BytesToText(const QByteArray &bytes, qint32 i, qint32 n)
{
    CheckRun(bytes.size(), i, n, "BytesToText");
    QByteArray run = bytes.mid(i, n);
    // NUL bytes become spaces and nothing is trimmed, so the text keeps length n.
    run.replace('\0', ' ');
    return QString::fromLatin1(run);
}

int16_t BytesToSentinel(quint8 b1, quint8 b2)
{
    // The same three codes as the wire words DDDD, FEFE and FFFF; two unequal bytes, or any other
    // byte, give 0.
    if (b1 != b2)
        return 0;
    switch (b1) {
    case 0xDD:
        return -121;
    case 0xFE:
        return -118;
    case 0xFF:
        return -101;
    default:
        return 0;
    }
}

} // namespace modBinaryDump
