/*
 * Turns a tree node's key into list content and writes it into the Data page's list. build()
 * chooses the layout by the key's letter. A grouping letter lists the node's child folders, and a
 * kind's folder letter lists its stored logs, read row by row through StoredLogQuery. Any other
 * letter leaves the layout Unchanged. apply() rebuilds the list's columns and items from that
 * content and selects the first item, and it does nothing for Unchanged content.
 */
#include "LogListBuilder.h"

#include "GridModel.h"
#include "InterfaceTexts.h"
#include "KeyedTree.h"
#include "LogDataType.h"
#include "NodeCondition.h"
#include "ReportList.h"
#include "RunTime.h"
#include "SetGridRow.h"
#include "StoredLogQuery.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace
{

// Maps the letter of a child folder's key to the heading of the first column; month folders get
// the literal "(MM/YY)".
QString folderHeading(QChar childLetter)
{
    switch (childLetter.unicode()) {
    case 'S':
        return modMain::LoadText(Text::SerialNo);
    case 'T':
        return modMain::LoadText(Text::StationId);
    case 'U':
        return modMain::LoadText(Text::UserId);
    case 'M':
        return QStringLiteral("(MM/YY)");
    default:
        return modMain::LoadText(Text::FolderColumnHeading);
    }
}

// Returns names drawn by LogPictures::icon. An interval trend with sampling outside 0–2 gets a
// name icon() does not know, and so a null icon. An alarm trend of sampling 2 borrows the
// Interval0 picture.
QString pictureOf(int types, int sampling)
{
    switch (types) {
    case LogDataType::IntervalTrend:
        // Fixed texts, shared by every item of a list of thousands.
        switch (sampling) {
        case 0:
            return QStringLiteral("Interval0");
        case 1:
            return QStringLiteral("Interval1");
        case 2:
            return QStringLiteral("Interval2");
        default:
            return QStringLiteral("Interval%1").arg(sampling);
        }
    case LogDataType::BarHoleTrend:
        return QStringLiteral("Barhole");
    case LogDataType::AlarmTrend:
        return sampling == 2 ? QStringLiteral("Interval0") : QStringLiteral("Alarm0");
    case LogDataType::CalibrationHistory:
        return QStringLiteral("History");
    case LogDataType::AlarmEvents:
        return QStringLiteral("AEvent");
    case LogDataType::TroubleEvents:
        return QStringLiteral("TEvent");
    case LogDataType::PowerEvents:
        return QStringLiteral("PEvent");
    default:
        return QStringLiteral("Change");
    }
}

// The item key "SeqNo letter" (12 G), made at once: a list of thousands makes one per log.
QString itemKey(int32_t seqNo, QChar letter)
{
    char digits[16];
    // Sixteen chars hold any int32 in decimal with its sign, which takes at most 11; to_chars
    // writes no terminator, so written.ptr marks the end.
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, seqNo);
    // The two extra places are for the space and the letter; the loop and the two writes below
    // fill the uninitialised string completely.
    QString key(qsizetype(written.ptr - digits) + 2, Qt::Uninitialized);
    QChar *out = key.data();
    for (const char *d = digits; d < written.ptr; ++d)
        *out++ = QLatin1Char(*d);
    *out++ = u' ';
    *out = letter;
    return key;
}

} // namespace

