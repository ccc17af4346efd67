#pragma once

#include "BinaryLogReader.h"
#include "RecordCollection.h"
#include "clsInterval.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class FlashImage;

// The interval trend logs of a memory image. ReadBinaryLog walks the interval trend area
// (47 sectors of 64 KiB used as a ring) from the oldest log to the newest, decodes every
// log into one reused clsInterval and stores each one (head row, events, value file) when
// the next header or the end of the walk closes it. Logs stored already are skipped, so
// the same image can be imported again and again.
//
// Each log is stored whole or not at all. The walk stores the logs in batches (LogBatch): it
// commits a batch and processes window events at most every 50 ms, so a long walk keeps the
// windows alive and a failure loses only the log being stored: the walk then commits the
// logs stored before it, sets FailLine and rethrows the error. A batch's value files go to
// disk together, before its rows.
//
// Damaged content (a record naming a channel or gas the log cannot hold, a header, summary
// block or record cut off by the end of its sector) is skipped and counted in
// SkippedCount; MessageString then says how many were skipped. A log that its Update
// refuses is named in NotStored, and the walk goes on with the next one.
class clsIntervals : public RecordCollection<clsInterval>, public BinaryLogReader
{
public:
    // The logs are stored into (and their records reload from) the database at the path.
    explicit clsIntervals(QString databasePath) : RecordCollection(std::move(databasePath)) {}

    // Walks the image file at fpath; answers 0. An area without any erased sector is not
    // walked (FindCount keeps its value). Throws std::runtime_error when the image cannot be
    // read and passes on any storage error, after setting FailLine; logs stored before the
    // error stay stored.
    int16_t ReadBinaryLog(const QString &fpath) override;
    // The same on an image already in memory.
    int16_t ReadBinaryLog(const FlashImage &image);

    // "True" when the last walk had to drop samples or events (a channel past its 54000
    // samples or a full event list), else "False"; the setter reads "True" in any case.
    QString BreakOut() const { return m_breakOut ? QStringLiteral("True") : QStringLiteral("False"); }
    void setBreakOut(const QString &text);
    bool BreakOutFlag() const { return m_breakOut; }

    // Results of the last walk besides FindCount; a log counts as stored or replaced once its
    // batch is committed.
    int32_t SkippedCount() const { return m_skipped; }
    // Samples and event records the last walk dropped for BreakOut, summed over its logs: they
    // are in the memory and in no stored log.
    int32_t DroppedSampleCount() const { return m_droppedSamples; }
    int32_t DroppedEventCount() const { return m_droppedEvents; }
    int32_t StoredCount() const { return m_stored; }
    int32_t ReplacedCount() const { return m_replaced; }

private:
    // The results of a walk that has not begun.
    void clearResults();

    bool m_breakOut = false;
    int32_t m_skipped = 0;
    int32_t m_droppedSamples = 0;
    int32_t m_droppedEvents = 0;
    int32_t m_stored = 0;
    int32_t m_replaced = 0;
};
