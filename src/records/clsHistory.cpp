#include "clsHistory.h"

#include "DataFolder.h"
#include "ColumnReader.h"
#include "Database.h"
#include "DatabaseSchema.h"
#include "HistoryRecord.h"
#include "LogBlockHeader.h"
#include "IdentifierRules.h"
#include "LogDataType.h"
#include "LogHeadRow.h"
#include "ProgramValues.h"
#include "ReadingCodes.h"
#include "Recordset.h"
#include "RunTime.h"
#include "TableRow.h"
#include "Transaction.h"
#include "clsInstrument.h"

#include <QFile>

#include <algorithm>
#include <array>

#include <stdexcept>
#include <string>

const QString clsHistory::HeadName = QStringLiteral("Calibration Histories");
const QString clsHistory::HeadFolder = QStringLiteral("-----");

namespace {

constexpr int kStoredGases = DatabaseSchema::HistoryGases; // gases 1 to 6 of a stored row
// The reading of a gas without a record in the history.
constexpr float kUnwrittenReading = float(modGasCommon::ReadingCode::NoValue);

// The title of a stored gas: name, "(", full scale with the gas's decimals, unit, ")"; the
// columns as stored, so a Null full scale or unit adds nothing between the brackets and a
// Null (or unusable) number of decimals shows the full scale in its plain form. A gas
// without a name is "---(---)".
QString storedGasTitle(const Recordset &rs, int gas)
{
    const QVariant name = rs.field(ColumnReader::gasColumn(gas, "Name"));
    if (RunTime::isNull(name) || RunTime::toText(name).isEmpty())
        return QStringLiteral("---(---)");
    const QVariant full = rs.field(ColumnReader::gasColumn(gas, "Full"));
    const QVariant unit = rs.field(ColumnReader::gasColumn(gas, "Unit"));
    QString title = RunTime::toText(name) + QLatin1Char('(');
    if (!RunTime::isNull(full)) {
        const auto value = RunTime::toDouble(full);
        const int16_t decimals = ColumnReader(rs).int16(ColumnReader::gasColumn(gas, "Point"), -1);
        if (value)
            title += RunTime::formatNumber(*value, modGasCommon::PointFormat(decimals));
    }
    if (!RunTime::isNull(unit))
        title += RunTime::toText(unit);
    return title + QLatin1Char(')');
}

// A row never written, as a fresh object holds it: rows up to the text-line reader's limit
// are cleared (before and after -101 for gases 0 to 5), the others hold plain zeros.
const clsHistory::Row &unwrittenRow(int32_t row)
{
    static const clsHistory::Row plain;
    static const clsHistory::Row cleared = [] {
        clsHistory::Row r;
        for (int g = 0; g < 6; ++g) {
            r.Cells[size_t(g)].Before = -101.0f;
            r.Cells[size_t(g)].After = -101.0f;
        }
        return r;
    }();
    return row <= clsHistory::AddHistoryLimit ? cleared : plain;
}

// A gas the history wrote: one whose record the history holds. A gas without a record reads
// "no value" before and after (ClearDatas), which no record decodes to; a stored row holds
// the same, or Null in a row of an older edition.
bool historyGasWritten(const QVariant &before, const QVariant &after)
{
    const auto unwritten = [](const QVariant &v) {
        return RunTime::isNull(v) || v.toDouble() == double(kUnwrittenReading);
    };
    return !(unwritten(before) && unwritten(after));
}

// The columns of gas n (1 to 6) of a calibration row and their values: the gas's settings
// from its slot and its readings from the cell.
QList<QPair<QString, QVariant>> historyGasColumns(int gas, const GasSlot &s, const clsHistory::Cell &c)
{
    return {
        {ColumnReader::gasColumn(gas, "Name"), s.Name},
        {ColumnReader::gasColumn(gas, "Full"), s.Full},
        {ColumnReader::gasColumn(gas, "Desit"), s.Desit},
        {ColumnReader::gasColumn(gas, "Point"), QVariant::fromValue<int16_t>(s.Point)},
        {ColumnReader::gasColumn(gas, "Unit"), s.Unit},
        {ColumnReader::gasColumn(gas, "Ratio"), s.Ratio},
        {ColumnReader::gasColumn(gas, "Enable"), s.Enable},
        {ColumnReader::gasColumn(gas, "Before"), c.Before},
        {ColumnReader::gasColumn(gas, "After"), c.After},
        {ColumnReader::gasColumn(gas, "_IRHiFs"), s.IRHiFs},
        {ColumnReader::gasColumn(gas, "_IRHiChg"), s.IRHiChg},
        {ColumnReader::gasColumn(gas, "_IRHiPnt"), QVariant::fromValue<int16_t>(s.IRHiPnt)},
        {ColumnReader::gasColumn(gas, "_IRHiUnit"), s.IRHiUnit},
    };
}

// The stored rows of one head and one second, by key, with per gas n whether the row names
// the gas as the history does (column SameNamen), whether it holds the same readings
// (SameReadingsn, each bound as the insert binds it) and its readings. Bound: per gas the
// history's name, before and after, then the head's key and the date.
QString storedRowsOfTheSecond()
{
    QString sql = QStringLiteral("Select SeqNo");
    for (int gas = 1; gas <= kStoredGases; ++gas) {
        sql += QStringLiteral(", (%1 Is ?) As SameName%4, (%2 Is ? And %3 Is ?) As SameReadings%4, %2, %3")
                   .arg(ColumnReader::gasColumn(gas, "Name"), ColumnReader::gasColumn(gas, "Before"),
                        ColumnReader::gasColumn(gas, "After"))
                   .arg(gas);
    }
    return sql + QStringLiteral(" From cHistory Where RelNo=? And Dates=? Order By SeqNo;");
}

// What the stored rows of a second (storedRowsOfTheSecond) make of a history's row of that
// second: it is held already, or it completes the row `key` with `gases`, or it is a
// calibration of its own (neither). `wrote` and `named` tell per gas 1 to 6 whether the
// history wrote the gas and whether its header names it.
struct StoredCalibration
{
    bool held = false;
    int32_t key = 0;
    std::vector<int> gases;
};

StoredCalibration storedCalibrationOf(Recordset rows, const std::array<bool, kStoredGases> &wrote,
                                      const std::array<bool, kStoredGases> &named)
{
    StoredCalibration found;
    for (int i = 0; i < rows.recordCount(); ++i) {
        if (i == 0)
            rows.moveFirst();
        else
            rows.moveNext();
        bool agrees = true;
        std::vector<int> lacks;
        for (int gas = 1; gas <= kStoredGases && agrees; ++gas) {
            const int column = 1 + 4 * (gas - 1);
            const bool sameName = rows.field(column).toInt() != 0;
            const bool sameReadings = rows.field(column + 1).toInt() != 0;
            const bool mine = wrote[size_t(gas - 1)];
            const bool theirs = historyGasWritten(rows.field(column + 2), rows.field(column + 3));
            if (mine && theirs)
                agrees = sameName && sameReadings;
            else if (mine || theirs)
                agrees = sameName && named[size_t(gas - 1)];
            if (mine && !theirs)
                lacks.push_back(gas);
        }
        if (!agrees)
            continue;
        if (lacks.empty())
            return StoredCalibration{true, rows.field(0).toInt(), {}};
        if (found.key == 0) {
            found.key = rows.field(0).toInt();
            found.gases = std::move(lacks);
        }
    }
    return found;
}

// Completes the stored row `key` with the gases `gases` of a history's row (their settings and
// readings), each only while the row still lacks it, so that a gas the row holds is never
// changed. True when the row was completed.
bool completeStoredRow(Database &db, int32_t key, const std::vector<int> &gases, const clsHistory &history,
                       const clsHistory::Row &source)
{
    QStringList assignments;
    QVariantList values;
    for (int gas : gases) {
        const clsHistory::Cell &cell = source.Cells[size_t(gas - 1)];
        for (const auto &[column, value] : historyGasColumns(gas, history.slot(gas - 1), cell)) {
            assignments << column + QStringLiteral("=?");
            values << value;
        }
    }
    values << key;
    QString lacking;
    for (int gas : gases) {
        lacking += QStringLiteral(" And (%1 Is Null Or %1=?) And (%2 Is Null Or %2=?)")
                       .arg(ColumnReader::gasColumn(gas, "Before"), ColumnReader::gasColumn(gas, "After"));
        values << kUnwrittenReading << kUnwrittenReading;
    }
    const QString update = QStringLiteral("Update cHistory Set %1 Where SeqNo=?%2;")
                               .arg(assignments.join(QStringLiteral(", ")), lacking);
    return db.execute(update, values) > 0;
}

} // namespace

