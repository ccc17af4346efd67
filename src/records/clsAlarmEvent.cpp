#include "clsAlarmEvent.h"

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

const QString clsAlarmEvent::HeadName = QStringLiteral("Alarm Events");
const QString clsAlarmEvent::HeadFolder = QStringLiteral("-----");

clsAlarmEvent::clsAlarmEvent()
    : LogHeadFields({SlotCount, LastGasFieldWithoutHighRange, Mismatch::InvalidArgument})
{
    ClearDatas();
}

void clsAlarmEvent::ClearDatas()
{
    m_seqNo = 0;
    m_events.setCount(0);
    clearHeadFields();
    for (int32_t i = 0; i < EventTable::Capacity; ++i) {
        EventEntry &e = m_events.entry(i);
        e.GasNo = 0;
        e.Events = 0;
    }
    m_dbPath = modMain::DatabasePath;
}

// ---- events ---------------------------------------------------------------------------------

QDateTime clsAlarmEvent::Dates(int32_t index) const
{
    return EventTable::contains(index) ? m_events.entry(index).Dates : RunTime::now();
}

void clsAlarmEvent::setDates(int32_t index, const QDateTime &date)
{
    if (EventTable::contains(index))
        m_events.entry(index).Dates = date;
}

int16_t clsAlarmEvent::Events(int32_t index) const
{
    return EventTable::contains(index) ? m_events.entry(index).Events : int16_t(0);
}

void clsAlarmEvent::setEvents(int32_t index, int16_t code)
{
    if (EventTable::contains(index))
        m_events.entry(index).Events = code;
}

int16_t clsAlarmEvent::GasNo(int32_t index) const
{
    return EventTable::contains(index) ? m_events.entry(index).GasNo : int16_t(0);
}

void clsAlarmEvent::setGasNo(int32_t index, int16_t gasNo)
{
    if (EventTable::contains(index))
        m_events.entry(index).GasNo = gasNo;
}

// ---- decoding -------------------------------------------------------------------------------

bool clsAlarmEvent::SetHeader(const QByteArray &vData, int32_t &st)
{
    LogBlockHeader::Decode(vData, st, LogBlockHeader::Layout::EventBlock).applyTo(*this);
    return true;
}

bool clsAlarmEvent::SetData(const QByteArray &vData, int32_t &st)
{
    return EventBlockDecoder::DecodeEvent(m_events, head().Dates, vData, st) ==
           EventBlockDecoder::EventResult::Taken;
}

// ---- storing and reloading -------------------------------------------------------------------

int32_t clsAlarmEvent::Update()
{
    if (m_events.count() <= 0)
        return 0;
    const int32_t rom = m_instrument != nullptr ? m_instrument->RomNumber() : 0;
    return EventLogStore::Save(*this, m_events, rom, m_error, m_dbPath, EventLogStore::AlarmEvents()).added;
}

int32_t clsAlarmEvent::FindLogHead() const
{
    if (!Database::exists(m_dbPath))
        return 0;
    Database db;
    db.open(m_dbPath);
    const auto found = LogHeadRow::Find(db, LogDataType::AlarmEvents, head().UserID, head().StationID,
                                        head().SerialNo, std::nullopt);
    return found ? found->seqNo : -1;
}

bool clsAlarmEvent::ReLoad(QString *error)
{
    // An alarm event log without a stored ratio shows -1 there.
    return LogHeadReload::Load(*this, m_dbPath, m_seqNo, LogDataType::AlarmEvents, LogHeadReload::Columns::Trouble,
                               error, -1.0f);
}
