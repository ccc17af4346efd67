#include "AppSettings.h"
#include "CaptionWidth.h"
#include "FittedCheckBox.h"
#include "FittedLabel.h"
#include "FormControls.h"
#include "FrameLayout.h"
#include "MainWindowShots.h"
#include "RunTime.h"
#include "ShotRegistry.h"
#include "TrendSearchShots.h"
#include "TwipsApplier.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A program font as the Set page's Font button sets it.
struct ProgramFont
{
    const char *name; // empty: the form's own face
    float size;
    bool bold;
};

std::ostream &operator<<(std::ostream &out, const ProgramFont &font)
{
    return out << "'" << font.name << "' " << font.size << (font.bold ? " bold" : "");
}

// The form's font, a larger bold one of the face the build installs, and, where it is
// installed, the wider face at which the user met the captions cut (DejaVu Sans 11 pt bold).
QList<ProgramFont> programFonts()
{
    QList<ProgramFont> fonts{{"", 9.0f, false}, {"Liberation Sans", 12.0f, true}};
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        fonts.push_back({"DejaVu Sans", 11.0f, true});
    return fonts;
}

// The fonts above and, where installed, the larger one at which the Download page's captions
// were met cut and its frames' captions covered (DejaVu Sans 14 pt bold).
QList<ProgramFont> largerProgramFonts()
{
    QList<ProgramFont> fonts = programFonts();
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        fonts.push_back({"DejaVu Sans", 14.0f, true});
    return fonts;
}

// The main window's page in the shot `name` as the program shows it at the start after the
// user chose `font` (its settings file names it), at the smallest client area.
std::unique_ptr<QWidget> pageAt(const char *name, const ProgramFont &font)
{
    ShotRegistry registry;
    registerMainWindowShots(registry);
    registerTrendSearchShots(registry);
    ShotContext context;
    FontSettings settings{QString::fromLatin1(font.name), font.size};
    settings.setBold(font.bold);
    context.programFont = settings;
    std::unique_ptr<QWidget> window = registry.make(QString::fromLatin1(name), context);
    window->show();
    TwipsApplier::setClientSize(window.get(), context.width, context.height);
    QApplication::processEvents();
    return window;
}

// The form's place of the control named, in twips.
TwipsRect formRect(const char *name)
{
    for (const FormControl &c : MainFormControls())
        if (QLatin1String(c.name) == QLatin1String(name))
            return c.form;
    ADD_FAILURE() << "no form control " << name;
    return {};
}

