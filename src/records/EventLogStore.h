#pragma once

#include <QString>

#include <cstdint>
#include <span>

class LogHeadFields;
class EventTable;
struct EventEntry;

// Storing of a decoded alarm or trouble event area, the same for both kinds: one Log_head
// row per instrument identity (UserID, StationID, SerialNo of the record's head fields) and
// kind, made by the first import that finds none and never changed afterwards, and one row
// per event in the kind's event table under it. An event is stored once: a row with the
// same RelNo, GasNo, Dates and Alarm_Type is not added again, also within one import.
//
// The whole storing of one area is one transaction: the head row lookup, the head row and
// every event row take effect together or not at all. Every value is bound.
class EventLogStore
{
public:
    struct Kind
    {
        int16_t types;        // Log_head.Types
        QString eventTable;   // Alarm_Event, Trouble_Event
        QString names;        // Log_head.Names of a new head row
        bool bodyChannel;     // channel 15 is the instrument body, named "Body"
    };
    static const Kind &AlarmEvents();
    static const Kind &TroubleEvents();

    struct Result
    {
        int32_t headSeqNo = 0;  // 0 when nothing was stored
        bool headMade = false;
        int32_t added = 0;      // event rows added
    };

    // Stores the events under the head row of the record's
    // identity in the database file at path. The new head row takes the record's head
    // fields and gas slots 0 to 5, the kind's Names, FolderID "-----" and romNumber. While
    // `error` is not 0 no head row is made, and without one nothing is stored. Nothing is
    // done for an empty table. A DatabaseError (missing file, refused statement) leaves
    // the database as it was.
    static Result Save(const LogHeadFields &record, std::span<const EventEntry> events, int32_t romNumber,
                       int16_t error, const QString &path, const Kind &kind);
    // The first count() events of the table.
    static Result Save(const LogHeadFields &record, const EventTable &events, int32_t romNumber, int16_t error,
                       const QString &path, const Kind &kind);

    // The GasName of an event: "Body" for channel 15 when the kind has a body channel;
    // the title of the gas slot (name, full scale and unit) for a channel with a slot;
    // "---(---)" for any other channel, so that a damaged record never ends the storing.
    static QString GasName(const LogHeadFields &record, int16_t gasNo, const Kind &kind);
};
