// The Set page's display options and its serial number box on the main window's widgets.

#include "DisplayOptions.h"
#include "SerialNumberBox.h"

#include "AppSettings.h"
#include "KitValues.h"
#include "PageColours.h"
#include "PageRecords.h"
#include "ScriptedDialogs.h"
#include "VyxGraphWidget.h"
#include "clsInstrument.h"
#include "uclVyxGraph.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

// The fixture is also the DetailSettings hook handed to DisplayOptions as *this, so tests count
// dialog openings and Set page refills without real windows. options is declared last because
// members are built in declaration order, so window and dialogs already exist when it takes
// references to them.
class DisplayOptionsTest : public ::testing::Test, public DisplayOptions::DetailSettings
{
protected:
    // Stands in for the detail settings dialog. Each call counts as an opening. Only when confirm
    // is set does it write 12.5 into warning 2, which is how a confirmed dialog is told apart from
    // a cancelled one.
    void open(clsInstrument &record) override
    {
        ++dialogs_opened;
        if (confirm)
            record.setWarning(2, 12.5f);
    }
    void refillSetPage() override { ++refills; }

    // AppFont and GraphGasColors are process-wide, so they are saved here and restored in TearDown
    // to keep tests from leaking into each other. Underline is switched on so the font test can
    // show that a chosen font keeps it.
    void SetUp() override
    {
        font = modMain::AppFont;
        colours = modMain::GraphGasColors;
        modMain::AppFont = FontSettings{QStringLiteral("Liberation Sans"), 9.0f};
        modMain::AppFont.underline = true;
    }
    void TearDown() override
    {
        modMain::AppFont = font;
        modMain::GraphGasColors = colours;
    }
    // The display option buttons are found by name, cmdOptionDisp_0 to cmdOptionDisp_7; button 0
    // is Font, 3 a curve colour and 7 the detail settings.
    QPushButton *button(int k) { return window.control<QPushButton>(QStringLiteral("cmdOptionDisp_%1").arg(k)); }

    FontSettings font;
    std::array<int32_t, 8> colours{};
    frmMain window;
    ScriptedDialogs dialogs;
    int refills = 0;
    int dialogs_opened = 0;
    bool confirm = false;
    DisplayOptions options{window, dialogs, *this};
};

// A chosen font replaces name, size, bold and weight, with bold giving 700. Underline stays true
// from SetUp, and button 1's font shows that no other button is touched.
TEST_F(DisplayOptionsTest, FontChosenOnlyTheProgramFontAndTheButtonChange)
{
    const QFont otherBefore = button(1)->font();
    FontSettings arial{QStringLiteral("Arial"), 9.75f};
    arial.setBold(true);
    arial.underline = false; // the chooser's underline is not taken
    dialogs.answerFont(arial);
    button(0)->click();

    EXPECT_EQ(button(0)->text(), QStringLiteral("Arial(9.75)"));
    EXPECT_TRUE(button(0)->font().bold());
    EXPECT_EQ(button(0)->font().pointSizeF(), 9.75);
    EXPECT_EQ(modMain::AppFont.name, QStringLiteral("Arial"));
    EXPECT_EQ(modMain::AppFont.size, 9.75f);
    EXPECT_TRUE(modMain::AppFont.bold);
    EXPECT_EQ(modMain::AppFont.weight, 700);
    EXPECT_TRUE(modMain::AppFont.underline);
    EXPECT_EQ(button(1)->font(), otherBefore);

    // A cancelled chooser must leave both the program font and the caption exactly as the first
    // click set them.
    const FontSettings chosen = modMain::AppFont;
    const QString caption = button(0)->text();
    dialogs.cancelFont();
    button(0)->click();
    EXPECT_EQ(modMain::AppFont, chosen);
    EXPECT_EQ(button(0)->text(), caption);
}