template <typename T = QWidget>
T *named(const QWidget &window, const char *name)
{
    T *c = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The width of `label`'s caption as it is drawn: condensed where the label draws it so.
int drawnWidth(const QLabel &label)
{
    QFont drawn = label.font();
    if (const auto *fitted = qobject_cast<const FittedLabel *>(&label))
        drawn.setStretch(fitted->stretch());
    return QFontMetrics(drawn).horizontalAdvance(label.text());
}

// A caption shows whole: on its label's one line, inside the label, and clear of the control
// to its right (which is drawn over it).
void expectWhole(const QWidget &window, const char *caption, const char *beside)
{
    SCOPED_TRACE(caption);
    const auto *label = named<QLabel>(window, caption);
    const QWidget *next = named(window, beside);
    if (label == nullptr || next == nullptr)
        return;
    const int width = drawnWidth(*label);
    EXPECT_LE(width, label->contentsRect().width()) << label->text().toStdString();
    EXPECT_LE(label->x() + label->contentsRect().left() + width, next->x()) << label->text().toStdString();
}

// A button's caption keeps the room its style gives a caption from the bevel, left and right,
// and its line fits between the top and the bottom.
void expectRoomy(const QWidget &window, const char *name)
{
    SCOPED_TRACE(name);
    const auto *button = named<QPushButton>(window, name);
    if (button == nullptr)
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QSize needed =
        button->style()->sizeFromContents(QStyle::CT_PushButton, &option,
                                          button->fontMetrics().size(Qt::TextShowMnemonic, button->text()), button);
    EXPECT_LE(needed.width(), button->width()) << button->text().toStdString();
    EXPECT_LT(button->fontMetrics().height(), button->height()) << button->text().toStdString();
}

// The Download page's instrument captions ("Serial No.(20 Characters)", "Station ID (16
// Characters)", "User ID (16 Characters)") show whole at a larger or bolder program font, where
// the value boxes covered their ends ("Serial No.(20 Chara" at DejaVu Sans 11 pt bold): the
// boxes move right. At the form's font everything keeps the form's places.
TEST(ProgramFontCaptions, TheDownloadPagesInstrumentCaptionsShowWhole)
{
    const FontSettings saved = modMain::AppFont;
    for (const ProgramFont &font : largerProgramFonts()) {
        SCOPED_TRACE(testing::Message() << font);
        const std::unique_ptr<QWidget> window = pageAt("download-connected", font);
        expectWhole(*window, "lblStatus_2", "lblStatus_5");
        expectWhole(*window, "lblStatus_3", "lblStatus_6");
        expectWhole(*window, "lblStatus_4", "lblStatus_7");
        // The instrument's values inside their boxes (condensed where need be): at 14 pt bold
        // the serial number showed as "D2026-00041" and the station as "ORTH SHAFT".
        for (const char *name : {"lblStatus_5", "lblStatus_6", "lblStatus_7"}) {
            const auto *box = named<QLabel>(*window, name);
            ASSERT_NE(box, nullptr);
            ASSERT_FALSE(box->text().isEmpty()) << name;
            EXPECT_LE(drawnWidth(*box), box->contentsRect().width()) << name << " " << box->text().toStdString();
        }
        if (font.size == 9.0f) {
            EXPECT_EQ(TwipsApplier::placed(named(*window, "lblStatus_5"))->left, 2640);
            EXPECT_EQ(TwipsApplier::placed(named(*window, "fraDown3Ceneter"))->width, 5055);
        }
    }
    modMain::AppFont = saved;
}

// The Set page's captions show whole at a larger or bolder program font: the status captions
// ("Station ID (16" and "QUARDO" for "QUARDO  Date/Time" at DejaVu Sans 11 pt bold) beside
// their boxes, the computer's and the instrument's clock in their boxes, the Font button's
// caption (it touched the button's borders) and the command buttons' ("Date/Time Se"). At the
// form's font everything keeps the form's places.
TEST(ProgramFontCaptions, TheSetPagesCaptionsShowWhole)
{
    const FontSettings saved = modMain::AppFont;
    for (const ProgramFont &font : programFonts()) {
        SCOPED_TRACE(testing::Message() << font);
        const std::unique_ptr<QWidget> window = pageAt("set-connected", font);
        expectWhole(*window, "lblOption_0", "txtOption_0");
        expectWhole(*window, "lblOption_1", "cmbStation");
        expectWhole(*window, "lblOption_2", "cmbUser");
        expectWhole(*window, "lblOption_7", "cmbInterval");
        expectWhole(*window, "lblOption_3", "lblOption_5");
        expectWhole(*window, "lblOption_4", "lblOption_6");
        // The clocks' widest date and time, as well as the one shown.
        const QString widest = RunTime::generalDate(RunTime::makeDate(2028, 12, 28, 22, 58, 58));
        for (const char *clock : {"lblOption_5", "lblOption_6"}) {
            SCOPED_TRACE(clock);
            const auto *box = named<QLabel>(*window, clock);
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->text().isEmpty());
            for (const QString &text : {box->text(), widest})
                EXPECT_LT(box->fontMetrics().horizontalAdvance(text), box->contentsRect().width())
                    << text.toStdString();
        }
        for (const char *button : {"cmdOptionDisp_0", "cmdOptionDisp_7", "cmdOption_1", "cmdOption_2"})
            expectRoomy(*window, button);
        if (font.size == 9.0f) {
            EXPECT_EQ(TwipsApplier::placed(named(*window, "cmbStation"))->left, 2460);
            EXPECT_EQ(TwipsApplier::placed(named(*window, "lblOption_5"))->width, 3015);
            EXPECT_EQ(TwipsApplier::placed(named(*window, "cmdOptionDisp_0"))->width, 2052);
        }
    }
    modMain::AppFont = saved;
}

