#include "DataViewPanel.h"
#include "FittedLabel.h"
#include "FormControls.h"
#include "FormKinds.h"
#include "FrameLayout.h"
#include "NavCaption.h"
#include "Grid.h"
#include "TwipsApplier.h"
#include "frmMain.h"

#include "AppDefaultInstrument.h"
#include "InterfaceTexts.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace {

// The nearest ancestor with a name ("frmMain" for the client area).
QString containerOf(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return p->objectName();
    return {};
}

// The pixel of the screen that `twips` falls nearest to, at 15 twips a pixel.
int pixelOf(double twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

// Every entry of the form table, and of the Data View panel's form on its page, is built as
// the entry says: a control of the class its kind makes, under the entry's name, in the
// entry's container, hidden when the entry says so, with its edges on the pixels nearest to
// the entry's place and size in twips (a label sized to its text keeps its place only). Any
// entry that the building gets wrong shows here, whatever the table says; and nothing is
// named that is no entry.
TEST(frmMainControls, EveryFormEntryBuiltWithItsKindContainerPixelsAndVisibility)
{
    frmMain w;
    std::vector<FormControl> form = MainFormControls();
    for (FormControl c : DataViewPanel::form(DataViewPanel::Variant::Page)) {
        if (*c.container == '\0')
            c.container = "fraMenu_3"; // the panel is the Data View page's frame
        form.push_back(c);
    }
    for (const FormControl &entry : form) {
        SCOPED_TRACE(entry.name);
        QWidget *c = w.control(QString::fromLatin1(entry.name));
        ASSERT_NE(c, nullptr);
        EXPECT_STREQ(c->metaObject()->className(), formKindClass(entry.kind));
        EXPECT_EQ(containerOf(c), QString::fromLatin1(entry.container));
        EXPECT_EQ(c->isHidden(), entry.hidden);
        const TwipsRect &f = entry.form;
        EXPECT_EQ(c->x(), pixelOf(f.left));
        EXPECT_EQ(c->y(), pixelOf(f.top));
        using K = FormControl::Kind;
        if (entry.kind != K::AutoLabel) {
            EXPECT_EQ(c->x() + c->width(), pixelOf(f.left + f.width));
            EXPECT_EQ(c->y() + c->height(), pixelOf(f.top + f.height));
        }
    }
    // Nothing named beyond the table (the graph control's own parts aside).
    const auto insideGraph = [](const QWidget *c) {
        for (const QWidget *p = c->parentWidget(); p; p = p->parentWidget())
            if (p->inherits("VyxGraphWidget"))
                return true;
        return false;
    };
    int named = 0;
    for (QWidget *c : w.findChildren<QWidget *>())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith("qt_") && !insideGraph(c))
            ++named;
    EXPECT_EQ(named, static_cast<int>(form.size()));
}

TEST(frmMainControls, OneExclusiveGroupPerOptionArrayWithTheFormsChoices)
{
    frmMain w;
    const struct
    {
        const char *array;
        int size;
        int checked; // -1: none
    } groups[] = {{"optBrowse", 2, -1}, {"optHC", 3, 0}, {"optIr", 2, 0}, {"optHCGrid", 3, 0}, {"optHistory", 3, 0}};
    for (const auto &g : groups) {
        QButtonGroup *group = w.optionGroup(g.array);
        ASSERT_NE(group, nullptr) << g.array;
        EXPECT_TRUE(group->exclusive());
        EXPECT_EQ(group->buttons().size(), g.size) << g.array;
        EXPECT_EQ(group->checkedId(), g.checked) << g.array;
    }
    // A choice in one array leaves the others alone.
    w.control<QRadioButton>("optHCGrid_2")->setChecked(true);
    EXPECT_TRUE(w.control<QRadioButton>("optHC_0")->isChecked());
    EXPECT_FALSE(w.control<QRadioButton>("optHCGrid_0")->isChecked());
}

