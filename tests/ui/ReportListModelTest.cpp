#include "ReportListModel.h"
#include "ReportList.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace
{

using Row = ReportListModel::Row;

// Names that sort differently by letter case, by character, by length and by script: ASCII
// letters on both sides of "_" and "[", accented and other-script letters, the Kelvin sign
// (which folds to "k"), a letter outside the basic plane, digits and blanks.
const QStringList Tricky = {"b",        "A",   "a",    "_x", "[",  "B-first",
                            "a-second", "X10", "X2",   "x1", "É",  "e",
                            "E",        "é",   "ß",    "ss", "SS", QStringLiteral("\u212A"),
                            "k",        "K",   "ı",    "I",  "i",  "İ",
                            "",         " ",   "Zeta", "ζ",  "Ζ",  QStringLiteral("\U0001D49C"),
                            "a1",       "A10", "a2",   "~"};

// The order of today's list: items of a QTreeWidget whose texts compare ignoring case,
// sorted by the widget itself, which keeps equal items in their order.
class WidgetItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

QStringList widgetKeys(const QTreeWidget &w)
{
    QStringList keys;
    for (int i = 0; i < w.topLevelItemCount(); ++i)
        keys << w.topLevelItem(i)->data(0, Qt::UserRole).toString();
    return keys;
}

QString randomText(QRandomGenerator &random)
{
    static const QStringList parts = {"a",
                                      "A",
                                      "b",
                                      "B",
                                      "_",
                                      "[",
                                      "é",
                                      "É",
                                      "ß",
                                      "s",
                                      "S",
                                      "k",
                                      QStringLiteral("\u212A"),
                                      "1",
                                      "2",
                                      " ",
                                      "ζ",
                                      QStringLiteral("\U0001D49C")};
    QString text;
    const int length = int(random.bounded(4));
    for (int i = 0; i < length; ++i)
        text += parts[int(random.bounded(qsizetype(parts.size())))];
    return text;
}

// The model sorts as today's list sorted: a sequence of sorts by either column, both ways,
// with rows added and removed between them, leaves the rows in the widget's order.
TEST(ReportListModel, SortsAsTheWidgetListSorted)
{
    QRandomGenerator random(68);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        ReportListModel model;
        QTreeWidget widget;
        widget.setColumnCount(2);
        model.addColumn("1 C", "Name");
        model.addColumn("2 C", "Other");
        int next = 0;
        auto add = [&](const QString &first, const QString &second) {
            const QString key = QString::number(next++);
            model.addRow(key, {first, second});
            auto *item = new WidgetItem(QStringList{first, second});
            item->setData(0, Qt::UserRole, key);
            widget.addTopLevelItem(item);
        };
        for (const QString &t : Tricky)
            add(t, randomText(random));
        for (int i = 0; i < 200; ++i)
            add(randomText(random), randomText(random));
        for (int step = 0; step < 8; ++step) {
            const int column = int(random.bounded(2));
            const Qt::SortOrder order = random.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder;
            model.sort(column, order);
            widget.sortItems(column, order);
            ASSERT_EQ(model.keys(), widgetKeys(widget)) << "step " << step;
            // Rows added after a sort stay last until the next one; a removed row leaves the
            // others' order alone.
            add(randomText(random), randomText(random));
            const QString gone = model.keyAt(int(random.bounded(model.rowCount())));
            model.removeKey(gone);
            for (int i = 0; i < widget.topLevelItemCount(); ++i)
                if (widget.topLevelItem(i)->data(0, Qt::UserRole).toString() == gone)
                    delete widget.takeTopLevelItem(i);
            ASSERT_EQ(model.keys(), widgetKeys(widget)) << "step " << step;
        }
    }
}

// The order of texts is QString::compare's ignoring case, equal texts in their order, for
// texts of any script (ASCII texts are compared by a key of their own).
TEST(ReportListModel, SortOrderIsTheCaselessCompareOfAnyText)
{
    QRandomGenerator random(11);
    QStringList texts = Tricky;
    for (int i = 0; i < 3000; ++i)
        texts << randomText(random);
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        std::vector<int> expected(size_t(texts.size()));
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int c = texts[a].compare(texts[b], Qt::CaseInsensitive);
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        EXPECT_EQ(ReportListModel::sortOrder(texts, order), expected);
    }
    EXPECT_TRUE(ReportListModel::sortOrder({}).empty());
}

