/*
 * Reads and writes the instrument record's rows in a database file. HistoryUpdate deletes the
 * instrument's cLatestHist row and inserts a new one, built by latestRow, inside one transaction,
 * and turns any DatabaseError into a false answer carrying the message. LoadDatabase reads one
 * Log_Head row by key through a ColumnReader into a separate record. It assigns that record to the
 * caller's only after every column has been read, so a failed conversion leaves the caller's
 * record untouched.
 */
#include "InstrumentStore.h"

#include "ColumnReader.h"
#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSchema.h"
#include "Recordset.h"
#include "RunTime.h"
#include "TableRow.h"
#include "Transaction.h"
#include "clsInstrument.h"

namespace {

// ---- the latest calibration row ------------------------------------------------------

TableRow latestRow(const clsInstrument &record, int32_t key, const QDateTime &now)
{
    // The key comes from the caller and the time stamp is `now`. Gas columns are named from the
    // 1-based gas number, while the record is read by 0-based channel.
    TableRow row(DatabaseSchema::CLatestHist);
    row.set(QStringLiteral("SeqNo"), key);
    // The record's IDs come padded: a blank ID is 16 (serial number 20) blanks.
    row.set(QStringLiteral("UserID"), record.UserID());
    row.set(QStringLiteral("SerialNo"), record.SerialNo());
    row.set(QStringLiteral("StationID"), record.StationID());
    row.set(QStringLiteral("WriteDates"), now);
    // The value is wrapped explicitly as short so the stored QVariant carries a 16-bit type,
    // whatever the getter's return type promotes to.
    row.set(QStringLiteral("CalLimit"), QVariant::fromValue<short>(record.CalLimit()));
    // Gas g reads channel g - 1. For example, the gas 3 columns take channel 2's values.
    for (int gas = 1; gas <= DatabaseSchema::LatestHistGases; ++gas) {
        const auto ch = static_cast<int16_t>(gas - 1);
        row.set(ColumnReader::gasColumn(gas, "Name"), record.GasName(ch));
        row.set(ColumnReader::gasColumn(gas, "Full"), record.GasFullScale(ch));
        row.set(ColumnReader::gasColumn(gas, "Desit"), record.GasDesit(ch));
        row.set(ColumnReader::gasColumn(gas, "Point"), QVariant::fromValue<short>(record.GasPoint(ch)));
        row.set(ColumnReader::gasColumn(gas, "Unit"), record.GasUnit(ch));
        row.set(ColumnReader::gasColumn(gas, "Ratio"), record.Ratio(ch));
        // The record keeps "enabled" as a flag value; RunTime::isTrue turns it into the bool that
        // the Enable column stores.
        row.set(ColumnReader::gasColumn(gas, "Enable"), RunTime::isTrue(record.GasEnabled(ch)));
        row.set(ColumnReader::gasColumn(gas, "AutoCal"), record.AutoCalib(ch));
        row.set(ColumnReader::gasColumn(gas, "CalDate"), record.CalibDate(ch));
        row.set(ColumnReader::gasColumn(gas, "Before"), record.CalibBefore(ch));
        row.set(ColumnReader::gasColumn(gas, "After"), record.CalibAfter(ch));
        // The _IRHi columns hold the channel's second range: its full scale, changeover value,
        // decimals and unit.
        row.set(ColumnReader::gasColumn(gas, "_IRHiFs"), record.IR_Hi_FullScale(ch));
        row.set(ColumnReader::gasColumn(gas, "_IRHiChg"), record.changeDenst(ch));
        row.set(ColumnReader::gasColumn(gas, "_IRHiPnt"), QVariant::fromValue<short>(record.IR_Hi_Point(ch)));
        row.set(ColumnReader::gasColumn(gas, "_IRHiUnit"), record.IR_Hi_Unit(ch));
    }
    return row;
}

} // namespace

bool InstrumentStore::HistoryUpdate(const QString &databasePath, const clsInstrument &record, QString *error)
{
    // Stamps the row with the current time from RunTime::now().
    return HistoryUpdate(databasePath, record, RunTime::now(), error);
}

