#pragma once

#include "LogHeadRow.h"
#include "LogRecord.h"
#include "TrendRow.h"
#include "TrendSampleBuffer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <vector>

class Database;
class StagedFiles;
class clsInstrument;

// One interval trend log: a plain interval trend (Sampling 0, stored as kind 1) or a bar
// hole trend (Sampling 1, stored as kind 9).
//
// Filled by decoding: the interval area walk (clsIntervals) reuses one object for every
// log: ClearDatas, setInstrument, SetHeader, SetData for each record of the data blocks,
// SetTrailer for the summary block, then Update. The samples go into the log's value-file
// buffer; the events stay in the event list; Update stores the log.
// Filled by reloading: setSeqNo, then ReLoad reads the stored head row, value file and
// events back; the rows are read in time order through getOrder.
//
// Every byte handed to the decoders is outside input: a record that names a channel the
// log cannot hold, or a gas the header did not describe, is skipped and counted
// (SkippedRecords) instead of being written anywhere; a header or summary block cut off by
// the end of its block throws std::out_of_range before anything is changed.
class clsInterval : public LogRecord
{
public:
    static constexpr int16_t SlotCount = 7;             // gas slots 0..6
    static constexpr int32_t ValueRowCount = 54001;     // value rows 0..54000
    static constexpr int32_t EventRowCount = 2049;      // event rows 0..2048
    static constexpr int32_t MaxSamples = 54000;        // samples per channel and log
    static constexpr int32_t SummaryEntryLength = 19;

    // The database its store and reload open (LogRecord).
    explicit clsInterval(QString databasePath = QString());
    ~clsInterval() override;
    clsInterval(const clsInterval &) = delete;
    clsInterval &operator=(const clsInterval &) = delete;

    // ---- index tables ----
    // The tables of LogHeadFields (7 gas slots, gas fields 0 to 19, std::runtime_error for
    // a value that does not convert), and head field 17: Last, the log's last date (its
    // summary block), which only a date changes.
    QVariant GasBaseInfo(int32_t index) const override;
    void setGasBaseInfo(int32_t index, const QVariant &value);

    // ---- lists ----
    // Enters an event code of a gas at a date: into the first event row of that date whose
    // gas still holds -101, else into a new row (its other gases -101). Answers the row.
    // std::out_of_range for a gas outside 0..6 or a new row when the list is full.
    int32_t AddEvents(int16_t gas, const QDateTime &date, int32_t code, const QDateTime &startDate);
    // Whether an event code may replace the current content of an event cell.
    bool priorityEvent(int32_t code, float current) const;
    // Enters a value into the last value row of that date, else into a new row. Answers the
    // row. std::out_of_range for a gas outside 0..6 or a new row when the list is full.
    int32_t AddValue(int16_t gas, const QDateTime &date, float value);

    // Resets the record for the next log (HeaderWord, BaseDate, ValueCount, the cursors,
    // Instrument, slot 6 and the rows' contents are kept; the lists empty by their counts).
    void ClearDatas();

    int32_t EventCount() const { return m_eventCount; }
    // Stores a count of 0..2049 (another count would reach past the rows) and ignores others.
    void setEventCount(int32_t count);
    int32_t DataCount() const { return m_dataCount; }
    // Stores a count of 0..53999 and ignores any other.
    void setDataCount(int32_t count);
    int32_t ValueCount() const { return m_valueCount; }
    void setValueCount(int32_t count) { m_valueCount = count; }

    // Rows: Empty (values) or date 0 (dates) for a row outside the list; setters ignore
    // such rows. A gas outside 0..6 is std::out_of_range.
    QVariant GasEvent(int16_t gas, int32_t row) const;
    void setGasEvent(int16_t gas, int32_t row, float value);
    QVariant GasValue(int16_t gas, int32_t row) const;
    // The reading itself, 0 for a row outside the list (what GasValue's Empty reads as): the
    // table, the graph and the count of valid samples read every reading of a log, some
    // 300,000 for the longest, with no value made and read back for each.
    float GasReading(int16_t gas, int32_t row) const;
    void setGasValue(int16_t gas, int32_t row, float value);
    QDateTime DateTimes(int32_t row) const;
    void setDateTimes(int32_t row, const QDateTime &date);
    QDateTime EventDateTimes(int32_t row) const;
    void setEventDateTimes(int32_t row, const QDateTime &date);
    QDateTime StartTime(int32_t row) const;
    void setStartTime(int32_t row, const QDateTime &date);
    // The key of the stored event row of event row `row` after a reload (0 outside).
    int32_t EventNo(int32_t row) const;