// Rows given as sorted by a column are taken at their word by a sort by it (they are not
// compared again) until a row changes; a sort by anything else compares them.
TEST(ReportListModel, RowsGivenSortedAreComparedAgainOnlyAfterAChange)
{
    ReportListModel model;
    model.addColumn("1 C", "Name");
    model.addColumn("2 C", "Other");
    model.setSortedRows({{"1", {"b", "y"}, ""}, {"2", {"a", "z"}, ""}}, 0, Qt::AscendingOrder);
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(model.keys(), (QStringList{"1", "2"}));
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(model.keys(), (QStringList{"1", "2"}));
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(model.keys(), (QStringList{"2", "1"}));
    model.addRow("3", {"0", "x"});
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(model.keys(), (QStringList{"3", "2", "1"}));
    model.setText("3", 0, "c");
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(model.keys(), (QStringList{"2", "1", "3"}));
    model.setRows({{"4", {"b"}, ""}, {"5", {"a"}, ""}});
    model.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(model.keys(), (QStringList{"5", "4"}));
}

TEST(ReportListModel, KeysColumnsAndRowsWithoutAView)
{
    ReportListModel model;
    model.addColumn("1 C", "Name");
    model.addColumn("2 C", "Serial");
    EXPECT_THROW(model.addColumn("1 C", "again"), std::invalid_argument);
    EXPECT_EQ(model.columnKeys(), (QStringList{"1 C", "2 C"}));
    EXPECT_EQ(model.columnIndex("2 C"), 1);
    EXPECT_EQ(model.columnIndex("9 C"), -1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Serial");

    model.setRows({{"1 G", {"X1", "A1"}, "Interval0"}, {"8 G", {"X10"}, "Interval2"}});
    model.addRow("3 K", {"AL", "B2"});
    EXPECT_THROW(model.addRow("8 G", {"dup"}), std::invalid_argument);
    EXPECT_THROW(model.addRow("", {"empty"}), std::invalid_argument);
    // A duplicate among new rows changes nothing.
    EXPECT_THROW(model.setRows({{"1 a", {"x"}, ""}, {"1 a", {"y"}, ""}}), std::invalid_argument);
    EXPECT_THROW(model.setRows({{"", {"x"}, ""}}), std::invalid_argument);
    EXPECT_EQ(model.keys(), (QStringList{"1 G", "8 G", "3 K"}));

    // Texts: a column the row has no text for is empty, and shows nothing.
    EXPECT_EQ(model.text("8 G", 0), "X10");
    EXPECT_EQ(model.text("8 G", 1), "");
    EXPECT_FALSE(model.index(1, 1).data().isValid());
    EXPECT_EQ(model.index(0, 1).data().toString(), "A1");
    model.setText("8 G", 1, "B7");
    EXPECT_EQ(model.index(1, 1).data().toString(), "B7");
    EXPECT_EQ(model.index(2, 0).data(ReportListModel::KeyRole).toString(), "3 K");
    EXPECT_EQ(model.rowOf("3 K"), 2);
    EXPECT_EQ(model.rowOf("nope"), -1);

    // Rows of a list have no children.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsSelectable));
    EXPECT_TRUE(model.flags(model.index(0, 0)).testFlag(Qt::ItemNeverHasChildren));

    model.removeKey("1 G");
    model.removeKey("nope");
    EXPECT_EQ(model.keys(), (QStringList{"8 G", "3 K"}));
    EXPECT_EQ(model.rowOf("3 K"), 1);
    model.clearColumns();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

// Pictures are drawn once per name, when a row of it is first shown, and only in the first
// column; the drag target's colour is on every column of its row.
TEST(ReportListModel, PicturesOncePerNameAndTheDragTarget)
{
    QStringList drawn;
    ReportListModel model;
    model.addColumn("1 C", "Name");
    model.addColumn("2 C", "Date");
    QList<Row> rows;
    for (int i = 0; i < 1000; ++i)
        rows.append({QString::number(i) + " G", {"X", "d"}, i % 2 ? "Interval1" : "Interval0"});
    model.setRows(rows);
    model.setPictureSource([&](const QString &name) {
        drawn << name;
        QPixmap pm(4, 4);
        pm.fill(name == "Interval0" ? Qt::red : Qt::blue);
        return QIcon(pm);
    });
    EXPECT_TRUE(drawn.isEmpty());
    for (int r = 0; r < model.rowCount(); ++r)
        EXPECT_FALSE(model.index(r, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(drawn, (QStringList{"Interval0", "Interval1"}));
    EXPECT_FALSE(model.index(0, 1).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(model.icon("1 G").pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(model.index(1, 0).data(ReportListModel::PictureRole).toString(), "Interval1");

    // A new source draws again; none shows no picture; an empty name shows none.
    model.setPictureSource(nullptr);
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).isValid());
    model.setPictureSource([&](const QString &name) {
        drawn << name;
        QPixmap pm(4, 4);
        pm.fill(Qt::green);
        return QIcon(pm);
    });
    EXPECT_EQ(model.icon("2 G").pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::green));
    model.setPicture("2 G", "");
    EXPECT_FALSE(model.index(2, 0).data(Qt::DecorationRole).isValid());

    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    model.setHighlight("5 G", QColor(Qt::yellow));
    EXPECT_EQ(model.highlight(), "5 G");
    EXPECT_EQ(model.index(5, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_FALSE(model.index(4, 0).data(Qt::BackgroundRole).isValid());
    model.setHighlight("nope", QColor(Qt::yellow));
    EXPECT_EQ(model.highlight(), "");
    EXPECT_FALSE(model.index(5, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(changed, 2); // on, then off again
    model.setHighlight("7 G", QColor(Qt::yellow));
    model.removeKey("7 G");
    EXPECT_EQ(model.highlight(), "");
}

// A view's current row and selection follow their row through a sort, as they did.
TEST(ReportListModel, TheSelectionFollowsItsRowThroughASort)
{
    ReportList list;
    list.addColumn("1 C", "Name");
    list.setItems({{"1 G", {"c"}, ""}, {"2 G", {"a"}, ""}, {"3 G", {"b"}, ""}});
    list.selectKey("1 G");
    const QPersistentModelIndex held = list.items().index(0, 0);
    list.sortBy(0, true);
    EXPECT_EQ(list.itemKeys(), (QStringList{"2 G", "3 G", "1 G"}));
    EXPECT_EQ(list.selectedKey(), "1 G");
    EXPECT_EQ(held.row(), 2);
    list.sortBy(0, false);
    EXPECT_EQ(list.selectedKey(), "1 G");
    EXPECT_EQ(list.currentIndex().row(), 0);
    EXPECT_EQ(list.header()->sortIndicatorSection(), 0);
    EXPECT_EQ(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// The view's events give keys as the widget list gave them: a click, a change of the current
// item (also when new items take the place of the old), the item under a point.
TEST(ReportList, EventsGiveTheItemsKeys)
{
    ReportList list;
    list.resize(300, 200);
    list.addColumn("1 C", "Name", 0.5);
    list.setItems({{"1 G", {"X1"}, ""}, {"8 G", {"X10"}, ""}});
    list.show();
    QStringList changes;
    QStringList clicks;
    QObject::connect(&list, &ReportList::selectedKeyChanged, [&](const QString &key) { changes << key; });
    QObject::connect(&list, &ReportList::itemClickedKey, [&](const QString &key) { clicks << key; });

    list.selectKey("8 G");
    EXPECT_EQ(list.selectedKey(), "8 G");
    const QPoint at = list.itemRect("8 G").center();
    EXPECT_EQ(list.keyAt(at), "8 G");
    EXPECT_EQ(list.keyAt(QPoint(5, list.viewport()->height() - 3)), "");
    EXPECT_TRUE(list.itemRect("nope").isEmpty());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), list.viewport()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), list.viewport()->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &press);
    QCoreApplication::sendEvent(list.viewport(), &release);
    EXPECT_EQ(clicks, QStringList{"8 G"});

    list.setItems({{"3 K", {"AL"}, ""}});
    EXPECT_EQ(list.selectedKey(), "");
    list.selectKey("3 K");
    list.clearItems();
    list.selectKey("");
    EXPECT_EQ(changes, (QStringList{"8 G", "", "3 K", ""}));
}

} // namespace
