#include "FittedCellDelegate.h"
#include "Grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <cstdlib>

namespace {

// The widget over its model: spans, widths and the editor that a refused edit keeps open.
class GridWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(400, 200);
        GridModel &m = grid.model();
        m.setRows(3);
        m.setCols(4);
        m.setFixedRows(1);
        m.setEditable(true);
        grid.show();
    }

    void pressEnter(QWidget *editor)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        QApplication::processEvents();
    }

    Grid grid;
};

TEST_F(GridWidget, ExtendedLastColumnFillsTheGridsWidth)
{
    GridModel &m = grid.model();
    for (int c = 0; c < 4; ++c)
        m.setColWidth(c, 1500); // 100 px each, the grid 400 px wide
    m.setColWidth(3, 100);
    grid.setExtendLastCol(true);
    QApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_EQ(grid.columnWidth(3), grid.viewport()->width() - 300);

    m.setColWidth(0, 15000); // wider than the grid: the last column keeps a width of its own
    QApplication::processEvents();
    EXPECT_GT(grid.columnWidth(3), 0);
}

TEST_F(GridWidget, MergedRowsShowAsSpansRedoneOnWrites)
{
    GridModel &m = grid.model();
    m.setMergeRow(0, true);
    for (int c = 1; c < 4; ++c)
        m.setText(0, c, "Value");
    EXPECT_EQ(grid.columnSpan(0, 1), 3);
    m.setText(0, 2, "x");
    EXPECT_EQ(grid.columnSpan(0, 1), 1);
    EXPECT_EQ(grid.columnSpan(0, 2), 1);
    m.setText(0, 2, "Value");
    EXPECT_EQ(grid.columnSpan(0, 1), 3);
}

// A new shape (a table filled with drawing off, as the data view fills its tables) drops the
// spans of rows that no longer merge and spans the rows that merge, old and new.
TEST_F(GridWidget, ANewShapeSpansExactlyTheRowsThatMerge)
{
    GridModel &m = grid.model();
    for (int r : {0, 2}) {
        m.setMergeRow(r, true);
        for (int c = 1; c < 4; ++c)
            m.setText(r, c, "Value");
    }
    ASSERT_EQ(grid.columnSpan(0, 1), 3);
    m.setRedraw(false);
    m.setRows(6);
    m.setMergeRow(0, false);
    m.setMergeRow(5, true);
    for (int c = 0; c < 4; ++c)
        m.setText(5, c, "Same");
    m.setRedraw(true);
    EXPECT_EQ(grid.columnSpan(0, 1), 1);
    EXPECT_EQ(grid.columnSpan(2, 1), 3);
    EXPECT_EQ(grid.columnSpan(5, 0), 4);
    for (int r : {1, 3, 4})
        EXPECT_EQ(grid.columnSpan(r, 1), 1) << r;
}

