#pragma once

#include "GasSlot.h"
#include "LogHeadSource.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The head fields and gas slots of a log record, and the two index tables through which
// every record class (interval and alarm trends, calibration histories, alarm, trouble and
// power events) hands them out and takes them in: GasBaseInfo(i) and GasListInfo(g, j) with
// the numbering of LogHeadSource.
//
// The kinds of record differ only in what their Tables say: the number of gas slots (a gas
// outside them reads Empty and is ignored by the setter), the last gas field index (the
// event records have no high-range fields 16 to 19; a higher index reads Null and is
// ignored by the setter) and the exception a value that does not convert raises. Head
// index 17 (Last) belongs to the interval trend alone, which adds it.
//
// Setters follow one set of conversion rules:
// - head 0 (Names) and 6 (FolderID): the value as text; head 3, 4, 5: the value as text
//   through the blank rule (16, 16, 20); head 1 (header word): the value as a 16-bit whole
//   number. These convert without a test: Null or a value that does not convert raises the
//   table's mismatch error, one out of range std::overflow_error; the field keeps its value.
// - head 2: only a date changes it. Head 7 and 9: only a numeric value, as a 32-bit whole
//   number; head 8 and 10: as a 16-bit one; head 11 to 16: only a numeric value, made a
//   single-precision number and then rounded to a whole number (halves to even).
// - gas 1, 2, 5, 6, 7, 11 to 14, 16, 17: only a numeric value, as a single; gas 3 and 18:
//   only a numeric value, as a 16-bit whole number; gas 8 and 9 only a date; gas 0, 4 and
//   19 (texts), 10 (truth value) and 15 (ratio) convert without a test.
// "Numeric" is RunTime::isNumeric: a date is not. A numeric value that does not fit its
// field raises std::overflow_error.
class LogHeadFields : public LogHeadSource
{
public:
    static constexpr int16_t MaxSlots = 7;
    static constexpr int32_t LastGasField = 19;
    static constexpr int32_t LastGasFieldWithoutHighRange = 15;
    static constexpr int32_t LastHeadField = 16;

    // What a value that does not convert raises: the trend records raise the run-time
    // error std::runtime_error, the event and calibration history records
    // std::invalid_argument.
    enum class Mismatch { RuntimeError, InvalidArgument };

    struct Tables
    {
        int16_t slotCount;     // 1 to 7
        int32_t lastGasField;  // 15 or 19
        Mismatch mismatch;
    };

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
        // A trend log's value file name (without ".Dat") when another stored log had taken
        // the one made from Names; empty for the usual name. Not in the index tables.
        QString ValueFile;
    };

    explicit LogHeadFields(const Tables &tables);
    LogHeadFields(const LogHeadFields &) = default;
    LogHeadFields &operator=(const LogHeadFields &) = default;

    QVariant GasBaseInfo(int32_t index) const override;
    void setGasBaseInfo(int32_t index, const QVariant &value);
    QVariant GasListInfo(int16_t gasNo, int32_t index) const override;
    void setGasListInfo(int16_t gasNo, int32_t index, const QVariant &value);

    int16_t SlotCount() const { return m_tables.slotCount; }
    bool hasSlot(int32_t gasNo) const { return gasNo >= 0 && gasNo < m_tables.slotCount; }
    // A gas slot; std::out_of_range outside the record's slots.
    const GasSlot &slot(int32_t gasNo) const;
    GasSlot &slot(int32_t gasNo);
    // The record's gas slots, 0 to SlotCount() - 1.
    std::span<GasSlot> slots() { return {m_slots.data(), size_t(m_tables.slotCount)}; }
    std::span<const GasSlot> slots() const { return {m_slots.data(), size_t(m_tables.slotCount)}; }

    const Head &head() const { return m_head; }
    Head &head() { return m_head; }

    // Takes over the head fields and gas slots of another record of the same tables (a
    // header decoded aside, a row reloaded aside), all at once.
    void takeHeadFields(const LogHeadFields &other);

    // Names a trend log: Names = prefix ("iv" interval, "al" alarm), the start date (Dates)
    // as ddhhnnss, "_" and SerialNo with its trailing blanks; FolderID = Dates as "mm/yy",
    // the year and month folders of its value file.
    void nameTrendLog(const QString &prefix);

protected:
    // The cleared head fields: empty names, the missing date, blank IDs (16, 16 and 20
    // blanks), every number 0, gas slots 0 to 5 reset. The header word and gas slot 6 are
    // left as they are.
    void clearHeadFields();

    // A date offered to a date field; nullopt for any other value (which leaves it as it is).
    static std::optional<QDateTime> dateOf(const QVariant &value);

private:
    [[noreturn]] void mismatch(const QVariant &value, const char *what) const;
    QString textOf(const QVariant &value) const;
    double numberOf(const QVariant &value) const;
    int16_t integerOf(const QVariant &value) const;
    int32_t longOf(const QVariant &value) const;
    float singleOf(const QVariant &value) const;
    bool truthOf(const QVariant &value) const;

    Tables m_tables;
    Head m_head;
    std::array<GasSlot, MaxSlots> m_slots{};
};
