/*
 * Turns a node of the Data page's tree into the LogCondition that selects its stored logs. pathOf
 * climbs from the key through each parentKey, taking every node's letter (via letterOf) and shown
 * text. of then hands these, node first, to LogCondition::addNode until it reaches the root.
 * writtenOut puts the bound values back into the condition's SQL so it can be read as text.
 */
#include "NodeCondition.h"

#include "IdentifierRules.h"
#include "KeyedTree.h"
#include "LogDataType.h"

#include <QMetaType>

std::optional<LogCondition> NodeCondition::of(const QList<Node> &path)
{
    if (path.isEmpty())
        return std::nullopt;
    LogCondition condition;
    for (const Node &node : path) {
        // The root adds no term and has nothing above it, so the walk ends here.
        if (node.letter == QLatin1Char('#'))
            break;
        // One refused letter, such as a log item or an unknown letter, voids the whole path; it
        // does not leave a wider condition that would select more logs.
        if (!condition.addNode(node.letter, node.text))
            return std::nullopt;
    }
    return condition;
}

QChar NodeCondition::letterOf(const QString &key)
{
    const QString word = modMain::LastWord(key);
    return word.size() == 1 ? word.front() : QChar();
}

bool NodeCondition::isGroupingLetter(QChar letter)
{
    return letter == u'#' || letter == u'S' || letter == u'T' || letter == u'U' || letter == u'M';
}

bool NodeCondition::isFolderLetter(QChar letter)
{
    return isGroupingLetter(letter) || LogDataType::byFolderLetter(letter) != nullptr;
}

QList<NodeCondition::Node> NodeCondition::pathOf(const KeyedTree &tree, const QString &key)
{
    QList<Node> path;
    // The root's parent key is "", which ends the climb; a key the tree does not hold stops it at
    // once and gives an empty path.
    for (QString k = key; !k.isEmpty() && tree.contains(k); k = tree.parentKey(k))
        path.append({letterOf(k), tree.nodeText(k)});
    return path;
}

std::optional<LogCondition> NodeCondition::ofNode(const KeyedTree &tree, const QString &key)
{
    return of(pathOf(tree, key));
}

QString NodeCondition::writtenOut(const LogCondition &condition)
{
    const QString sql = condition.sql();
    const QVariantList values = condition.values();
    QString out;
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c != QLatin1Char('?') || next >= values.size()) {
            out += c;
            continue;
        }
        const QVariant &v = values[next++];
        // Texts are quoted and each apostrophe doubled, so O'Neil becomes 'O''Neil'; any other
        // value is written by toString.
        if (v.typeId() == QMetaType::QString)
            out += u'\'' + QString(v.toString()).replace(u'\'', QStringLiteral("''")) + u'\'';
        else
            out += v.toString();
    }
    return out;
}
