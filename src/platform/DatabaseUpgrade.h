#pragma once

#include <QStringList>

class Database;

namespace modMain {

// Brings a database file made by an older edition of the program up to the current layout.
// Seven groups of columns came in over the editions, checked in the order they came:
//   1. the full scales and ratios of cHistory and cLatestHist,
//   2. the last-import date of Log_head,
//   3. the infrared high-range columns of Log_head,
//   4. the infrared high-range columns of cHistory and cLatestHist,
//   5. the lunch break of cHistory,
//   6. the value file's own name of Log_head (empty: the usual name, as every older log has),
//   7. where a trend's value file lies (Log_head.ValueFileKey), which every interval and alarm
//      trend row that lacks it is given from its folder and names (also a row written by
//      another program after the upgrade, at the next start).
// Every column of a group that the file lacks is added with its type of the current layout,
// and the rows already stored get the column's starting value (some columns have none and
// stay empty). Columns the file already has, and the values stored in them, are never
// touched. The look-up indexes of the current layout that the file lacks are made too.
// Everything happens in one transaction: a failure rolls back whatever was added,
// and the DatabaseError goes to the caller, for whom the file is then unusable.
// Answers the columns added, each as "table.column", in the order they were added (none for
// a file of the current layout).
QStringList UpgradeDatabase(Database &db);

} // namespace modMain
