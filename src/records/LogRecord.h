#pragma once

#include "LogHeadFields.h"

#include <QString>

#include <cstdint>
#include <utility>

class clsInstrument;

// A log record as its collection, its storage and its reload see it, whatever its kind:
// its key in the collection, the SeqNo of the stored head row that a reload loads, the
// instrument whose identity and ROM number a new head row takes, the database file that
// every access opens, and the error flag that keeps a record from being stored. What
// ClearDatas resets of these is each kind's own; the database stays the one the record was
// made with. A record made without one is only decoded or shown: its store and reload find
// no database file.
class LogRecord : public LogHeadFields
{
public:
    QString Key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    int32_t SeqNo() const { return m_seqNo; }
    void setSeqNo(int32_t seqNo) { m_seqNo = seqNo; }
    int16_t Error() const { return m_error; }
    void setError(int16_t error) { m_error = error; }
    const clsInstrument *Instrument() const { return m_instrument; }
    void setInstrument(const clsInstrument *instrument) { m_instrument = instrument; }
    QString DbPath() const { return m_dbPath; }
    void setDbPath(const QString &path) { m_dbPath = path; }

protected:
    LogRecord(const Tables &tables, QString databasePath)
        : LogHeadFields(tables), m_dbPath(std::move(databasePath))
    {
    }

    QString m_key;
    int32_t m_seqNo = 0;
    int16_t m_error = 0;
    const clsInstrument *m_instrument = nullptr;
    QString m_dbPath;
};