clsHistory::clsHistory(QString databasePath)
    : LogRecord({SlotCount, LastGasField, Mismatch::InvalidArgument}, std::move(databasePath))
{
    ClearDatas();
}

// ---- state ------------------------------------------------------------------------------

void clsHistory::setDcount(int16_t count)
{
    if (count < 0)
        throw std::out_of_range("a negative row count");
    ensureRows(count);
    m_dcount = count;
}

void clsHistory::ClearDatas()
{
    m_instrument = nullptr;
    m_error = 0;

    // The high-range fields of the slots are not part of the reset.
    std::array<GasSlot, 6> kept;
    for (int g = 0; g < 6; ++g)
        kept[size_t(g)] = slot(g);
    clearHeadFields();
    for (int g = 0; g < 6; ++g) {
        GasSlot &s = slot(g);
        s.IRHiChg = kept[size_t(g)].IRHiChg;
        s.IRHiPnt = kept[size_t(g)].IRHiPnt;
        s.IRHiFs = kept[size_t(g)].IRHiFs;
        s.IRHiUnit = kept[size_t(g)].IRHiUnit;
    }

    // Rows never written already read as cleared.
    const int32_t written = std::min<int32_t>(static_cast<int32_t>(m_rows.size()), AddHistoryLimit + 1);
    for (int32_t r = 0; r < written; ++r) {
        for (int g = 0; g < 6; ++g) {
            Cell &c = m_rows[size_t(r)].Cells[size_t(g)];
            c.Before = -101.0f;
            c.After = -101.0f;
            c.GasName.clear();
        }
    }
    if (!m_rows.empty())
        m_rows[0].Dates = RunTime::dateZero();
    m_dcount = 0;
}

