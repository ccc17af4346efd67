#include "GraphTestSupport.h"

#include "ScriptedDialogs.h"
#include "SpinUntil.h"
#include "VyxGraphWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace graphtest;

namespace {

class GraphWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.resize(600, 300);
        uclVyxGraph &g = w.graph();
        g.AddSample("CO", 0x00FF00, "##0.0", 100, "ppm", 1);
        g.AddSample("O2", 0xFF0000, "##0.0", 100, "%", 1);
        fillPoints(g, 20, 10);
        for (int i = 0; i < 20; ++i) {
            g.setValueY(0, i, float(i));
            g.setValueY(1, i, float(20 - i));
        }
        w.Refresh();
    }

    void key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods);
        QApplication::sendEvent(w.picture(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
        QApplication::sendEvent(w.picture(), &release);
    }

    void click(double xTwips, double yTwips = 1500)
    {
        const QPointF at(xTwips / 15, yTwips / 15);
        QMouseEvent press(QEvent::MouseButtonPress, at, w.picture()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w.picture(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w.picture()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w.picture(), &release);
    }

    double cursor() const { return w.graph().view().CursorIndex; }

    VyxGraphWidget w;
};

TEST_F(GraphWidget, KeysAndClicksMoveTheCursorAndRedrawTheReadout)
{
    EXPECT_EQ(cursor(), 0);
    EXPECT_TRUE(w.readoutText().startsWith("[03/14 12:00:00]"));
    key(Qt::Key_Right);
    EXPECT_EQ(cursor(), 1);
    EXPECT_EQ(w.readoutText(), "[03/14 12:00:10]\r\nCO : 1.0\r\nO2 : 19.0\r\n");
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(cursor(), 11);
    const QRect before = w.readoutGeometry();
    key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(w.readoutGeometry().top(), before.top() - 10);

    int clicks = 0;
    QObject::connect(&w, &VyxGraphWidget::Click, [&] { ++clicks; });
    click(w.graph().xPos(45));
    EXPECT_EQ(cursor(), 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(w.readoutText().startsWith("[03/14 12:00:50]"));
}

TEST_F(GraphWidget, TheHostSeesEveryInputFirstAndMayChangeIt)
{
    QObject::connect(&w, &VyxGraphWidget::KeyDown, [](int16_t &code, int16_t &) {
        if (code == GraphCursor::KeyRight)
            code = 0;
    });
    key(Qt::Key_Right);
    EXPECT_EQ(cursor(), 0);
    key(Qt::Key_Left); // untouched by the host, but already on the first point
    EXPECT_EQ(cursor(), 0);

    float seenX = -1;
    QObject::connect(&w, &VyxGraphWidget::MouseDown, [&](int16_t &button, int16_t &, float &x, float &) {
        EXPECT_EQ(button, 1);
        seenX = x;
        x = w.graph().xPos(95); // the host moves the click to 95 s
    });
    click(w.graph().xPos(30));
    EXPECT_NEAR(seenX, w.graph().xPos(30), 0.01);
    EXPECT_EQ(cursor(), 10);
}

TEST_F(GraphWidget, PictureHoldsNoCursorPixels)
{
    w.setCursorColor(0x0000FF);
    w.show();
    key(Qt::Key_Right, Qt::ShiftModifier);
    const int x = int(w.graph().xPos(100) / 15);
    const int y1 = int(w.graph().view().PlotTop / 15) + 3;
    const int y2 = int((w.graph().view().PlotTop + w.graph().view().PlotHeight) / 15) - 3;
    auto redIn = [&](const QImage &img) {
        int red = 0;
        for (int y = y1; y < y2; ++y)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0xFF0000)
                ++red;
        return red;
    };
    EXPECT_EQ(redIn(w.Picture()), 0);
    EXPECT_GT(redIn(w.picture()->grab().toImage()), 10);
    w.setCursorVisible(false);
    EXPECT_EQ(redIn(w.picture()->grab().toImage()), 0);
}

TEST_F(GraphWidget, FocusMakesTheCursorLineSolid)
{
    EXPECT_FALSE(w.cursorLineSolid());
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(w.picture(), &in);
    EXPECT_TRUE(w.cursorLineSolid());
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(w.picture(), &out);
    EXPECT_FALSE(w.cursorLineSolid());
}

TEST_F(GraphWidget, TheFocusGivenToTheControlTakesTheKeysToThePicture)
{
    // The data view gives the control the focus when it shows the graph; the user's keys go
    // to the focus widget and must move the cursor from there.
    w.show();
    w.activateWindow();
    spinUntil([&] { return QApplication::activeWindow() == &w; }, 5000);
    ASSERT_EQ(QApplication::activeWindow(), &w);
    w.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.picture());
    EXPECT_TRUE(w.cursorLineSolid());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    EXPECT_EQ(cursor(), 1);
}

