#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

class clsInstrument;

// The instrument record's own rows of the database at the path each call is given:
// - HistoryUpdate keeps one row per instrument (station ID, user ID, serial number) in
//   cLatestHist with the calibration state of its latest download;
// - LoadDatabase fills a record from the head row of a stored log, to show the instrument
//   as it was when the log was recorded.
class InstrumentStore
{
public:
    // Replaces the instrument's cLatestHist row by one made from the record, written at
    // `now`: the old row is deleted and the new one inserted with the next key in one
    // transaction, so a failure leaves the old row as it was. Answers true when the new row
    // is stored; false, with the reason in `error` when given, when there is no database
    // file or the database refused (nothing is changed then). The record is not changed.
    static bool HistoryUpdate(const QString &databasePath, const clsInstrument &record, const QDateTime &now,
                              QString *error = nullptr);
    static bool HistoryUpdate(const QString &databasePath, const clsInstrument &record, QString *error = nullptr);

    // Fills the record from the Log_head row with key SeqNo: the record is cleared first
    // (every field as in a new record, every change flag down), then takes the row's IDs,
    // interval and, for gases 1 to 5 (channels 0 to 4), name, resolution step, decimals,
    // unit, full scale, enabled, maximum, minimum, average and the dates of maximum and
    // minimum; a Null column gives its fixed default. Answers false, with the record
    // unchanged, when there is no database file or no such row. A database error, or a
    // stored value that does not fit its field, is a DatabaseError, and the record is left
    // unchanged then too.
    static bool LoadDatabase(const QString &databasePath, clsInstrument &record, int32_t SeqNo);
};
