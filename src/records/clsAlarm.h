#pragma once

#include "AlarmRow.h"
#include "LogHeadRow.h"
#include "LogRecord.h"
#include "TrendSampleBuffer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class Database;
class StagedFiles;
class clsInstrument;

// One alarm trend: the readings of up to six gases around one alarm moment, 720 samples one
// Interval apart, 360 before the alarm and 360 from it on.
//
// Filled by decoding: the alarm area walk (clsAlarms) reuses one object for every trend:
// ClearDatas, setInstrument, SetHeader, SetData for each of the 720 samples, then Update.
// The samples go into the trend's value-file buffer, which Update writes together with the
// head row. Filled by reloading: ClearDatas, setSeqNo, ReLoad reads the stored head row and
// the value file back into the sample rows (DataCount, DateTimes, Value).
// Filled from text lines: the decoders SetDataBD .. SetDataB0 (driven by
// clsAlarms::SetDatas) take a trend written as two-letter text records.
//
// Head fields (GasBaseInfo): 0 Names ("al", the alarm moment as ddhhnnss, "_", SerialNo),
// 1 header word (the alarm page that holds the samples), 2 Dates (the alarm moment),
// 3 UserID, 4 StationID, 5 SerialNo, 6 FolderID ("mm/yy"), 7 Interval, 8 Sampling,
// 9 Dcount, 10 LunchBreak, 11 to 16 the range words. There is no index 17.
// Gas slots 0 to 5 (GasListInfo indexes 0 to 19) are the trend's gases; slot 6 exists but is
// never filled.
class clsAlarm : public LogRecord
{
public:
    static constexpr int16_t SlotCount = 7;        // gas slots 0..6
    static constexpr int16_t GasCount = 6;         // slots 0..5 carry gases
    static constexpr int32_t SampleCount = 720;    // samples of one trend
    static constexpr int32_t RowCount = 721;       // sample rows 0..720
    static constexpr int32_t AlarmRecord = 361;    // value file record of the alarm moment

    // The database its store and reload open (LogRecord).
    explicit clsAlarm(QString databasePath = QString());
    ~clsAlarm() override;
    clsAlarm(const clsAlarm &) = delete;
    clsAlarm &operator=(const clsAlarm &) = delete;

    // Resets the record for the next trend. The header word, the instrument, slot 6, the
    // dates of the sample rows and row 720 keep their values.
    void ClearDatas();

    // ---- sample rows (filled by ReLoad) ----
    // The date of row `index`; date 0 outside rows 0..719. The setter ignores such rows.
    QDateTime DateTimes(int32_t index) const;
    void setDateTimes(int32_t index, const QDateTime &date);
    // A reading of row `index`; 0 outside rows 0..719 or gas slots 0..5.
    float Value(int32_t gasNo, int32_t index) const;
    void setValue(int32_t gasNo, int32_t index, float value);
    // The row's own index, as the reload set it (0 outside rows 0..720).
    int32_t RowNo(int32_t index) const;
    // The number of sample rows; the setter stores counts above 720 as 720 and ignores
    // negative ones.
    int16_t DataCount() const { return m_dataCount; }
    void setDataCount(int16_t count);

    // ---- index tables and identity ----
    // The tables of LogHeadFields: 7 gas slots, gas fields 0 to 19, head fields 0 to 16,
    // std::runtime_error for a value that does not convert. Key, SeqNo, Error, Instrument
    // and DbPath: LogRecord.

    // ---- plain properties ----
    int16_t Duplicate() const { return m_duplicate; }
    void setDuplicate(int16_t value) { m_duplicate = value; }
    // The serial-log switch of the text decoders: below 1 they write no serial-log line.
    // ClearDatas turns it on (1).
    int16_t SerialLogFileNo() const { return m_serialLogFileNo; }
    void setSerialLogFileNo(int16_t value) { m_serialLogFileNo = value; }

    // ---- decoding from the memory image ----
    // Decodes the log block header at st (one alarm page of the image) into the head fields
    // and gas slots and names the trend; moves st past the header. Always true.
    // std::out_of_range, before any field changes, when the header runs past the end of
    // vData. Its value file's folders are made when the file is staged (Update), which makes
    // them durable with the file.
    bool SetHeader(const QByteArray &vData, int32_t &st);
    // Decodes the sample at st, taken `apnt` (-360 to 359) intervals from the alarm moment,
    // into the trend's value-file buffer (record apnt + 361, one column per gas slot) and
    // moves st by 16. True. std::out_of_range when the sample runs past vData or apnt lies
    // outside -360..359.
    bool SetData(const QByteArray &vData, int32_t &st, int32_t apnt);

    // Samples decoded for a gas slot (0..6) since the last ClearDatas: the value file record
    // of the last one written. std::out_of_range for another slot.
    int32_t GasSampleCount(int16_t slot) const;
    // The value file being decoded, as Update will write it.
    const TrendSampleBuffer &Samples() const { return m_samples; }
    // The trend's value file: data folder, year and month of FolderID, Names or the trend's
    // own value file name (given by Update when another stored log has the usual file, read
    // by ReLoad from the head row).
    QString ValueFilePath() const;