TEST(GraphWidgetFocus, TabAndShiftTabLeaveThePictureForTheNeighbouringControls)
{
    // The graph between two buttons of a window, as on the data view page.
    QWidget window;
    auto *before = new QPushButton(QStringLiteral("before"), &window);
    auto *graph = new VyxGraphWidget(&window);
    auto *after = new QPushButton(QStringLiteral("after"), &window);
    int keyDowns = 0;
    QObject::connect(graph, &VyxGraphWidget::KeyDown, [&keyDowns](int16_t &, int16_t &) { ++keyDowns; });
    window.show();
    window.activateWindow();
    spinUntil([&] { return QApplication::activeWindow() == &window; }, 5000);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QWidget *next;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, after},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, before},
    };
    for (const auto &c : cases) {
        graph->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), graph->picture()) << c.name;
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        EXPECT_EQ(QApplication::focusWidget(), c.next) << c.name;
    }
    EXPECT_EQ(keyDowns, 0);
}

TEST_F(GraphWidget, ZoomShowsTheScrollBarBelowThePictureAndScrollingRedraws)
{
    w.setZoom(4);
    w.Refresh();
    EXPECT_FALSE(w.scrollBar()->isHidden());
    EXPECT_EQ(w.scrollBar()->maximum(), 14);
    EXPECT_EQ(w.scrollBar()->pageStep(), 4);
    EXPECT_EQ(w.picture()->height(), 300 - 17 - 4);
    EXPECT_EQ(w.scrollBar()->geometry(), QRect(0, 300 - 17 - 4, 600, 17));
    EXPECT_EQ(w.graph().MaxX(), 40);
    w.scrollBar()->setValue(5);
    EXPECT_EQ(w.graph().MinX(), 50);
    EXPECT_EQ(w.graph().MaxX(), 100);
    // The cursor on point 0 was moved onto the scrolled view's first point.
    EXPECT_EQ(cursor(), 5);
    w.setZoom(0); // ignored
    EXPECT_EQ(w.Zoom(), 4);
}

TEST_F(GraphWidget, PopupMenusGoThroughTheDialogs)
{
    ScriptedDialogs dialogs;
    VyxGraphWidget hosted(nullptr, &dialogs);
    dialogs.answerMenu("copy");
    EXPECT_EQ(hosted.PopupMenu({{"copy", "Copy", true, false}}), "copy");
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().front().menu.front().caption, "Copy");
}

TEST_F(GraphWidget, PointerNinetyNineShowsTheHostsPointer)
{
    w.setMouseIcon(QCursor(Qt::PointingHandCursor));
    w.setMousePointer(VyxGraphWidget::CustomPointer);
    EXPECT_EQ(w.picture()->cursor().shape(), Qt::PointingHandCursor);
    w.setMousePointer(0);
    EXPECT_EQ(w.picture()->cursor().shape(), Qt::ArrowCursor);
}

} // namespace

namespace {

// A graph built behind another view is drawn once, when it is shown, at the size it has then;
// a resize to the size it was drawn at draws nothing anew, a new size draws at once.
TEST_F(GraphWidget, AHiddenGraphIsDrawnWhenShownAndOnlyThen)
{
    QWidget host;
    host.resize(800, 400);
    w.setParent(&host);
    // The fixture's control leaves the host before the host goes.
    struct Leave {
        QWidget &w;
        ~Leave() { w.setParent(nullptr); }
    } leave{w};
    w.setGeometry(0, 0, 600, 300);
    w.setDrawWhenShown(true);
    host.show();
    w.hide();
    // The picture before and after a change of the readings.
    const QImage before = w.Picture();
    for (int i = 0; i < 20; ++i)
        w.graph().setValueY(0, i, float(19 - i));
    w.Refresh();
    EXPECT_TRUE(w.drawingOwed());
    w.setGeometry(0, 0, 500, 250); // laid out while hidden: still owed
    EXPECT_TRUE(w.drawingOwed());
    w.show();
    EXPECT_FALSE(w.drawingOwed());
    const QImage shown = w.Picture();
    EXPECT_LT(shown.width(), before.width()); // at the size it was shown at
    EXPECT_NE(shown, before);

    // Hidden again: the picture asked for is drawn first.
    w.hide();
    w.graph().setValueY(1, 3, 77);
    w.Refresh();
    EXPECT_TRUE(w.drawingOwed());
    const QImage asked = w.Picture();
    EXPECT_FALSE(w.drawingOwed());
    EXPECT_NE(asked, shown);

    // Shown at the size of its last drawing: nothing drawn anew, though the readings changed
    // without a Refresh; a new size draws.
    w.graph().setValueY(1, 4, 55);
    w.show();
    QResizeEvent same(w.size(), QSize(-1, -1));
    QApplication::sendEvent(&w, &same);
    EXPECT_EQ(w.Picture(), asked);
    w.resize(520, 260);
    EXPECT_NE(w.Picture().size(), asked.size());
}

// Without the setting, and when drawing on another target, a Refresh draws at once.
TEST_F(GraphWidget, WithoutTheSettingARefreshDrawsAtOnce)
{
    w.hide();
    const QImage before = w.Picture();
    for (int i = 0; i < 20; ++i)
        w.graph().setValueY(0, i, float(19 - i));
    w.Refresh();
    EXPECT_FALSE(w.drawingOwed());
    EXPECT_NE(w.Picture(), before);
}

} // namespace
