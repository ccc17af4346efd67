#include "clsPowerEvent.h"

#include "Database.h"
#include "DatabaseSchema.h"
#include "DumpDate.h"
#include "LogHeadReload.h"
#include "IdentifierRules.h"
#include "LogDataType.h"
#include "LogCondition.h"
#include "LogHeadRow.h"
#include "MemoryBytes.h"
#include "ProgramValues.h"
#include "Recordset.h"
#include "Statement.h"
#include "Transaction.h"
#include "clsInstrument.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

clsPowerEvent::clsPowerEvent(QString databasePath)
    : LogRecord({MaxSlots, LastGasFieldWithoutHighRange, Mismatch::InvalidArgument}, std::move(databasePath))
    , m_entries(static_cast<size_t>(Capacity))
{
    ClearDatas();
}

int32_t clsPowerEvent::LogCnt(int32_t i) const
{
    return EventTable::contains(i) ? m_entries[static_cast<size_t>(i)].LogCnt : 0;
}

void clsPowerEvent::setLogCnt(int32_t i, int32_t count)
{
    if (EventTable::contains(i))
        m_entries[static_cast<size_t>(i)].LogCnt = count;
}

bool clsPowerEvent::Flags(int32_t i) const
{
    return EventTable::contains(i) && m_entries[static_cast<size_t>(i)].Flags;
}

void clsPowerEvent::setFlags(int32_t i, bool on)
{
    if (EventTable::contains(i))
        m_entries[static_cast<size_t>(i)].Flags = on;
}

QDateTime clsPowerEvent::Dates(int32_t i) const
{
    return EventTable::contains(i) ? m_entries[static_cast<size_t>(i)].Dates : RunTime::dateZero();
}

void clsPowerEvent::setDates(int32_t i, const QDateTime &date)
{
    if (EventTable::contains(i))
        m_entries[static_cast<size_t>(i)].Dates = date;
}

void clsPowerEvent::setDataCount(int32_t count)
{
    m_count = std::clamp(count, 0, Capacity);
}

void clsPowerEvent::ClearDatas()
{
    m_error = 0;
    m_seqNo = 0;
    m_count = 0;
    clearHeadFields();
    for (PowerEntry &e : m_entries) {
        e.LogCnt = 0;
        e.Dates = RunTime::missingDate();
        e.Flags = false;
    }
}

bool clsPowerEvent::Unfinished(const QByteArray &record)
{
    constexpr int32_t DateAt = 2;
    if (record.size() < DateAt + DumpDate::Length)
        throw std::out_of_range("a power event record needs at least 8 bytes");
    const auto erased = [&record](int32_t i) { return static_cast<quint8>(record.at(i)) == MemoryBytes::Erased; };
    if (erased(0) && erased(1))
        return false; // an erased slot, no record at all
    for (int32_t i = DateAt; i < DateAt + DumpDate::Length; ++i) {
        if (!erased(i))
            return false;
    }
    return true;
}

bool clsPowerEvent::SetData(const QByteArray &bytes)
{
    if (m_count >= Capacity)
        throw std::out_of_range("the power event table is full (" + std::to_string(Capacity) + " records)");
    if (bytes.size() < 9)
        throw std::out_of_range("a power event record needs at least 9 bytes");
    PowerEntry &e = m_entries[static_cast<size_t>(m_count)];
    e.LogCnt = static_cast<quint8>(bytes.at(0)) * 256 + static_cast<quint8>(bytes.at(1));
    e.Dates = DumpDate::read(bytes, 2).toDateTime();
    e.Flags = static_cast<quint8>(bytes.at(8)) == 1;
    ++m_count;
    return true;
}

int32_t clsPowerEvent::Update()
{
    m_undated = 0;
    return m_count > 0 ? SaveToDb() : 0;
}

bool clsPowerEvent::ReLoad(QString *error)
{
    return LogHeadReload::Load(*this, m_dbPath, m_seqNo, LogDataType::PowerEvents,
                                 LogHeadReload::Columns::Power, error);
}

namespace
{

// The power event log of the instrument, its identity compared as the Data page groups logs
// (LogCondition): also a log stored before its identity was padded, as it was given then.
std::optional<int32_t> storedHead(Database &db, const clsInstrument &inst)
{
    LogCondition identity;
    identity.kind(LogDataType::PowerEvents)
        .serialNo(inst.SerialNo())
        .stationId(inst.StationID())
        .userId(inst.UserID());
    Recordset rs = db.openRecordset(
        QStringLiteral("Select SeqNo From Log_head%1 Order By SeqNo Limit 1;").arg(identity.where()),
        identity.values());
    if (rs.isEmpty())
        return std::nullopt;
    return rs.field(0).toInt();
}

} // namespace

