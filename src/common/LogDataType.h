#pragma once

#include "Text.h"

#include <QChar>
#include <QList>

#include <cstdint>

// The kinds of stored log: the value of Log_head.Types, and the kind code the main window
// passes around for the selected stored log and to its print window. The data tree gives
// each kind a folder letter (the kind's folder under a month) and an item letter (a stored
// log of that kind in the list); the letters are compared with their case ("a" is a bar
// hole trend item, "A" the alarm trend folder).
class LogDataType
{
public:
    static constexpr int16_t IntervalTrend = 1;
    static constexpr int16_t AlarmTrend = 2;
    static constexpr int16_t CalibrationHistory = 3;
    // Never stored in Log_head: the print kind of the latest calibration list.
    static constexpr int16_t LatestCalibrationList = 4;
    static constexpr int16_t AlarmEvents = 5;
    static constexpr int16_t TroubleEvents = 6;
    static constexpr int16_t PowerEvents = 7;
    // Reserved: nothing stores it and no table is created for it.
    static constexpr int16_t SensorChangeHistory = 8;
    // An interval trend of the sampling kind.
    static constexpr int16_t BarHoleTrend = 9;

    struct Kind {
        int16_t code;
        QChar folderLetter;
        Text folderText; // the folder's caption
        QChar itemLetter;
    };

    // The kinds that have a folder in the data tree, in the order of their folders under a
    // month: 1, 9, 2, 3, 5, 6, 7, 8.
    static const QList<Kind> &treeKinds();
    // Look-ups; nullptr when nothing matches (kind 4 has no letters).
    static const Kind *byCode(int code);
    static const Kind *byFolderLetter(QChar letter);
    static const Kind *byItemLetter(QChar letter);
    // True for the codes stored in Log_head.Types (1, 2, 3, 5, 6, 7, 9).
    static bool isStored(int code);
};
