#include "FrameBox.h"
#include "InfoBox.h"
#include "KeyedTree.h"
#include "Lamp.h"
#include "ReportList.h"

#include <QHeaderView>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(KeyedTree, DuplicateKeyOrUnknownParentIsAnErrorAndChangesNothing)
{
    KeyedTree tree;
    tree.addNode("", "R", "Root");
    tree.addNode("R", "S1", "12345");
    EXPECT_THROW(tree.addNode("R", "S1", "again"), std::invalid_argument);
    EXPECT_THROW(tree.addNode("nope", "S2", "x"), std::invalid_argument);
    EXPECT_THROW(tree.addNode("R", "", "x"), std::invalid_argument);
    EXPECT_EQ(tree.nodeCount(), 2);
    EXPECT_EQ(tree.nodeText("S1"), "12345");
    EXPECT_EQ(tree.childKeys("R"), QStringList{"S1"});
    EXPECT_EQ(tree.parentKey("S1"), "R");

    // Removing a node frees its key and those below it for reuse.
    tree.addNode("S1", "M1", "2026/12");
    tree.removeNode("S1");
    EXPECT_FALSE(tree.contains("M1"));
    EXPECT_NO_THROW(tree.addNode("R", "M1", "again"));
}

TEST(KeyedTree, TreeOrderPutsEachNodeBeforeItsChildren)
{
    KeyedTree tree;
    EXPECT_TRUE(tree.keysInTreeOrder().isEmpty());
    tree.addNode("", "R", "Root");
    tree.addNode("R", "A", "a");
    tree.addNode("R", "B", "b");
    tree.addNode("A", "A1", "a1");
    tree.addNode("A1", "A11", "a11");
    tree.addNode("A", "A2", "a2");
    tree.addNode("", "Z", "second top node");
    EXPECT_EQ(tree.keysInTreeOrder(), (QStringList{"R", "A", "A1", "A11", "A2", "B", "Z"}));
    tree.removeNode("A1");
    EXPECT_EQ(tree.keysInTreeOrder(), (QStringList{"R", "A", "A2", "B", "Z"}));
}

TEST(KeyedTree, NodesAddedAtOnceAreTheNodesAddedOneByOneAndAnErrorAddsNone)
{
    using N = KeyedTree::NewNode;
    KeyedTree one;
    KeyedTree all;
    int drawn = 0;
    all.setPictureSource([&drawn](const QString &name) {
        ++drawn;
        QPixmap p(8, 8);
        p.fill(name == "open" ? Qt::red : Qt::blue);
        return QIcon(p);
    });
    one.addNode("", "R", "Root");
    all.addNode("", "R", "Root");
    // Under a new parent, under a node the tree holds, at the top, out of order of depth.
    const QList<N> nodes{{"R", "A", "a", "closed", "open"},
                         {"A", "A1", "a1", "closed", "open"},
                         {"R", "B", "b", "closed", "open"},
                         {"A", "A2", "a2", "closed", "open"},
                         {"", "Z", "z", "", ""},
                         {"A1", "A11", "a11", "closed", "open"}};
    for (const N &n : nodes)
        one.addNode(n.parentKey, n.key, n.text);
    all.addNodes(nodes);
    EXPECT_EQ(all.keysInTreeOrder(), one.keysInTreeOrder());
    EXPECT_EQ(all.keysInTreeOrder(), (QStringList{"R", "A", "A1", "A11", "A2", "B", "Z"}));
    for (const QString &key : one.keysInTreeOrder()) {
        EXPECT_EQ(all.nodeText(key), one.nodeText(key)) << key.toStdString();
        EXPECT_EQ(all.parentKey(key), one.parentKey(key)) << key.toStdString();
    }
    EXPECT_EQ(all.nodeCount(), 7);
    EXPECT_EQ(all.nodePicture("A11"), "closed");
    EXPECT_EQ(all.nodePicture("Z"), "");
    EXPECT_EQ(drawn, 1) << "each picture drawn once";
    all.selectKey("A11");
    EXPECT_EQ(all.nodePicture("A11"), "open");

    // A key used already (in the tree or in the same call), an unknown parent, an empty key.
    const N c{"R", "C", "c", "", ""};
    const QList<QList<N>> bad{{c, {"R", "B", "again", "", ""}},
                              {c, {"C", "C", "again", "", ""}},
                              {c, {"nope", "D", "d", "", ""}},
                              {c, {"C", "", "d", "", ""}}};
    for (const QList<N> &b : bad) {
        EXPECT_THROW(all.addNodes(b), std::invalid_argument);
        EXPECT_EQ(all.nodeCount(), 7);
        EXPECT_FALSE(all.contains("C"));
    }
}