// The Instrument Information page's captions ("Serial No. (20 Characters)", "Station ID (16
// Characters)", "User ID (16 Characters)", "ROM Number", "SUM") show whole at a larger or bolder
// program font, each above its value box: at DejaVu Sans 11 pt bold the first two showed as
// "Serial No. (20" and "Station ID (16" (wrapped onto a second line their labels have no room
// for) and the third lost its last column to the panel's edge. The Status group widens, the
// grid right of it narrowing, and a caption taller than its label moves the rows under it
// down. At the form's font everything keeps the form's places.
TEST(ProgramFontCaptions, TheInstrumentInformationPagesCaptionsShowWhole)
{
    const FontSettings saved = modMain::AppFont;
    const struct
    {
        const char *caption;
        const char *box;
    } rows[] = {{"lblInst_0", "lblInst_3"},
                {"lblInst_1", "lblInst_4"},
                {"lblInst_2", "lblInst_5"},
                {"lblInst_6", "lblInst_7"},
                {"lblInst_8", "lblInst_9"}};
    for (const ProgramFont &font : programFonts()) {
        SCOPED_TRACE(testing::Message() << font);
        const std::unique_ptr<QWidget> window = pageAt("instrument-information-connected", font);
        const QWidget *group = named(*window, "fraInst");
        const QWidget *panel = named(*window, "fraInstCeneter");
        const QWidget *grid = named(*window, "vfgInst");
        ASSERT_TRUE(group != nullptr && panel != nullptr && grid != nullptr);
        for (const auto &row : rows) {
            SCOPED_TRACE(row.caption);
            const auto *label = named<QLabel>(*window, row.caption);
            const QWidget *box = named(*window, row.box);
            ASSERT_TRUE(label != nullptr && box != nullptr);
            const int width = drawnWidth(*label);
            EXPECT_LE(width, label->contentsRect().width()) << label->text().toStdString();
            // Not cut by the panel's right edge.
            EXPECT_LE(label->x() + label->contentsRect().left() + width, panel->width()) << label->text().toStdString();
            // Its line in its label, above its box.
            EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
            EXPECT_LT(label->geometry().bottom(), box->y());
            EXPECT_LE(box->geometry().bottom(), panel->height());
        }
        EXPECT_GE(panel->x(), 0);
        EXPECT_LT(panel->geometry().right(), group->width());
        // Under the group's caption, inside its border.
        EXPECT_GE(panel->y() + named(*window, "lblInst_0")->y(), group->fontMetrics().height());
        EXPECT_LE(panel->y() + named(*window, "lblInst_9")->geometry().bottom(), group->height() - 3);
        EXPECT_LT(group->geometry().right(), grid->x());
        // The grid's last column takes the room the others leave it: the columns need no
        // scrolling.
        const auto *scrolled = qobject_cast<const QAbstractScrollArea *>(grid);
        ASSERT_NE(scrolled, nullptr);
        EXPECT_EQ(scrolled->horizontalScrollBar()->maximum(), 0);
        if (font.size == 9.0f) {
            for (const char *name : {"lblInst_0", "lblInst_3", "lblInst_8", "lblInst_9"})
                EXPECT_EQ(*TwipsApplier::placed(named(*window, name)), formRect(name)) << name;
            EXPECT_EQ(TwipsApplier::placed(group)->width, 0.25 * TwipsApplier::placed(named(*window, "fraMenu_1"))->width);
        }
    }
    modMain::AppFont = saved;
}

