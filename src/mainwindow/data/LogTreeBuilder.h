#pragma once

#include <QList>
#include <QString>

#include <array>

class Dialogs;
class KeyedTree;
class StoredLogQuery;

// The Data page's tree of stored logs as plain nodes: the root "0 #", then the folders of
// serial numbers, stations and users as the three grouping switches choose, months, and under
// each month one folder per kind present, in the fixed order interval, bar hole, alarm trend,
// calibration history, alarm, trouble and (in debug mode only) power events.
//
// A key is its path's values joined by U+001F (which no identifier holds, so two different
// paths never give one key), a blank and the node's letter; a kind folder adds no value of its
// own. A blank or missing serial number shows as 20 blanks, a station or user as 16, in the
// text and in the key. Nodes come each before its children, children in the order the stored
// logs give them.
class LogTreeBuilder
{
public:
    struct Node {
        QString parentKey; // "" for the root
        QString key;
        QString text;
        bool operator==(const Node &) const = default;
    };
    struct Result {
        QList<Node> nodes; // what could be read, in tree order
        QString error;     // why the reading stopped; empty when it did not
    };

    static constexpr QChar Separator = QChar(0x1f);
    static const QString RootKey;

    // `grouping`: the switches chkLog_0..2 (serial number, station, user).
    static Result build(const StoredLogQuery &store, const std::array<bool, 3> &grouping, bool debugMode);

    // The Data page's rebuild: only while `dirty` is set, the tree gets the nodes built (the
    // root expanded, nothing selected) and `dirty` is cleared. When the stored logs cannot be
    // read, the nodes read so far stay, the reason is shown once and `dirty` stays set.
    // Without `dirty` nothing is read.
    static void makeLogTree(KeyedTree &tree, bool &dirty, const StoredLogQuery &store,
                            const std::array<bool, 3> &grouping, bool debugMode, Dialogs &dialogs);
};