TEST(FrameLayout, At12000By7860)
{
    const FrameGeometry g = FrameLayout(12000, 7860);
    EXPECT_EQ(g.frame, (TwipsRect{0, 120, 10320, 7680}));
    const double tops[] = {180, 1470, 2760, 4050, 5340, 6630};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(g.buttons[k], (TwipsRect{10440, tops[k], 1440, 1170})) << k;
    EXPECT_DOUBLE_EQ(g.buttons[5].bottom(), 7800);
    // Tiny client areas give no negative sizes.
    const FrameGeometry tiny = FrameLayout(100, 100);
    EXPECT_EQ(tiny.frame.width, 0);
    EXPECT_EQ(tiny.buttons[0].height, 0);
}

// A navigation caption too wide for its button on one line goes on two, broken at the blank
// nearest its middle.
TEST(NavCaption, BrokenAtTheBlankNearestItsMiddle)
{
    const struct
    {
        const char *caption;
        const char *shown;
    } cases[] = {{"Instrument Information", "Instrument\nInformation"},
                 {"Last Calibration", "Last\nCalibration"},
                 {"Download", "Download"},
                 {"Get Data From Instrument", "Get Data From\nInstrument"},
                 {"A B C", "A\nB C"},
                 {" Exit", " Exit"},
                 {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(NavCaption::twoLines(QString::fromLatin1(c.caption)), QString::fromLatin1(c.shown)) << c.caption;
}

// Captions that need a wider bar at the program font widen it, the frames giving up as much,
// at most to a fifth of the client area's width; captions that fit keep the bar at 0.12 of it.
TEST(FrameLayout, TheBarWidensToItsCaptionsAsFarAsAFifthOfTheWidth)
{
    const struct
    {
        double captionWidth;
        double bar;
    } cases[] = {{0, 1440}, {1440, 1440}, {1200, 1440}, {1815, 1815}, {2400, 2400}, {3000, 2400}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.captionWidth);
        const FrameGeometry g = FrameLayout(12000, 7860, c.captionWidth);
        for (int k = 0; k < 6; ++k) {
            EXPECT_DOUBLE_EQ(g.buttons[k].width, c.bar) << k;
            EXPECT_DOUBLE_EQ(g.buttons[k].right(), 12000 - 120) << k;
            EXPECT_EQ(g.buttons[k].height, 1170) << k;
        }
        EXPECT_EQ(g.frame, (TwipsRect{0, 120, 12000 - c.bar - 240, 7680}));
        EXPECT_DOUBLE_EQ(g.frame.right() + 120, g.buttons[0].left);
    }
}

// A window whose page layouts record which page was laid out.
class RecordingWindow : public frmMain
{
public:
    QList<int> laidOut;

protected:
    void layOutPage(int index) override { laidOut << index; }
};

// A window with a client area of 12000 x 7860 twips and a recorder in every page layout.
class frmMainPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.setMinimumSize(0, 0);
        TwipsApplier::setClientSize(&w, 12000, 7860);
        laidOut.clear();
    }
    RecordingWindow w;
    QList<int> &laidOut = w.laidOut;
};

TEST_F(frmMainPass, FramesAndBarFromTheClientAreaAndOnlyTheFirstVisiblePageLaidOut)
{
    w.pageFrame(2)->show();
    w.pageFrame(4)->show(); // two visible: frame 0 and 2 and 4
    w.pageFrame(0)->hide();
    w.Form_Resize();
    EXPECT_EQ(laidOut, QList<int>{2});
    for (int i = 0; i < 6; ++i) // hidden frames get the same rectangle
        EXPECT_EQ(TwipsApplier::placed(w.pageFrame(i)), (TwipsRect{0, 120, 10320, 7680})) << i;
    EXPECT_EQ(TwipsApplier::placed(w.navButton(3)), (TwipsRect{10440, 4050, 1440, 1170}));
    EXPECT_EQ(w.navButton(5)->geometry(), QRect(696, 442, 96, 78));

    laidOut.clear();
    w.showPageFrame(-1); // none visible: frames and bar only
    w.Form_Resize();
    EXPECT_TRUE(laidOut.isEmpty());
}

