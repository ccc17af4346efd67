#pragma once

#include "LogRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

class Database;
class clsInstrument;

// One calibration history of an instrument: the head fields of a history block (user,
// station and serial number, calibration date, interval, lunch-break byte, range words), the
// instrument's gases as the block header describes them (slots 0 to 6, with the high-range
// fields 16 to 19 of GasListInfo), and a table of calibration rows, one per calibration
// date, each holding per gas the reading before and after the calibration.
//
// Filled by decoding: the history area walk (clsHistorys) makes one object per used history
// block and calls SetHeader once and SetData once per calibration record; records of a block
// whose date equals the last row's date join that row. The import then sets the instrument
// and calls HistoryUpdate, which stores the rows that the database does not hold yet and
// completes a stored row that lacks gases of the same calibration (the same date with other
// readings is a row of its own).
// Filled by reloading: setSeqNo and ReLoad read a stored history back, newest date first;
// a reloaded row also carries the gas settings stored with it.
//
// The row table grows as needed: a reload takes every stored row, however many years of
// downloads they come from. Rows 0 to 512 always exist. A row or gas outside the table is
// std::out_of_range. Only rows that were ever written take memory; the others read as a
// fresh object's rows (a history area walk makes hundreds of these objects at once).
class clsHistory : public LogRecord
{
public:
    static constexpr int16_t SlotCount = 7;
    static constexpr int32_t MinimumRows = 513;
    // The text-line reader of AddHistory keeps to fewer rows than this.
    static constexpr int16_t AddHistoryLimit = 299;
    static const QString HeadName;        // "Calibration Histories"
    static const QString HeadFolder;      // "-----"

    // One gas of a calibration row.
    struct Cell
    {
        float Before = 0.0f;
        float After = 0.0f;
        QString GasName;            // title for tables, built by ReLoad
        int16_t LunchBreak = 0;
        float FullScale = 0.0f;
        float Digit = 0.0f;         // resolution step
        int16_t Point = 0;          // decimals
        QString Unit;
        float Ratio = 0.0f;
        float IR_Hi_Chg = 0.0f;
        int16_t IR_Hi_Point = 0;
        float IR_Hi_FullScale = 0.0f;
        QString IR_Hi_Unit;
    };
    struct Row
    {
        QDateTime Dates = RunTime::dateZero();
        std::array<Cell, SlotCount> Cells{};
    };

    // The database its store and reload open (LogRecord).
    explicit clsHistory(QString databasePath = QString());

    // ---- state (identity: LogRecord) ----
    // Rows loaded by the last ReLoad. The setter takes a value and stores nothing.
    int32_t DataCount() const { return m_dataCount; }
    void setDataCount(int32_t) {}
    // Rows filled by decoding (the rows HistoryUpdate offers).
    int16_t Dcount() const { return m_dcount; }
    void setDcount(int16_t count);
    // Rows the table holds at present (at least MinimumRows).
    int32_t RowCapacity() const { return m_rowCount; }

    // Resets the object: no instrument, Error 0 (the database stays);
    // head fields cleared (the header word kept); gas slots 0 to 5 cleared except their
    // high-range fields; before and after of gases 0 to 5 in rows 0 to 299 -101 and their
    // gas titles empty; Dates(0) the date 0; Dcount 0. Key, SeqNo, DataCount, gas slot 6
    // and the other cells keep their values.
    void ClearDatas();

    // ---- rows ----
    QDateTime Dates(int32_t row) const;
    void setDates(int32_t row, const QDateTime &date);
    const Row &row(int32_t row) const;
    const Cell &cell(int16_t gas, int32_t row) const;

    float Before(int16_t gas, int32_t row) const { return cell(gas, row).Before; }
    void setBefore(int16_t gas, int32_t row, float v) { mutableCell(gas, row).Before = v; }
    float After(int16_t gas, int32_t row) const { return cell(gas, row).After; }
    void setAfter(int16_t gas, int32_t row, float v) { mutableCell(gas, row).After = v; }
    QString GasName(int16_t gas, int32_t row) const { return cell(gas, row).GasName; }
    void setGasName(int16_t gas, int32_t row, const QString &v) { mutableCell(gas, row).GasName = v; }
    int16_t point(int16_t gas, int32_t row) const { return cell(gas, row).Point; }
    void setPoint(int16_t gas, int32_t row, int16_t v) { mutableCell(gas, row).Point = v; }
    float FullScale(int16_t gas, int32_t row) const { return cell(gas, row).FullScale; }
    void setFullScale(int16_t gas, int32_t row, float v) { mutableCell(gas, row).FullScale = v; }
    float Ratio(int16_t gas, int32_t row) const { return cell(gas, row).Ratio; }
    void setRatio(int16_t gas, int32_t row, float v) { mutableCell(gas, row).Ratio = v; }
    float Digit(int16_t gas, int32_t row) const { return cell(gas, row).Digit; }
    void setDigit(int16_t gas, int32_t row, float v) { mutableCell(gas, row).Digit = v; }
    int16_t LunchBreak(int16_t gas, int32_t row) const { return cell(gas, row).LunchBreak; }
    void setLunchBreak(int16_t gas, int32_t row, int16_t v) { mutableCell(gas, row).LunchBreak = v; }
    QString unit(int16_t gas, int32_t row) const { return cell(gas, row).Unit; }
    void setUnit(int16_t gas, int32_t row, const QString &v) { mutableCell(gas, row).Unit = v; }
    float IR_Hi_Chg(int16_t gas, int32_t row) const { return cell(gas, row).IR_Hi_Chg; }
    void setIR_Hi_Chg(int16_t gas, int32_t row, float v) { mutableCell(gas, row).IR_Hi_Chg = v; }
    int16_t IR_Hi_Point(int16_t gas, int32_t row) const { return cell(gas, row).IR_Hi_Point; }
    void setIR_Hi_Point(int16_t gas, int32_t row, int16_t v) { mutableCell(gas, row).IR_Hi_Point = v; }
    float IR_Hi_FullScale(int16_t gas, int32_t row) const { return cell(gas, row).IR_Hi_FullScale; }
    void setIR_Hi_FullScale(int16_t gas, int32_t row, float v) { mutableCell(gas, row).IR_Hi_FullScale = v; }
    QString IR_Hi_Unit(int16_t gas, int32_t row) const { return cell(gas, row).IR_Hi_Unit; }
    void setIR_Hi_Unit(int16_t gas, int32_t row, const QString &v) { mutableCell(gas, row).IR_Hi_Unit = v; }

