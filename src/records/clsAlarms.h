#pragma once

#include "BinaryLogReader.h"
#include "RecordCollection.h"
#include "clsAlarm.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class FlashImage;

// The alarm trends of a memory image, and a reader of alarm trends written as text lines.
//
// ReadBinaryLog walks the alarm trend area (ten 64 KiB pages used as a ring) in ring order.
// Every page that opens with a log block header holds one trend, whose 720 samples lie at
// offset 0x6980 of the page its header word names. Each trend is decoded into one reused
// clsAlarm and stored (head row and value file) when the walk meets the next trend or ends,
// all trends of the walk in one batch (LogBatch) whose value files go to disk before its
// rows; trends stored already are skipped, so the same image can be imported again and
// again. The walk adds no item to the collection.
//
// A trend whose header names no page of the area (a header word of 10 or more), or whose
// header runs past its page, is skipped, counted in RejectedCount and reported in
// MessageString and FailLine; the walk goes on with the next page. Any other failure (an
// image that cannot be read, a storage error) ends the walk with the error, after setting
// FailLine; trends stored before it stay stored. A trend that its Update refuses is named
// in NotStored, and the walk goes on with the next page.
class clsAlarms : public RecordCollection<clsAlarm>, public BinaryLogReader
{
public:
    // The logs are stored into (and their records reload from) the database at the path.
    explicit clsAlarms(QString databasePath) : RecordCollection(std::move(databasePath)) {}

    // Walks the image file at fpath; answers 0. An area with nothing to walk (no erased
    // page, or an empty ring) is not walked and FindCount keeps its value; a ring whose
    // first page opens with no header is walked from that page on. Throws std::runtime_error when the image cannot be read and passes on any
    // storage error, after setting FailLine; trends stored before the error stay stored.
    int16_t ReadBinaryLog(const QString &fpath) override;
    // The same on an image already in memory.
    int16_t ReadBinaryLog(const FlashImage &image);

    // Results of the last walk besides FindCount (the trends handed to storage, stored
    // already or not): whether the area was walked at all, the trends newly stored and the
    // trends skipped as damaged.
    bool Walked() const { return m_walked; }
    int32_t StoredCount() const { return m_stored; }
    int32_t RejectedCount() const { return m_rejected; }

    // One text line of an alarm trend written as two-letter records (see clsAlarm's text
    // decoders). A line starting with "/" carries the log id (characters 2, 3) and the
    // record code (4, 5); any other line continues the record of the line before it.
    // Characters outside codes 32 to 127 are dropped first. Each log id has its own item,
    // keyed " L" and the id, made on its first line. With TestFlag set the line is only
    // checked, and a bad line is added to FailLine. Answers whether the line was good.
    bool SetDatas(const QString &vData, int16_t TestFlag);

private:
    void reject(qint32 page, const QString &why);

    bool m_walked = false;
    int32_t m_stored = 0;
    int32_t m_rejected = 0;
    QString m_lastId;
    QString m_lastCode;
};
