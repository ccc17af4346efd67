#pragma once

// Shared parts of the fuzz targets: a data folder and database of their own, and the input
// laid into a memory image the way the record kinds' area walks read it.
//
// Every target takes a "shape" byte first: the area walks use it to choose where the rest
// of the input lies in the area and whether it is repeated over the whole area (so that
// ring areas can be full or wrapped); the block decoders ignore it.

#include "DataFolder.h"
#include "DatabaseCreation.h"
#include "FlashImage.h"
#include "ProgramValues.h"
#include "clsInstrument.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// 1 in the area walk targets, 0 in the decoder targets.
#ifndef FUZZ_AREA_WALK
#define FUZZ_AREA_WALK 0
#endif

namespace fuzz {

// The serial number the seed images carry; power events are filed under it.
inline const QString SerialNo = QStringLiteral("QD-0001");

// Points QUARDO_HOME at a fresh folder (removed at exit) and, with a database, creates
// "QUARDO.mdb" in it as the program's database.
inline void InitDataFolder(bool withDatabase)
{
    static QTemporaryDir folder;
    qputenv("QUARDO_HOME", folder.path().toLocal8Bit());
    if (withDatabase) {
        modMain::DatabasePath = DataFolder::filePath(QStringLiteral("QUARDO.mdb"));
        modMain::CreateNewDatabase(modMain::DatabasePath);
    }
}

// The instrument the walks store for.
inline const clsInstrument &Instrument()
{
    static clsInstrument *instrument = [] {
        auto *i = new clsInstrument;
        i->setSerialNo(SerialNo);
        i->setUserID(QStringLiteral("USER01"));
        i->setStationID(QStringLiteral("STATION-A"));
        return i;
    }();
    return *instrument;
}

struct Input {
    uint8_t shape = 0;
    QByteArray bytes;
};

inline Input Split(const uint8_t *data, size_t size)
{
    Input in;
    if (size == 0)
        return in;
    in.shape = data[0];
    in.bytes = QByteArray(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    return in;
}

// An erased 4 MiB memory with the input inside the area [first, last]: from a unit
// (`unit` bytes) chosen by the low bits of the shape, cut at the area's end; with bit 7 of
// the shape the input is repeated over the whole area, but the unit after the chosen one
// stays erased (a ring area always keeps one erased sector).
inline QByteArray AreaImage(const Input &in, qint32 first, qint32 last, qint32 unit)
{
    QByteArray image(FlashImage::Size, char(0xFF));
    if (in.bytes.isEmpty())
        return image;
    const qint32 units = (last - first + 1) / unit;
    const qint32 chosen = (in.shape & 0x7F) % units;
    if (in.shape & 0x80) {
        qint32 at = first;
        while (at <= last) {
            const qint32 n = qMin<qint32>(qint32(in.bytes.size()), last + 1 - at);
            image.replace(at, n, in.bytes.left(n));
            at += n;
        }
        image.replace(first + ((chosen + 1) % units) * unit, unit, QByteArray(unit, char(0xFF)));
    } else {
        const qint32 at = first + chosen * unit;
        const qint32 n = qMin<qint32>(qint32(in.bytes.size()), last + 1 - at);
        image.replace(at, n, in.bytes.left(n));
    }
    return image;
}

// Writes the image as the image file of the data folder; answers its path.
inline QString SaveImage(const QByteArray &image)
{
    const QString path = FlashImage::defaultPath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(image) != image.size())
        std::abort();
    return path;
}

} // namespace fuzz