    // ---- decoding a history block ----
    // Decodes the block header at `position` (its EE EE marker) into the head fields and gas
    // slots and leaves the position just after the lunch-break byte. std::out_of_range,
    // before anything changes, when the header runs past the end of the block.
    bool SetHeader(const QByteArray &vData, int32_t &st);
    // Decodes the calibration record at `position` into the last row when that row's date
    // equals the head date, else into a new row dated with it; a record with a high range
    // also sets the gas slot's high-range fields. Moves the position by 10. Throws, before
    // anything changes, when the record runs past the block or names no gas
    // (std::out_of_range) or its readings do not fit (std::overflow_error: a gas that the
    // header did not describe).
    bool SetData(const QByteArray &vData, int32_t &st);

    // ---- storing and reloading ----
    // Stores the decoded rows in the database at DbPath, in one transaction: the history head
    // row of the instrument (Log_head, kind 3, found by UserID, StationID and SerialNo; the
    // oldest one when there are several) is made when missing, then each row is stored under
    // it, written at `now`, unless the head holds that calibration already. One calibration is
    // one row, however much of it a copy of the memory read: a row agrees with a stored row
    // of its date when every gas that both wrote (a gas is written when its record was read:
    // its readings before and after are not both -101) has the same name and the same
    // readings, and every gas that only one wrote has the same name, not empty, in both. A
    // row that a stored row agreeing with it holds whole is not stored again; one that adds
    // gases completes the first stored row by key that agrees with it (those gases' name,
    // settings and readings, never a gas the row holds); any other row is added, also one of
    // a stored date that reads a gas otherwise (another calibration in that second). Answers
    // the number of rows added or completed, and puts their keys (cHistory SeqNo) into
    // *rowsWritten when given.
    // A new head row takes the RomNumber of the instrument (0 without one).
    // Throws DatabaseError (no database file, a database failure); nothing of the item is
    // stored then. The form with a database runs inside the caller's transaction.
    int32_t HistoryUpdate();
    int32_t HistoryUpdate(const QDateTime &now);
    int32_t HistoryUpdate(Database &db, const QDateTime &now, std::set<int32_t> *rowsWritten = nullptr);

    // Loads the stored history with key SeqNo: the head row's IDs, FolderID and date, and
    // every cHistory row under it, newest date first (DataCount rows). A Null column takes
    // its fixed default. Answers false, with DataCount 0 and nothing else changed, when there
    // is no database file or the head row is no calibration history (the reason in error).
    // Rows are loaded even when the head row is missing (the answer is then false too). A
    // stored value that does not fit its field is a DatabaseError (BadValue), and the
    // object is unchanged then.
    bool ReLoad(QString *error = nullptr);

    // ---- the text-line reader's entries ----
    // Puts before, after and title of a gas into the last row dated `date`, or into a new row
    // when there is none; does nothing once Dcount has reached AddHistoryLimit.
    void AddHistory(int16_t gasNo, const QDateTime &date, float before, float after, const QString &title,
                    const QVariant &unused = QVariant());
    // Appends the text as one line to the serial log "SerialLog.log" of the data folder.
    void SetSerialLog(const QString &text);

private:
    Cell &mutableCell(int16_t gas, int32_t row);
    void checkRow(int32_t row) const;
    void ensureRows(int32_t count);
    // A row as it reads: the written one, or a fresh object's row when it was never written.
    const Row &rowAt(int32_t row) const;
    // A row to write to, made (with every row before it) when it was never written.
    Row &writableRow(int32_t row);

    int32_t m_dataCount = 0;
    int16_t m_dcount = 0;
    int32_t m_rowCount = MinimumRows; // rows that exist; the rows written are the first m_rows.size()
    std::vector<Row> m_rows;
};
