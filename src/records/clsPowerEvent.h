#pragma once

#include "LogRecord.h"
#include "EventTable.h"
#include "RunTime.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

class Database;
class clsInstrument;

// The power event log of one instrument: the power-on and power-off records of the power
// event area of its memory, a run of 16-byte records without any header:
//   0, 1   count, big-endian (FF FF marks an erased slot, which the area walk passes over)
//   2..7   the record's DumpDate
//   8      1 = power on, any other value power off
//   9..15  not read
// A record is written into erased memory (every byte 0xFF), its count first. A record whose
// count is written but whose six date bytes all still hold 0xFF is one the instrument never
// finished (its power failed in between, as with a flat battery): it is no event, and the
// walk passes over it and counts it (Unfinished). A record whose date bytes were written but
// make no date is damaged, not unfinished.
//
// Import: the area walk (clsPowerEvents) gives one fresh record the connected instrument,
// passes every used record to SetData in area order and calls Update once. The area
// carries no identity of its own, so the log is filed under the connected instrument's
// IDs: one Log_head row of kind 7 per instrument, made by the first import and reused by
// every later one; a record stored under it already (the same count, date and on/off) is
// skipped, and one whose date fields make no date is not stored.
// Display: set SeqNo, call ReLoad, read the head fields through GasBaseInfo.
//
// The record table has EventTable::Capacity entries, the one limit of every event record;
// the power event area holds 1024 records, so a walk never fills it.
class clsPowerEvent : public LogRecord
{
public:
    static constexpr int32_t RecordLength = 16;
    static constexpr int32_t Capacity = EventTable::Capacity;

    // The database its store and reload open (LogRecord).
    explicit clsPowerEvent(QString databasePath = QString());

    // Record table: indexes 0 to Capacity - 1; outside them the getters give 0, false and
    // date 0 and the setters do nothing.
    int32_t LogCnt(int32_t i) const;
    void setLogCnt(int32_t i, int32_t count);
    bool Flags(int32_t i) const;
    void setFlags(int32_t i, bool on);
    QDateTime Dates(int32_t i) const;
    void setDates(int32_t i, const QDateTime &date);

    int32_t DataCount() const { return m_count; }
    // Stores the count brought into 0..Capacity.
    void setDataCount(int32_t count);

    // Cleared values: SeqNo, Error and the count 0, the cleared head fields, records
    // 0..Capacity - 1 with count 0, the missing date and power off. Key, Instrument, the
    // database, the header word and gas slot 6 stay.
    void ClearDatas();

    // True for a record that the instrument never finished writing: its count written (not
    // FF FF, an erased slot) and its six date bytes all still erased (0xFF), whatever bytes 8
    // to 15 hold. std::out_of_range when the bytes end before the date's last byte.
    static bool Unfinished(const QByteArray &record);

    // Decodes one power record into the next table entry and counts it. Always true.
    // std::out_of_range, with nothing changed, when the table is full or the bytes end
    // before the on/off byte.
    bool SetData(const QByteArray &bytes);

    // Stores the decoded records when there is at least one (see SaveToDb); answers the
    // number of power rows added. A record whose date fields make no date (SetData gave it
    // the missing date) is not stored; the last Update counts them in UndatedCount. With no
    // other record, nothing is stored, not even the head row.
    int32_t Update();
    int32_t UndatedCount() const { return m_undated; }

    // Loads head fields and gas slots 0 to 5 from the Log_head row SeqNo (see
    // LogHeadReload): false, with nothing changed, when there is no database file, no
    // such row, or the row is no power event log (then with the reason in error).
    bool ReLoad(QString *error = nullptr);

private:
    struct PowerEntry
    {
        int32_t LogCnt = 0;
        QDateTime Dates = RunTime::dateZero();
        bool Flags = false;
    };

    // In one transaction: finds the head row of the instrument's IDs (kind 7) or makes it
    // (unless Error is set: then nothing is stored), and adds each record that is not stored
    // under it yet (no row with its count, date and on/off). std::runtime_error, with nothing
    // stored, without an instrument or when its serial number is blank; DatabaseError when
    // the database file is missing or refuses (nothing of this import is then stored).
    int32_t SaveToDb();
    int32_t makeHeadRow(Database &db) const;

    int32_t m_count = 0;
    int32_t m_undated = 0;
    std::vector<PowerEntry> m_entries;
};
