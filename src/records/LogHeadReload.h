#pragma once

#include <QString>

#include <cstdint>

class ColumnReader;
class LogHeadFields;

// Reloads the head fields and gas slots 0 to 5 of a stored log from its Log_head row, for
// display: the same columns with the same defaults for every kind of log, each kind taking
// the columns its Columns set names. Detail rows are not loaded here.
//
// A Null column takes a fixed default: Names "Name None", Dates the present date and time,
// UserID and StationID 16 blanks, SerialNo 20 blanks, FolderID "00/00", Interval, Sampling,
// Dcount and LunchBreak 0, the range words -101; a gas Name, Unit and IRHiUnit the empty
// text, Enable true, MaxDate and MinDate the date -101 (1899-09-20), Ratio the caller's
// value (-101 unless told), every other gas number -101. Identifiers pass the blank rule
// (16, 16, 20).
class LogHeadReload
{
public:
    enum class Columns {
        // Names, Dates, the IDs, Interval, FolderID; per gas Name, Full, Desit, Point,
        // Warning, Alarm, Avr, Max, Min, MaxDate, MinDate, Enable and Ratio. Sampling,
        // Dcount, LunchBreak, the range words, Unit, Stel and Twa keep their values.
        Trouble,
        // Every head field but the header word, and all sixteen fields of each gas.
        Power,
        // As Power, the four high-range fields of each gas and the value file's own name
        // (interval and alarm trends).
        Trend,
    };

    // What a Null Names and FolderID read as, which name the value file of such a log.
    static QString NamesIfNull();
    static QString FolderIdIfNull();

    // Reads the current row into the record, all at once: a value that does not fit its
    // field is a DatabaseError (BadValue) and leaves the record as it was.
    static void Read(LogHeadFields &record, const ColumnReader &row, Columns columns, float nullRatio = -101.0f);

    // Loads the Log_head row with key seqNo from the database file at path into the
    // record. Answers true when it was loaded. False, with the record unchanged, when no
    // file is at the path or no row has that key (error left empty), and when the row is
    // not a log of the expected kind `types` (the reason in error, when given). A value
    // that does not fit its field is a DatabaseError (BadValue), and a database failure a
    // DatabaseError too; the record is unchanged then as well.
    static bool Load(LogHeadFields &record, const QString &path, int32_t seqNo, int16_t types, Columns columns,
                     QString *error = nullptr, float nullRatio = -101.0f);
};
