#include "LogTreeBuilder.h"

#include "DataPageTexts.h"
#include "Dialogs.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "KeyedTree.h"
#include "LogDataType.h"
#include "NodeCondition.h"
#include "StoredLogQuery.h"

#include <exception>

const QString LogTreeBuilder::RootKey = QStringLiteral("0 #");

namespace
{

using DataPageTexts::TextData;
constexpr int16_t TextQuardoData = 5107;
using DataPageTexts::TextDataUnreadable;

// The kinds in the order of their folders under a month.
constexpr int16_t KindOrder[] = {LogDataType::IntervalTrend, LogDataType::BarHoleTrend,
                                 LogDataType::AlarmTrend,    LogDataType::CalibrationHistory,
                                 LogDataType::AlarmEvents,   LogDataType::TroubleEvents,
                                 LogDataType::PowerEvents};

struct Walk {
    const StoredLogQuery &store;
    std::array<bool, 3> grouping;
    bool debugMode;
    QList<LogTreeBuilder::Node> &nodes;

    // A grouping node (S, T, U, M) with its path (the node first) and value path.
    void addChildren(QChar letter, const QList<NodeCondition::Node> &path, const QString &valuePath,
                     const QString &key)
    {
        const LogCondition condition = NodeCondition::of(path).value_or(LogCondition());
        QChar childLetter;
        if (letter == u'S')
            childLetter = grouping[1] ? u'T' : grouping[2] ? u'U' : u'M';
        else if (letter == u'T')
            childLetter = grouping[2] ? u'U' : u'M';
        else if (letter == u'U')
            childLetter = u'M';
        else if (letter == u'M') {
            addKinds(condition, valuePath, key);
            return;
        } else {
            return;
        }
        addGrouping(childLetter, condition, path, valuePath, key);
    }

    void addGrouping(QChar letter, const LogCondition &condition,
                     const QList<NodeCondition::Node> &parentPath, const QString &parentValuePath,
                     const QString &parentKey)
    {
        QStringList values;
        int width = 0;
        switch (letter.unicode()) {
        case 'S':
            values = store.serialNumbers(condition);
            width = 20;
            break;
        case 'T':
            values = store.stations(condition);
            width = 16;
            break;
        case 'U':
            values = store.users(condition);
            width = 16;
            break;
        default:
            values = store.months(condition);
            break;
        }
        for (const QString &stored : values) {
            const QString value =
                width > 0 ? modMain::PadIfBlank(stored, static_cast<int16_t>(width)) : stored;
            const QString valuePath =
                parentValuePath.isEmpty() ? value : parentValuePath + LogTreeBuilder::Separator + value;
            const QString key = valuePath + u' ' + letter;
            nodes.append({parentKey, key, value});
            QList<NodeCondition::Node> path{{letter, value}};
            path.append(parentPath);
            addChildren(letter, path, valuePath, key);
        }
    }

    void addKinds(const LogCondition &monthCondition, const QString &valuePath, const QString &monthKey)
    {
        const QList<int16_t> present = store.kinds(monthCondition);
        for (const int16_t code : KindOrder) {
            if (code == LogDataType::PowerEvents && !debugMode)
                continue;
            if (!present.contains(code))
                continue;
            const LogDataType::Kind *kind = LogDataType::byCode(code);
            nodes.append({monthKey, valuePath + u' ' + kind->folderLetter,
                          modMain::LoadText(static_cast<int16_t>(kind->folderText))});
        }
    }
};

} // namespace

LogTreeBuilder::Result LogTreeBuilder::build(const StoredLogQuery &store, const std::array<bool, 3> &grouping,
                                             bool debugMode)
{
    Result result;
    result.nodes.append({QString(), RootKey, modMain::LoadText(TextQuardoData)});
    Walk walk{store, grouping, debugMode, result.nodes};
    const QChar top = grouping[0] ? u'S' : grouping[1] ? u'T' : grouping[2] ? u'U' : u'M';
    try {
        const StoredLogQuery::TreeSession session(store);
        walk.addGrouping(top, LogCondition(), {}, QString(), RootKey);
    } catch (const std::exception &e) {
        result.error = QString::fromLocal8Bit(e.what());
    }
    return result;
}

void LogTreeBuilder::makeLogTree(KeyedTree &tree, bool &dirty, const StoredLogQuery &store,
                                 const std::array<bool, 3> &grouping, bool debugMode, Dialogs &dialogs)
{
    if (dirty) {
        const Result result = build(store, grouping, debugMode);
        tree.clearNodes();
        for (const Node &node : result.nodes)
            tree.addNode(node.parentKey, node.key, node.text);
        tree.setExpanded(RootKey, true);
        tree.selectKey(QString());
        if (result.error.isEmpty())
            dirty = false;
        else
            dialogs.message(modMain::LoadText(TextDataUnreadable, result.error), Dialogs::Buttons::Ok,
                            Dialogs::Icon::Critical, modMain::LoadText(TextData));
    }
    tree.viewport()->update();
}
