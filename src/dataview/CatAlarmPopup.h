#pragma once

#include "Dialogs.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class StoredLogQuery;

// The combustible gas of a stored trend log as a small information menu: the gas name, its
// ratio and its first and second alarm points in %LEL, ppm and vol%, as the log's head row
// holds them. The Data page's detail grid, the Data View page's summary and the trend
// search window's summary show it; choosing an item does nothing.
//
// The log is its Log_head row by key: trend names repeat (an alarm trend of the same day and
// time of another month carries the same name), so a name could name another log's row.
namespace CatAlarmPopup {

// The menu's items in order, as keys: CATName, CATRatio, lel1st, lel2nd, ppm1st, ppm2nd,
// vol1st, vol2nd.
const std::array<QString, 8> &ItemKeys();

using Captions = std::array<QString, 8>;

// The value's text right-aligned in ten characters: blanks in front of a shorter text, only
// the last ten characters of a longer one.
QString Field10(const QString &text);

// The eight captions for the log `seqNo` of kind `kind`: ">>> name <<<", "Ratio " and the
// ratio, then "LEL 1st " and so on with the alarm points ("*****" for -121, -101 or none,
// vol% in hundredths shown as "#0.00"). The gas is the first of slots 1 to 6 whose ratio is
// set (neither empty, -121 nor -101).
// nullopt, reading nothing, for a kind other than an interval (1), alarm (2) or bar hole (9)
// trend; nullopt when there is no row with the key or no gas has a ratio.
// Throws DatabaseError when the stored logs cannot be read.
std::optional<Captions> CatAlarmCaptions(const StoredLogQuery &logs, int kind, int32_t seqNo);

// The menu items of the captions, keyed by ItemKeys().
QList<Dialogs::MenuItem> MenuItems(const Captions &captions);

// Reads the captions and pops the menu up through `dialogs`; shows nothing when there are none. A
// database that cannot be read is told in a message box (Text::StoredLogsUnreadable) and nothing
// else happens.
void ShowCatAlarm(Dialogs &dialogs, const StoredLogQuery &logs, int kind, int32_t seqNo);

} // namespace CatAlarmPopup