TEST(KeyedTree, ClicksAndSelectionGiveTheKeyAndDropHighlightMoves)
{
    KeyedTree tree;
    tree.addNode("", "R", "Root");
    tree.addNode("R", "A", "a");
    tree.addNode("R", "B", "b");
    QStringList changed;
    QObject::connect(&tree, &KeyedTree::selectedKeyChanged,
                     [&](const QString &key) { changed << key; });
    tree.selectKey("B");
    EXPECT_EQ(tree.selectedKey(), "B");
    EXPECT_EQ(changed, QStringList{"B"});
    tree.selectKey("");
    EXPECT_EQ(tree.selectedKey(), "");

    tree.setDropHighlight("A");
    tree.setDropHighlight("B");
    EXPECT_EQ(tree.dropHighlight(), "B");
    tree.clearNodes();
    EXPECT_EQ(tree.dropHighlight(), "");
    EXPECT_EQ(tree.nodeCount(), 0);
}

TEST(ReportList, KeyedItemsSortIgnoringCaseAndColumnsFollowFractions)
{
    ReportList list;
    list.resize(400, 200);
    list.addColumn("date", "Date", 0.5);
    list.addColumn("kind", "Kind", 0.25);
    EXPECT_THROW(list.addColumn("date", "again"), std::invalid_argument);
    list.addItem("K1", {"b", "1"});
    list.addItem("K2", {"A", "2"});
    list.addItem("K3", {"c", "3"});
    EXPECT_THROW(list.addItem("K2", {"x"}), std::invalid_argument);
    EXPECT_EQ(list.itemKeys(), (QStringList{"K1", "K2", "K3"}));

    list.sortBy(0, true);
    EXPECT_EQ(list.itemKeys(), (QStringList{"K2", "K1", "K3"}));
    list.sortBy(0, false);
    EXPECT_EQ(list.itemKeys(), (QStringList{"K3", "K1", "K2"}));

    list.show();
    const int inner = list.viewport()->width();
    EXPECT_EQ(list.columnWidth(0), static_cast<int>(0.5 * inner));
    list.resize(800, 200);
    EXPECT_EQ(list.columnWidth(0), static_cast<int>(0.5 * list.viewport()->width()));

    list.selectKey("K1");
    EXPECT_EQ(list.selectedKey(), "K1");
    EXPECT_EQ(list.itemText("K1", 1), "1");
    list.removeItem("K1");
    EXPECT_NE(list.selectedKey(), "K1");
    EXPECT_FALSE(list.contains("K1"));
    EXPECT_EQ(list.itemCount(), 2);
}

