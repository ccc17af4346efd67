#pragma once

#include "ReportListModel.h"

#include <QList>
#include <QString>
#include <QStringList>

class GridModel;
class KeyedTree;
class ReportList;
class StoredLogQuery;

// The Data page's list of one tree node, as plain content: the root and the grouping folders
// list their child folders in the tree's order, under a heading by the children's kind; a kind
// folder lists its stored logs (key "SeqNo letter", trimmed name, serial number, station,
// user, date) sorted by name, leaving out alarm trends of sampling kind 2 outside debug mode
// and interval trends of an unknown sampling kind. The database is read through the stored
// logs' queries only.
class LogListBuilder
{
public:
    struct Column {
        QString key;
        QString heading;
        double fraction = 0; // of the list's width
        QStringList widest = {}; // texts the column always shows whole (ReportList::addColumn)
        bool operator==(const Column &) const = default;
    };
    // An item: its key, its texts and the name of its picture ("Interval1", "AEvent", ...).
    using Item = ReportListModel::Row;
    enum class Layout { Unchanged, Folders, Logs };
    struct Content {
        Layout layout = Layout::Unchanged;
        QList<Column> columns;
        QList<Item> items;          // in the order shown; the first is selected
        bool selectionNone = false; // SelectedLog becomes none
        bool folderState = false;   // the detail grid shows the folder heading, View Data disabled
        QString error;              // the stored logs could not be read
    };

    static Content build(const KeyedTree &tree, const QString &key, const StoredLogQuery &store,
                         bool debugMode);

    // Writes the content into the list: columns, items, the first item selected and marked
    // (or no mark). Unchanged content leaves the list alone.
    static void apply(ReportList &list, const Content &content);

    // The detail grid of a folder with nothing to show: "Property" / "Value", "Type" / "Folder".
    static void showFolderState(GridModel &grid);

    // The widest texts of the "General Date" form of a date and time (RunTime::generalDate):
    // a two-digit month, day and hour, each digit the same one, in the morning and after noon.
    // Whichever digit a font draws widest, one of them is at least as wide as any date.
    static QStringList widestDates();
};
