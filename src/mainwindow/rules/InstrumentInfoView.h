#pragma once

#include "GridFill.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

class clsInstrument;

// What the Instrument Information page shows: its caption, the three identity boxes, the
// calibration history grid (vfgInst, 6 x 9) and the warning and alarm point grid
// (vfgInstSensor, 5 x 9 not connected, 5 x 11 connected).
struct InstrumentInfoView {
    bool connected = false;
    QString caption;
    QString serialNo;
    QString stationId;
    QString userId;
    GridFill history;
    GridFill sensors;

    // The connected look shows record while the link's Status is not 0 and the record holds
    // instrument data; the not-connected look shows the titles of defaults. Due texts and
    // colours are those of the moment now, with the record's CalLimit and limitDays.
    static InstrumentInfoView Build(const clsInstrument &record, const clsInstrument &defaults,
                                    int32_t linkStatus, const QDateTime &now, int16_t limitDays);
};
