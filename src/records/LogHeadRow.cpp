/*
 * Maps a log record's head and gas fields to the columns of its Log_head row, and stores, finds
 * and deletes such rows. Two column tables pair each column name with a GasBaseInfo or GasListInfo
 * index and a storage form. Build walks these tables to make a row, StoredValue applies the form,
 * and Insert adds the row with a fresh key when none is set. FindAll looks up rows by kind and
 * padded identity through the same forms, so a search matches what Build stored.
 */
#include "LogHeadRow.h"

#include "Database.h"
#include "DatabaseSchema.h"
#include "IdentifierRules.h"
#include "RunTime.h"

#include <stdexcept>

namespace {

using Form = LogHeadRow::Form;

// The list order is the insert order, not the index order: FolderID (6) follows Sampling (8), and
// header word index 1 has no column at all, so it is never stored.
QList<LogHeadRow::Column> makeHeadColumns()
{
    return {
        {QStringLiteral("Names"), 0, Form::BlankText},
        {QStringLiteral("Dates"), 2, Form::Value},
        {QStringLiteral("UserID"), 3, Form::Id16},
        {QStringLiteral("StationID"), 4, Form::Id16},
        {QStringLiteral("SerialNo"), 5, Form::Id20},
        {QStringLiteral("Interval"), 7, Form::Value},
        {QStringLiteral("Sampling"), 8, Form::Value},
        {QStringLiteral("FolderID"), 6, Form::BlankText},
        {QStringLiteral("Dcount"), 9, Form::Value},
        {QStringLiteral("LunchBreak"), 10, Form::Value},
        {QStringLiteral("LEL_lo"), 11, Form::Value},
        {QStringLiteral("LEL_hi"), 12, Form::Value},
        {QStringLiteral("ppm_lo"), 13, Form::Value},
        {QStringLiteral("ppm_hi"), 14, Form::Value},
        {QStringLiteral("vol_lo"), 15, Form::Value},
        {QStringLiteral("vol_hi"), 16, Form::Value},
    };
}

// Enable (10) sits after Desit and Avr (7) before Min (6); _IRHiUnit uses Value, so its text is
// stored without the blank rule.
QList<LogHeadRow::Column> makeGasColumns()
{
    return {
        {QStringLiteral("Name"), 0, Form::BlankText},
        {QStringLiteral("Full"), 1, Form::Value},
        {QStringLiteral("Desit"), 2, Form::Value},
        {QStringLiteral("Enable"), 10, Form::Value},
        {QStringLiteral("Point"), 3, Form::Value},
        {QStringLiteral("Unit"), 4, Form::BlankText},
        {QStringLiteral("Max"), 5, Form::Value},
        {QStringLiteral("Avr"), 7, Form::Value},
        {QStringLiteral("Min"), 6, Form::Value},
        {QStringLiteral("MaxDate"), 8, Form::Value},
        {QStringLiteral("MinDate"), 9, Form::Value},
        {QStringLiteral("Warning"), 11, Form::Value},
        {QStringLiteral("Alarm"), 12, Form::Value},
        {QStringLiteral("Stel"), 13, Form::Value},
        {QStringLiteral("Twa"), 14, Form::Value},
        {QStringLiteral("Ratio"), 15, Form::Value},
        {QStringLiteral("_IRHiFs"), 16, Form::Value},
        {QStringLiteral("_IRHiChg"), 17, Form::Value},
        {QStringLiteral("_IRHiPnt"), 18, Form::Value},
        {QStringLiteral("_IRHiUnit"), 19, Form::Value},
    };
}

} // namespace

const QList<LogHeadRow::Column> &LogHeadRow::HeadColumns()
{
    // Built once on the first call and shared by every later one.
    static const QList<Column> columns = makeHeadColumns();
    return columns;
}

const QList<LogHeadRow::Column> &LogHeadRow::GasColumns()
{
    static const QList<Column> columns = makeGasColumns();
    return columns;
}

QString LogHeadRow::GasColumnName(int gas, const Column &column)
{
    // Joins "Gas", the gas number and the column name with nothing between, e.g. gas 3 and
    // "_IRHiFs" give "Gas3_IRHiFs".
    return QStringLiteral("Gas%1%2").arg(gas).arg(column.name);
}

QVariant LogHeadRow::StoredValue(const QVariant &value, Form form)
{
    switch (form) {
    case Form::Value:
        return value;
    case Form::BlankText: {
        const QString text = RunTime::toText(value);
        // Only an empty text becomes one blank; any other text, blanks included, is stored as it
        // is.
        return text.isEmpty() ? QStringLiteral(" ") : text;
    }
    case Form::Id16:
        return modMain::PadIfBlank(RunTime::toText(value), modMain::IdWidth);
    case Form::Id20:
        return modMain::PadIfBlank(RunTime::toText(value), modMain::SerialNoWidth);
    }
    // Reached only by a Form value outside the four named ones; the value passes unchanged.
    return value;
}