TEST_F(frmMainPass, MinimisedWindowIsLeftAlone)
{
    TwipsApplier::place(w.pageFrame(0), {5, 5, 5, 5});
    w.setWindowState(Qt::WindowMinimized);
    w.Form_Resize();
    EXPECT_EQ(TwipsApplier::placed(w.pageFrame(0)), (TwipsRect{5, 5, 5, 5}));
    EXPECT_TRUE(laidOut.isEmpty());
    w.setWindowState(Qt::WindowNoState); // restoring lays it out again
    EXPECT_EQ(TwipsApplier::placed(w.pageFrame(0))->width, 10320);
}

TEST_F(frmMainPass, NavigationPreparesShowsAndLaysOut)
{
    QStringList calls;
    QObject::connect(&w, &frmMain::downloadPageShowing, [&] { calls << "labels"; });
    QObject::connect(&w, &frmMain::instrumentInfoShowing, [&](clsInstrument &i) {
        calls << "info";
        EXPECT_EQ(&i, &w.currentInstrument());
    });
    QObject::connect(&w, &frmMain::dataPageShowing, [&] {
        calls << "data";
        EXPECT_FALSE(w.navButton(2)->isEnabled());
    });
    QObject::connect(&w, &frmMain::lastCalibrationShowing, [&] { calls << "history"; });
    QObject::connect(&w, &frmMain::setPageShowing, [&] { calls << "options"; });

    const struct
    {
        int button;
        QStringList calls;
        int page; // -1: unchanged
    } cases[] = {
        {0, {"labels"}, 0},   {1, {"info"}, 1},     {2, {"data"}, 2},
        {3, {"history"}, 4},  {4, {"options"}, 5},  {-1, {}, -1},
        {6, {}, -1},
    };
    EXPECT_FALSE(w.hasCurrentInstrument());
    for (const auto &c : cases) {
        calls.clear();
        laidOut.clear();
        w.showPageFrame(3);
        w.cmdInst_Click(c.button);
        EXPECT_EQ(calls, c.calls) << c.button;
        const int shown = c.page < 0 ? 3 : c.page;
        EXPECT_EQ(w.visiblePage(), shown) << c.button;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(w.pageFrame(i)->isHidden(), i != shown) << c.button << " frame " << i;
        EXPECT_EQ(laidOut, c.page < 0 ? QList<int>{} : QList<int>{c.page}) << c.button;
    }
    EXPECT_TRUE(w.hasCurrentInstrument()); // made on first use
    EXPECT_TRUE(w.navButton(2)->isEnabled());
}

TEST_F(frmMainPass, DataButtonComesBackAfterAFailedRebuildAndExitCloses)
{
    QObject::connect(&w, &frmMain::dataPageShowing, [] { throw std::runtime_error("tree"); });
    EXPECT_THROW(w.cmdInst_Click(2), std::runtime_error);
    EXPECT_TRUE(w.navButton(2)->isEnabled());

    w.show();
    w.cmdInst_Click(5);
    EXPECT_FALSE(w.isVisible());
}

