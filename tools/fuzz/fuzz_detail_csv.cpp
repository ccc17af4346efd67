// The user files of the detail settings dialog on any content. The shape byte picks the file:
// 0 station list, 1 user list, 2 user conversion table, 3 PID entry of the high range,
// 4 of the low range. The input is read as that file, taken into the rows, checked and
// written back into a record; a file that fails to read must leave the record untouched.

#include "ConversionTable.h"
#include "IdList.h"
#include "PidEntry.h"
#include "UserFileReader.h"
#include "clsInstrument.h"

#include <cstdlib>
#include <optional>

namespace {

// Each import must leave the rows and the record as they were when the file does not read.
template <class Rows, class Import>
bool imported(Rows &rows, clsInstrument &record, Import import)
{
    const Rows rowsBefore = rows;
    const clsInstrument recordBefore = record;
    if (import())
        return true;
    if (!(rows == rowsBefore) || !(record == recordBefore))
        std::abort();
    return false;
}

void idList(const QByteArray &bytes, clsInstrument &record, IdList::Kind kind)
{
    const QStringList filled = IdList::fill(record, kind);
    QStringList ids = filled;
    if (!imported(ids, record, [&] { return !IdList::import(bytes, ids, record, kind); }))
        return;
    for (const QString &id : ids)
        (void)IdList::check(id);
    IdList::writeBack(record, kind, ids, filled);
}

void conversion(const QByteArray &bytes, clsInstrument &record)
{
    const std::vector<ConversionTable::Row> filled = ConversionTable::fillUser(record);
    std::vector<ConversionTable::Row> rows = filled;
    if (!imported(rows, record, [&] { return !ConversionTable::import(bytes, rows, record); }))
        return;
    for (ConversionTable::Row &row : rows)
        (void)ConversionTable::checkRow(row);
    ConversionTable::writeBackUser(record, rows, filled);
}

void pid(const QByteArray &bytes, clsInstrument &record, int16_t range)
{
    const PidEntry::Grids filled{PidEntry::fill(record, 0), PidEntry::fill(record, 1)};
    PidEntry::Grids grids = filled;
    if (!imported(grids, record, [&] { return !PidEntry::import(bytes, grids, range, record); }))
        return;
    (void)PidEntry::checkRow(grids[size_t(range)][PidEntry::UserRow], range);
    PidEntry::writeBack(record, grids, filled);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int shape = data[0] % 5;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    clsInstrument record;
    record.setXS_(50, QStringLiteral("FROM THE INSTRUMENT"));
    record.setPIDFullScale(16, 0, 1000.0f);
    switch (shape) {
    case 0: idList(bytes, record, IdList::Kind::Station); break;
    case 1: idList(bytes, record, IdList::Kind::User); break;
    case 2: conversion(bytes, record); break;
    default: pid(bytes, record, int16_t(shape - 3)); break;
    }
    return 0;
}
