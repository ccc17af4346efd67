#pragma once

#include "GasSlot.h"
#include "LogHeadSource.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

// The head fields and gas slots of an event log record (alarm, trouble and power events),
// and the two index tables through which the records hand them out and take them in:
// GasBaseInfo(i) and GasListInfo(g, j) with the numbering of LogHeadSource.
//
// Event records serve gas fields 0 to 15 only (no high-range fields): any other field index
// gives Null, a gas slot outside the record's slots gives Empty. Head index 17 gives Null.
//
// Setters follow fixed conversion rules:
// - head 0 (Names) and 6 (FolderID): the value as text; head 3, 4, 5: the value as text
//   through the blank rule (16, 16, 20); head 1 (header word): the value as a 16-bit whole
//   number. These convert without a test: Null or a value that does not convert throws
//   std::invalid_argument, one out of range std::overflow_error, and the field keeps its
//   value.
// - head 2: only a date changes it. Head 7 and 9: only a numeric value, as a 32-bit whole
//   number; head 8 and 10: as a 16-bit one; head 11 to 16: only a numeric value, made a
//   single-precision number and then rounded to a whole number (halves to even).
// - gas 1, 2, 3, 5, 6, 7, 11 to 14: only a numeric value; gas 8 and 9 only a date; gas 0
//   and 4 (texts), 10 (truth value) and 15 (ratio) convert without a test.
// A non-numeric value offered where only numbers are taken is ignored; a numeric one that
// does not fit the field throws std::overflow_error.
class EventHeadFields : public LogHeadSource
{
public:
    static constexpr int16_t MaxSlots = 7;
    static constexpr int32_t LastGasField = 15;
    static constexpr int32_t LastHeadField = 16;

    // The head fields in their declared order.
    struct Head
    {
        QString Names;
        int32_t HeaderWord = 0;
        QDateTime Dates = RunTime::dateZero();
        QString UserID;
        QString StationID;
        QString SerialNo;
        QString FolderID;
        int32_t Interval = 0;
        int16_t Sampling = 0;
        int32_t Dcount = 0;
        int16_t LunchBreak = 0;
        // LEL_lo, LEL_hi, ppm_lo, ppm_hi, vol_lo, vol_hi
        std::array<int32_t, 6> Ranges{};
    };

    // slotCount: 6 for alarm events, 7 for trouble and power events (1 to 7).
    explicit EventHeadFields(int16_t slotCount);
    EventHeadFields(const EventHeadFields &) = default;
    EventHeadFields &operator=(const EventHeadFields &) = default;

    QVariant GasBaseInfo(int32_t index) const override;
    void setGasBaseInfo(int32_t index, const QVariant &value);
    QVariant GasListInfo(int16_t gasNo, int32_t index) const override;
    void setGasListInfo(int16_t gasNo, int32_t index, const QVariant &value);

    // Number of gas slots: 6 for alarm events, 7 for trouble and power events.
    int16_t SlotCount() const { return m_slotCount; }
    bool hasSlot(int32_t gasNo) const { return gasNo >= 0 && gasNo < m_slotCount; }
    // A gas slot; std::out_of_range outside the record's slots.
    const GasSlot &slot(int32_t gasNo) const;
    GasSlot &slot(int32_t gasNo);

    const Head &head() const { return m_head; }
    Head &head() { return m_head; }

    // Takes over the head fields and gas slots of another record of the same slot count
    // (a header decoded aside, a row reloaded aside), all at once.
    void takeHeadFields(const EventHeadFields &other);

protected:
    // The cleared head fields: empty names, the missing date, blank IDs (16, 16 and 20
    // blanks), every number 0, gas slots 0 to 5 reset. The header word and gas slot 6 are
    // left as they are.
    void clearHeadFields();

private:
    int16_t m_slotCount;
    Head m_head;
    std::array<GasSlot, MaxSlots> m_slots{};
};
