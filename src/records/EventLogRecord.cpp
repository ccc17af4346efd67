/*
 * Implements the shared event record: the event list accessors, block decoding into the head
 * fields and the list, and the hand-off to EventLogStore and LogHeadReload. Decoding fills
 * m_events. SetAsideEvents moves a full list into m_setAside, and Update stores both under one
 * head row, with the set-aside events first.
 */
#include "EventLogRecord.h"

#include "Database.h"
#include "EventBlockDecoder.h"
#include "LogBlockHeader.h"
#include "LogHeadReload.h"
#include "LogHeadRow.h"
#include "RunTime.h"
#include "clsInstrument.h"

EventLogRecord::EventLogRecord(const EventLogStore::Kind &kind, int16_t slotCount, float nullRatio,
                               QString databasePath)
    : LogRecord({slotCount, LastGasFieldWithoutHighRange, Mismatch::InvalidArgument}, std::move(databasePath))
    , m_kind(kind)
    , m_nullRatio(nullRatio)
{
}

void EventLogRecord::clearRecord()
{
    // Set-aside events are dropped too, so a cleared record stores nothing left over from an
    // earlier walk.
    m_seqNo = 0;
    m_events.setCount(0);
    m_setAside.clear();
    clearHeadFields();
}

// ---- events ---------------------------------------------------------------------------------

QDateTime EventLogRecord::Dates(int32_t index) const
{
    // An index outside the table reads the present time, not a stored date.
    return EventTable::contains(index) ? m_events.entry(index).Dates : RunTime::now();
}

void EventLogRecord::setDates(int32_t index, const QDateTime &date)
{
    if (EventTable::contains(index))
        m_events.entry(index).Dates = date;
}

int16_t EventLogRecord::Events(int32_t index) const
{
    return EventTable::contains(index) ? m_events.entry(index).Events : int16_t(0);
}

void EventLogRecord::setEvents(int32_t index, int16_t code)
{
    if (EventTable::contains(index))
        m_events.entry(index).Events = code;
}

int16_t EventLogRecord::GasNo(int32_t index) const
{
    return EventTable::contains(index) ? m_events.entry(index).GasNo : int16_t(0);
}

void EventLogRecord::setGasNo(int32_t index, int16_t gasNo)
{
    if (EventTable::contains(index))
        m_events.entry(index).GasNo = gasNo;
}

// ---- decoding -------------------------------------------------------------------------------

bool EventLogRecord::SetHeader(const QByteArray &vData, int32_t &st)
{
    LogBlockHeader::Decode(vData, st, LogBlockHeader::Layout::EventBlock).applyTo(*this);
    return true;
}

bool EventLogRecord::SetData(const QByteArray &vData, int32_t &st)
{
    // Each event takes the date of the current head, so SetHeader must run for its block before
    // SetData.
    return EventBlockDecoder::DecodeEvent(m_events, head().Dates, vData, st) == EventBlockDecoder::EventResult::Taken;
}

// ---- storing and reloading -------------------------------------------------------------------

void EventLogRecord::SetAsideEvents()
{
    const auto counted = m_events.counted();
    m_setAside.insert(m_setAside.end(), counted.begin(), counted.end());
    m_events.setCount(0);
}

int32_t EventLogRecord::Update()
{
    // Without an instrument, a newly made head row gets ROM number 0.
    const int32_t rom = m_instrument != nullptr ? m_instrument->RomNumber() : 0;
    if (m_setAside.empty())
        return EventLogStore::Save(*this, m_events, rom, m_error, m_dbPath, m_kind).added;
    // Set-aside events come before those of the list, keeping the order in which they were
    // decoded.
    std::vector<EventEntry> all = m_setAside;
    const auto counted = m_events.counted();
    all.insert(all.end(), counted.begin(), counted.end());
    const int32_t added = EventLogStore::Save(*this, all, rom, m_error, m_dbPath, m_kind).added;
    // Cleared only after Save has returned, so if Save throws, the set-aside events stay for
    // another Update. The list itself is not cleared here.
    m_setAside.clear();
    return added;
}

bool EventLogRecord::ReLoad(QString *error)
{
    // Reads the Trouble column set and passes m_nullRatio as the ratio shown for a Null column.
    return LogHeadReload::Load(*this, m_dbPath, m_seqNo, m_kind.types, LogHeadReload::Columns::Trouble, error,
                               m_nullRatio);
}

int32_t EventLogRecord::FindLogHead() const
{
    // Gives 0 for a missing file, which is distinct from -1 for a file with no matching head row.
    if (!Database::exists(m_dbPath))
        return 0;
    Database db;
    db.open(m_dbPath);
    const auto found =
        LogHeadRow::Find(db, m_kind.types, head().UserID, head().StationID, head().SerialNo, std::nullopt);
    return found ? found->seqNo : -1;
}
