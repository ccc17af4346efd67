#pragma once

#include "TrendCellRules.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class LogHeadSource;
class Recordset;
class StoredLogQuery;

// The Log_head row of a stored interval, bar hole or alarm trend as its detail grid shows
// it, read once. A Null column takes part in no test it would pass: a gas with a Null Enable
// is not enabled, a Null maximum is "no maximum" (-101), a Null Last is no end time and a
// Null LunchBreak no lunch break. Any other Null number reads as -101 (no value), a Null
// text as the empty text and a Null date as no date (an invalid date), so that a damaged
// row still fills the whole grid.
struct TrendLogHead
{
    struct Gas
    {
        TrendCellRules::GasFields fields;
        float average = -101;
        float maximum = -101;
        float minimum = -101;
        QDateTime maximumDate;
        QDateTime minimumDate;
        float warning = -101;
        float alarm = -101;
        float stel = -101;
        float twa = -101;
    };

    QString names;
    QString folderId;
    QDateTime dates;
    QDateTime last;        // invalid when Null
    bool lunchBreak = false;
    QString serialNo;
    QString stationId;
    QString userId;
    QString dataCount;     // Dcount in its stored text form
    QString interval;      // Interval in its stored text form
    std::array<Gas, 6> gases;

    // The current row of a recordset. A value that does not fit its column's type is a
    // DatabaseError (BadValue).
    static TrendLogHead read(const Recordset &rs);

    // A loaded log record's head fields and gas list (gases 0 to 5), as the data view shows
    // them; the data count is left empty for the caller.
    static TrendLogHead of(const LogHeadSource &record);

    // The head row with this key through the stored-log query; nullopt when there is none.
    // DatabaseError when the database cannot be read.
    static std::optional<TrendLogHead> load(const StoredLogQuery &logs, int32_t seqNo);
};
