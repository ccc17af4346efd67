#pragma once

#include <QString>

#include <cstdint>

class LogHeadFields;

// Reloads the head fields and gas slots 0 to 5 of a stored trouble or power event log from
// its Log_head row, for display. The event rows are not loaded: their readers query the
// event tables themselves.
//
// A Null column takes a fixed default: Names "Name None", Dates the present date and time,
// UserID and StationID 16 blanks, SerialNo 20 blanks, FolderID "00/00", Interval, Sampling,
// Dcount and LunchBreak 0, the range words -101; a gas Name and Unit the empty text, Enable
// true, MaxDate and MinDate the date -101 (1899-09-20), every other gas number -101.
// Identifiers pass the blank rule (16, 16, 20).
class EventHeadReload
{
public:
    enum class Columns {
        // Names, Dates, the IDs, Interval, FolderID; per gas Name, Full, Desit, Point,
        // Warning, Alarm, Avr, Max, Min, MaxDate, MinDate, Enable and Ratio. Sampling,
        // Dcount, LunchBreak, the range words, Unit, Stel and Twa keep their values.
        Trouble,
        // Every head field but the header word, and all sixteen fields of each gas.
        Power,
    };

    // Loads the Log_head row with key seqNo from the database file at path into the
    // record. Answers true when it was loaded. False, with the record unchanged, when no
    // file is at the path or no row has that key (error left empty), and when the row is
    // not a log of the expected kind `types` (the reason in error, when given). A value
    // that does not fit its field is a DatabaseError (BadValue), and a database failure a
    // DatabaseError too; the record is unchanged then as well.
    static bool Load(LogHeadFields &record, const QString &path, int32_t seqNo, int16_t types, Columns columns,
                     QString *error = nullptr);
};
