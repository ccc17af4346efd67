#include "InstrumentStore.h"

#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSchema.h"
#include "ProgramValues.h"
#include "Recordset.h"
#include "RunTime.h"
#include "TableRow.h"
#include "Transaction.h"
#include "clsInstrument.h"

#include <cfloat>
#include <cmath>

namespace {

// ---- reading a stored head row -------------------------------------------------------

[[noreturn]] void badValue(const QString &column, const QVariant &v, const char *what)
{
    throw DatabaseError(DatabaseError::Kind::BadValue, QStringLiteral("The stored %1 \"%2\" is no %3.")
                                                           .arg(column, RunTime::toText(v), QLatin1String(what)));
}

QString textOr(const Recordset &rs, const QString &column, const QString &fallback)
{
    const QVariant v = rs.field(column);
    return RunTime::isNull(v) ? fallback : RunTime::toText(v);
}

float singleOr(const Recordset &rs, const QString &column, float fallback)
{
    const QVariant v = rs.field(column);
    if (RunTime::isNull(v))
        return fallback;
    const auto d = RunTime::toDouble(v);
    if (!d || std::isnan(*d) || (std::isfinite(*d) && std::fabs(*d) > FLT_MAX))
        badValue(column, v, "single-precision number");
    return static_cast<float>(*d);
}

int16_t integerOr(const Recordset &rs, const QString &column, int16_t fallback)
{
    const QVariant v = rs.field(column);
    if (RunTime::isNull(v))
        return fallback;
    const auto i = RunTime::cint(v);
    if (!i)
        badValue(column, v, "16-bit whole number");
    return *i;
}

int16_t booleanOr(const Recordset &rs, const QString &column, int16_t fallback)
{
    const QVariant v = rs.field(column);
    if (RunTime::isNull(v))
        return fallback;
    const auto d = RunTime::toDouble(v);
    if (!d)
        badValue(column, v, "Boolean");
    return RunTime::fromBool(*d != 0.0);
}

QDateTime dateOr(const Recordset &rs, const QString &column, const QDateTime &fallback)
{
    const QVariant v = rs.field(column);
    if (RunTime::isNull(v))
        return fallback;
    if (v.typeId() != QMetaType::QDateTime || !v.toDateTime().isValid())
        badValue(column, v, "date");
    return v.toDateTime();
}

QString gasColumn(int gas, const char *suffix)
{
    return QStringLiteral("Gas%1%2").arg(gas).arg(QLatin1String(suffix));
}

// ---- the latest calibration row ------------------------------------------------------

TableRow latestRow(const clsInstrument &record, int32_t key, const QDateTime &now)
{
    TableRow row(DatabaseSchema::CLatestHist);
    row.set(QStringLiteral("SeqNo"), key);
    // The record's IDs come padded: a blank ID is 16 (serial number 20) blanks.
    row.set(QStringLiteral("UserID"), record.UserID());
    row.set(QStringLiteral("SerialNo"), record.SerialNo());
    row.set(QStringLiteral("StationID"), record.StationID());
    row.set(QStringLiteral("WriteDates"), now);
    row.set(QStringLiteral("CalLimit"), QVariant::fromValue<short>(record.CalLimit()));
    for (int gas = 1; gas <= DatabaseSchema::LatestHistGases; ++gas) {
        const auto ch = static_cast<int16_t>(gas - 1);
        row.set(gasColumn(gas, "Name"), record.GasName(ch));
        row.set(gasColumn(gas, "Full"), record.GasFullScale(ch));
        row.set(gasColumn(gas, "Desit"), record.GasDesit(ch));
        row.set(gasColumn(gas, "Point"), QVariant::fromValue<short>(record.GasPoint(ch)));
        row.set(gasColumn(gas, "Unit"), record.GasUnit(ch));
        row.set(gasColumn(gas, "Ratio"), record.Ratio(ch));
        row.set(gasColumn(gas, "Enable"), RunTime::isTrue(record.GasEnabled(ch)));
        row.set(gasColumn(gas, "AutoCal"), record.AutoCalib(ch));
        row.set(gasColumn(gas, "CalDate"), record.CalibDate(ch));
        row.set(gasColumn(gas, "Before"), record.CalibBefore(ch));
        row.set(gasColumn(gas, "After"), record.CalibAfter(ch));
        row.set(gasColumn(gas, "_IRHiFs"), record.IR_Hi_FullScale(ch));
        row.set(gasColumn(gas, "_IRHiChg"), record.changeDenst(ch));
        row.set(gasColumn(gas, "_IRHiPnt"), QVariant::fromValue<short>(record.IR_Hi_Point(ch)));
        row.set(gasColumn(gas, "_IRHiUnit"), record.IR_Hi_Unit(ch));
    }
    return row;
}

} // namespace