bool InstrumentStore::HistoryUpdate(const QString &path, const clsInstrument &record, const QDateTime &now,
                                    QString *error)
{
    // A missing file is reported before open is called, so no database is opened or created at
    // that path.
    if (!Database::exists(path)) {
        if (error)
            *error = QStringLiteral("The database file \"%1\" does not exist.").arg(path);
        return false;
    }
    try {
        Database db;
        db.open(path);
        // The delete and insert below share this transaction, and commit is reached only when both
        // have succeeded.
        Transaction transaction(db);
        // One row per station, user and serial number: whatever is stored for them goes.
        db.execute(QStringLiteral("Delete From cLatestHist Where StationID=? And UserID=? And SerialNo=?;"),
                   {record.StationID(), record.UserID(), record.SerialNo()});
        // The new key is taken after the old row is deleted, inside the same transaction.
        db.insert(latestRow(record, db.nextKey(DatabaseSchema::CLatestHist), now));
        transaction.commit();
        return true;
    } catch (const DatabaseError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

bool InstrumentStore::LoadDatabase(const QString &path, clsInstrument &record, int32_t SeqNo)
{
    // A missing file just answers false, with no error text and the record unchanged.
    if (!Database::exists(path))
        return false;
    Database db;
    db.open(path);
    // The rows are fetched and the connection is closed before the Recordset is read below.
    Recordset rs = db.openRecordset(QStringLiteral("Select * From Log_Head Where SeqNo=?;"), {SeqNo});
    db.close();
    // No row with this SeqNo: the answer is false, and the record has not been touched.
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    // The reader takes each column of the current row, or the given default when the column is
    // Null.
    const ColumnReader row(rs);

    // Filled aside and handed over whole, so that a value that does not fit leaves the
    // record as it was. A new record is a cleared one: nothing of an earlier load remains.
    clsInstrument loaded;
    // A Null text column gives a single blank; the ID setters then pad it to the ID's width.
    const QString blank = QStringLiteral(" ");
    // The ID setters pad a blank ID to its width; the flags they raise are lowered again,
    // since a loaded record has nothing to upload.
    loaded.setUserID(row.text(QStringLiteral("UserID"), blank));
    loaded.setStationID(row.text(QStringLiteral("StationID"), blank));
    loaded.setSerialNo(row.text(QStringLiteral("SerialNo"), blank));
    loaded.setIntervals(row.int16(QStringLiteral("Interval"), 0));
    // The four flags raised by the setters above are lowered, so the loaded record reports no
    // pending changes.
    loaded.setChange_UserID(clsInstrument::kFalse);
    loaded.setChange_StationID(clsInstrument::kFalse);
    loaded.setChange_SerialNo(clsInstrument::kFalse);
    loaded.setChange_Interval(clsInstrument::kFalse);

    // The "no date" default for MaxDate and MinDate is taken from the day value -101, which
    // matches the -101 default of Max, Min and Avr.
    const QDateTime noDate = *RunTime::fromOleDate(-101.0);
    // Channel fields are written directly through ChannelRecord rather than through the setters,
    // so no channel change flag is raised while loading.
    for (int gas = 1; gas <= 5; ++gas) {
        GasChannelRecord &ch = loaded.ChannelRecord(static_cast<int16_t>(gas - 1));
        ch.GasName = row.text(ColumnReader::gasColumn(gas, "Name"), blank);
        ch.GasDesit = row.single(ColumnReader::gasColumn(gas, "Desit"), 0.0f);
        ch.GasPoint = row.int16(ColumnReader::gasColumn(gas, "Point"), 0);
        ch.GasUnit = row.text(ColumnReader::gasColumn(gas, "Unit"), blank);
        ch.GasFullScale = row.single(ColumnReader::gasColumn(gas, "Full"), 0.0f);
        // A Null Enable column counts as enabled; RunTime::fromBool converts the bool back to the
        // record's flag form.
        ch.GasEnabled = RunTime::fromBool(row.boolean(ColumnReader::gasColumn(gas, "Enable"), true));
        ch.LogMax = row.single(ColumnReader::gasColumn(gas, "Max"), -101.0f);
        ch.LogMin = row.single(ColumnReader::gasColumn(gas, "Min"), -101.0f);
        ch.LogAvr = row.single(ColumnReader::gasColumn(gas, "Avr"), -101.0f);
        ch.LogMaxDate = row.date(ColumnReader::gasColumn(gas, "MaxDate"), noDate);
        ch.LogMinDate = row.date(ColumnReader::gasColumn(gas, "MinDate"), noDate);
    }
    // The record is replaced only here, after every column has been read and converted.
    record = loaded;
    return true;
}