    // The merge of the value and event rows in time order: setgetOrder(0), then getOrder()
    // until it answers 0; r > 0 is value row r - 1, r < 0 is event row -r - 1. An event
    // comes before a value row of the same second.
    void setgetOrder(int32_t start);
    int32_t getOrder();
    // The value row with the earliest date after `date` from row `from` on (ties: the
    // first), -1 when none; SerchEvent the same over the events (ties: the last).
    int32_t SerchDatas(const QDateTime &date, int32_t from) const;
    int32_t SerchEvent(const QDateTime &date, int32_t from) const;
    // The next row after a date, coded like getOrder; 0 when none.
    int32_t SerchValue(const QDateTime &date) const;

    // ---- plain properties ----
    int16_t Duplicate() const { return m_duplicate; }
    void setDuplicate(int16_t value) { m_duplicate = value; }
    QDateTime BaseDate() const { return m_baseDate; }
    void setBaseDate(const QDateTime &date) { m_baseDate = date; }

    // ---- decoding ----
    // Decodes the log block header at st into the head fields and gas slots and moves st
    // past it. Always true. std::out_of_range, before any field changes, when the header
    // runs past the end of vData.
    bool SetHeader(const QByteArray &vData, int32_t &st);
    // Decodes the 4-byte trend record at st and moves st by 4. False when a sample or an
    // event had to be dropped (a channel past its 54000 samples, a full event list).
    // A value run for a channel the value file has no column for (6 and up) or for a gas
    // the header did not describe, and an event for a single channel 7 to 14, change
    // nothing and count as skipped. std::out_of_range when the record runs past vData.
    bool SetData(const QByteArray &vData, int32_t &st);
    // Decodes the summary block at st (its marker) and moves st past it. Always false.
    // std::out_of_range, before any field changes, when the block runs past vData.
    bool SetTrailer(const QByteArray &vData, int32_t &st);

    // The length of the log header (LogBlockHeader, trend log layout) / summary block at st,
    // or -1 when it runs past vData.
    static int32_t HeaderLength(const QByteArray &vData, int32_t st);
    static int32_t TrailerLength(const QByteArray &vData, int32_t st);

    // Decoding results besides the index tables.
    int32_t GasSampleCount(int16_t channel) const;
    int16_t SummaryHasValue() const { return m_summaryHasValue; }
    // True once a summary block was decoded for this log (a log still recording has none).
    bool HasTrailer() const { return m_hasTrailer; }
    int32_t MarkerEventCount() const { return m_markerEventCount; }
    // Records of this log skipped as damaged since the last ClearDatas.
    int32_t SkippedRecords() const { return m_skippedRecords; }
    // Samples (a channel past its 54000) and event records (a full event list; an event that
    // filled the list with gases of it still to come counts too) of this log that SetData had
    // to drop since the last ClearDatas: in the memory, but in no stored log.
    int32_t DroppedSamples() const { return m_droppedSamples; }
    int32_t DroppedEvents() const { return m_droppedEvents; }
    // The value file of the log being decoded, as it will be written.
    const TrendSampleBuffer &Samples() const { return m_samples; }
    // The value file path of the log (data folder, year and month of FolderID, Names or the
    // log's own value file name). Update gives a log an own name when another stored log
    // has the usual file, and ReLoad reads it from the head row.
    QString ValueFilePath() const;
    // The one rule for a bar hole log, whatever its header's kind byte: its gas entries set
    // a sampling mode. It is stored as a bar hole trend (kind 9) and keeps no samples: it
    // has no value file of its own, since a plain log started in the same second has the
    // same name.
    bool IsBarHole() const { return head().Sampling != 0; }

    // ---- storage ----
    enum class StoreResult {
        NotStored,      // a bar hole log without a real summary value, or Error set
        AlreadyStored,  // the same log is stored (and not to be replaced)
        Stored,         // a new head row, its events and its value file
        Replaced,       // a log stored without summary block, replaced by this one
        Refused,        // not storable: no value file name is free (RefusalText says why)
    };
    // Stores the decoded log in the database at DbPath in one transaction: the duplicate
    // test, the head row, its events and its value file together, the file on disk before
    // the rows are committed. The duplicate test compares the log with each stored log of
    // the same instrument, kind and start second: the same log (its value file's samples,
    // count and last date; a log without samples by its summary) is already stored; the
    // more complete form of a log stored while it was recording replaces it; any other log
    // (an instrument whose clock was set back) is stored beside them, its value file under a
    // name of its own.
    StoreResult Update();
    // The same inside the caller's open transaction on an open database (one savepoint), the
    // value file staged in `files`: the caller commits the files before the rows (LogBatch).
    // A log found stored already whose value file is missing or shorter than the decoded
    // samples gets its file written again.
    StoreResult Update(Database &db, StagedFiles &files);
    // Why the last Update refused the log; empty when it did not.
    QString RefusalText() const { return m_refusal; }