int32_t clsPowerEvent::makeHeadRow(Database &db) const
{
    const clsInstrument &inst = *m_instrument;
    TableRow row = LogHeadRow::Build(*this, LogDataType::PowerEvents, inst.RomNumber());
    row.set(QStringLiteral("Names"), QStringLiteral("Power Events"));
    row.set(QStringLiteral("Dates"), RunTime::now());
    // The identity as the instrument's other logs carry it in their headers: one instrument,
    // one serial number, station and user, whatever form the instrument was given it in.
    row.set(QStringLiteral("UserID"), modMain::PadToWidth(inst.UserID(), modMain::IdWidth));
    row.set(QStringLiteral("StationID"), modMain::PadToWidth(inst.StationID(), modMain::IdWidth));
    row.set(QStringLiteral("SerialNo"), modMain::PadToWidth(inst.SerialNo(), modMain::SerialNoWidth));
    row.set(QStringLiteral("FolderID"), QStringLiteral("-----"));
    for (const char *column : {"Interval", "Sampling", "Dcount", "LunchBreak", "LEL_lo", "LEL_hi", "ppm_lo",
                               "ppm_hi", "vol_lo", "vol_hi"})
        row.set(QLatin1String(column), 0);
    // The gas descriptions are the record's; the units and alarm levels the instrument's.
    for (int gas = 1; gas <= LogHeadRow::GasCount; ++gas) {
        const auto ch = static_cast<int16_t>(gas - 1);
        const QString prefix = QStringLiteral("Gas%1").arg(gas);
        row.set(prefix + QStringLiteral("Unit"),
                LogHeadRow::StoredValue(inst.GasUnit(ch), LogHeadRow::Form::BlankText));
        row.set(prefix + QStringLiteral("Warning"), inst.Warning(ch));
        row.set(prefix + QStringLiteral("Alarm"), inst.Alarm(ch));
        row.set(prefix + QStringLiteral("Stel"), inst.Stel(ch));
        row.set(prefix + QStringLiteral("Twa"), inst.Twa(ch));
        row.set(prefix + QStringLiteral("Ratio"), inst.Ratio(ch));
    }
    return LogHeadRow::Insert(db, row);
}

int32_t clsPowerEvent::SaveToDb()
{
    if (m_instrument == nullptr)
        throw std::runtime_error("Power events are not stored: no instrument is known to file them under.");
    const QString serialNo = modMain::PadIfBlank(m_instrument->SerialNo(), modMain::SerialNoWidth);
    if (RunTime::trim(serialNo).isEmpty())
        throw std::runtime_error(
            "Power events are not stored: the instrument's serial number is not known, so they cannot be filed "
            "under it.");

    // A record whose date fields make no date is no record the instrument wrote (damaged or
    // random bytes): it is not stored, and counted.
    m_undated = int32_t(std::count_if(m_entries.begin(), m_entries.begin() + m_count,
                                      [](const PowerEntry &e) { return RunTime::isMissingDate(e.Dates); }));
    if (m_undated == m_count)
        return 0;

    Database db;
    db.open(m_dbPath);
    Transaction transaction(db);
    int32_t head = 0;
    if (const auto found = storedHead(db, *m_instrument)) {
        head = *found;
    } else if (m_error == 0) {
        head = makeHeadRow(db);
    } else {
        // A record marked in error makes no head row, and its records have none to go under.
        return 0;
    }

    // A record is known by its place in the instrument's count, its date and whether it is an
    // on or an off: an on and an off in the same second are records of their own, also under
    // one count. The on/off of a stored row is read as View Data reads it (any value but 0 is
    // on).
    Statement stored =
        db.prepare(QStringLiteral("Select Power_Type From Power_Event Where RelNo=? And Dates Is ? And LogCnt=?;"));
    const auto storedAlready = [&stored, head](const PowerEntry &e) {
        for (Recordset rows = stored.query({head, e.Dates, e.LogCnt}); !rows.eof(); rows.moveNext()) {
            if ((rows.field(0).toInt() != 0) == e.Flags)
                return true;
        }
        return false;
    };
    Statement insert = db.prepare(DatabaseSchema::insertStatement(
        DatabaseSchema::PowerEvent, {QStringLiteral("SeqNo"), QStringLiteral("RelNo"), QStringLiteral("LogCnt"),
                                     QStringLiteral("Dates"), QStringLiteral("Power_Type")}));
    int32_t seq = db.nextKey(DatabaseSchema::PowerEvent);
    int32_t added = 0;
    for (int32_t i = 0; i < m_count; ++i) {
        const PowerEntry &e = m_entries[static_cast<size_t>(i)];
        if (RunTime::isMissingDate(e.Dates))
            continue;
        if (storedAlready(e))
            continue;
        insert.execute({seq, head, e.LogCnt, e.Dates, e.Flags});
        ++seq;
        ++added;
    }
    transaction.commit();
    return added;
}
