#include "AppSettings.h"
#include "FittedLabel.h"
#include "MainWindowShots.h"
#include "RunTime.h"
#include "ShotRegistry.h"
#include "TwipsApplier.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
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

// The main window's page in the shot `name` as the program shows it at the start after the
// user chose `font` (its settings file names it), at the smallest client area.
std::unique_ptr<QWidget> pageAt(const char *name, const ProgramFont &font)
{
    ShotRegistry registry;
    registerMainWindowShots(registry);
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
    for (const ProgramFont &font : programFonts()) {
        SCOPED_TRACE(testing::Message() << font);
        const std::unique_ptr<QWidget> window = pageAt("download-connected", font);
        expectWhole(*window, "lblStatus_2", "lblStatus_5");
        expectWhole(*window, "lblStatus_3", "lblStatus_6");
        expectWhole(*window, "lblStatus_4", "lblStatus_7");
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

} // namespace