TEST(frmMainCaptions, CaptionsFromTheStringTableAndGasNames)
{
    clsInstrument saved = modMain::AppDefaultInstrument;
    const char *gases[] = {"CH4", "OXY", "H2S", "CO "};
    for (int k = 0; k < 6; ++k)
        modMain::AppDefaultInstrument.setGasName(k, k < 4 ? gases[k] : "");
    frmMain w;
    w.SetLanguageText();
    modMain::AppDefaultInstrument = saved;

    using modMain::LoadText;
    EXPECT_EQ(w.windowTitle(), LoadText(Text::ProgramTitle) + " [P.No." + frmMain::PartNumber() + "]");
    const struct
    {
        const char *control;
        Text caption;
    } samples[] = {{"cmdInst_3", Text::MenuLastCalibration},
                   {"cmdInst_4", Text::MenuSet},
                   {"fraMenu_4", Text::LastCalibrationTitle},
                   {"fraDown_0", Text::DownloadStatus},
                   {"lblTitle_0", Text::DownloadState},
                   {"cmdDown_3", Text::CommandClearLoggerData},
                   {"cmdDown_5", Text::CommandInstrumentInformationSave},
                   {"lblInst_8", Text::InstrumentSum},
                   {"chkLog_1", Text::DataStationId},
                   {"chkLog_2", Text::DataUserId},
                   {"cmdLogInst", Text::Instrument},
                   {"cmdBrowse_4", Text::TrendSearchReturn},
                   {"chkOutline", Text::DataViewCondensed},
                   {"cmdLastCal", Text::PrintCommand},
                   {"cmdOptionDisp_7", Text::SetDetailSettings},
                   {"cmdOption_3", Text::SetRestoreFactorySettings},
                   {"fraOption_2", Text::SetCalibration},
                   {"cmdCal_2", Text::SetExitCalibration}};
    auto caption = [&](const char *name) -> QString {
        QWidget *c = w.control(name);
        if (auto *f = qobject_cast<QGroupBox *>(c))
            return f->title();
        if (auto *b = qobject_cast<QAbstractButton *>(c))
            return b->text();
        return qobject_cast<QLabel *>(c)->text();
    };
    for (const auto &s : samples)
        EXPECT_EQ(caption(s.control), LoadText(s.caption)) << s.control;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(caption(QString("chkBrowse_%1").arg(k).toLatin1()), k < 4 ? gases[k] : "") << k;
    EXPECT_EQ(caption("cmdOptionDisp_2"), LoadText(Text::SetGraphColor, "OXY"));
    // A navigation caption too wide for its button keeps its full text aside.
    EXPECT_EQ(w.navButton(1)->property("caption").toString(), LoadText(Text::MenuInstrumentInformation));
    EXPECT_EQ(caption("cmdOptionDisp_5"), LoadText(Text::SetGraphColor));
    const GridModel &cal = w.grid("vfgCal")->model();
    EXPECT_EQ(cal.rowTexts(0).join('|'), LoadText(Text::SetCalibrationHeadings));
    // A label sized to its text keeps its place.
    EXPECT_EQ(TwipsApplier::placed(w.control("lblStatus_4"))->left, 360);
}

// Every caption label one line tall shows its whole caption on that line, in the size the
// form gives it: a caption a little too wide ("QUARDO  Date/Time" in its 1695 twips) is drawn
// condensed rather than broken onto a second line the label has no room for.
TEST(frmMainCaptions, EveryOneLineCaptionShowsWholeOnItsLine)
{
    frmMain w;
    w.SetLanguageText();
    int condensed = 0;
    for (QLabel *label : w.findChildren<QLabel *>()) {
        if (!label->wordWrap() || label->text().isEmpty()
            || label->contentsRect().height() >= 2 * label->fontMetrics().lineSpacing())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        auto *fitted = qobject_cast<FittedLabel *>(label);
        ASSERT_NE(fitted, nullptr);
        QFont drawn = label->font();
        drawn.setStretch(fitted->stretch());
        EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString();
        if (fitted->stretch() < 100)
            ++condensed;
    }
    EXPECT_GT(condensed, 0);
    auto *dateTime = w.control<FittedLabel>(QStringLiteral("lblOption_4"));
    EXPECT_EQ(dateTime->text(), QStringLiteral("QUARDO  Date/Time"));
    EXPECT_LT(dateTime->stretch(), 100);
    EXPECT_EQ(TwipsApplier::placed(dateTime)->width, 1695);
}

} // namespace
