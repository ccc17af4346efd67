#pragma once

// Rows of the latest calibration table for the Last Calibration page's tests: built column by
// column from a plain default (every slot disabled and without a gas), then either read as
// the query would give them (an in-memory Recordset with the database's value types) or
// stored into the test database.

#include "ColumnReader.h"
#include "Database.h"
#include "DatabaseSchema.h"
#include "ProgramValues.h"
#include "Recordset.h"
#include "RunTime.h"
#include "TableRow.h"
#include "Transaction.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace latest {

struct Row
{
    QMap<QString, QVariant> values;

    Row(const QString &serialNo, const QDateTime &writeDates)
    {
        values[QStringLiteral("SerialNo")] = serialNo;
        values[QStringLiteral("UserID")] = QStringLiteral("USER");
        values[QStringLiteral("StationID")] = QStringLiteral("ST1");
        values[QStringLiteral("WriteDates")] = writeDates;
        values[QStringLiteral("CalLimit")] = 90;
        for (int n = 1; n <= 7; ++n) {
            set(n, "Name", QString());
            set(n, "Unit", QString());
            set(n, "Full", -101.0);
            set(n, "Point", 0);
            set(n, "Enable", int16_t(0));
            set(n, "CalDate", RunTime::missingDate());
            for (const char *reading : {"Before", "After", "AutoCal", "_IRHiFs", "_IRHiChg"})
                set(n, reading, -101.0);
            set(n, "_IRHiPnt", -101);
            set(n, "_IRHiUnit", QString());
        }
    }

    Row &set(const QString &column, const QVariant &value)
    {
        values[column] = value;
        return *this;
    }
    Row &set(int slot, const char *suffix, const QVariant &value)
    {
        return set(ColumnReader::gasColumn(slot, suffix), value);
    }
    // An enabled gas of full scale 100 with no decimals, calibrated at `calDate`.
    Row &gas(int slot, const QString &name, const QDateTime &calDate, const QString &unit = QStringLiteral("%LEL"))
    {
        set(slot, "Name", name).set(slot, "Unit", unit).set(slot, "Full", 100.0).set(slot, "CalDate", calDate);
        return set(slot, "Enable", int16_t(-1));
    }
    Row &disable(int slot) { return set(slot, "Enable", int16_t(0)); }
};

// The rows as the query reads them.
inline Recordset recordset(const QList<Row> &rows)
{
    QStringList columns{QStringLiteral("SeqNo")};
    if (!rows.isEmpty())
        columns += rows.first().values.keys();
    QList<QVariantList> data;
    int key = 0;
    for (const Row &r : rows) {
        QVariantList line{++key};
        for (qsizetype c = 1; c < columns.size(); ++c)
            line.append(r.values.value(columns[c]));
        data.append(line);
    }
    return Recordset(columns, data);
}

// The rows stored into the database at the path, each with the next key.
inline void store(const QString &database, const QList<Row> &rows)
{
    Database db;
    db.open(database);
    Transaction transaction(db);
    for (const Row &r : rows) {
        TableRow row(DatabaseSchema::CLatestHist);
        row.set(QStringLiteral("SeqNo"), db.nextKey(DatabaseSchema::CLatestHist));
        for (auto it = r.values.begin(); it != r.values.end(); ++it)
            row.set(it.key(), it.value());
        db.insert(row);
    }
    transaction.commit();
}

} // namespace latest
