#include "LogTreeBuilder.h"

#include "Dialogs.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "KeyedTree.h"
#include "LogCondition.h"
#include "LogDataType.h"
#include "StoredLogQuery.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <iterator>
#include <utility>
#include <vector>

const QString LogTreeBuilder::RootKey = QStringLiteral("0 #");

namespace
{

const QString RootPicture = QStringLiteral("QUARDO");
const QString FolderPicture = QStringLiteral("CloseFolder");
const QString OpenFolderPicture = QStringLiteral("OpenFolder");

// The kinds in the order of their folders under a month.
constexpr int16_t KindOrder[] = {LogDataType::IntervalTrend, LogDataType::BarHoleTrend,
                                 LogDataType::AlarmTrend,    LogDataType::CalibrationHistory,
                                 LogDataType::AlarmEvents,   LogDataType::TroubleEvents,
                                 LogDataType::PowerEvents};
constexpr int KindCount = int(std::size(KindOrder));
constexpr size_t MostLevels = 4;

// One level of grouping folders and the values met at it. Values that the folder's condition
// takes alike share one folder (LogCondition's keys): letter case ignored, blank, empty and
// Null alike, and for a serial number, station or user its blanks at the end ignored. Such a
// folder shows a blank value as `width` blanks; an identifier in its longest form met (the one
// the instrument's log headers carry), a month as first met. The folders follow each other as
// their keys sort.
class Level
{
public:
    Level(QChar letter, int16_t width) : m_letter(letter), m_width(width) {}

    QChar letter() const { return m_letter; }

    // The folder of a stored value (made when first met).
    int folderOf(const QString &stored)
    {
        const auto known = m_byStored.constFind(stored);
        if (known != m_byStored.constEnd())
            return *known;
        const bool identifier = m_width > 0;
        const QByteArray key =
            identifier ? LogCondition::identifierKey(stored) : LogCondition::folderKey(stored);
        int folder = m_byKey.value(key, -1);
        if (folder < 0) {
            folder = int(m_folders.size());
            m_byKey.insert(key, folder);
            const bool blank = key.isEmpty();
            m_folders.push_back(
                {key, blank ? (identifier ? modMain::PadIfBlank(QString(), m_width) : QString()) : stored});
        } else if (identifier && !key.isEmpty() && stored.size() > m_folders[size_t(folder)].text.size()) {
            m_folders[size_t(folder)].text = stored;
        }
        m_byStored.insert(stored, folder);
        return folder;
    }

    // Once every value is met: the folders in the tree's order, and the place of each.
    void order()
    {
        std::sort(m_folders.begin(), m_folders.end(),
                  [](const Folder &a, const Folder &b) { return a.key < b.key; });
        std::vector<int> placeOf(m_folders.size());
        for (size_t place = 0; place < m_folders.size(); ++place)
            placeOf[size_t(m_byKey.value(m_folders[place].key))] = int(place);
        m_placeOf = std::move(placeOf);
    }
    int place(int folder) const { return m_placeOf[size_t(folder)]; }
    // The text of the folder at a place in the order.
    const QString &text(int place) const { return m_folders[size_t(place)].text; }

private:
    struct Folder {
        QByteArray key;
        QString text;
    };
    QChar m_letter;
    int16_t m_width;
    QHash<QString, int> m_byStored;
    QHash<QByteArray, int> m_byKey; // the folder as first made
    std::vector<Folder> m_folders;
    std::vector<int> m_placeOf;
};

// Where a stored combination goes: its folder's place at each level, and its kind folder (an
// index into KindOrder; -1 for a kind that has none).
struct Placed {
    std::array<int, MostLevels> places{};
    int kind = -1;

    bool operator<(const Placed &other) const
    {
        return places != other.places ? places < other.places : kind < other.kind;
    }
};

int kindIndex(const std::optional<int16_t> &types, bool debugMode)
{
    if (!types || (*types == LogDataType::PowerEvents && !debugMode))
        return -1;
    const auto *found = std::find(std::begin(KindOrder), std::end(KindOrder), *types);
    return found == std::end(KindOrder) ? -1 : int(found - std::begin(KindOrder));
}

} // namespace