// The Download page's frames keep their contents clear of their captions at a larger or
// bolder program font: at DejaVu Sans 11 pt bold the Automatic Mode check boxes overlapped the
// frame's caption and their own captions lost their tops and bottoms, and the status strip's
// captions touched the Status caption. The frames grow, the controls under their captions
// moving down. At the form's font everything keeps the form's places.
TEST(ProgramFontCaptions, TheDownloadPagesFramesKeepTheirContentsClearOfTheirCaptions)
{
    const FontSettings saved = modMain::AppFont;
    for (const ProgramFont &font : largerProgramFonts()) {
        SCOPED_TRACE(testing::Message() << font);
        const std::unique_ptr<QWidget> window = pageAt("download-connected", font);
        const QWidget *automatic = named(*window, "fraDown_1");
        const QWidget *status = named(*window, "fraDown_0");
        ASSERT_TRUE(automatic != nullptr && status != nullptr);
        const QWidget *above = nullptr;
        for (const char *name : {"chkAutoLoad_0", "chkAutoLoad_1"}) {
            SCOPED_TRACE(name);
            const auto *box = named<QCheckBox>(*window, name);
            ASSERT_NE(box, nullptr);
            EXPECT_GE(box->y(), automatic->fontMetrics().height());
            if (above != nullptr) {
                EXPECT_GT(box->y(), above->geometry().bottom());
            }
            EXPECT_LE(box->geometry().bottom(), automatic->height() - 3);
            EXPECT_LE(box->fontMetrics().tightBoundingRect(box->text()).height(), box->height())
                << box->text().toStdString();
            above = box;
        }
        EXPECT_LE(automatic->geometry().bottom(), named(*window, "fraDown_2")->y());
        for (const char *name : {"lblStatus_0", "lblStatus_1", "shpStatus_0", "shpStatus_1"}) {
            const QWidget *control = named(*window, name);
            EXPECT_GE(control->y(), status->fontMetrics().height()) << name;
            EXPECT_LE(control->geometry().bottom(), status->height() - 3) << name;
        }
        EXPECT_LE(status->geometry().bottom(), named(*window, "lblTitle_0")->y());
        // The page's caption and the Download Commands and Instrument frames' captions stand
        // clear of what their frames hold.
        const QWidget *page = named(*window, "fraMenu_0");
        for (const char *name : {"fraDown_0", "fraDown_1"})
            EXPECT_GE(named(*window, name)->y(), page->fontMetrics().height()) << name;
        const QWidget *commands = named(*window, "fraDown_2");
        EXPECT_GE(named(*window, "cmdDown_0")->y(), commands->fontMetrics().height());
        const QWidget *instrument = named(*window, "fraDown_3");
        const QWidget *panel = named(*window, "fraDown3Ceneter");
        EXPECT_GE(panel->y(), instrument->fontMetrics().height());
        EXPECT_LE(panel->geometry().bottom(), instrument->height() - 3);
        // The instrument's rows one under another (a box's border may be the one above's),
        // each value's letters inside its box's borders.
        const QWidget *row = nullptr;
        for (const char *name : {"lblStatus_5", "lblStatus_6", "lblStatus_7"}) {
            const auto *box = named<QLabel>(*window, name);
            EXPECT_LE(box->fontMetrics().tightBoundingRect(box->text()).height(), box->height() - 2)
                << name << " " << box->text().toStdString();
            EXPECT_LE(box->geometry().bottom(), panel->height()) << name;
            if (row != nullptr) {
                EXPECT_GE(box->y(), row->geometry().bottom()) << name;
            }
            row = box;
        }
        // The status captions show whole, clear of the next lamp.
        expectWhole(*window, "lblStatus_0", "shpStatus_1");
        const auto *connect = named<QLabel>(*window, "lblStatus_1");
        EXPECT_LE(drawnWidth(*connect), connect->contentsRect().width()) << connect->text().toStdString();
        EXPECT_LE(connect->geometry().right(), status->width() - 3);
        // The command buttons' captions show whole, on one line or two, one button under another
        // inside their frame.
        const QWidget *button = nullptr;
        for (const char *name : {"cmdDown_0", "cmdDown_1", "cmdDown_2", "cmdDown_3", "cmdDown_4"}) {
            SCOPED_TRACE(name);
            const auto *command = named<QPushButton>(*window, name);
            ASSERT_NE(command, nullptr);
            QStyleOptionButton option;
            option.initFrom(command);
            option.text = command->text();
            const QRect room = command->style()->subElementRect(QStyle::SE_PushButtonContents, &option, command);
            const QStringList lines = command->text().split(u'\n');
            for (const QString &line : lines)
                EXPECT_LE(command->fontMetrics().horizontalAdvance(line), room.width()) << line.toStdString();
            EXPECT_LE(int(lines.size()) * command->fontMetrics().height(), room.height() + 2)
                << command->text().toStdString();
            EXPECT_LE(command->geometry().bottom(), commands->height() - 3);
            if (button != nullptr) {
                EXPECT_GT(command->y(), button->geometry().bottom());
            }
            button = command;
        }
        if (font.size == 9.0f) {
            const struct
            {
                const char *name;
                double top, height;
            } places[] = {{"fraDown_1", 240, 852},    {"chkAutoLoad_0", 240, 170.4}, {"chkAutoLoad_1", 470.4, 170.4},
                          {"fraDown_0", 240, 612},    {"lblStatus_0", 240, 252},     {"shpStatus_0", 240, 200}};
            for (const auto &place : places) {
                const TwipsRect placed = *TwipsApplier::placed(named(*window, place.name));
                EXPECT_DOUBLE_EQ(placed.top, place.top) << place.name;
                EXPECT_DOUBLE_EQ(placed.height, place.height) << place.name;
            }
        }
    }
    modMain::AppFont = saved;
}

