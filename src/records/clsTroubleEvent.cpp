#include "clsTroubleEvent.h"

#include "Database.h"
#include "EventBlockDecoder.h"
#include "LogHeadReload.h"
#include "LogBlockHeader.h"
#include "EventLogStore.h"
#include "LogDataType.h"
#include "LogHeadRow.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "clsInstrument.h"

clsTroubleEvent::clsTroubleEvent()
    : LogHeadFields({MaxSlots, LastGasFieldWithoutHighRange, Mismatch::InvalidArgument})
{
    ClearDatas();
}

void clsTroubleEvent::ClearDatas()
{
    m_seqNo = 0;
    m_events.setCount(0);
    clearHeadFields();
    const QDateTime now = RunTime::now();
    for (int32_t i = 0; i < Capacity; ++i) {
        EventEntry &e = m_events.entry(i);
        e.Events = 0;
        e.Dates = now;
    }
    m_dbPath = modMain::DatabasePath;
}

QDateTime clsTroubleEvent::DateTimes(int32_t i) const
{
    return EventTable::contains(i) ? m_events.entry(i).Dates : RunTime::dateZero();
}

void clsTroubleEvent::setDateTimes(int32_t i, const QDateTime &date)
{
    if (EventTable::contains(i))
        m_events.entry(i).Dates = date;
}

QDateTime clsTroubleEvent::Dates(int32_t i) const
{
    return EventTable::contains(i) ? m_events.entry(i).Dates : RunTime::now();
}

void clsTroubleEvent::setDates(int32_t i, const QDateTime &date)
{
    setDateTimes(i, date);
}

int16_t clsTroubleEvent::Events(int32_t i) const
{
    return EventTable::contains(i) ? m_events.entry(i).Events : 0;
}

void clsTroubleEvent::setEvents(int32_t i, int16_t code)
{
    if (EventTable::contains(i))
        m_events.entry(i).Events = code;
}

int16_t clsTroubleEvent::GasNo(int32_t i) const
{
    return EventTable::contains(i) ? m_events.entry(i).GasNo : 0;
}

void clsTroubleEvent::setGasNo(int32_t i, int16_t channel)
{
    if (EventTable::contains(i))
        m_events.entry(i).GasNo = channel;
}

int32_t clsTroubleEvent::Update()
{
    if (m_events.count() <= 0)
        return 0;
    const int32_t rom = m_instrument != nullptr ? m_instrument->RomNumber() : 0;
    return EventLogStore::Save(*this, m_events, rom, m_error, m_dbPath, EventLogStore::TroubleEvents()).added;
}

bool clsTroubleEvent::ReLoad(QString *error)
{
    return LogHeadReload::Load(*this, m_dbPath, m_seqNo, LogDataType::TroubleEvents,
                                 LogHeadReload::Columns::Trouble, error);
}

bool clsTroubleEvent::SetHeader(const QByteArray &block, int32_t &st)
{
    LogBlockHeader::Decode(block, st, LogBlockHeader::Layout::EventBlock).applyTo(*this);
    return true;
}

bool clsTroubleEvent::SetData(const QByteArray &block, int32_t &st)
{
    return EventBlockDecoder::DecodeEvent(m_events, head().Dates, block, st) ==
           EventBlockDecoder::EventResult::Taken;
}

int32_t clsTroubleEvent::FindLogHead() const
{
    if (!Database::exists(m_dbPath))
        return 0;
    Database db;
    db.open(m_dbPath);
    const auto found = LogHeadRow::Find(db, LogDataType::TroubleEvents, head().UserID, head().StationID,
                                        head().SerialNo, std::nullopt);
    return found ? found->seqNo : -1;
}
