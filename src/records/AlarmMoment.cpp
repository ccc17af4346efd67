/*
 * Reads a stored log's six readings at its alarm moment. The head row gives folder ID, name and,
 * where the column exists, an owner name; ValueFileOwner turns them into a value file path, and
 * TrendDatFile returns record Record gas by gas. Every failure answers none(), six NoValue
 * readings.
 */
#include "AlarmMoment.h"

#include "ColumnReader.h"
#include "DatabaseError.h"
#include "Recordset.h"
#include "StoredLogQuery.h"
#include "TrendDatFile.h"
#include "ValueFileOwner.h"

AlarmMoment::Readings AlarmMoment::none()
{
    Readings r;
    r.fill(TrendDatFile::NoValue);
    return r;
}

AlarmMoment::Readings AlarmMoment::read(const StoredLogQuery &logs, int32_t seqNo)
{
    QString folderId;
    QString name;
    QString ownName;
    try {
        const Recordset rs = logs.logByKey(seqNo);
        if (rs.isEmpty() || rs.isNull(QStringLiteral("FolderID")) || rs.isNull(QStringLiteral("Names")))
            return none();
        const ColumnReader c(rs);
        folderId = c.text(QStringLiteral("FolderID"), QString());
        name = c.text(QStringLiteral("Names"), QString());
        // Where the row lacks the owner column, ownName stays empty and PathOf gets an empty
        // owner.
        if (c.has(ValueFileOwner::Column()))
            ownName = c.text(ValueFileOwner::Column(), QString());
    } catch (const DatabaseError &) {
        // The grid's own query of the same row reports a database that cannot be read.
        return none();
    }

    TrendDatFile file;
    if (!file.open(ValueFileOwner::PathOf(folderId, name, ownName), TrendDatFile::Mode::ReadOnly))
        return none();
    // Starting from none means a file that is too short leaves every slot NoValue; gas g goes to
    // index g - 1.
    Readings r = none();
    if (file.RecordCount() >= Record)
        for (int16_t g = 1; g <= TrendDatFile::GasCount; ++g)
            r[size_t(g - 1)] = file.TrendValue(Record, g);
    file.close();
    return r;
}