    // ---- reload ----
    // Loads the stored log with this SeqNo: head fields, gas slots 0 to 5, the value rows
    // from its value file (none when the file is missing or cannot be read; only those of its
    // whole records when it is shorter than the whole file of the samples the log counts:
    // ValueFileFault then says so when the log had samples; in a folder not brought up to this
    // version's layout yet, a file that a version before stored is read as that version read
    // it: ValueFileOwner::OlderVersionReadWhole) and its event rows. Nothing
    // changes when the database file does not exist. A head row of another kind is refused
    // (false, with the reason in `error`) and the record stays as it was.
    bool ReLoad(QString *error = nullptr);
    // Why the last ReLoad did not find every sample of a log that has some: its value file,
    // named, is missing or cannot be read (no samples were read), or is damaged (cut short:
    // how many of the log's samples it holds, which were read; ValueFileCutShort). Empty when
    // its samples were read (or it has none). A log with such a fault is never whole.
    QString ValueFileFault() const { return m_valueFileFault; }
    // Whether ValueFileFault names a file cut short, the samples of its whole records read.
    bool ValueFileCutShort() const { return m_valueFileCutShort; }
    // The length of the log's whole value file (ValueFileOwner::CountedFileOf): its records up
    // to the count of its head row, less its events, the last one ending after the log's last
    // gas. After a decoding, what the store writes; after a reload, below what the reload
    // names the file damaged. 0 for a log without samples.
    qint64 WholeValueFileLength() const;

private:
    // What this decoded log is to a stored log of the same instrument, kind and start second.
    enum class Match {
        Same,      // the same log (its file may need writing again)
        Completes, // the log stored while it was recording, holding more of it now
        Other,     // another log
    };
    Match matchStored(Database &db, const StagedFiles &files, const LogHeadRow::Stored &stored,
                      const QString &path) const;
    // Whether the summary (the maximum, minimum and average of each gas) of the stored head
    // row is this log's.
    bool summaryMatches(Database &db, int32_t seqNo) const;
    void checkGas(int16_t gas) const;
    bool decodeValueRun(uint8_t b0, uint8_t b1, int16_t channel, int count);
    bool decodeEvent(uint8_t b0, uint8_t b1, int16_t channel, uint8_t eventNo);
    double rowDate(int32_t row);
    float scaled(uint8_t hi, uint8_t lo, int16_t point) const;
    void countMarkerEvents();
    // The log's whole value file: its samples, the last record that the count takes in
    // written on up to lastValueGas when the last gases ended behind the first ones.
    QByteArray valueFileBytes() const;
    // Stages the log's value file (valueFileBytes).
    void stageValueFile(StagedFiles &files, const QString &path) const;
    // The last gas (1 to 6) whose values the records of the value file hold: the decoding
    // writes the samples of the gases the log's header described, and the store writes the
    // last record that the log counts on up to the last of them, so every record of a whole
    // file reaches it and the file ends after it (TrendDatFile::WholeLength). A head row that
    // describes none, which the store never writes, is taken for whole records.
    int16_t lastValueGas() const;
    int16_t types() const;

    // Collection key and reload key.
    QDateTime m_baseDate;
    int32_t m_dataCount = 0;
    int32_t m_valueCount = 0;
    int32_t m_eventCount = 0;
    int32_t m_markerEventCount = 0;
    int32_t m_valueCursor = 0;
    int32_t m_eventCursor = 0;
    std::array<int32_t, SlotCount> m_gasSampleCount{};
    int16_t m_duplicate = 0;

    QDateTime m_last;
    QString m_refusal;
    QString m_valueFileFault;
    bool m_valueFileCutShort = false;

    int16_t m_summaryHasValue = 0;
    bool m_hasTrailer = false;
    int32_t m_skippedRecords = 0;
    int32_t m_droppedSamples = 0;
    int32_t m_droppedEvents = 0;
    std::vector<TrendRow> m_values;
    std::vector<TrendRow> m_events;

    // The value file being decoded, and the dates of its records 1..m_datedRows.
    TrendSampleBuffer m_samples;
    std::vector<double> m_rowDates;
    int32_t m_datedRows = 0;
};