// The Font button's new caption shows whole as soon as the font is chosen: the Set page is laid
// out anew, where the button widened to its caption only at the next page change or resize.
TEST_F(DisplayOptionsTest, TheFontButtonsNewCaptionShowsWholeAtOnce)
{
    // Page 5 is shown and resized first so the geometry taken in before is a real laid-out size to
    // compare the widened button against.
    window.showPageFrame(5);
    window.show();
    window.Form_Resize();
    const QRect before = button(0)->geometry();
    FontSettings wide{QStringLiteral("Liberation Sans"), 12.0f};
    wide.setBold(true);
    dialogs.answerFont(wide);
    button(0)->click();

    QPushButton *font = button(0);
    ASSERT_EQ(font->text(), QStringLiteral("Liberation Sans(12)"));
    // The style is asked what width the new caption needs; the button must be at least that wide
    // and taller than one line of text, which means the caption is not clipped.
    QStyleOptionButton option;
    option.initFrom(font);
    option.text = font->text();
    const QSize needed = font->style()->sizeFromContents(
        QStyle::CT_PushButton, &option, font->fontMetrics().size(Qt::TextShowMnemonic, font->text()), font);
    EXPECT_LE(needed.width(), font->width());
    EXPECT_LT(font->fontMetrics().height(), font->height());
    EXPECT_GT(font->width(), before.width());
    // The other display buttons keep the Font button's width, one column under it.
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(button(k)->x(), font->x()) << k;
        EXPECT_EQ(button(k)->width(), font->width()) << k;
    }
}