TEST_F(GridWidget, WidthsInTwipsAndTextsAndColoursByRole)
{
    GridModel &m = grid.model();
    m.setText(1, 1, "CH4");
    m.setBackColor(1, 1, 0x0000FF);
    EXPECT_EQ(grid.columnWidth(1), 100);
    const QModelIndex i = grid.QTableView::model()->index(1, 1);
    EXPECT_EQ(i.data().toString(), "CH4");
    EXPECT_EQ(i.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(grid.QTableView::model()->flags(grid.QTableView::model()->index(0, 1))
                 & Qt::ItemIsEditable);
}

// Identifiers are held padded with blanks: a blank one shows as an empty cell rather than an
// ellipsis, a padded one without its trailing blanks; the held text is what an editor gets.
TEST_F(GridWidget, PaddedTextsShowWithoutTrailingBlanks)
{
    GridModel &m = grid.model();
    m.setText(1, 1, QString(20, QLatin1Char(' ')));
    m.setText(1, 2, "  QX-0001   ");
    const QAbstractItemModel *shown = grid.QTableView::model();
    EXPECT_EQ(shown->index(1, 1).data().toString(), "");
    EXPECT_EQ(shown->index(1, 2).data().toString(), "  QX-0001");
    EXPECT_EQ(shown->index(1, 2).data(Qt::EditRole).toString(), "  QX-0001   ");
    EXPECT_EQ(m.text(1, 1), QString(20, QLatin1Char(' ')));
}

TEST_F(GridWidget, RefusedEditKeepsItsEditorAcceptedEditCommitsReplacedText)
{
    GridModel &m = grid.model();
    int validations = 0;
    m.validateEdit = [&](int, int, QString &text, bool &cancel) {
        ++validations;
        cancel = text == "bad";
        text += " ppm";
    };
    const QModelIndex i = grid.QTableView::model()->index(1, 2);
    grid.setCurrentIndex(i);
    grid.edit(i);
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(i));
    ASSERT_NE(editor, nullptr);
    editor->setText("bad");
    pressEnter(editor);
    EXPECT_EQ(validations, 1);
    EXPECT_TRUE(m.editing());
    EXPECT_EQ(grid.indexWidget(i), editor);
    EXPECT_EQ(editor->text(), "bad ppm"); // what the check left in the edit text
    EXPECT_EQ(m.text(1, 2), "");

    editor->setText("12");
    pressEnter(editor);
    EXPECT_EQ(validations, 2);
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(1, 2), "12 ppm");
}

// A command settles the edit through the model alone: what the user typed is the model's
// edit text, and a refusal there shows the check's text in the open editor.
TEST_F(GridWidget, ASettleGoesByTheEditorsTextAndShowsWhatTheCheckLeft)
{
    GridModel &m = grid.model();
    m.setText(1, 2, "20");
    m.validateEdit = [](int, int, QString &text, bool &cancel) {
        bool number = false;
        text.toDouble(&number);
        cancel = !number;
        if (cancel)
            text = "0";
    };
    const QModelIndex i = grid.QTableView::model()->index(1, 2);
    grid.setCurrentIndex(i);
    grid.edit(i);
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(i));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(m.editText(), "20");
    editor->setText("abc");

    EXPECT_FALSE(m.settleEdit());
    EXPECT_EQ(editor->text(), "0");
    EXPECT_EQ(grid.indexWidget(i), editor) << "the editor stays open";
    EXPECT_EQ(m.text(1, 2), "20");

    editor->setText("30");
    EXPECT_TRUE(m.settleEdit());
    EXPECT_EQ(m.text(1, 2), "30");
    EXPECT_FALSE(m.editing());
}

// The text a check puts in the editor of a refused entry, one it would pass itself, is not
// the user's: Return again and a command's settle check the refused entry, and only a key
// typed into the editor makes its text the entry.
TEST_F(GridWidget, ARefusedEntrysEditorConfirmsTheEntryNotTheTextPutInItsPlace)
{
    GridModel &m = grid.model();
    m.setText(1, 2, "20");
    QStringList checked;
    m.validateEdit = [&](int, int, QString &text, bool &cancel) {
        checked << text;
        bool number = false;
        text.toDouble(&number);
        cancel = !number;
        if (cancel)
            text = "0.0";
    };
    const QModelIndex i = grid.QTableView::model()->index(1, 2);
    grid.setCurrentIndex(i);
    grid.edit(i);
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(i));
    ASSERT_NE(editor, nullptr);
    editor->setText("abc");
    pressEnter(editor);
    EXPECT_EQ(editor->text(), "0.0");

    pressEnter(editor);
    EXPECT_FALSE(m.settleEdit());
    EXPECT_EQ(checked, (QStringList{"abc", "abc", "abc"}));
    ASSERT_EQ(grid.indexWidget(i), editor) << "the editor stays open";
    EXPECT_EQ(editor->text(), "0.0");
    EXPECT_EQ(m.text(1, 2), "20");
    EXPECT_EQ(m.refusedEntry(), "abc");

    editor->end(false);
    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(editor, &five);
    pressEnter(editor);
    EXPECT_EQ(checked.last(), "0.05");
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(1, 2), "0.05");
}

