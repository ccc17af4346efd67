#pragma once

#include "GridFill.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class clsInstrument;

// What the Set page shows for the current record: the status frame's fields and lists, the
// warning and alarm point grid and the calibration table. Filling reads the record only;
// only a user's choice in a list or an accepted cell edit writes into it.
struct SetPageView {
    static constexpr int ColumnCount = 6;
    static constexpr int StationCount = 128;
    static constexpr int UserCount = 32;

    bool dataLook = false;
    QString serialNo;
    QString stationId;
    QString userId;
    QStringList stations;  // the record's station list entries 0 to 127
    QStringList users;     // the record's user list entries 0 to 31
    int stationIndex = -1; // -1 selects nothing
    int userIndex = -1;
    int intervalIndex = 0; // entry of IntervalItems()
    GridFill alarmPoints;  // vfgOption
    GridFill calibration;  // vfgCal

    // The interval list's fixed items, in seconds.
    static QStringList IntervalItems();

    // The empty look (titles of defaults, placeholders, "180" selected) while the link's
    // Status is 0 or the record holds no instrument data; else the data look of record.
    static SetPageView Fill(const clsInstrument &record, const clsInstrument &defaults, int32_t linkStatus);

    // Channel rows of the alarm point grid: 10 when the inert-gas channel is shown (mode on
    // and accepted by the instrument), else 9.
    static int ChannelRows(const clsInstrument &record);
};

// Re-colours the warning, alarm and auto-calibration cells from the level checks: red for
// a failed check, no colour otherwise. Cells in the fixed colour are left as they are.
void MarkOptionCells(const clsInstrument &record, GridFill &grid);
