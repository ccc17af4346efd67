/*
 * Holds the kinds of stored log that have a folder in the data tree and looks them up by code,
 * folder letter or item letter. Each look-up walks treeKinds() in order and returns a pointer into
 * the static list, which lasts for the whole run, so a caller may keep that pointer.
 */
#include "LogDataType.h"

const QList<LogDataType::Kind> &LogDataType::treeKinds()
{
    // The list is built on the first call and then kept; its order is the folder order under a
    // month.
    static const QList<Kind> kinds = {
        {IntervalTrend, QLatin1Char('I'), Text::IntervalTrend, QLatin1Char('G')},
        {BarHoleTrend, QLatin1Char('J'), Text::BarHole, QLatin1Char('a')},
        {AlarmTrend, QLatin1Char('A'), Text::AlarmTrend, QLatin1Char('K')},
        {CalibrationHistory, QLatin1Char('D'), Text::CalibrationHistory, QLatin1Char('H')},
        {AlarmEvents, QLatin1Char('E'), Text::AlarmEvents, QLatin1Char('V')},
        {TroubleEvents, QLatin1Char('B'), Text::TroubleEvents, QLatin1Char('W')},
        {PowerEvents, QLatin1Char('R'), Text::PowerEvents, QLatin1Char('P')},
        {SensorChangeHistory, QLatin1Char('X'), Text::SensorChangeHistory, QLatin1Char('Q')},
    };
    return kinds;
}

const LogDataType::Kind *LogDataType::byCode(int code)
{
    // The codes, folder letters and item letters are each unique in the list, so the first match
    // is the only one.
    for (const Kind &k : treeKinds()) {
        if (k.code == code)
            return &k;
    }
    return nullptr;
}

const LogDataType::Kind *LogDataType::byFolderLetter(QChar letter)
{
    for (const Kind &k : treeKinds()) {
        if (k.folderLetter == letter)
            return &k;
    }
    return nullptr;
}

const LogDataType::Kind *LogDataType::byItemLetter(QChar letter)
{
    for (const Kind &k : treeKinds()) {
        if (k.itemLetter == letter)
            return &k;
    }
    return nullptr;
}

bool LogDataType::isStored(int code)
{
    // Code 4 has no entry and fails byCode anyway. Code 8 has an entry but is excluded here, so
    // isStored(8) is false even though byCode(8) finds its folder.
    return code != LatestCalibrationList && code != SensorChangeHistory && byCode(code) != nullptr;
}