// ---- rows ---------------------------------------------------------------------------------

void clsHistory::checkRow(int32_t row) const
{
    if (row < 0 || row >= RowCapacity())
        throw std::out_of_range("calibration row " + std::to_string(row) + " out of range");
}

void clsHistory::ensureRows(int32_t count)
{
    m_rowCount = std::max(m_rowCount, count);
}

const clsHistory::Row &clsHistory::rowAt(int32_t row) const
{
    checkRow(row);
    return size_t(row) < m_rows.size() ? m_rows[size_t(row)] : unwrittenRow(row);
}

clsHistory::Row &clsHistory::writableRow(int32_t row)
{
    checkRow(row);
    while (m_rows.size() <= size_t(row))
        m_rows.push_back(unwrittenRow(static_cast<int32_t>(m_rows.size())));
    return m_rows[size_t(row)];
}

QDateTime clsHistory::Dates(int32_t row) const
{
    return rowAt(row).Dates;
}

void clsHistory::setDates(int32_t row, const QDateTime &date)
{
    writableRow(row).Dates = date;
}

const clsHistory::Row &clsHistory::row(int32_t row) const
{
    return rowAt(row);
}

const clsHistory::Cell &clsHistory::cell(int16_t gas, int32_t row) const
{
    checkRow(row);
    if (gas < 0 || gas >= SlotCount)
        throw std::out_of_range("gas " + std::to_string(gas) + " out of range");
    return rowAt(row).Cells[size_t(gas)];
}