bool InstrumentStore::HistoryUpdate(const clsInstrument &record, QString *error)
{
    return HistoryUpdate(record, RunTime::now(), error);
}

bool InstrumentStore::HistoryUpdate(const clsInstrument &record, const QDateTime &now, QString *error)
{
    const QString path = modMain::DatabasePath;
    if (!Database::exists(path)) {
        if (error)
            *error = QStringLiteral("The database file \"%1\" does not exist.").arg(path);
        return false;
    }
    try {
        Database db;
        db.open(path);
        Transaction transaction(db);
        // One row per station, user and serial number: whatever is stored for them goes.
        db.execute(QStringLiteral("Delete From cLatestHist Where StationID=? And UserID=? And SerialNo=?;"),
                   {record.StationID(), record.UserID(), record.SerialNo()});
        db.insert(latestRow(record, db.nextKey(DatabaseSchema::CLatestHist), now));
        transaction.commit();
        return true;
    } catch (const DatabaseError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

bool InstrumentStore::LoadDatabase(clsInstrument &record, int32_t SeqNo)
{
    const QString path = modMain::DatabasePath;
    if (!Database::exists(path))
        return false;
    Database db;
    db.open(path);
    Recordset rs = db.openRecordset(QStringLiteral("Select * From Log_Head Where SeqNo=?;"), {SeqNo});
    db.close();
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();

    // Filled aside and handed over whole, so that a value that does not fit leaves the
    // record as it was. A new record is a cleared one: nothing of an earlier load remains.
    clsInstrument loaded;
    const QString blank = QStringLiteral(" ");
    // The ID setters pad a blank ID to its width; the flags they raise are lowered again,
    // since a loaded record has nothing to upload.
    loaded.setUserID(textOr(rs, QStringLiteral("UserID"), blank));
    loaded.setStationID(textOr(rs, QStringLiteral("StationID"), blank));
    loaded.setSerialNo(textOr(rs, QStringLiteral("SerialNo"), blank));
    loaded.setIntervals(integerOr(rs, QStringLiteral("Interval"), 0));
    loaded.setChange_UserID(clsInstrument::kFalse);
    loaded.setChange_StationID(clsInstrument::kFalse);
    loaded.setChange_SerialNo(clsInstrument::kFalse);
    loaded.setChange_Interval(clsInstrument::kFalse);

    const QDateTime noDate = *RunTime::fromOleDate(-101.0);
    for (int gas = 1; gas <= 5; ++gas) {
        GasChannelRecord &ch = loaded.ChannelRecord(static_cast<int16_t>(gas - 1));
        ch.GasName = textOr(rs, gasColumn(gas, "Name"), blank);
        ch.GasDesit = singleOr(rs, gasColumn(gas, "Desit"), 0.0f);
        ch.GasPoint = integerOr(rs, gasColumn(gas, "Point"), 0);
        ch.GasUnit = textOr(rs, gasColumn(gas, "Unit"), blank);
        ch.GasFullScale = singleOr(rs, gasColumn(gas, "Full"), 0.0f);
        ch.GasEnabled = booleanOr(rs, gasColumn(gas, "Enable"), RunTime::BoolTrue);
        ch.LogMax = singleOr(rs, gasColumn(gas, "Max"), -101.0f);
        ch.LogMin = singleOr(rs, gasColumn(gas, "Min"), -101.0f);
        ch.LogAvr = singleOr(rs, gasColumn(gas, "Avr"), -101.0f);
        ch.LogMaxDate = dateOr(rs, gasColumn(gas, "MaxDate"), noDate);
        ch.LogMinDate = dateOr(rs, gasColumn(gas, "MinDate"), noDate);
    }
    record = loaded;
    return true;
}
