#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

// Where a printed (or shown) event log comes from: its head row by key and its event rows by
// the head row's key, newest first. The program reads them through the stored-log queries;
// tests give fixed rows.
class EventLogSource
{
public:
    struct Head
    {
        int32_t seqNo = 0;
        QString serialNo;
        QString stationId;
        QString userId;
        QDateTime dates;
    };
    // One event row; which fields a kind fills is the kind's own.
    struct Row
    {
        QDateTime dates;
        int32_t gasNo = 0;   // alarm and trouble events (15: the instrument body)
        QString gasName;     // alarm and trouble events, sensor changes
        int32_t code = 0;    // alarm and trouble events: the reading code
        bool powerOn = false; // power events
        QVariant sensorNo;   // sensor changes, as stored
        QVariant fullScale;  // sensor changes, as stored
        // The shown columns that hold no value (Null): their cells show empty.
        bool datesNull = false;
        bool gasNoNull = false;
        bool gasNameNull = false;
        bool codeNull = false;
        bool powerNull = false;
    };

    virtual ~EventLogSource() = default;
    // nullopt when no head row has the key.
    virtual std::optional<Head> head(int32_t seqNo) = 0;
    // The rows of an alarm (5), trouble (6), power (7) or sensor change (8) log.
    virtual std::vector<Row> rows(int32_t kind, int32_t relNo) = 0;
};