TableRow LogHeadRow::Build(const LogHeadSource &record, int16_t types, int32_t romNumber)
{
    // The names of the gas columns, gas by gas in the order of GasColumns(), made once: an
    // import builds a head row for each of hundreds of logs.
    static const QStringList gasColumnNames = [] {
        QStringList names;
        for (int gas = 1; gas <= GasCount; ++gas) {
            for (const Column &c : GasColumns())
                names << GasColumnName(gas, c);
        }
        return names;
    }();
    TableRow row(DatabaseSchema::LogHead);
    for (const Column &c : HeadColumns())
        row.set(c.name, StoredValue(record.GasBaseInfo(c.index), c.form));
    row.set(QStringLiteral("Types"), types);
    row.set(QStringLiteral("RomNum"), romNumber);
    // Runs through gasColumnNames in the same gas-then-column order it was built in, so each name
    // lines up with its field; the row ends with 16 head columns, Types, RomNum and 120 gas
    // columns.
    qsizetype name = 0;
    for (int gas = 1; gas <= GasCount; ++gas) {
        for (const Column &c : GasColumns())
            row.set(gasColumnNames.at(name++),
                    StoredValue(record.GasListInfo(int16_t(gas - 1), c.index), c.form));
    }
    return row;
}

int32_t LogHeadRow::Insert(Database &db, TableRow &row)
{
    const QString key = QStringLiteral("SeqNo");
    // A key is taken only when SeqNo is unset or Null; a caller's own key is kept.
    if (!row.isSet(key) || RunTime::isNull(row.value(key)))
        row.set(key, db.nextKey(DatabaseSchema::LogHead));
    db.insert(row);
    return row.value(key).toInt();
}

std::optional<LogHeadRow::Stored> LogHeadRow::Find(Database &db, int16_t types, const QString &userId,
                                                    const QString &stationId, const QString &serialNo,
                                                    const std::optional<QDateTime> &dates)
{
    const QList<Stored> found = FindAll(db, types, userId, stationId, serialNo, dates);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<LogHeadRow::Stored> LogHeadRow::FindAll(Database &db, int16_t types, const QString &userId,
                                              const QString &stationId, const QString &serialNo,
                                              const std::optional<QDateTime> &dates)
{
    // The look-up goes by serial number, kind and date (the index Log_head_Instrument): of the
    // hundreds of logs of one instrument, only the log sought has them all. ("+" keeps the IDs
    // from leading the search through every log of the instrument; they compare as before.)
    QString sql = QStringLiteral("Select SeqNo, Last, Dcount, ValueFile From Log_head "
                                 "Where Types=? And +UserID=? And +StationID=? And SerialNo=?");
    // The IDs pass through the same forms as in Build, so a blank userId searches for 16 blanks,
    // as it was stored.
    QVariantList values{types, StoredValue(userId, Form::Id16), StoredValue(stationId, Form::Id16),
                        StoredValue(serialNo, Form::Id20)};
    // Without a date every start date of this identity matches.
    if (dates) {
        sql += QStringLiteral(" And Dates=?");
        values.append(*dates);
    }
    sql += QStringLiteral(" Order By SeqNo;");
    QList<Stored> rows;
    for (Recordset rs = db.openRecordset(sql, values); !rs.eof(); rs.moveNext()) {
        Stored found;
        found.seqNo = rs.field(0).toInt();
        found.last = rs.field(1);
        // A Null Dcount reads 0 and a Null ValueFile the empty text; Last stays as the column
        // holds it.
        found.dcount = RunTime::isNull(rs.field(2)) ? 0 : rs.field(2).toInt();
        found.valueFile = RunTime::isNull(rs.field(3)) ? QString() : rs.field(3).toString();
        rows.append(found);
    }
    return rows;
}

void LogHeadRow::Delete(Database &db, int32_t seqNo, const QString &detailTable)
{
    const DatabaseSchema::Table *detail = DatabaseSchema::table(detailTable);
    // An unknown detail table throws std::out_of_range before anything is deleted.
    if (detail == nullptr)
        throw std::out_of_range("no such table: " + detailTable.toStdString());
    // The detail rows go first, then the head row, both by the same key.
    db.execute(QStringLiteral("Delete From \"%1\" Where RelNo=?;").arg(detail->name), {seqNo});
    db.execute(QStringLiteral("Delete From Log_head Where SeqNo=?;"), {seqNo});
}