// The view closes its editors when the model's shape changes (a refill): the model's edit
// ends with it, so no later settle confirms a text nobody sees.
TEST_F(GridWidget, ARefillClosesTheEditorAndTheModelsEdit)
{
    GridModel &m = grid.model();
    const QModelIndex i = grid.QTableView::model()->index(1, 2);
    grid.setCurrentIndex(i);
    grid.edit(i);
    auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(i));
    ASSERT_NE(editor, nullptr);
    editor->setText("typed");

    m.clear();
    QApplication::processEvents();

    EXPECT_EQ(grid.indexWidget(grid.QTableView::model()->index(1, 2)), nullptr);
    EXPECT_FALSE(m.editing());
    EXPECT_TRUE(m.settleEdit());
    EXPECT_EQ(m.text(1, 2), "");
}

// A shown grid of 60 rows under one heading row, some ten rows high.
void showScrollGrid(Grid &grid)
{
    grid.resize(300, 150);
    GridModel &m = grid.model();
    m.setRows(60);
    m.setCols(2);
    m.setFixedRows(1);
    m.setText(0, 0, "Heading");
    grid.show();
    QApplication::processEvents();
}

TEST(GridScroll, FixedRowsStayInViewAndTopRowFollowsBothWays)
{
    Grid grid;
    showScrollGrid(grid);
    GridModel &m = grid.model();

    m.setTopRow(10);
    // The first row under the heading is row 10; the heading is drawn over the top.
    auto *heading = grid.findChild<QTableView *>();
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->isVisible());
    EXPECT_EQ(heading->height(), grid.rowHeight(0));
    EXPECT_EQ(heading->model()->index(0, 0).data().toString(), "Heading");
    EXPECT_EQ(grid.rowAt(heading->height() + 1), 10);
    EXPECT_GT(grid.bottomRow(), 10);

    // The user scrolls: the model's top row follows.
    grid.verticalScrollBar()->setValue(20);
    EXPECT_EQ(m.topRow(), 21);
    m.setTopRow(1);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_FALSE(heading->isVisible()); // the grid's own heading row is in view again
}

// A top row past the last screen: the view stops at its last row, and the model's top row
// reads the row the view then shows first under the heading, not the one asked for.
TEST(GridScroll, ATopRowPastTheLastScreenReadsAsTheRowShown)
{
    Grid grid;
    showScrollGrid(grid);
    GridModel &m = grid.model();

    for (const int asked : {59, 55}) {
        SCOPED_TRACE(asked);
        m.setTopRow(asked);
        const int last = grid.verticalScrollBar()->maximum();
        EXPECT_EQ(grid.verticalScrollBar()->value(), last);
        EXPECT_EQ(m.topRow(), last + 1);
        EXPECT_LT(m.topRow(), asked);
        EXPECT_EQ(grid.bottomRow(), 59);
    }
    // A top row the view can show stays as asked.
    m.setTopRow(20);
    EXPECT_EQ(m.topRow(), 20);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 19);
}

// The program moving the current cell leaves the rows shown where the top row has them; the
// user's cursor keys still bring the cell into view.
TEST(GridScroll, ACurrentCellSetByTheProgramScrollsNothing)
{
    Grid grid;
    showScrollGrid(grid);
    GridModel &m = grid.model();

    m.setCurrentCell(59, 1);
    QApplication::processEvents();
    EXPECT_EQ(grid.currentIndex().row(), 59);
    EXPECT_EQ(m.topRow(), 1);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);

    m.setCurrentCell(1, 1);
    grid.setFocus();
    for (int i = 0; i < 30; ++i) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&grid, &down);
    }
    EXPECT_EQ(m.currentRow(), 31);
    EXPECT_GT(m.topRow(), 1);
}