    // ---- storage ----
    enum class StoreResult {
        NotStored,      // Error is set: nothing is written
        AlreadyStored,  // the same trend is stored: nothing is written
        Stored,         // a new head row, its value file (and any sample rows in memory)
        Refused,        // its value file belongs to another stored log and no other name is
                        // free (RefusalText says so)
    };
    // Stores the trend in the database at DbPath in one transaction: the duplicate test
    // (same alarm moment to the second, same IDs, kind 2, and for a trend decoded from the
    // image the same samples: another trend of that moment is stored beside the stored one,
    // its value file under a name of its own), the value file decoded from the image, the
    // head row with the file's record count, and an Alarm_Data row for each sample row held
    // in memory. A failure leaves neither the row nor a new value file.
    // Throws DatabaseError (no database, refused statement), std::runtime_error (no
    // instrument, a value file that cannot be written or, for a trend not decoded from the
    // image, is missing).
    // A trend found stored already whose value file is missing or shorter than the decoded
    // samples gets its file written again. The value file is on disk before the row is
    // committed.
    StoreResult Update();
    // The same inside the caller's open transaction on an open database (one savepoint), the
    // value file decoded from the image staged in `files`: the caller commits the files
    // before the rows (LogBatch).
    StoreResult Update(Database &db, StagedFiles &files);
    // Why the last Update refused the trend; empty when it did not.
    QString RefusalText() const { return m_refusal; }

    // ---- reload ----
    // Loads the stored trend with this SeqNo: head fields, gas slots 0 to 5 and the sample
    // rows of its value file (at most 721; none when the file is missing or cannot be read,
    // or no head row has this key; only those of its whole records when it is shorter than
    // the whole file of the samples the trend counts, which ValueFileFault then tells).
    // Nothing changes when the database file does not exist.
    // Answers true when the trend was loaded. False, with the record unchanged, for a head
    // row of another kind (the reason in `error`); false, with no rows, when no file or no
    // head row is there.
    bool ReLoad(QString *error = nullptr);
    // Why the last ReLoad did not find every sample of a trend that counts some: its value
    // file, named, is missing or cannot be read (no samples were read), or is damaged (cut
    // short: how many of the trend's samples it holds, which were read; ValueFileCutShort).
    // Empty when its samples were read. A trend with such a fault is never whole.
    QString ValueFileFault() const { return m_valueFileFault; }
    // Whether ValueFileFault names a file cut short, the samples of its whole records read.
    bool ValueFileCutShort() const { return m_valueFileCutShort; }

    // ---- text-line records (see clsAlarms::SetDatas) ----
    // Positions below count characters from 1 in the cleaned line without its "/".
    // "BD": alarm moment 5..16 (yymmddhhnnss) and interval 17..20; names the trend and asks
    // whether it is stored. Always true; a bad field sets Error.
    bool SetDataBD(const QString &vData, int16_t TestFlag);
    // "BC": gas slots 3 and 4 (names, full scales and resolutions). False for a line shorter
    // than 69 or a bad part.
    bool SetDataBC(const QString &vData, int16_t TestFlag);
    // "BB": serial number 5..16, a number 18..21, sampling kind 23. False when 18..21 is no
    // number or 23 is no digit; nothing is stored then.
    bool SetDataBB(const QString &vData, int16_t TestFlag);
    // A sample row number 11..14 (1 to 720): the row gets its date and -101 for slots 0..4.
    bool SetDataXX(const QString &vData, int16_t TestFlag);
    // "B1" to "B6": a head line names the gas; each continuation line holds run-length
    // packed sample words of that gas, written into the value file. Always true; a failure
    // sets Error and writes a serial-log line.
    bool SetDataB0(const QString &vData, int16_t TestFlag, bool compress);
    // Gas slots 2 and 3 from one fixed-column line.
    bool SetData96(const QString &vData, int16_t TestFlag);

private:
    // The stored head row of this trend, when there is one.
    std::optional<LogHeadRow::Stored> stored(Database &db) const;
    // Whether the stored trend whose file is at `path` and whose head row counts
    // `storedCount` samples has this trend's samples.
    bool sameSamples(const StagedFiles &files, const QString &path, int32_t storedCount) const;
    // Gives the trend a value file name of its own when another stored log has the usual
    // one; false, with RefusalText, when no name is free.
    bool takeFreeName(Database &db, const StagedFiles &files);
    void writeSerialLog(const QString &text) const;
    void nameTrend();
    void decodeSampleWords(const QString &vData);

    int16_t m_dataCount = 0;
    int16_t m_duplicate = 0;
    int16_t m_serialLogFileNo = 1;

    std::array<int32_t, SlotCount> m_gasSampleCount{};
    std::vector<AlarmRow> m_rows;

    // The sample code ("B1" to "B6") of the text lines being read.
    QString m_sampleCode;
    // The value file decoded from the image, written by Update.
    TrendSampleBuffer m_samples;
    QString m_refusal;
    QString m_valueFileFault;
    bool m_valueFileCutShort = false;
};
