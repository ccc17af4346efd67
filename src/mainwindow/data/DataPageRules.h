#pragma once

#include "SelectedLog.h"

#include <QString>

#include <optional>

// The Data page's decisions, apart from its widgets: what a key stands for, what a double
// click does, how the list's order turns at a header click, what "View Data" prepares and
// where an alarm trend's table opens.
namespace DataPageRules {

// What a key names: the root or a grouping folder (#, S, T, U, M), a kind folder (I, J, A,
// D, E, B, R, X), a stored log of the list (G, a, K, H, V, W, P, Q), or nothing known.
enum class KeyKind { Other, Grouping, KindFolder, Log };
KeyKind kindOf(const QString &key);

// A double click on the list acts on the key last pressed with a button other than the
// right one: a folder other than the root is opened in the list, a log opens the selected
// log when there is one (kind and key number both set), anything else does nothing.
enum class DoubleClick { Nothing, OpenFolder, ViewData };
DoubleClick doubleClick(const QString &lastPressedKey, const SelectedLog &selected);

// The list's order after a header click: an unsorted list turns ascending, a sorted one
// flips, whichever header was clicked.
struct ListOrder {
    bool sorted = false;
    bool ascending = true;
    bool operator==(const ListOrder &) const = default;
};
ListOrder afterHeaderClick(const ListOrder &now);

// What "View Data" does before the data view is built.
struct ViewDataPlan {
    bool noSelection = false; // shows the notice and stops
    bool chooseTable = false; // neither "Table" nor "Graph" is chosen
    bool condensed = false;   // the data view's table opens condensed
    bool alarmTrend = false;  // the table scrolls to the alarm moment afterwards
};
ViewDataPlan viewData(const SelectedLog &selected, bool tableChosen, bool graphChosen, bool completelyView);

// The row of an alarm trend's record taken at the alarm; the samples before it fill the
// rows above.
constexpr int AlarmMomentRow = 361;

// The first visible row of an alarm trend's table once the table is shown from row 1 with
// `lastVisibleRow` its last visible row: the alarm moment in the middle of the visible rows
// (361 - v / 2 + 1, an exact half to the even neighbour), never past the table's last row
// (`rows` counts the heading row 0). A table of sampling kind 2 keeps row 1 on top.
int alarmTrendTopRow(int lastVisibleRow, int sampling, int rows);

} // namespace DataPageRules