TEST(GridScroll, FixedColumnsStayInViewWhileTheOthersScrollSideways)
{
    Grid grid;
    grid.resize(200, 150);
    GridModel &m = grid.model();
    m.setRows(5);
    m.setCols(20);
    m.setFixedRows(1);
    m.setFixedCols(1);
    for (int c = 0; c < 20; ++c)
        m.setColWidth(c, 900);
    m.setText(2, 0, "Label");
    grid.show();
    QApplication::processEvents();

    const auto overlays = grid.findChildren<QTableView *>();
    auto visible = [&] {
        int n = 0;
        for (QTableView *o : overlays)
            n += o->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visible(), 0); // unscrolled: the grid's own fixed cells show
    grid.horizontalScrollBar()->setValue(5);
    // The label column drawn over the left edge, and the corner over both.
    EXPECT_EQ(visible(), 2);
    QTableView *side = nullptr;
    for (QTableView *o : overlays)
        if (o->isVisible() && o->height() > grid.rowHeight(0))
            side = o;
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->width(), 60);
    EXPECT_EQ(side->indexAt(QPoint(5, side->rowViewportPosition(2) + 2)).data().toString(), "Label");
}

TEST_F(GridWidget, FixedCellsOpenNoEditor)
{
    int before = 0;
    grid.model().beforeEdit = [&](int, int, bool &) { ++before; };
    const QModelIndex i = grid.QTableView::model()->index(0, 1);
    grid.edit(i);
    EXPECT_EQ(grid.indexWidget(i), nullptr);
    EXPECT_EQ(before, 0);
}

} // namespace

TEST(GridHeadings, TheCurrentCellStartsBelowAndRightOfTheHeadingsAndFocusSelectsNoHeading)
{
    Grid grid;
    grid.resize(400, 200);
    GridModel &m = grid.model();
    m.setRows(6);
    m.setCols(4);
    m.setFixedRows(1);
    m.setFixedCols(1);
    grid.show();
    grid.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(std::make_pair(m.currentRow(), m.currentCol()), std::make_pair(1, 1));
    EXPECT_EQ(grid.currentIndex(), grid.QTableView::model()->index(1, 1));
    for (const QModelIndex &i : grid.selectionModel()->selectedIndexes())
        EXPECT_FALSE(m.isFixed(i.row(), i.column())) << i.row() << "," << i.column();

    // More headings move it on; a grid of headings only keeps it where it can be.
    m.setFixedRows(3);
    EXPECT_EQ(m.currentRow(), 3);
    m.setRows(3);
    EXPECT_EQ(m.currentRow(), 2);
    // Put on a heading on purpose, it stays there.
    m.setRows(6);
    m.setCurrentCell(0, 0);
    EXPECT_EQ(std::make_pair(m.currentRow(), m.currentCol()), std::make_pair(0, 0));
}

// The centre row is scrolled into the middle once the grid has its height, then dropped, so
// the user's scrolling stays.
TEST(GridScroll, CentreRowAppliedAfterTheLayout)
{
    Grid grid;
    GridModel &m = grid.model();
    m.setRows(721);
    m.setCols(2);
    m.setFixedRows(1);
    m.setCentreRow(361);
    grid.resize(300, 300);
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(m.centreRow(), -1);
    const int above = 361 - m.topRow();
    const int below = grid.bottomRow() - 361;
    EXPECT_LE(std::abs(above - below), 1) << above << " " << below;

    grid.verticalScrollBar()->setValue(3);
    grid.resize(300, 320);
    QApplication::processEvents();
    EXPECT_EQ(m.topRow(), 4);

    // A short table shows from its first row.
    m.setRows(12);
    m.setCentreRow(361);
    QApplication::processEvents();
    EXPECT_EQ(m.topRow(), 1);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
}

