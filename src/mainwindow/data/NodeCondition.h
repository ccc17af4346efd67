#pragma once

#include "LogCondition.h"

#include <QChar>
#include <QList>
#include <QString>

#include <optional>

class KeyedTree;

// The stored logs under a node of the Data page's tree: the node's own term, then each
// ancestor's up to the root, joined by " And " (a kind folder under a month under a serial
// number gives Types, FolderID, SerialNo). Serial number, station, user and month terms
// compare with the text the node shows; a text that is empty or blanks only takes the rows
// whose column is empty, blanks or Null, which the tree shows alike. Every value is bound.
class NodeCondition
{
public:
    // One node of a path: the letter its key ends with and the text the tree shows.
    struct Node {
        QChar letter;
        QString text;
    };

    // The condition of a path (the node first, then its ancestors); the walk ends at the
    // root "#", which adds nothing. nullopt for an empty path or a letter that is no folder's
    // (a log item, an unknown letter): such a path selects nothing, never every log.
    static std::optional<LogCondition> of(const QList<Node> &path);

    // The path of the tree node with this key, the node first; empty when the tree holds no
    // such node.
    static QList<Node> pathOf(const KeyedTree &tree, const QString &key);

    // The condition of the tree node with this key: nullopt when the tree has no such node.
    static std::optional<LogCondition> ofNode(const KeyedTree &tree, const QString &key);

    // The letter of a key: its last blank-separated word when that is one character, else a
    // null character.
    static QChar letterOf(const QString &key);

    // The letters of the folders that group logs: the root "#", serial number S, station T,
    // user U and month M.
    static bool isGroupingLetter(QChar letter);
    // The letter of any folder: a grouping folder or a kind folder.
    static bool isFolderLetter(QChar letter);

    // The condition written out with its values as SQL literals (texts between apostrophes,
    // each apostrophe doubled; numbers as they are), as a reader of the log would see it.
    static QString writtenOut(const LogCondition &condition);
};