clsHistory::Cell &clsHistory::mutableCell(int16_t gas, int32_t row)
{
    cell(gas, row); // range checks
    return writableRow(row).Cells[size_t(gas)];
}

// ---- decoding -----------------------------------------------------------------------------

bool clsHistory::SetHeader(const QByteArray &vData, int32_t &st)
{
    LogBlockHeader::Decode(vData, st, LogBlockHeader::Layout::EventBlock).applyTo(*this);
    return true;
}

bool clsHistory::SetData(const QByteArray &vData, int32_t &st)
{
    const HistoryRecord record = HistoryRecord::read(vData, st);
    GasSlot &gas = slot(record.gas());
    const QDateTime date = head().Dates;

    // Records of one calibration date share a row.
    int32_t target = m_dcount;
    if (m_dcount > 0 && rowAt(m_dcount - 1).Dates == date)
        target = m_dcount - 1;
    if (target >= INT16_MAX)
        throw std::out_of_range("too many calibration rows");

    // Everything is worked out before anything changes.
    const float before = record.before(gas.Point);
    const float after = record.after(gas.Point);
    ensureRows(target + 1);
    Row &r = writableRow(target);
    r.Dates = date;
    r.Cells[size_t(record.gas())].Before = before;
    r.Cells[size_t(record.gas())].After = after;
    if (const auto &high = record.highRange())
        high->applyTo(gas);
    m_dcount = static_cast<int16_t>(target + 1);
    st += HistoryRecord::Size;
    return true;
}

// ---- storing ------------------------------------------------------------------------------

int32_t clsHistory::HistoryUpdate()
{
    return HistoryUpdate(RunTime::now());
}

int32_t clsHistory::HistoryUpdate(const QDateTime &now)
{
    Database db;
    db.open(m_dbPath);
    Transaction transaction(db);
    const int32_t written = HistoryUpdate(db, now);
    transaction.commit();
    return written;
}