TEST_F(DisplayOptionsTest, CurveColourChosenOrCancelled)
{
    // The graph shows a log of six gases.
    std::array<OleColor, 6> before{};
    // Six series get distinct colours 1 to 6, so any series that changed by mistake would differ
    // from before.
    for (int series = 0; series < 6; ++series) {
        before[size_t(series)] = OleColor(series + 1);
        window.graph()->graph().AddSample(QStringLiteral("gas %1").arg(series), before[size_t(series)]);
    }
    // Button 3 edits gas curve 3, which is graph series 2 and GraphGasColors[2]. Its colour is
    // kept both as the backColor property and as the palette's button colour.
    dialogs.answerColor(PageColours::Rgb(255, 0, 0));
    button(3)->click();
    EXPECT_EQ(button(3)->property("backColor").toInt(), PageColours::Rgb(255, 0, 0));
    EXPECT_EQ(button(3)->palette().color(QPalette::Button), QColor(255, 0, 0));
    // The graph's series 2 is gas curve 3; the others keep their colours.
    const uclVyxGraph &graph = window.graph()->graph();
    for (int series = 0; series < 6; ++series)
        EXPECT_EQ(graph.ValueColor(series), series == 2 ? OleColor(PageColours::Rgb(255, 0, 0)) : before[size_t(series)])
            << series;
    EXPECT_EQ(modMain::GraphGasColors[2], PageColours::Rgb(255, 0, 0));
    EXPECT_EQ(modMain::GraphGasColors[1], colours[1]);

    // Cancelling the colour dialog keeps red everywhere. unusedAnswers of 0 shows that both
    // scripted answers were used, so both clicks opened the dialog.
    dialogs.cancelColor();
    button(3)->click();
    EXPECT_EQ(graph.ValueColor(2), OleColor(PageColours::Rgb(255, 0, 0)));
    EXPECT_EQ(modMain::GraphGasColors[2], PageColours::Rgb(255, 0, 0));
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// The Set page is refilled after every detail settings dialog, confirmed or not. Index 8 has no
// button, so cmdOptionDisp_Click(8) neither opens a dialog nor refills.
TEST_F(DisplayOptionsTest, DetailSettingsRefillTheSetPageAlsoAfterCancel)
{
    window.currentInstrument() = PageRecords::ReadRecord();
    button(7)->click(); // cancelled
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(window.currentInstrument(), PageRecords::ReadRecord());
    confirm = true;
    button(7)->click();
    EXPECT_EQ(refills, 2);
    EXPECT_EQ(window.currentInstrument().Warning(2), 12.5f);
    EXPECT_EQ(dialogs_opened, 2);
    options.cmdOptionDisp_Click(8); // no such button
    EXPECT_EQ(refills, 2);
}

// The contrast of two colours as the readability guidelines for text measure it, 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    // Each channel is linearised, divided by 12.92 at or below 0.03928 and raised to the 2.4 power
    // above it, then the channels are weighted. For example white gives luminance 1 and black 0.
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the brighter colour on top keeps the ratio at 1 or more. White on black gives (1 +
    // 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour button disabled while the instrument calibrates shows its text readably on its
// colour, dimmed, for every start colour of the curves and black and white; enabled it shows
// the colour itself.
TEST(DisplayOptionsColour, ADisabledColourButtonStaysReadable)
{
    // SCOPED_TRACE tags each failure with the colour value. A fresh button per colour keeps one
    // palette from carrying over to the next.
    for (const int32_t rgb : {65280, 16711680, 33023, 255, 16711935, 65535, 0, 0xFFFFFF}) {
        SCOPED_TRACE(rgb);
        QPushButton b(QStringLiteral("Graph Color"));
        DisplayOptions::showColour(b, rgb);
        b.setEnabled(false);
        const QPalette &p = b.palette();
        EXPECT_GE(contrast(p.color(QPalette::Disabled, QPalette::ButtonText), p.color(QPalette::Disabled, QPalette::Button)),
                  4.5);
        // Only the disabled palette is adjusted; the active button colour must still equal
        // KitValues::color of the raw value.
        EXPECT_EQ(p.color(QPalette::Active, QPalette::Button), KitValues::color(rgb));
    }
}

// ---------------------------------------------------------------- serial number box

struct SerialCase {
    const char *name;
    QString start;                         // the box's text before
    std::function<void(QLineEdit &)> act;  // what the user does
    QString box;                           // the box afterwards
    QString record;                        // the record's SerialNo afterwards
    bool flagged;                          // Change_SerialNo raised
    bool red;                              // the box painted red on leaving
    bool keepsFocus;                       // leaving refused
    // The number of times SerialNumberBox::beep is expected to be called.
    int beeps;
    // The expected text of lblSpaceCount, which counts the leading blanks.
    QString counter;
};

// Each character is sent as a key press with key code 0 and only its text, as typed input; no
// release events are sent.
void keys(QLineEdit &box, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
}

void backspace(QLineEdit &box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QApplication::sendEvent(&box, &press);
}

// Pasting goes through the system clipboard, which it overwrites. The cases show that pasted text
// is cut to twenty characters but is neither capitalised nor filtered like keys.
void paste(QLineEdit &box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    box.paste();
}

// Exactly twenty characters, the box's limit, so one more key must beep.
const QString Twenty = QStringLiteral("ABCDEFGHIJ0123456789");
const QString Blanks20 = QString(20, u' ');
const QString Before = QStringLiteral("SN0001");

class SerialBoxCases : public ::testing::TestWithParam<SerialCase> {};

// Each case gets a fresh window whose record holds SerialNo "SN0001". beep is replaced by a
// counter, the start text is set, the action runs, and Validate(0, cancel) plays the user leaving
// the box.
TEST_P(SerialBoxCases, KeysAndPastedText)
{
    const SerialCase &c = GetParam();
    frmMain window;
    window.currentInstrument() = PageRecords::ReadRecord(); // SerialNo "SN0001"
    SerialNumberBox serial(window);
    int beeps = 0;
    serial.beep = [&] { ++beeps; };
    auto *box = window.control<QLineEdit>(QStringLiteral("txtOption_0"));
    box->setText(c.start);

    c.act(*box);
    bool cancel = false;
    // When Validate sets cancel to true, leaving is refused and the focus stays in the box.
    serial.Validate(0, cancel);

    EXPECT_EQ(box->text(), c.box);
    EXPECT_EQ(window.currentInstrument().SerialNo(), c.record);
    EXPECT_EQ(window.currentInstrument().Change_SerialNo() != 0, c.flagged);
    EXPECT_EQ(box->palette().color(QPalette::Base) == QColor(255, 0, 0), c.red);
    EXPECT_EQ(cancel, c.keepsFocus);
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(window.control<QLabel>(QStringLiteral("lblSpaceCount"))->text(), c.counter);
}

// Trace of RefusedCharactersBeep: A is kept, / beeps, b becomes B, and both . and * beep, giving
// "AB" with 3 beeps. In PastedLowerCaseTurnsRed the typed "AB" already reached the record, so the
// pasted "c" turns the box red but leaves "AB" stored. In PastedSlashTurnsRed nothing valid was
// ever typed, so the record keeps "SN0001" and Change_SerialNo stays clear. Blank-only or empty
// text is stored as twenty blanks, while the box keeps what was typed.
INSTANTIATE_TEST_SUITE_P(
    SerialNumber, SerialBoxCases,
    ::testing::Values(
        SerialCase{"TypedLowerCaseBecomesCapital", "", [](QLineEdit &b) { keys(b, "ab-1"); }, "AB-1", "AB-1", true,
                   false, false, 0, "(Left space 0)"},
        SerialCase{"RefusedCharactersBeep", "", [](QLineEdit &b) { keys(b, "A/b.*"); }, "AB", "AB", true, false,
                   false, 3, "(Left space 0)"},
        SerialCase{"TwentyFirstKeyBeeps", Twenty, [](QLineEdit &b) { keys(b, "K"); }, Twenty, Twenty, true, false,
                   false, 1, "(Left space 0)"},
        SerialCase{"BackspaceWorksAtTwenty", Twenty, [](QLineEdit &b) { backspace(b); }, Twenty.left(19),
                   Twenty.left(19), true, false, false, 0, "(Left space 0)"},
        SerialCase{"PastedTextKeepsTwenty", "", [](QLineEdit &b) { paste(b, Twenty + "KLMNO"); }, Twenty, Twenty, true,
                   false, false, 0, "(Left space 0)"},
        SerialCase{"PastedLowerCaseTurnsRed", "", [](QLineEdit &b) { keys(b, "AB"); paste(b, "c"); }, "ABc", "AB",
                   true, true, true, 0, "(Left space 0)"},
        SerialCase{"PastedSlashTurnsRed", "", [](QLineEdit &b) { paste(b, "AB/1"); }, "AB/1", Before, false, true,
                   true, 0, "(Left space 0)"},
        SerialCase{"LeadingBlanksAreValid", "", [](QLineEdit &b) { keys(b, "  A 1"); }, "  A 1", "  A 1", true, false,
                   false, 0, "(Left space 2)"},
        SerialCase{"EmptyStoresTwentyBlanks", "A", [](QLineEdit &b) { backspace(b); }, "", Blanks20, true, false, false, 0,
                   "(Left space 0)"},
        SerialCase{"BlanksOnlyStoreTwentyBlanks", "", [](QLineEdit &b) { keys(b, "   "); }, "   ", Blanks20, true,
                   false, false, 0, "(Left space 3)"}),
    [](const auto &info) { return std::string(info.param.name); });

// Once text changes in the station or user field (elements 1 and 2), the space counter is emptied,
// and it stays empty when those fields take the focus. Nothing here calls Validate, and the record
// still equals the one read.
TEST(SerialBox, TheStationAndUserFieldsEmptyTheCounterAndWriteNothing)
{
    frmMain window;
    window.currentInstrument() = PageRecords::ReadRecord();
    SerialNumberBox serial(window);
    auto *counter = window.control<QLabel>(QStringLiteral("lblSpaceCount"));
    for (int k : {1, 2}) {
        window.control<QLineEdit>(QStringLiteral("txtOption_0"))->setText(k == 1 ? QStringLiteral(" A") : QStringLiteral(" B"));
        ASSERT_EQ(counter->text(), QStringLiteral("(Left space 1)"));
        window.control<QLineEdit>(QStringLiteral("txtOption_%1").arg(k))->setText(QStringLiteral("X"));
        EXPECT_EQ(counter->text(), QString()) << "Change of element " << k;
        serial.Change(0);
        serial.GotFocus(k);
        EXPECT_EQ(counter->text(), QString()) << "GotFocus of element " << k;
    }
    serial.Change(0);
    serial.LostFocus(0);
    EXPECT_EQ(counter->text(), QString());
    EXPECT_EQ(window.currentInstrument(), PageRecords::ReadRecord());
}

// This needs real keyboard focus, so the window is shown and activated and events are processed
// before the focus is checked.
TEST(SerialBox, LeavingAnInvalidNumberKeepsTheFocusInTheRedBox)
{
    frmMain window;
    window.currentInstrument() = PageRecords::ReadRecord();
    SerialNumberBox serial(window);
    window.showPageFrame(5);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    auto *box = window.control<QLineEdit>(QStringLiteral("txtOption_0"));
    auto *station = window.control<QWidget>(QStringLiteral("cmbStation"));
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // Some platforms, for example without a window manager, never focus the window, and the focus
    // checks could not pass there.
    if (!box->hasFocus())
        GTEST_SKIP() << "this platform gives no window the focus";
    // Pasted lower case is not capitalised, so "ab" is invalid and the tab to the station box must
    // be refused.
    paste(*box, QStringLiteral("ab"));
    station->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(window.currentInstrument().SerialNo(), Before);

    // With a valid number, leaving succeeds: the box turns white again, the record takes "AB" and
    // the counter empties.
    box->setText(QStringLiteral("AB"));
    station->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(station->hasFocus());
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(window.currentInstrument().SerialNo(), QStringLiteral("AB"));
    EXPECT_EQ(window.control<QLabel>(QStringLiteral("lblSpaceCount"))->text(), QString());

    // The page hidden under the box (a refill after a settings read) is no leaving of it.
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // The record is read again while the box still holds "AB". If hiding the page counted as
    // leaving, validation would write "AB" over the fresh record and the last check would fail.
    window.currentInstrument() = PageRecords::ReadRecord();
    window.pageFrame(5)->hide();
    QApplication::processEvents();
    EXPECT_EQ(window.currentInstrument(), PageRecords::ReadRecord());
}

} // namespace
