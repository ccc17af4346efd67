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
// text and in the key. A folder stands for the values its condition takes (LogCondition):
// letter case ignored, and an identifier's blanks at its end too, so an instrument whose logs
// hold its serial number padded and unpadded is one folder, shown in the longest form. Nodes
// come each before its children; a parent's grouping folders in the order their column sorts
// (letter case ignored), a blank one first.
//
// The tree is made from one question to the database (StoredLogQuery::treeRows), every
// combination of serial number, station, user, month and kind at once, whatever the grouping
// and however many instruments and months there are.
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
        QList<Node> nodes; // in tree order; the root alone when the stored logs cannot be read
        QString error;     // why they cannot be read; empty when they can
    };

    static constexpr QChar Separator = QChar(0x1f);
    static const QString RootKey;

    // `grouping`: the switches chkLog_0..2 (serial number, station, user).
    static Result build(const StoredLogQuery &store, const std::array<bool, 3> &grouping, bool debugMode);

    // The Data page's rebuild: only while `dirty` is set, the tree gets the nodes built (the
    // root expanded, nothing selected; the root's picture "QUARDO", every other node's
    // "CloseFolder", "OpenFolder" while selected) and `dirty` is cleared. When the stored logs
    // cannot be read, the root alone stays, the reason is shown once and `dirty` stays set.
    // Without `dirty` nothing is read.
    static void makeLogTree(KeyedTree &tree, bool &dirty, const StoredLogQuery &store,
                            const std::array<bool, 3> &grouping, bool debugMode, Dialogs &dialogs);
};
