/*
 * Reloads a stored log's head fields and gas slots from its Log_head row. Load checks that the
 * file exists, fetches the row by SeqNo and rejects it unless its Types column equals the expected
 * kind, then hands the row to Read. Read fills a copy of the record column by column, each Null
 * column taking its fixed default. It passes the copy back through takeHeadFields, so the record
 * changes only once every column has been read.
 */
#include "LogHeadReload.h"

#include "ColumnReader.h"
#include "Database.h"
#include "DatabaseError.h"
#include "LogHeadFields.h"
#include "IdentifierRules.h"
#include "LogDataType.h"
#include "Recordset.h"
#include "RunTime.h"


namespace {

// Names the expected kind for the rejection message only; a kind without its own wording reads as
// its number, e.g. 7 gives "log of kind 7".
QString kindName(int16_t types)
{
    switch (types) {
    case LogDataType::TroubleEvents:
        return QStringLiteral("trouble event log");
    case LogDataType::PowerEvents:
        return QStringLiteral("power event log");
    case LogDataType::AlarmEvents:
        return QStringLiteral("alarm event log");
    default:
        return QStringLiteral("log of kind %1").arg(types);
    }
}

} // namespace

QString LogHeadReload::NamesIfNull()
{
    return QStringLiteral("Name None");
}

QString LogHeadReload::FolderIdIfNull()
{
    return QStringLiteral("00/00");
}

bool LogHeadReload::Load(LogHeadFields &record, const QString &path, int32_t seqNo, int16_t types, Columns columns,
                         QString *error, float nullRatio)
{
    if (error)
        error->clear();
    // A missing file answers false with error left cleared, the same as a missing row.
    if (!Database::exists(path))
        return false;
    Recordset rs;
    {
        // The database is open only inside this block; the recordset is kept past it.
        Database db;
        db.open(path);
        rs = db.openRecordset(QStringLiteral("Select * From Log_head Where SeqNo=?;"), {seqNo});
    }
    if (rs.isEmpty())
        return false;
    rs.moveFirst();

    const QVariant storedKind = rs.field(QStringLiteral("Types"));
    // A Null Types column counts as no kind, so the row is refused just as one of another kind is.
    const auto kind = RunTime::isNull(storedKind) ? std::nullopt : RunTime::cint(storedKind);
    if (!kind || *kind != types) {
        if (error)
            *error = QStringLiteral("The stored log %1 is no %2; it is not loaded.").arg(seqNo).arg(kindName(types));
        return false;
    }

    Read(record, ColumnReader(rs), columns, nullRatio);
    return true;
}

void LogHeadReload::Read(LogHeadFields &record, const ColumnReader &row, Columns columns, float nullRatio)
{
    // Only the Trouble set skips Sampling, Dcount, LunchBreak, the range words, Unit, Stel and
    // Twa; they keep the values copied from the record.
    const bool all = columns != Columns::Trouble;
    const QString blank = QStringLiteral(" ");
    const QDateTime noDate = *RunTime::fromOleDate(-101.0);

    // Filled aside and handed over whole, so that a value that does not fit leaves the
    // record as it was.
    LogHeadFields work(record);
    LogHeadFields::Head &head = work.head();
    head.Names = row.text(QStringLiteral("Names"), NamesIfNull());
    head.Dates = row.date(QStringLiteral("Dates"), RunTime::now());
    head.UserID = modMain::PadIfBlank(row.text(QStringLiteral("UserID"), blank), modMain::IdWidth);
    head.StationID = modMain::PadIfBlank(row.text(QStringLiteral("StationID"), blank), modMain::IdWidth);
    head.SerialNo = modMain::PadIfBlank(row.text(QStringLiteral("SerialNo"), blank), modMain::SerialNoWidth);
    head.Interval = row.int32(QStringLiteral("Interval"), 0);
    if (all) {
        head.Sampling = row.int16(QStringLiteral("Sampling"), 0);
        head.Dcount = row.int32(QStringLiteral("Dcount"), 0);
    }
    head.FolderID = row.text(QStringLiteral("FolderID"), FolderIdIfNull());
    // A file of an older edition has no such column: all its logs have the usual name.
    const QString valueFile = QStringLiteral("ValueFile");
    // Power and Trouble always clear ValueFile, whatever the row holds.
    head.ValueFile = columns == Columns::Trend && row.has(valueFile) ? row.text(valueFile, QString()) : QString();
    if (all) {
        head.LunchBreak = row.int16(QStringLiteral("LunchBreak"), 0);
        const char *ranges[] = {"LEL_lo", "LEL_hi", "ppm_lo", "ppm_hi", "vol_lo", "vol_hi"};
        for (size_t i = 0; i < head.Ranges.size(); ++i)
            head.Ranges[i] = row.int32(QLatin1String(ranges[i]), -101);
    }

    // Gas columns 1 to 6 fill slots 0 to 5; a seventh slot, where the record has one, keeps its
    // value.
    for (int gas = 1; gas <= 6; ++gas) {
        const auto column = [gas](const char *suffix) { return ColumnReader::gasColumn(gas, suffix); };
        GasSlot &s = work.slot(gas - 1);
        s.Name = row.text(column("Name"), QString());
        s.Full = row.single(column("Full"), -101.0f);
        s.Desit = row.single(column("Desit"), -101.0f);
        s.Point = row.int16(column("Point"), -101);
        if (all)
            s.Unit = row.text(column("Unit"), QString());
        s.Warning = row.single(column("Warning"), -101.0f);
        s.Alarm = row.single(column("Alarm"), -101.0f);
        s.Avr = row.single(column("Avr"), -101.0f);
        s.Max = row.single(column("Max"), -101.0f);
        s.Min = row.single(column("Min"), -101.0f);
        s.MaxDate = row.date(column("MaxDate"), noDate);
        s.MinDate = row.date(column("MinDate"), noDate);
        s.Enable = row.boolean(column("Enable"), true);
        if (all) {
            s.Stel = row.single(column("Stel"), -101.0f);
            s.Twa = row.single(column("Twa"), -101.0f);
        }
        // Ratio alone takes the caller's default, -101 unless given.
        s.Ratio = row.single(column("Ratio"), nullRatio);
        if (columns == Columns::Trend) {
            s.IRHiFs = row.single(column("_IRHiFs"), -101.0f);
            s.IRHiPnt = row.int16(column("_IRHiPnt"), -101);
            s.IRHiUnit = row.text(column("_IRHiUnit"), QString());
            s.IRHiChg = row.single(column("_IRHiChg"), -101.0f);
        }
    }
    // The single hand-over; an exception thrown above leaves record untouched, since only work was
    // written.
    record.takeHeadFields(work);
}