// Every navigation caption shows whole at a larger or bolder program font, on one line or two
// within its button: at DejaVu Sans 11 pt bold "Instrument Information" showed as "Instrument"
// over "Info…tion", its second line wider than the button. The bar widens to its captions, the
// page frames beside it narrowing; at the form's font it keeps the form's width.
TEST(ProgramFontCaptions, TheNavigationCaptionsShowWhole)
{
    const FontSettings saved = modMain::AppFont;
    for (const ProgramFont &font : programFonts()) {
        SCOPED_TRACE(testing::Message() << font);
        for (const char *page : {"download-connected", "set-connected"}) {
            SCOPED_TRACE(page);
            const std::unique_ptr<QWidget> window = pageAt(page, font);
            const QWidget *frame = named(*window, page[0] == 'd' ? "fraMenu_0" : "fraMenu_5");
            for (int k = 0; k < 6; ++k) {
                const auto *button = named<QToolButton>(*window, qPrintable(QStringLiteral("cmdInst_%1").arg(k)));
                ASSERT_NE(button, nullptr);
                const QString caption = button->property("caption").toString();
                SCOPED_TRACE(caption.toStdString());
                ASSERT_FALSE(caption.isEmpty());
                // The style draws the caption inside the button's frame, under the icon, and
                // elides a line wider than that.
                QStyleOptionToolButton option;
                option.initFrom(button);
                const int frameWidth = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
                const int room = button->width() - 2 * frameWidth;
                const int roomBelowIcon = button->height() - 2 * frameWidth - button->iconSize().height() - 4;
                const QStringList lines = button->text().split(u'\n');
                EXPECT_EQ(lines.join(u' '), caption);
                for (const QString &line : lines)
                    EXPECT_LE(button->fontMetrics().horizontalAdvance(line), room) << line.toStdString();
                EXPECT_LE(int(lines.size()) * button->fontMetrics().height(), roomBelowIcon);
                EXPECT_LT(frame->geometry().right(), button->x());
            }
            if (font.size == 9.0f) {
                const FrameGeometry form = FrameLayout(ShotContext().width, ShotContext().height);
                EXPECT_EQ(*TwipsApplier::placed(named(*window, "cmdInst_1")), form.buttons[1]);
                EXPECT_EQ(*TwipsApplier::placed(frame), form.frame);
            }
        }
    }
    modMain::AppFont = saved;
}

