#pragma once

#include <QString>

// A data folder holding the stored logs of a fleet of instruments, for the benchmarks of the
// Data page and of the start. The first instrument's full memory image (every area filled as
// a long-used instrument leaves it: some 850 interval trends over 16 months, histories and
// event logs) is imported through the program's own import, logs and value files. Each other
// instrument stores a copy of those logs under its own serial number, station and user (the
// serial number in each log's name too), as another instrument of the same use would:
//
// - with `ownMonths`, instrument i's logs start 37 x i days after the first one's (its month
//   folders follow from the dates), as a fleet bought over the years; without it every
//   instrument's logs fall in the same months, so one month's interval trend folder holds
//   some 60 logs per instrument;
// - with `detailRows`, every row of the log copied (events, histories), so the database is
//   as large as the fleet's images would make it; without it only the head rows, which are
//   all the Data page's tree and list read.
//
// - with `valueFiles`, every copied interval and alarm trend has its value file where the
//   program looks for it, a hard link to the first instrument's file of the same log (the
//   same bytes), as the fleet's own imports would have left one file per log; without it
//   the copies have no value files, where a benchmark never opens a copy's samples.
//
// Building takes a few seconds to a minute; the folder is kept, with a mark naming what it
// holds, and used again by later runs that ask for the same fleet.
class FleetFolder
{
public:
    struct Recipe {
        int instruments = 100;
        bool ownMonths = true;
        bool detailRows = false;
        bool valueFiles = false;
    };

    // Makes `folder` hold the fleet (or keeps it when it does already) and makes it the data
    // folder (QUARDO_HOME). False with the reason in `error`.
    static bool prepare(const QString &folder, const Recipe &recipe, QString &error);

    static QString serialNo(int instrument); // "QD-0001" for the first (instrument 0)

    // The two fleets of the Data page's benchmark, which the start's benchmark opens too, each in
    // a folder of its own under one folder: 300 instruments bought over the years ("years") and
    // 200 whose logs share their months ("same-months"), head rows only.
    static Recipe years() { return {300, true, false, false}; }
    static Recipe sameMonths() { return {200, false, false, false}; }
    static QString yearsFolder(const QString &under);
    static QString sameMonthsFolder(const QString &under);
};