// The keyboard leaves the grid with Tab and Shift+Tab as it leaves any other control, from
// any cell, while the arrow keys still move the current cell.
TEST(GridKeyboard, TabLeavesTheGridArrowsMoveWithinIt)
{
    QWidget form;
    auto *before = new QPushButton(QStringLiteral("Before"), &form);
    auto *grid = new Grid(&form);
    auto *after = new QPushButton(QStringLiteral("After"), &form);
    auto *column = new QVBoxLayout(&form);
    for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(grid), static_cast<QWidget *>(after)})
        column->addWidget(w);
    GridModel &m = grid->model();
    m.setRows(4);
    m.setCols(3);
    m.setFixedRows(1);
    m.setFixedCols(1);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    const auto press = [](QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    };

    struct Case {
        const char *name;
        Qt::KeyboardModifiers modifiers;
        QWidget *next;
    };
    for (const Case &c : {Case{"Tab", Qt::NoModifier, after}, Case{"Shift+Tab", Qt::ShiftModifier, before}}) {
        grid->setFocus();
        m.setCurrentCell(2, 1); // inside the grid, not at its last cell
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), grid) << c.name;
        press(grid, c.modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.next) << c.name;
        EXPECT_EQ(std::make_pair(m.currentRow(), m.currentCol()), std::make_pair(2, 1)) << c.name;
    }

    grid->setFocus();
    m.setCurrentCell(1, 1);
    press(grid, Qt::Key_Down);
    press(grid, Qt::Key_Right);
    EXPECT_EQ(std::make_pair(m.currentRow(), m.currentCol()), std::make_pair(2, 2));
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

namespace {

// The cell delegate's options, as it hands them to the style for drawing.
struct DelegateProbe : FittedCellDelegate
{
    using FittedCellDelegate::FittedCellDelegate;
    using FittedCellDelegate::initStyleOption;
};

TEST(FittedCellDelegate, StretchThatFitsATextIntoItsCell)
{
    struct Case {
        int natural;
        int available;
        int stretch;
    };
    const Case cases[] = {
        {80, 100, 100}, {100, 100, 100}, // fits as it is
        {110, 100, 90},  {101, 100, 99}, // condensed just enough, rounded down
        {100, FittedCellDelegate::MinStretch, FittedCellDelegate::MinStretch},
        {200, 100, 100}, // beyond the limit: left to be cut off as it is
        {0, 100, 100},   {100, 0, 100},  {100, -4, 100},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FittedCellDelegate::stretchToFit(c.natural, c.available), c.stretch)
            << c.natural << " in " << c.available;
}

TEST_F(GridWidget, ATextALittleWiderThanItsColumnIsDrawnWholeInANarrowerFont)
{
    ASSERT_NE(qobject_cast<FittedCellDelegate *>(grid.itemDelegate()), nullptr);
    GridModel &m = grid.model();
    const QString longText = QStringLiteral("Remaining 10 Day");
    m.setText(1, 0, longText);
    const int natural = grid.fontMetrics().horizontalAdvance(longText);
    // A column 10 % narrower than the text needs.
    m.setColWidth(0, (natural * 9 / 10) * 15);
    QApplication::processEvents();

    DelegateProbe probe;
    const QModelIndex index = grid.QTableView::model()->index(1, 0);
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.widget = &grid;
    option.font = grid.font();
    option.rect = grid.visualRect(index);
    probe.initStyleOption(&option, index);
    const int available = grid.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &grid).width();
    EXPECT_LT(option.font.stretch(), 100);
    EXPECT_LE(QFontMetrics(option.font).horizontalAdvance(longText), available);
}

} // namespace

