#pragma once

#include <QString>

#include <cstdint>

class QIODevice;
class clsAlarm;
class clsHistory;
class clsInterval;

// The text export of one stored log ("QUARDO Data Sample (...)"): a title line, property
// lines and the log's tables, as separated text lines ended by CR LF. No widget is read:
// everything the export depends on comes in as arguments.
//
// Interval and bar hole trends (kinds 1 and 9) can be written row by row into an open
// device, so that the largest trend never sits in memory whole; every other kind is made
// as one text. The export command writes that text and one more CR LF. A file holds the
// text in Latin-1 ("?" for a character outside it).
//
// Nothing here processes window events, so the log read cannot change under the export.
// Errors (a device that refuses the data, a database that cannot be read, an event log whose
// head row is gone) are thrown: DatabaseError from the database, std::runtime_error from
// the device. Lines written before the error stay in the device.
class DataSampleText
{
public:
    // What the save dialog's file type entry and the page decide.
    struct Options {
        // The field separator: a tab for entry 2, a comma for every other entry.
        QString separator = QStringLiteral(",");
        // The chosen entry of the file type list, from 1. Entry 4 ("CAT unit is %LEL with
        // the separation output") and 5 ("As a unit is indicated with the separation
        // output") give every gas a second column for its unit; entry 4 also keeps the
        // combustible channel in %LEL and writes readings above the full scale as numbers.
        int filterIndex = 1;
        // The interval trend's table condensed: only the rows around a change.
        bool condensed = false;

        // The text placed between a reading and its unit: the separator for entries 4 and
        // 5, else empty (reading and unit then share one field).
        QString separation() const;
        // Whether unit events of the log switch the combustible channel's unit (all but
        // entry 4).
        bool unitFollowsEvents() const { return filterIndex != 4; }
        // Readings above the full scale as plain numbers (entry 4 only).
        bool plainReadings() const { return filterIndex == 4; }
    };

    // Which window's layout of an alarm trend: the data view writes the high-range title
    // column and the alarm points in %LEL; the trend search window writes one title column
    // and the alarm points as stored.
    enum class AlarmLayout { DataView, TrendSearch };

    // The logs the data view may hold; the export reads the one of the kind asked for.
    struct Source {
        clsInterval *interval = nullptr;  // kinds 1 and 9 (its merge cursors are moved)
        const clsAlarm *alarm = nullptr;  // kind 2
        const clsHistory *history = nullptr; // kind 3
        int32_t seqNo = 0;                // kinds 5, 6 and 7: the event log's head row
        QString databasePath;             // kinds 5, 6, 7: the database they are read from
    };

    // The export of a log of the given kind. Kinds 1 and 9 with a device: written into it
    // row by row, the result empty. Without a device, and for kinds 2, 3, 5, 6 and 7
    // always, the whole text. Any other kind, or a kind whose record is missing from the
    // source, gives the empty text.
    static QString MakeExportText(int16_t kind, const Source &source, const Options &options,
                                  QIODevice *device = nullptr);

    // Interval trend (kind 1) or bar hole trend (kind 9). The record's merge cursors are
    // rewound and moved; nothing else of it changes.
    static void writeIntervalTrend(clsInterval &log, bool barHole, const Options &options, QIODevice &device);
    static QString intervalTrendText(clsInterval &log, bool barHole, const Options &options);

    // Alarm trend (kind 2).
    static QString alarmTrendText(const clsAlarm &log, const Options &options,
                                  AlarmLayout layout = AlarmLayout::DataView);

    // Calibration history (kind 3), newest calibration first as the record holds it.
    static QString calibrationHistoryText(const clsHistory &log, const Options &options);

    // Alarm (5), trouble (6) or power (7) events of the head row seqNo, read through the
    // stored-log queries of the database at databasePath, newest event first.
    static QString eventLogText(int16_t kind, int32_t seqNo, const Options &options, const QString &databasePath);
};
