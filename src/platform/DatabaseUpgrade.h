#pragma once

#include <QStringList>

#include <cstdint>

class Database;

namespace modMain {

// Brings a database file made by an older edition of the program up to the current layout.
// Eight groups of columns came in over the editions, checked in the order they came:
//   1. the full scales and ratios of cHistory and cLatestHist,
//   2. the last-import date of Log_head,
//   3. the infrared high-range columns of Log_head,
//   4. the infrared high-range columns of cHistory and cLatestHist,
//   5. the lunch break of cHistory,
//   6. the value file's own name of Log_head (empty: the usual name, as every older log has),
//   7. where a trend's value file lies (Log_head.ValueFileKey), which every interval and alarm
//      trend row that lacks it is given from its folder and names (also a row written by
//      another program after the upgrade, at the next start),
//   8. the layout version under whose rule a trend's value file was written (Log_head.
//      ValueFileLayout; empty in every row stored before: see ValueFileUpgrade).
// Every column of a group that the file lacks is added with its type of the current layout,
// and the rows already stored get the column's starting value (some columns have none and
// stay empty). Columns the file already has, and the values stored in them, are never
// touched. The look-up indexes of the current layout that the file lacks are made too.
// Everything happens in one transaction: a failure rolls back whatever was added,
// and the DatabaseError goes to the caller, for whom the file is then unusable.
// Answers the columns added, each as "table.column", in the order they were added (none for
// a file of the current layout).
QStringList UpgradeDatabase(Database &db);

// The layout version of the file (SQLite's user version, which a new file gets as
// DatabaseSchema::LayoutVersion). A file of an older layout version may hold value files that
// the program brings up to date when it opens the data folder (ValueFileUpgrade of the
// records); UpgradeDatabase leaves the version as it is.
int32_t LayoutVersion(Database &db);
// Sets the file's layout version to DatabaseSchema::LayoutVersion, once everything of the data
// folder is brought up to date. A version already at or above it is left as it is.
void MarkLayoutCurrent(Database &db);

} // namespace modMain