namespace {

// A form with a grid and a button beside it, as on a page: row 0 and column 0 are headings,
// column 1 holds check boxes, columns 2 and 3 numbers, which the check refuses otherwise and
// puts "0.0" in the editor in their place. Keys go where the user's go, to the focus widget.
class RefusedEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = new Grid(&form);
        button = new QPushButton(QStringLiteral("Command"), &form);
        auto *column = new QVBoxLayout(&form);
        column->addWidget(grid);
        column->addWidget(button);
        GridModel &m = grid->model();
        m.setRows(4);
        m.setCols(4);
        m.setFixedRows(1);
        m.setFixedCols(1);
        m.setEditable(true);
        for (int r = 1; r < 4; ++r) {
            m.setCheck(r, 1, GridModel::Check::Unchecked);
            m.setText(r, 2, QString::number(10 * r));
        }
        m.validateEdit = [](int, int, QString &text, bool &cancel) {
            bool number = false;
            text.toDouble(&number);
            cancel = !number;
            if (cancel)
                text = QStringLiteral("0.0");
        };
        form.resize(500, 300);
        form.show();
        form.activateWindow();
        QApplication::processEvents();
    }

    QModelIndex cell(int row, int col) const { return grid->QTableView::model()->index(row, col); }
    QLineEdit *editor(int row, int col) const
    {
        return qobject_cast<QLineEdit *>(grid->indexWidget(cell(row, col)));
    }

    // A key typed by the user, to the focus widget of the form.
    static void key(Qt::Key key, const QString &text = {})
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard";
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }
    static void type(const QString &text)
    {
        for (const QChar c : text)
            key(static_cast<Qt::Key>(c.toUpper().unicode()), QString(c));
    }
    // A click as the toolkit delivers the user's: the control under the mouse takes the
    // keyboard first, then hears the press and the release.
    static void click(QWidget &control, QWidget &target, QPoint at)
    {
        control.setFocus(Qt::MouseFocusReason);
        const QPoint global = target.mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
        QApplication::sendEvent(&target, &release);
        QApplication::processEvents();
    }
    void clickCell(int row, int col)
    {
        click(*grid, *grid->viewport(), grid->visualRect(cell(row, col)).center());
    }
    // The middle of a cell's check box, where the style draws it.
    QPoint checkBox(int row, int col) const
    {
        DelegateProbe probe;
        QStyleOptionViewItem option;
        option.initFrom(grid->viewport());
        option.rect = grid->visualRect(cell(row, col));
        probe.initStyleOption(&option, cell(row, col));
        return grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid).center();
    }
    // "abc" typed into the Cal. cell of row 1 and confirmed with Return: refused.
    void refuseInRowOne()
    {
        clickCell(1, 2);
        type(QStringLiteral("abc"));
        ASSERT_NE(editor(1, 2), nullptr) << "typing opened the cell's editor";
        key(Qt::Key_Return);
        ASSERT_TRUE(grid->model().entryRefused());
    }
    std::pair<int, int> current() const { return {grid->model().currentRow(), grid->model().currentCol()}; }
    QList<QModelIndex> selected() const { return grid->selectionModel()->selectedIndexes(); }
    QString editorBack(int row, int col) const
    {
        return editor(row, col)->palette().color(QPalette::Base).name();
    }

    QWidget form;
    Grid *grid = nullptr;
    QPushButton *button = nullptr;
};

const QString RefusedRed = QStringLiteral("#ff0000");

// The refused entry's cell shows that it is refused, in red, until the user types in it again
// or abandons it with Esc; what the check put in its place is selected, so that typing
// replaces it.
TEST_F(RefusedEntry, ItsCellIsRedUntilTheUserTypesOrPressesEsc)
{
    GridModel &m = grid->model();
    ASSERT_NO_FATAL_FAILURE(refuseInRowOne());
    EXPECT_EQ(m.shownBackColor(1, 2), GridModel::RefusedBack);
    EXPECT_EQ(editorBack(1, 2), RefusedRed);
    EXPECT_EQ(editor(1, 2)->text(), "0.0");
    EXPECT_EQ(editor(1, 2)->selectedText(), "0.0");

    type(QStringLiteral("1"));
    EXPECT_FALSE(m.entryRefused());
    EXPECT_EQ(editor(1, 2)->text(), "1");
    EXPECT_EQ(m.shownBackColor(1, 2), 0);
    EXPECT_NE(editorBack(1, 2), RefusedRed);

    type(QStringLiteral("x"));
    key(Qt::Key_Return);
    EXPECT_EQ(editorBack(1, 2), RefusedRed);
    key(Qt::Key_Escape);
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(1, 2), "10");
    EXPECT_EQ(m.shownBackColor(1, 2), 0);
}