LogListBuilder::Content LogListBuilder::build(const KeyedTree &tree, const QString &key,
                                              const StoredLogQuery &store, bool debugMode)
{
    Content content;
    const QChar letter = NodeCondition::letterOf(key);
    if (NodeCondition::isGroupingLetter(letter)) {
        content.layout = Layout::Folders;
        content.columns = {{QStringLiteral("1 C"), QStringLiteral("DataName"), 0.3},
                           {QStringLiteral("2 C"), QStringLiteral("Type"), 0.25},
                           {QStringLiteral("3 C"), QStringLiteral("Date/Time"), 0.44}};
        const QStringList children = tree.childKeys(key);
        // A node without children keeps the folder layout and columns but has no items, and
        // selectionNone stays false.
        if (children.isEmpty())
            return content;
        for (const QString &child : children) {
            // Overwritten for each child, so the heading follows the last child's letter.
            content.columns[0].heading = folderHeading(NodeCondition::letterOf(child));
            content.items.append(
                {child, {tree.nodeText(child), QString(), QString()}, QStringLiteral("OpenFolder")});
        }
        content.selectionNone = true;
        return content;
    }
    const LogDataType::Kind *kind = LogDataType::byFolderLetter(letter);
    // A letter that is neither a grouping nor a kind letter gives Unchanged content, which apply()
    // ignores.
    if (!kind)
        return content;
    content.layout = Layout::Logs;
    content.columns = {{QStringLiteral("1 C"), QStringLiteral("Name"), 0.25},
                       {QStringLiteral("2 C"), QStringLiteral("SerialNo"), 0.16},
                       {QStringLiteral("3 C"), QStringLiteral("StationID"), 0.16},
                       {QStringLiteral("4 C"), QStringLiteral("UserID"), 0.15},
                       {QStringLiteral("5 C"), QStringLiteral("Date/Time"), 0.27, widestDates()}};
    const std::optional<LogCondition> condition = NodeCondition::ofNode(tree, key);
    // With no condition for the node, the log columns are still returned, with no items.
    if (!condition)
        return content;
    // The rows become items as they are read.
    int rows = 0;
    try {
        store.forEachListRow(*condition, [&](const StoredLogQuery::ListRow &row) {
            // Counts every row read, including rows filtered out below, so rows == 0 means the
            // store had nothing for the node.
            ++rows;
            // On the 'A' folder, sampling 2 is listed only in debug mode; on the 'I' folder, only
            // sampling 0–2 is kept.
            if (letter == u'A' && !debugMode && row.sampling == 2)
                return;
            if (letter == u'I' && (row.sampling < 0 || row.sampling > 2))
                return;
            content.items.append({itemKey(row.seqNo, kind->itemLetter),
                                  {row.name.trimmed(), row.serialNo, row.stationId, row.userId,
                                   row.dates.isValid() ? RunTime::generalDate(row.dates) : QString()},
                                  pictureOf(kind->code, row.sampling)});
        });
    } catch (const std::exception &e) {
        // A failure partway through drops the items already made; the layout and columns remain.
        content.items.clear();
        content.error = QString::fromLocal8Bit(e.what());
        return content;
    }
    if (rows == 0) {
        // Returns before selectionNone is set.
        content.folderState = true;
        return content;
    }
    // In the list's own order of names, so that its sorting leaves them as they are.
    QStringList names;
    names.reserve(content.items.size());
    for (const Item &item : std::as_const(content.items))
        names << item.texts.front();
    QList<Item> sorted;
    sorted.reserve(content.items.size());
    // sortOrder gives indexes into names; each item is moved once into its sorted place.
    for (const int i : ReportListModel::sortOrder(names))
        sorted.append(std::move(content.items[i]));
    content.items = std::move(sorted);
    content.selectionNone = true;
    // True when rows were read but all of them were filtered out.
    content.folderState = content.items.isEmpty();
    return content;
}

void LogListBuilder::apply(ReportList &list, const Content &content)
{
    if (content.layout == Layout::Unchanged)
        return;
    // The list's columns and sorting are reset before the new columns are added.
    list.clearColumns();
    list.sortOff();
    for (const Column &c : content.columns)
        list.addColumn(c.key, c.heading, c.fraction, c.widest);
    // All items at once: the list makes nothing per item until it draws it. Logs come in
    // the list's own order of names, which it then shows sorted.
    if (content.layout == Layout::Logs) {
        // The items are handed over already in the list's order, and then column 0 is set as the
        // sort column.
        list.setSortedItems(content.items, 0, true);
        list.sortBy(0, true);
    } else {
        list.setItems(content.items);
    }
    // The first item's key is both selected and given the drop highlight.
    const QString first = list.items().keyAt(0);
    list.selectKey(first);
    list.setDropHighlight(first);
    list.viewport()->update();
}

void LogListBuilder::showFolderState(GridModel &grid)
{
    // Same texts as LogDetail's folder view, without its alignment or View Data flag.
    grid.clear();
    grid.setCols(2);
    grid.setRows(2);
    SetGridRow(grid, 0, 0, false, {modMain::LoadText(Text::Property), modMain::LoadText(Text::Value)});
    SetGridRow(grid, 1, 0, false, {modMain::LoadText(Text::Type), modMain::LoadText(Text::Folder)});
}

QStringList LogListBuilder::widestDates()
{
    // Makes twenty texts: for each digit d, dd/dd/dddd dd:dd:dd followed once by AM and once by
    // PM, such as 00/00/0000 00:00:00 AM.
    QStringList texts;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString d(2, QLatin1Char(digit));
        const QString date = d + u'/' + d + u'/' + d + d + u' ' + d + u':' + d + u':' + d;
        texts << date + QStringLiteral(" AM") << date + QStringLiteral(" PM");
    }
    return texts;
}