// The width in pixels an option's or a check box's caption takes as it is drawn, with its
// indicator and the room after it (condensed where a fitted box draws it so).
int drawnWidth(const QAbstractButton &button)
{
    QFont drawn = button.font();
    if (const auto *fitted = qobject_cast<const FittedCheckBox *>(&button))
        drawn.setStretch(fitted->stretch());
    const int text = QFontMetrics(drawn).horizontalAdvance(button.text());
    return Twips::toPixels(CaptionWidth::least(&button)) - button.fontMetrics().horizontalAdvance(button.text())
           + text;
}

// Options and boxes shown in a row, left to right, within `container`: each caption whole in its
// control and clear of the next control shown, which is drawn over it; the last inside the
// container.
void expectRowWhole(const QWidget &window, std::initializer_list<const char *> names, const QWidget &container)
{
    std::vector<const QAbstractButton *> shown;
    for (const char *name : names) {
        // The trend search window lacks some of the page's controls.
        const auto *button = window.findChild<QAbstractButton *>(QString::fromLatin1(name));
        if (button != nullptr && !button->isHidden())
            shown.push_back(button);
    }
    for (size_t k = 0; k < shown.size(); ++k) {
        const QAbstractButton &button = *shown[k];
        SCOPED_TRACE(button.objectName().toStdString() + " " + button.text().toStdString());
        const int width = drawnWidth(button);
        EXPECT_LE(width, button.width());
        if (k + 1 < shown.size()) {
            EXPECT_LE(button.x() + width, shown[k + 1]->x());
        } else {
            EXPECT_LE(button.x() + width, container.width());
        }
        EXPECT_GE(button.height(), button.fontMetrics().height() - 3);
    }
}

// A command button's caption fits the room its style draws a caption in, its line between the
// top and the bottom.
void expectButtonWhole(const QWidget &window, const char *name)
{
    SCOPED_TRACE(name);
    const auto *button = window.findChild<QPushButton *>(QString::fromLatin1(name));
    if (button == nullptr || button->isHidden())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width()) << button->text().toStdString();
    EXPECT_LT(button->fontMetrics().height(), button->height()) << button->text().toStdString();
}

// A unit frame's options show whole side by side under the frame's caption, inside the frame,
// which stands inside the page.
void expectUnitFrameWhole(const QWidget &window, const char *frameName, std::initializer_list<const char *> options)
{
    SCOPED_TRACE(frameName);
    const QWidget *frame = named(window, frameName);
    if (frame == nullptr || frame->isHidden())
        return;
    expectRowWhole(window, options, *frame);
    for (const char *name : options) {
        const QWidget *option = named(window, name);
        EXPECT_GE(option->y(), frame->fontMetrics().height()) << name;
        EXPECT_LE(option->geometry().bottom(), frame->height() - 3) << name;
    }
    EXPECT_LE(frame->geometry().bottom(), frame->parentWidget()->height() - 3);
}