int32_t clsHistory::HistoryUpdate(Database &db, const QDateTime &now, std::set<int32_t> *rowsWritten)
{
    const QString userId = GasBaseInfo(IndexUserID).toString();
    const QString stationId = GasBaseInfo(IndexStationID).toString();
    const QString serialNo = GasBaseInfo(IndexSerialNo).toString();

    int32_t headKey = 0;
    const auto stored =
        LogHeadRow::Find(db, LogDataType::CalibrationHistory, userId, stationId, serialNo, std::nullopt);
    if (stored) {
        // A history head row is never changed once written.
        headKey = stored->seqNo;
    } else {
        const int32_t rom = m_instrument != nullptr ? m_instrument->RomNumber() : 0;
        TableRow head = LogHeadRow::Build(*this, LogDataType::CalibrationHistory, rom);
        head.set(QStringLiteral("Names"), HeadName);
        head.set(QStringLiteral("FolderID"), HeadFolder);
        headKey = LogHeadRow::Insert(db, head);
    }
    if (m_dcount <= 0)
        return 0;

    // One calibration is one row. The instrument writes a calibration over neighbouring blocks,
    // and a copy may read only some of them: the quick copy reads only the history sector in
    // use, and the ring erases a sector once both are full. So a history of a stored row's
    // second that agrees with it on every gas both wrote (the same name and the same readings
    // before and after, each compared as the insert binds it) is that calibration read again:
    // when it holds nothing the row lacks it is not stored again, else it completes the row
    // with its gases the row lacks, never changing one the row holds. A gas that only one of
    // them wrote must be one the other names alike, so a reading of a gas that the other's
    // header does not describe is no part of its calibration. Of several stored rows that
    // agree, the first by key is completed, unless one of them holds it all already.
    // A history that reads a gas otherwise is another calibration in that second (the
    // instrument's clock set back): it is stored beside the stored one, never taken for it.
    // The gas settings beside the readings are not compared, since a file of an older
    // edition gave its rows starting values there when it was upgraded.
    Statement storedRows = db.prepare(storedRowsOfTheSecond());
    int32_t key = 0;
    int32_t written = 0;
    for (int32_t r = 0; r < m_dcount; ++r) {
        const Row &source = rowAt(r);
        std::array<bool, kStoredGases> wrote{};
        std::array<bool, kStoredGases> named{};
        QVariantList values;
        for (int gas = 1; gas <= kStoredGases; ++gas) {
            const Cell &c = source.Cells[size_t(gas - 1)];
            wrote[size_t(gas - 1)] = historyGasWritten(c.Before, c.After);
            named[size_t(gas - 1)] = !slot(gas - 1).Name.isEmpty();
            values << slot(gas - 1).Name << c.Before << c.After;
        }
        values << headKey << source.Dates;
        const StoredCalibration calibration = storedCalibrationOf(storedRows.query(values), wrote, named);
        if (calibration.held)
            continue;

        if (calibration.key != 0) {
            if (completeStoredRow(db, calibration.key, calibration.gases, *this, source)) {
                ++written;
                if (rowsWritten != nullptr)
                    rowsWritten->insert(calibration.key);
            }
            continue;
        }

        if (key == 0)
            key = db.nextKey(DatabaseSchema::CHistory);
        TableRow row(DatabaseSchema::CHistory);
        row.set(QStringLiteral("SeqNo"), key);
        row.set(QStringLiteral("RelNo"), headKey);
        row.set(QStringLiteral("UserID"), userId);
        row.set(QStringLiteral("StationID"), stationId);
        row.set(QStringLiteral("SerialNo"), serialNo);
        row.set(QStringLiteral("WriteDates"), now);
        row.set(QStringLiteral("Dates"), source.Dates);
        row.set(QStringLiteral("LunchBreak"), QVariant::fromValue<int16_t>(head().LunchBreak));
        for (int gas = 1; gas <= kStoredGases; ++gas) {
            const Cell &cell = source.Cells[size_t(gas - 1)];
            for (const auto &[column, value] : historyGasColumns(gas, slot(gas - 1), cell))
                row.set(column, value);
        }
        db.insert(row);
        if (rowsWritten != nullptr)
            rowsWritten->insert(key);
        ++key;
        ++written;
    }
    return written;
}

// ---- reloading ----------------------------------------------------------------------------