// Columns take their shares of the list's width; one that needs more for its widest texts
// takes what it needs, and the others give it up in proportion to their shares.
TEST(ReportList, ShareWidths)
{
    const struct
    {
        const char *what;
        int inner;
        QList<double> shares;
        QList<int> least;
        QList<int> widths;
    } cases[] = {
        {"shares alone", 400, {0.5, 0.25}, {}, {200, 100}},
        {"a least width within the share", 400, {0.5, 0.25}, {0, 50}, {200, 100}},
        {"a column without a share keeps its own width", 400, {0.5, 0}, {0, 50}, {200, -1}},
        {"the Data page's log list", 1000, {0.25, 0.16, 0.16, 0.15, 0.27}, {0, 0, 0, 0, 340},
         {226, 144, 144, 135, 340}},
        {"a column pushed below its least width by another", 400, {0.5, 0.3, 0.2}, {0, 100, 150}, {150, 100, 150}},
        {"too narrow for the least widths: those and nothing for the rest", 400, {0.4, 0.3, 0.3}, {0, 250, 250},
         {0, 250, 250}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportList::shareWidths(c.inner, c.shares, c.least), c.widths) << c.what;
}

// A column given its widest texts shows them whole at any width of the list that has room for
// them, as the view itself measures the cells that hold them; a change of font measures anew.
TEST(ReportList, AColumnShowsItsWidestTextsWhole)
{
    const QString widest = QStringLiteral("12/28/2016 10:58:58 PM");
    ReportList list;
    list.addColumn("name", "Name", 0.7);
    list.addColumn("date", "Date/Time", 0.29, {QStringLiteral("1/1/2016 1:00:00 AM"), widest});
    list.addItem("K1", {"a", widest});
    list.show();
    // What the view measures for the cells it holds (public only through the item view).
    const auto needed = [&list] { return static_cast<const QAbstractItemView &>(list).sizeHintForColumn(1); };
    for (const int width : {300, 600}) {
        SCOPED_TRACE(width);
        list.resize(width, 100);
        EXPECT_GE(list.columnWidth(1), needed());
        EXPECT_LE(list.columnWidth(0) + list.columnWidth(1), static_cast<int>(0.99 * list.viewport()->width()) + 1);
    }
    QFont larger = list.font();
    larger.setPointSize(larger.pointSize() * 2);
    list.setFont(larger);
    EXPECT_GE(list.columnWidth(1), needed());
    list.resize(1600, 100);
    EXPECT_EQ(list.columnWidth(1), static_cast<int>(0.29 * list.viewport()->width())) << "wide enough: its share";
}

// A heading click is only reported: the list keeps its order and sort column until its
// owner sorts again.
TEST(ReportList, AHeadingClickIsReportedAndSortsNothingByItself)
{
    ReportList list;
    list.addColumn("name", "Name");
    list.addColumn("kind", "Kind");
    list.addItem("K1", {"b", "2"});
    list.addItem("K2", {"a", "1"});
    list.addItem("K3", {"c", "0"});
    list.sortBy(0, true);
    QList<int> clicked;
    QObject::connect(&list, &ReportList::columnClicked, [&](int column) { clicked << column; });
    Q_EMIT list.header()->sectionClicked(1);
    list.header()->setSortIndicator(1, Qt::DescendingOrder); // what the heading does on a click
    EXPECT_EQ(clicked, QList<int>{1});
    EXPECT_EQ(list.itemKeys(), (QStringList{"K2", "K1", "K3"}));
    EXPECT_EQ(list.sortColumn(), 0);
    list.addItem("K4", {"0", "9"}); // added after sorting: last until sorted again
    EXPECT_EQ(list.itemKeys().back(), "K4");
}

// The picture of a list's first row, drawn with one column of the given width.
QImage firstRow(const QString &text, int columnWidth)
{
    ReportList list;
    list.resize(columnWidth + 60, 80);
    list.addColumn("serial", "Serial No.");
    list.addColumn("rest", "");
    list.setColumnWidth(0, columnWidth);
    list.addItem("K1", {text, ""});
    list.show();
    QImage image(list.size(), QImage::Format_RGB32);
    list.render(&image);
    const QRect row = list.itemRect("K1").translated(list.viewport()->pos());
    return image.copy(row.left(), row.top(), columnWidth, row.height());
}

// An identity padded with blanks to the width the instrument keeps it in ("QD2209876" and
// six blanks) is drawn as the identity alone: a column wide enough for the identity shows it
// whole, with no ellipsis for the blanks, and one too narrow for it shortens it as it would
// the identity alone. The list still holds the text as given.
TEST(ReportList, TrailingBlanksAreNoTextToShorten)
{
    const QString identity = QStringLiteral("QD2209876");
    const QString padded = identity + QStringLiteral("      ");
    ReportList list;
    const int whole = list.fontMetrics().horizontalAdvance(identity);
    ASSERT_GT(list.fontMetrics().horizontalAdvance(padded), whole + 10);
    for (const int width : {whole + 14, whole + 24, whole / 2}) {
        SCOPED_TRACE(width);
        EXPECT_TRUE(firstRow(padded, width) == firstRow(identity, width)) << "drawn otherwise than the identity alone";
    }
    EXPECT_FALSE(firstRow(identity, whole + 14) == firstRow(identity, whole / 2)) << "the narrow column cuts nothing";
    list.addColumn("serial", "Serial No.");
    list.addItem("K1", {padded});
    EXPECT_EQ(list.itemText("K1", 0), padded);
}

TEST(Pictures, ShownThroughTheSourceTheTreesFollowingTheSelection)
{
    const auto source = [](const QString &name) {
        QPixmap pm(4, 4);
        pm.fill(name == "open" ? Qt::red : Qt::blue);
        return QIcon(pm);
    };
    auto colourOf = [](const QIcon &icon) { return icon.pixmap(4, 4).toImage().pixelColor(1, 1); };

    ReportList list;
    list.addColumn("name", "Name");
    list.addItem("K1", {"a"});
    list.setItemPicture("K1", "closed");
    EXPECT_TRUE(list.itemIcon("K1").isNull());
    list.setPictureSource(source);
    EXPECT_EQ(colourOf(list.itemIcon("K1")), QColor(Qt::blue));
    EXPECT_EQ(list.itemPicture("K1"), "closed");

    KeyedTree tree;
    tree.setPictureSource(source);
    tree.addNode("", "R", "Root");
    tree.addNode("R", "F", "Folder");
    tree.setNodePictures("F", "closed", "open");
    QTreeWidgetItem *folder = tree.topLevelItem(0)->child(0);
    EXPECT_EQ(tree.nodePicture("F"), "closed");
    tree.selectKey("F");
    EXPECT_EQ(tree.nodePicture("F"), "open");
    EXPECT_EQ(colourOf(folder->icon(0)), QColor(Qt::red));
    tree.selectKey("R");
    EXPECT_EQ(colourOf(folder->icon(0)), QColor(Qt::blue));
    EXPECT_EQ(tree.nodePicture("nope"), "");
}

// A tree of hundreds of folders draws each picture once, and again from a new source.
TEST(Pictures, TheTreeDrawsEachPictureOnce)
{
    QStringList drawn;
    const auto source = [&drawn](const QString &name) {
        drawn << name;
        QPixmap pm(4, 4);
        pm.fill(name == "open" ? Qt::red : Qt::blue);
        return QIcon(pm);
    };
    KeyedTree tree;
    tree.setPictureSource(source);
    tree.addNode("", "R", "Root");
    for (int i = 0; i < 300; ++i) {
        const QString key = QString::number(i);
        tree.addNode("R", key, key);
        tree.setNodePictures(key, "closed", "open");
    }
    tree.selectKey("7");
    tree.selectKey("8");
    EXPECT_EQ(drawn, (QStringList{"closed", "open"}));
    EXPECT_EQ(tree.topLevelItem(0)->child(8)->icon(0).pixmap(4, 4).toImage().pixelColor(1, 1), QColor(Qt::red));
    tree.setPictureSource(source);
    EXPECT_EQ(drawn.size(), 4);
}

TEST(InfoBox, ColouredLinesUntilClear)
{
    InfoBox box;
    box.addLine("Serial Port Standby.\r\n", 0xFF0000);
    box.addLine("Connect", 0x00C000);
    EXPECT_EQ(box.toPlainText(), "Serial Port Standby.\nConnect");
    ASSERT_EQ(box.lines().size(), 2);
    EXPECT_EQ(box.lines()[1], (InfoSink::Line{"Connect", 0x00C000}));
    box.clearLines();
    EXPECT_TRUE(box.lines().isEmpty());
    EXPECT_EQ(box.toPlainText(), "");
}

TEST(InfoBox, ASecondLineBreakAtTheEndLeavesAnEmptyLine)
{
    InfoBox box;
    box.addLine("Download Complete.\r\n\r\n", 0x00C000);
    box.addLine("Next", 0x0000FF);
    box.addLine("Last\r\n", 0x0000FF);
    EXPECT_EQ(box.toPlainText(), "Download Complete.\n\nNext\nLast");
}

TEST(Lamp, KeepsItsColours)
{
    Lamp lamp;
    lamp.setColors(0x00FF00, 0x008000);
    EXPECT_EQ(lamp.backColor(), 0x00FF00);
    EXPECT_EQ(lamp.borderColor(), 0x008000);
    lamp.resize(20, 20);
    const QImage img = lamp.grab().toImage();
    EXPECT_EQ(img.pixelColor(10, 10), QColor(0, 255, 0));
}

TEST(Lamp, IsACircleCentredInAWideOrTallWidget)
{
    Lamp lamp;
    lamp.setColors(0x00FF00, 0x008000);
    for (const QSize size : {QSize(21, 21), QSize(41, 21), QSize(21, 41)}) {
        lamp.resize(size);
        const QImage img = lamp.grab().toImage();
        const QPoint centre(size.width() / 2, size.height() / 2);
        EXPECT_EQ(img.pixelColor(centre), QColor(0, 255, 0)) << size.width() << "x" << size.height();
        // The corners of the circle's square stay unpainted, and so do the widget's ends.
        for (const QPoint corner : {centre + QPoint(-7, -7), centre + QPoint(7, 7), QPoint(1, 1),
                                    QPoint(size.width() - 2, size.height() - 2)})
            EXPECT_NE(img.pixelColor(corner), QColor(0, 255, 0)) << corner.x() << "," << corner.y();
    }
}

TEST(FrameBox, BorderRunsThroughTheCaptionsMiddleAndStopsAtTheCaption)
{
    FrameBox frame(QStringLiteral("Status"));
    frame.resize(200, 80);
    const QImage img = frame.grab().toImage();
    const QRgb line = frame.palette().color(QPalette::Mid).rgb();
    const int top = frame.borderTop();
    EXPECT_EQ(top, frame.fontMetrics().height() / 2);
    EXPECT_EQ(img.pixel(2, top), line);          // left of the caption
    EXPECT_EQ(img.pixel(150, top), line);        // right of it
    EXPECT_EQ(img.pixel(0, 60), line);           // the left edge, well below
    EXPECT_NE(img.pixel(12, top), line);         // the caption's own place
    EXPECT_NE(img.pixel(100, top + 10), line);   // inside
    // Without a caption the line is unbroken.
    frame.setTitle(QString());
    EXPECT_EQ(frame.grab().toImage().pixel(12, top), line);
}

} // namespace