// The Data View page's and the trend search window's captions show whole at a larger or bolder
// program font: at DejaVu Sans 11 pt bold the view options showed "Tabl" and "Grapl", the
// graph's gas boxes "CH4(100%", "OXY(25.0v" and "H2S(100.0", the unit frame's options "%LE",
// "ppm" and "vol%" run into each other under the frame's caption, the trend search window's
// zoom caption "Zoo", and "Summary" touched its button's borders. The options and boxes take
// the width their captions need, the buttons at the right giving up room where the row is
// crowded and the check boxes drawing their captions condensed; the gas boxes spread out; the
// unit frames widen and grow taller, the graph giving up the room.
TEST(ProgramFontCaptions, TheDataViewsCaptionsShowWhole)
{
    const FontSettings saved = modMain::AppFont;
    for (const ProgramFont &font : programFonts()) {
        SCOPED_TRACE(testing::Message() << font);
        for (const char *shot : {"data-view", "data-view-alarm-trend-graph", "data-view-alarm-trend", "trend-search",
                                 "trend-search-graph"}) {
            SCOPED_TRACE(shot);
            const std::unique_ptr<QWidget> window = pageAt(shot, font);
            const bool page = shot[0] == 'd';
            const QWidget *panel = named(*window, page ? "fraMenu_3" : "fraMenu");
            ASSERT_NE(panel, nullptr);
            // The top row, up to the first command button.
            const QWidget *print = named(*window, "cmdBrowse_0");
            ASSERT_NE(print, nullptr);
            expectRowWhole(*window, {"optBrowse_0", "optBrowse_1", "chkEvent", "chkOutline", "cmdBrowse_0"}, *panel);
            for (const char *button : {"cmdBrowse_0", "cmdBrowse_2", "cmdBrowse_3", "cmdBrowse_4"})
                expectButtonWhole(*window, button);
            // The rows under the graph.
            expectRowWhole(*window,
                           {"chkBrowse_0", "chkBrowse_1", "chkBrowse_2", "chkBrowse_3", "chkBrowse_4", "chkBrowse_5"},
                           *panel);
            expectRowWhole(*window, {"chkBrowse_6", "chkBrowse_7"}, *panel);
            const auto *zoom = named<QLabel>(*window, "lblTitle_1");
            if (zoom != nullptr && !zoom->isHidden()) {
                EXPECT_LE(drawnWidth(*zoom), zoom->contentsRect().width());
            }
            expectUnitFrameWhole(*window, "fraUnit", {"optHC_0", "optHC_1", "optHC_2"});
            expectUnitFrameWhole(*window, "fraAlarmCAT", {"optHCGrid_0", "optHCGrid_1", "optHCGrid_2"});
            // The unit frame's marks after its options.
            const QWidget *unit = named(*window, "fraUnit");
            if (unit != nullptr && !unit->isHidden()) {
                EXPECT_LE(named(*window, "optHC_2")->x() + drawnWidth(*named<QAbstractButton>(*window, "optHC_2")),
                          named(*window, "lblCatCh_0")->x());
                EXPECT_LE(named(*window, "lblCatCh_5")->geometry().right(), unit->width() - 3);
            }
        }
    }
    modMain::AppFont = saved;
}

// The Data View page's and the trend search window's top row stands under the panel's caption
// at a larger program font: at DejaVu Sans 14 pt bold the options and buttons covered the lower
// part of "Data View(Interval Trend)". At the form's font the row keeps the form's place.
TEST(ProgramFontCaptions, TheDataViewsTopRowStandsUnderThePanelsCaption)
{
    const FontSettings saved = modMain::AppFont;
    for (const ProgramFont &font : largerProgramFonts()) {
        SCOPED_TRACE(testing::Message() << font);
        for (const char *shot : {"data-view", "data-view-graph", "trend-search", "trend-search-graph"}) {
            SCOPED_TRACE(shot);
            const std::unique_ptr<QWidget> window = pageAt(shot, font);
            const QWidget *panel = named(*window, shot[0] == 'd' ? "fraMenu_3" : "fraMenu");
            ASSERT_NE(panel, nullptr);
            for (const char *name : {"optBrowse_0", "optBrowse_1", "cmdBrowse_0", "cmdBrowse_4"}) {
                const QWidget *control = named(*window, name);
                ASSERT_NE(control, nullptr);
                EXPECT_GE(control->y(), panel->fontMetrics().height()) << name;
                if (font.size == 9.0f) {
                    EXPECT_EQ(TwipsApplier::placed(control)->top, 240) << name;
                }
            }
        }
    }
    modMain::AppFont = saved;
}

} // namespace