LogTreeBuilder::Result LogTreeBuilder::build(const StoredLogQuery &store, const std::array<bool, 3> &grouping,
                                             bool debugMode)
{
    Result result;
    result.nodes.append({QString(), RootKey, modMain::LoadText(Text::DataTreeTop)});
    // Every combination of the five columns at once: the levels are made from them here,
    // whatever the grouping.
    QList<StoredLogQuery::TreeRow> rows;
    try {
        rows = store.treeRows(grouping[0] || grouping[1] || grouping[2]);
    } catch (const std::exception &e) {
        result.error = QString::fromLocal8Bit(e.what());
        return result;
    }

    // The levels the switches choose, the months last.
    std::vector<Level> levels;
    if (grouping[0])
        levels.emplace_back(u'S', modMain::SerialNoWidth);
    if (grouping[1])
        levels.emplace_back(u'T', modMain::IdWidth);
    if (grouping[2])
        levels.emplace_back(u'U', modMain::IdWidth);
    levels.emplace_back(u'M', int16_t(0));
    const size_t depth = levels.size();
    const auto valueAt = [](const Level &level, const StoredLogQuery::TreeRow &row) -> const QString & {
        switch (level.letter().unicode()) {
        case 'S':
            return row.serialNo;
        case 'T':
            return row.stationId;
        case 'U':
            return row.userId;
        default:
            return row.folderId;
        }
    };

    std::vector<Placed> placed;
    placed.reserve(size_t(rows.size()));
    for (const StoredLogQuery::TreeRow &row : std::as_const(rows)) {
        Placed p;
        for (size_t l = 0; l < depth; ++l)
            p.places[l] = levels[l].folderOf(valueAt(levels[l], row));
        p.kind = kindIndex(row.types, debugMode);
        placed.push_back(p);
    }
    for (Level &level : levels)
        level.order();
    for (Placed &p : placed) {
        for (size_t l = 0; l < depth; ++l)
            p.places[l] = levels[l].place(p.places[l]);
    }
    std::sort(placed.begin(), placed.end());

    QString kindText[KindCount];
    QChar kindLetter[KindCount];
    for (int k = 0; k < KindCount; ++k) {
        const LogDataType::Kind *kind = LogDataType::byCode(KindOrder[k]);
        kindText[k] = modMain::LoadText(kind->folderText);
        kindLetter[k] = kind->folderLetter;
    }
    // Depth first: each folder before its children, a month's kind folders right after it.
    std::array<int, MostLevels> current;
    current.fill(-1);
    std::array<QString, MostLevels> paths;
    std::array<QString, MostLevels> keys;
    int lastKind = -1;
    for (const Placed &p : placed) {
        size_t from = 0;
        while (from < depth && p.places[from] == current[from])
            ++from;
        for (size_t l = from; l < depth; ++l) {
            const QString &text = levels[l].text(p.places[l]);
            paths[l] = l == 0 ? text : paths[l - 1] + Separator + text;
            keys[l] = paths[l] + u' ' + levels[l].letter();
            result.nodes.append({l == 0 ? RootKey : keys[l - 1], keys[l], text});
            current[l] = p.places[l];
            lastKind = -1;
        }
        if (p.kind >= 0 && p.kind != lastKind) {
            result.nodes.append(
                {keys[depth - 1], paths[depth - 1] + u' ' + kindLetter[p.kind], kindText[p.kind]});
            lastKind = p.kind;
        }
    }
    return result;
}

void LogTreeBuilder::makeLogTree(KeyedTree &tree, bool &dirty, const StoredLogQuery &store,
                                 const std::array<bool, 3> &grouping, bool debugMode, Dialogs &dialogs)
{
    if (dirty) {
        const Result result = build(store, grouping, debugMode);
        tree.clearNodes();
        QList<KeyedTree::NewNode> nodes;
        nodes.reserve(result.nodes.size());
        for (const Node &node : result.nodes) {
            const bool root = node.key == RootKey;
            nodes.append({node.parentKey, node.key, node.text, root ? RootPicture : FolderPicture,
                          root ? RootPicture : OpenFolderPicture});
        }
        tree.addNodes(nodes);
        tree.setExpanded(RootKey, true);
        tree.selectKey(QString());
        if (result.error.isEmpty())
            dirty = false;
        else
            dialogs.message(modMain::LoadText(Text::StoredDataUnreadable, result.error), Dialogs::Buttons::Ok,
                            Dialogs::Icon::Critical, modMain::LoadText(Text::DataPageTitle));
    }
    tree.viewport()->update();
}