// A click on another cell leaves a refused entry's editor as Esc does: the cell keeps what
// it held, the click selects the cell clicked, and what the user types next goes there. A
// click on a check box of another row, or a key that moves the current cell, does the same.
TEST_F(RefusedEntry, AClickOnAnotherCellEndsItAsEscAndTypingGoesWhereTheSelectionIs)
{
    GridModel &m = grid->model();
    ASSERT_NO_FATAL_FAILURE(refuseInRowOne());

    clickCell(2, 2);
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(1, 2), "10");
    EXPECT_EQ(editor(1, 2), nullptr);
    EXPECT_EQ(current(), std::make_pair(2, 2));
    EXPECT_EQ(selected(), QList<QModelIndex>{cell(2, 2)});
    type(QStringLiteral("15"));
    ASSERT_NE(editor(2, 2), nullptr) << "typing opened the selected cell's editor";
    EXPECT_EQ(QApplication::focusWidget(), editor(2, 2));
    EXPECT_EQ(editor(2, 2)->text(), "15");
    key(Qt::Key_Return);
    EXPECT_EQ(m.text(2, 2), "15");
    EXPECT_EQ(m.text(1, 2), "10");

    ASSERT_NO_FATAL_FAILURE(refuseInRowOne());
    click(*grid, *grid->viewport(), checkBox(3, 1)); // a Select box
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(1, 2), "10");
    EXPECT_EQ(m.check(3, 1), GridModel::Check::Checked);

    ASSERT_NO_FATAL_FAILURE(refuseInRowOne());
    key(Qt::Key_Down);
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(1, 2), "10");
    EXPECT_EQ(current(), std::make_pair(2, 2));
    EXPECT_EQ(selected(), QList<QModelIndex>{cell(2, 2)});
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

// Leaving the cell checks an entry typed since: accepted, it is written before the selection
// moves; refused, it ends as Esc.
TEST_F(RefusedEntry, LeavingTheCellChecksANewEntryFirst)
{
    GridModel &m = grid->model();
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "arrow key" : "click");
        const auto leave = [&] { byKey ? key(Qt::Key_Down) : clickCell(2, 2); };
        clickCell(1, 2);
        type(QStringLiteral("5"));
        leave();
        EXPECT_EQ(m.text(1, 2), "5");
        EXPECT_EQ(current(), std::make_pair(2, 2));

        clickCell(1, 2);
        type(QStringLiteral("xyz"));
        leave();
        EXPECT_FALSE(m.editing());
        EXPECT_EQ(m.text(1, 2), "5");
        EXPECT_EQ(current(), std::make_pair(2, 2));
        m.setText(1, 2, QStringLiteral("10"));
    }
}

// A control outside the grid that the user chooses takes the keyboard; the refused cell stays
// open and red. A command that tells the user of the entry hands the keyboard back to it, and
// so does the grid taking the keyboard (Tab into it, a click on it).
TEST_F(RefusedEntry, AControlOutsideTakesTheKeyboardUntilTheEditorIsAskedBack)
{
    GridModel &m = grid->model();
    ASSERT_NO_FATAL_FAILURE(refuseInRowOne());
    click(*button, *button, button->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(m.entryRefused());
    EXPECT_EQ(editorBack(1, 2), RefusedRed);

    m.returnToEdit();
    EXPECT_EQ(QApplication::focusWidget(), editor(1, 2));
    EXPECT_EQ(editor(1, 2)->selectedText(), "0.0") << "typing replaces what the check put there";
    key(Qt::Key_Escape);
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(1, 2), "10");

    ASSERT_NO_FATAL_FAILURE(refuseInRowOne());
    button->setFocus(Qt::MouseFocusReason);
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), editor(1, 2));
}

} // namespace
