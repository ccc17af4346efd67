#include "LogDataType.h"

const QList<LogDataType::Kind> &LogDataType::treeKinds()
{
    static const QList<Kind> kinds = {
        {IntervalTrend, QLatin1Char('I'), 5624, QLatin1Char('G')},
        {BarHoleTrend, QLatin1Char('J'), 5675, QLatin1Char('a')},
        {AlarmTrend, QLatin1Char('A'), 5625, QLatin1Char('K')},
        {CalibrationHistory, QLatin1Char('D'), 5673, QLatin1Char('H')},
        {AlarmEvents, QLatin1Char('E'), 5627, QLatin1Char('V')},
        {TroubleEvents, QLatin1Char('B'), 5628, QLatin1Char('W')},
        {PowerEvents, QLatin1Char('R'), 5629, QLatin1Char('P')},
        {SensorChangeHistory, QLatin1Char('X'), 5630, QLatin1Char('Q')},
    };
    return kinds;
}

const LogDataType::Kind *LogDataType::byCode(int code)
{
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
    return code != LatestCalibrationList && code != SensorChangeHistory && byCode(code) != nullptr;
}