bool clsHistory::ReLoad(QString *error)
{
    if (error)
        error->clear();
    if (!Database::exists(m_dbPath)) {
        m_dataCount = 0;
        return false;
    }
    Recordset head;
    Recordset rows;
    {
        Database db;
        db.open(m_dbPath);
        head = db.openRecordset(
            QStringLiteral("Select Types, UserID, StationID, SerialNo, FolderID, Dates From Log_head Where SeqNo=?;"),
            {m_seqNo});
        rows = db.openRecordset(
            QStringLiteral("Select * From cHistory Where RelNo=? Order By Dates Desc, SeqNo Desc;"), {m_seqNo});
    }

    // Read aside and handed over whole, so that a value that does not fit leaves the object
    // as it was.
    const bool headFound = !head.isEmpty();
    Head loadedHead = this->head();
    if (headFound) {
        head.moveFirst();
        const QVariant kind = head.field(QStringLiteral("Types"));
        const auto types = RunTime::isNull(kind) ? std::nullopt : RunTime::cint(kind);
        if (!types || *types != LogDataType::CalibrationHistory) {
            // Another kind of log: none of its rows is shown as a calibration history.
            m_dataCount = 0;
            if (error)
                *error = QStringLiteral("The stored log %1 is no calibration history; it is not loaded.").arg(m_seqNo);
            return false;
        }
        const QString blank = QStringLiteral(" ");
        const ColumnReader headRow(head);
        loadedHead.UserID = modMain::PadIfBlank(headRow.text(QStringLiteral("UserID"), blank), modMain::IdWidth);
        loadedHead.StationID =
            modMain::PadIfBlank(headRow.text(QStringLiteral("StationID"), blank), modMain::IdWidth);
        loadedHead.SerialNo =
            modMain::PadIfBlank(headRow.text(QStringLiteral("SerialNo"), blank), modMain::SerialNoWidth);
        loadedHead.FolderID = headRow.text(QStringLiteral("FolderID"), QStringLiteral("00/00"));
        // A head row without a date shows the missing date.
        loadedHead.Dates = headRow.date(QStringLiteral("Dates"), RunTime::missingDate());
    }

    std::vector<Row> loaded;
    loaded.reserve(size_t(rows.recordCount()));
    const QDateTime loadTime = RunTime::now();
    const ColumnReader row(rows);
    for (int i = 0; i < rows.recordCount(); ++i) {
        if (i == 0)
            rows.moveFirst();
        else
            rows.moveNext();
        Row r;
        r.Dates = row.date(QStringLiteral("Dates"), loadTime);
        const int16_t lunchBreak = row.int16(QStringLiteral("LunchBreak"), 0);
        for (int gas = 1; gas <= kStoredGases; ++gas) {
            Cell &c = r.Cells[size_t(gas - 1)];
            c.LunchBreak = lunchBreak;
            c.FullScale = row.single(ColumnReader::gasColumn(gas, "Full"), -101.0f);
            c.Digit = row.single(ColumnReader::gasColumn(gas, "Desit"), -101.0f);
            c.Point = row.int16(ColumnReader::gasColumn(gas, "Point"), -101);
            c.Unit = row.text(ColumnReader::gasColumn(gas, "Unit"), QString());
            c.Ratio = row.single(ColumnReader::gasColumn(gas, "Ratio"), -1.0f);
            c.IR_Hi_FullScale = row.single(ColumnReader::gasColumn(gas, "_IRHiFs"), -101.0f);
            c.IR_Hi_Point = row.int16(ColumnReader::gasColumn(gas, "_IRHiPnt"), -101);
            c.IR_Hi_Unit = row.text(ColumnReader::gasColumn(gas, "_IRHiUnit"), QString());
            c.IR_Hi_Chg = row.single(ColumnReader::gasColumn(gas, "_IRHiChg"), -101.0f);
            c.Before = row.single(ColumnReader::gasColumn(gas, "Before"), -101.0f);
            c.After = row.single(ColumnReader::gasColumn(gas, "After"), -101.0f);
            c.GasName = storedGasTitle(rows, gas);
        }
        loaded.push_back(r);
    }

    this->head() = loadedHead;
    const int32_t count = static_cast<int32_t>(loaded.size());
    ensureRows(count);
    for (int32_t i = 0; i < count; ++i) {
        Row &target = writableRow(i);
        target.Dates = loaded[size_t(i)].Dates;
        // Gas 6 of a row is not stored; it keeps what it held.
        for (int g = 0; g < kStoredGases; ++g)
            target.Cells[size_t(g)] = loaded[size_t(i)].Cells[size_t(g)];
    }
    m_dataCount = count;
    return headFound;
}

// ---- the text-line reader's entries --------------------------------------------------------

void clsHistory::AddHistory(int16_t gasNo, const QDateTime &date, float before, float after, const QString &title,
                            const QVariant &)
{
    if (m_dcount >= AddHistoryLimit)
        return;
    if (gasNo < 0 || gasNo >= SlotCount)
        throw std::out_of_range("gas " + std::to_string(gasNo) + " out of range");
    int32_t target = -1;
    for (int32_t r = m_dcount - 1; r >= 0; --r) {
        if (rowAt(r).Dates == date) {
            target = r;
            break;
        }
    }
    if (target < 0) {
        target = m_dcount;
        writableRow(target).Dates = date;
        ++m_dcount;
    }
    Cell &c = writableRow(target).Cells[size_t(gasNo)];
    c.Before = before;
    c.After = after;
    c.GasName = title;
}

void clsHistory::SetSerialLog(const QString &text)
{
    QFile file(DataFolder::filePath(QStringLiteral("SerialLog.log")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("The serial log cannot be opened: " + file.errorString().toStdString());
    file.write(RunTime::toLatin1(text) + "\r\n");
}
