#pragma once

// Shared parts of the fuzz targets: a data folder and database of their own, and the input
// laid into a memory image the way the record kinds' area walks read it.
//
// Every target takes a "shape" byte first: the area walks use it to choose where the rest
// of the input lies in the area and whether it is repeated over a few units or over the
// whole area (so that ring areas can be full or wrapped); the block decoders ignore it.

#include "DataFolder.h"
#include "Database.h"
#include "DatabaseCreation.h"
#include "DatabaseSchema.h"
#include "FlashImage.h"
#include "ProgramValues.h"
#include "clsInstrument.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <utility>

#include <sqlite3.h>

// 1 in the area walk targets, 0 in the decoder targets.
#ifndef FUZZ_AREA_WALK
#define FUZZ_AREA_WALK 0
#endif

namespace fuzz {

// The serial number the seed images carry; power events are filed under it.
inline const QString SerialNo = QStringLiteral("QD-0001");

// The data folder's parent: a folder in memory where the system has one, so that the
// stores of the area walks never wait for a disk.
inline QString MemoryFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
}

// The data folder, made once (removed at exit).
inline QTemporaryDir &Folder()
{
    static QTemporaryDir folder(MemoryFolder() + QStringLiteral("/quardo-fuzz-XXXXXX"));
    return folder;
}

// A connection to the database held open for the whole run. Every connection of the
// process to the database shares one cache (SQLite's shared cache, switched on before the
// first is opened), so the schema is read once and not by each of the many connections the
// stores open and close again; and the store is emptied through this one.
inline Database &Keeper()
{
    static Database db;
    return db;
}

// The database the walks store into: "QUARDO.mdb" of the fresh data folder.
inline QString &DatabaseFile()
{
    static QString path;
    return path;
}

// Points QUARDO_HOME at a fresh folder (in memory where possible) and, with a database,
// creates "QUARDO.mdb" in it as the program's database.
inline void InitDataFolder(bool withDatabase)
{
    if (!Folder().isValid())
        std::abort();
    qputenv("QUARDO_HOME", Folder().path().toLocal8Bit());
    if (withDatabase) {
        if (sqlite3_enable_shared_cache(1) != SQLITE_OK)
            std::abort();
        DatabaseFile() = DataFolder::databasePath();
        modMain::CreateNewDatabase(DatabaseFile());
        Keeper().open(DatabaseFile());
    }
}

// Every input stores into an empty database and an empty data folder, whatever the inputs
// before it stored: an input that fails does so again when it is run alone, and the store
// never grows over a run. The tables are emptied in one transaction; the schema stays.
inline void ResetStore()
{
    QDir folder(Folder().path());
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(entry.filePath()).removeRecursively();
    Database &db = Keeper();
    db.beginTransaction();
    for (const DatabaseSchema::Table &table : DatabaseSchema::tables())
        db.execute(QStringLiteral("Delete From \"%1\";").arg(table.name));
    db.commit();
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

// The memory image an area walk reads: erased but for the input, laid into the area
// [first, last] from a unit (`unit` bytes) chosen by the low bits of the shape (bits 0-6, or
// bits 0-5 where bit 6 chooses the whole area), cut at the area's end. With bit 7 of the
// shape the input is repeated instead, as if from the area's start, over the units after
// the one after the chosen unit, which stays erased (a ring area always keeps one erased
// unit), wrapping round at the area's end: over the whole area but that unit with bit 6 as
// well (a full ring) or with `whole` set, otherwise over two units or the units that hold
// the input twice, the rest erased (a ring filled only in part, wrapped when the units pass
// the area's end). The whole area costs a walk of all its logs, so a full ring is the rarer
// shape.
//
// The erased memory is made once; an input writes only its own bytes into it and erases
// them again when it is done, so an input costs what it writes, not the whole memory.
class AreaImage
{
public:
    static constexpr uint8_t Repeat = 0x80;
    static constexpr uint8_t WholeArea = 0x40;

    AreaImage(const Input &in, qint32 first, qint32 last, qint32 unit, bool whole = false)
    {
        if (in.bytes.isEmpty())
            return;
        const qint32 units = (last - first + 1) / unit;
        // Bit 6 says "whole area" where the target leaves it to the image, and so chooses no unit.
        const uint8_t choice = (in.shape & Repeat) && !whole ? in.shape & 0x3F : in.shape & 0x7F;
        const qint32 chosen = choice % units;
        if (!(in.shape & Repeat)) {
            const qint32 at = first + chosen * unit;
            put(at, in.bytes.left(last + 1 - at));
            return;
        }
        const qint32 gap = (chosen + 1) % units;
        if (whole || (in.shape & WholeArea)) {
            repeat(first, first, last, in.bytes);
            put(first + gap * unit, QByteArray(unit, char(0xFF)));
            return;
        }
        const qint32 twice = (2 * qint32(in.bytes.size()) + unit - 1) / unit;
        const qint32 count = qMin(qMax<qint32>(2, twice), units - 1);
        for (qint32 i = 1; i <= count; ++i) {
            const qint32 at = first + ((gap + i) % units) * unit;
            repeat(first, at, at + unit - 1, in.bytes);
        }
    }
    ~AreaImage()
    {
        m_image = FlashImage(); // the memory is no longer shared
        for (const auto &[at, n] : m_written)
            std::memset(Memory().data() + at, 0xFF, size_t(n));
    }
    AreaImage(const AreaImage &) = delete;
    AreaImage &operator=(const AreaImage &) = delete;

    // Writes bytes at an address (inside the memory) before the image is first read.
    void put(qint32 at, const QByteArray &bytes)
    {
        if (m_image.isLoaded() || at < 0 || at + bytes.size() > FlashImage::Size)
            std::abort();
        std::memcpy(Memory().data() + at, bytes.constData(), size_t(bytes.size()));
        m_written.append({at, qint32(bytes.size())});
    }
    // Writes the bytes repeated from `origin` on into from..to (inside the memory), before
    // the image is first read: the byte at an address is the one a repetition starting at
    // `origin` puts there.
    void repeat(qint32 origin, qint32 from, qint32 to, const QByteArray &bytes)
    {
        if (m_image.isLoaded() || origin > from || from < 0 || to >= FlashImage::Size || bytes.isEmpty())
            std::abort();
        char *memory = Memory().data();
        const qint32 n = qint32(bytes.size());
        for (qint32 at = from; at <= to;) {
            const qint32 phase = (at - origin) % n;
            const qint32 part = qMin(n - phase, to + 1 - at);
            std::memcpy(memory + at, bytes.constData() + phase, size_t(part));
            at += part;
        }
        m_written.append({from, to + 1 - from});
    }
    // The image; the memory is shared with it, not copied.
    const FlashImage &image()
    {
        if (!m_image.isLoaded() && !m_image.setBytes(Memory()))
            std::abort();
        return m_image;
    }

private:
    static QByteArray &Memory()
    {
        static QByteArray memory(FlashImage::Size, char(0xFF));
        return memory;
    }

    FlashImage m_image;
    QList<std::pair<qint32, qint32>> m_written;
};

// The area walk `Walk` over the image as the import runs it, for the instrument above;
// `after` runs on the walk inside the same guard. A refused log is an answer, not a fault.
template <class Walk>
void WalkArea(AreaImage &image, const std::function<void(Walk &)> &after = {})
{
    Walk walk(DatabaseFile());
    walk.setInstruments(&Instrument());
    try {
        walk.ReadBinaryLog(image.image());
        if (after)
            after(walk);
    } catch (const std::exception &) {
    }
}

} // namespace fuzz
