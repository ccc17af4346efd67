#include "FrameLayout.h"
#include "Grid.h"
#include "TwipsApplier.h"
#include "FittedLabel.h"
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

struct Expected
{
    QString name;
    const char *kind; // the toolkit class
    QString container;
    double left = -1, top = -1, width = -1, height = -1; // -1: not fixed by the form
    bool hidden = false;
};

// Every control of the main window: kind, container, the form's place and size where the
// pages keep them, and whether it starts hidden.
std::vector<Expected> expectedControls()
{
    std::vector<Expected> e;
    auto arr = [](const char *a, int i) { return QString("%1_%2").arg(a).arg(i); };
    for (int i = 0; i < 6; ++i) {
        e.push_back({arr("fraMenu", i), "QGroupBox", "frmMain", -1, -1, -1, -1, i != 0});
        e.push_back({arr("cmdInst", i), "QToolButton", "frmMain"});
    }
    // Download
    e.push_back({"fraDown_0", "QGroupBox", "fraMenu_0", -1, -1, -1, 612});
    for (int k = 0; k < 4; ++k)
        e.push_back({arr("shpStatus", k), "Lamp", "fraDown_0", -1, -1, 200, 200});
    e.push_back({"lblStatus_0", "QLabel", "fraDown_0", -1, -1, 1092, 252});
    for (int k : {1, 8, 9})
        e.push_back({arr("lblStatus", k), "QLabel", "fraDown_0", -1, -1, 852, 252});
    e.push_back({"lblTitle_0", "QLabel", "fraMenu_0"});
    e.push_back({"rtbLog", "InfoBox", "fraMenu_0"});
    e.push_back({"fraDown_3", "QGroupBox", "fraMenu_0"});
    e.push_back({"fraDown3Ceneter", "QWidget", "fraDown_3", -1, -1, 5055, 975});
    e.push_back({"lblStatus_2", "QLabel", "fraDown3Ceneter", 240, 180});
    e.push_back({"lblStatus_3", "QLabel", "fraDown3Ceneter", 240, 420});
    e.push_back({"lblStatus_4", "QLabel", "fraDown3Ceneter", 360, 660});
    for (int k = 0; k < 3; ++k)
        e.push_back({arr("lblStatus", 5 + k), "QLabel", "fraDown3Ceneter", 2640, 180 + 240.0 * k, 2175, 255});
    e.push_back({"picOptionToHalvo", "QWidget", "fraDown_3", -1, -1, -1, -1, true});
    e.push_back({"txtSuffix", "QLineEdit", "picOptionToHalvo"});
    e.push_back({"lblStatus_11", "QLabel", "picOptionToHalvo"});
    e.push_back({"fraDown_1", "QGroupBox", "fraMenu_0", -1, -1, -1, 852});
    e.push_back({"chkAutoLoad_0", "QCheckBox", "fraDown_1"});
    e.push_back({"chkAutoLoad_1", "QCheckBox", "fraDown_1"});
    e.push_back({"fraDown_2", "QGroupBox", "fraMenu_0"});
    for (int k = 0; k < 7; ++k)
        e.push_back({arr("cmdDown", k), "QPushButton", "fraDown_2", -1, -1, -1, -1, k >= 5});
    e.push_back({"CmdInportDat", "QPushButton", "fraDown_2", -1, -1, -1, -1, true});
    // Instrument Information
    e.push_back({"fraInst", "QGroupBox", "fraMenu_1"});
    e.push_back({"fraInstCeneter", "QWidget", "fraInst", -1, -1, 2415, 3015});
    const double instTops[] = {120, 660, 1260, 360, 900, 1500, 1860, 2100, 2460, 2700};
    const double instWidths[] = {2370, 2370, 2370, 2175, 2175, 2175, 2025, 2175, 1905, 2175};
    for (int k = 0; k < 10; ++k) {
        const bool value = (k >= 3 && k <= 5) || k == 7 || k == 9;
        e.push_back({arr("lblInst", k), "QLabel", "fraInstCeneter", 120, instTops[k], instWidths[k],
                     value ? 255.0 : 225.0});
    }
    e.push_back({"vfgInst", "Grid", "fraMenu_1"});
    e.push_back({"vfgInstSensor", "Grid", "fraMenu_1"});
    // Data
    e.push_back({"tvwLog", "KeyedTree", "fraMenu_2"});
    e.push_back({"fraLog", "QGroupBox", "fraMenu_2"});
    e.push_back({"fraLogCenter", "QWidget", "fraLog", -1, -1, 2655, 975});
    for (int k = 0; k < 3; ++k)
        e.push_back({arr("chkLog", k), "QCheckBox", "fraLogCenter", 0, 300.0 * k, 2655, 255});
    e.push_back({"lvwLog", "ReportList", "fraMenu_2"});
    e.push_back({"vfgLog", "Grid", "fraMenu_2"});
    e.push_back({"cmdDetail", "QPushButton", "fraMenu_2"});
    e.push_back({"cmdLogInst", "QPushButton", "fraMenu_2", -1, -1, 1932, 372, true});
    // Data View
    e.push_back({"optBrowse_0", "QRadioButton", "fraMenu_3", -1, -1, 855, 315});
    e.push_back({"optBrowse_1", "QRadioButton", "fraMenu_3", -1, -1, 975, 315});
    e.push_back({"chkEvent", "QCheckBox", "fraMenu_3", -1, -1, 1370, 315});
    e.push_back({"chkOutline", "QCheckBox", "fraMenu_3", -1, -1, 1455, 315});
    e.push_back({"vfgSummary", "Grid", "fraMenu_3"});
    e.push_back({"vfgBrowse", "Grid", "fraMenu_3"});
    e.push_back({"vyxGraph", "VyxGraphWidget", "fraMenu_3", -1, -1, -1, -1, true});
    for (int k = 0; k < 8; ++k)
        e.push_back({arr("chkBrowse", k), "QCheckBox", "fraMenu_3", -1, -1, 1635, 252, true});
    e.push_back({"lblTitle_1", "QLabel", "fraMenu_3", -1, -1, -1, -1, true});
    e.push_back({"cmbBrowse", "QComboBox", "fraMenu_3", -1, -1, 735, -1, true});
    e.push_back({"fraUnit", "QGroupBox", "fraMenu_3", -1, -1, 3495, 585, true});
    e.push_back({"fraIr", "QGroupBox", "fraMenu_3", -1, -1, 2775, -1, true});
    e.push_back({"fraAlarmCAT", "QGroupBox", "fraMenu_3", -1, -1, 2655, 585, true});
    const double unitLefts[] = {120, 960, 1800};
    const double unitWidths[] = {855, 855, 820};
    for (int k = 0; k < 3; ++k) {
        e.push_back({arr("optHC", k), "QRadioButton", "fraUnit", unitLefts[k], 240, unitWidths[k], 225});
        e.push_back({arr("optHCGrid", k), "QRadioButton", "fraAlarmCAT", unitLefts[k], 240, unitWidths[k], 225});
    }
    for (int k = 0; k < 6; ++k) {
        e.push_back({arr("lblCatCh", k), "QLabel", "fraUnit", 2640 + 120.0 * k, 240, 135, 255});
        e.push_back({arr("lblIrCh", k), "QLabel", "fraIr", 1920 + 120.0 * k, 240, 135, 255});
    }
    e.push_back({"optIr_0", "QRadioButton", "fraIr", 120, 240, 855, 255});
    e.push_back({"optIr_1", "QRadioButton", "fraIr", 1080, 240, 735, 225});
    for (int k = 0; k < 5; ++k)
        e.push_back({arr("cmdBrowse", k), "QPushButton", "fraMenu_3", -1, -1, k == 1 ? 675 : -1.0,
                     k == 1 ? 252 : -1.0, k == 1});
    for (const char *p : {"Interval0", "IntervalG", "Alarm0", "AlarmG"})
        e.push_back({p, "QLabel", "fraMenu_3", -1, -1, 480, 480, true});
    // Last Calibration
    for (int k = 0; k < 3; ++k)
        e.push_back({arr("optHistory", k), "QRadioButton", "fraMenu_4", -1, -1, -1, 252});
    e.push_back({"vfgHistory", "Grid", "fraMenu_4"});
    e.push_back({"cmdLastCal", "QPushButton", "fraMenu_4"});
    // Set
    e.push_back({"fraOption_0", "QGroupBox", "fraMenu_5"});
    e.push_back({"fraOptionCenter0", "QWidget", "fraOption_0", -1, -1, 2055, 3255});
    for (int k = 0; k < 9; ++k)
        e.push_back({arr("cmdOptionDisp", k), "QPushButton", "fraOptionCenter0", 0, 330.0 * k, 2052, 252, k == 8});
    e.push_back({"fraOption_1", "QGroupBox", "fraMenu_5"});
    e.push_back({"fraOptionCenter1", "QWidget", "fraOption_1", -1, -1, 6135, 2595});
    for (int k = 0; k < 3; ++k)
        e.push_back({arr("lblOption", k), "QLabel", "fraOptionCenter1", 0, 360.0 * k, 2475, 255});
    e.push_back({"txtOption_0", "QLineEdit", "fraOptionCenter1", 2460, 0, 2235, 300});
    e.push_back({"lblSpaceCount", "QLabel", "fraOptionCenter1", 4800, 0, 1455, 255});
    e.push_back({"cmbStation", "QComboBox", "fraOptionCenter1", 2460, 360, 2235, 345});
    e.push_back({"cmbUser", "QComboBox", "fraOptionCenter1", 2460, 720, 2235, 345});
    e.push_back({"txtOption_1", "QLineEdit", "fraOptionCenter1", 2760, 360, 1452, 300});
    e.push_back({"txtOption_2", "QLineEdit", "fraOptionCenter1", 2760, 720, 1452, 300});
    e.push_back({"lblOption_7", "QLabel", "fraOptionCenter1", 0, 1080, 2670, 225});
    e.push_back({"cmbInterval", "QComboBox", "fraOptionCenter1", 2760, 1080, 1935, 345});
    e.push_back({"lblOption_8", "QLabel", "fraOptionCenter1", 0, 1500, 2595, 255, true});
    e.push_back({"cmbIntermittence", "QComboBox", "fraOptionCenter1", 2760, 1455, 1935, 345, true});
    e.push_back({"lblOption_3", "QLabel", "fraOptionCenter1", 0, 1920, 1695, 255});
    e.push_back({"lblOption_5", "QLabel", "fraOptionCenter1", 1680, 1920, 3015, 255});
    e.push_back({"lblOption_4", "QLabel", "fraOptionCenter1", 0, 2280, 1695, 255});
    e.push_back({"lblOption_6", "QLabel", "fraOptionCenter1", 1680, 2280, 3015, 255});
    for (int k = 0; k < 4; ++k)
        e.push_back({arr("cmdOption", k), "QPushButton", "fraMenu_5", -1, -1, -1, 372, k == 3});
    e.push_back({"fraOption_2", "QGroupBox", "fraMenu_5", -1, -1, -1, -1, true});
    e.push_back({"vfgCal", "Grid", "fraOption_2"});
    for (int k = 0; k < 3; ++k)
        e.push_back({arr("cmdCal", k), "QPushButton", "fraOption_2"});
    e.push_back({"vfgOption", "Grid", "fraMenu_5"});
    return e;
}

// Within one pixel.
void expectNear(double got, double want, const QString &what)
{
    if (want < 0)
        return;
    EXPECT_LE(std::abs(got - want), 15.0) << what.toStdString() << ": " << got << " want " << want;
}

TEST(frmMainControls, EveryControlByNameKindContainerFormPlaceAndVisibility)
{
    frmMain w;
    const auto expected = expectedControls();
    for (const Expected &x : expected) {
        QWidget *c = w.control(x.name);
        ASSERT_NE(c, nullptr) << x.name.toStdString();
        EXPECT_TRUE(c->inherits(x.kind)) << x.name.toStdString() << " is " << c->metaObject()->className();
        EXPECT_EQ(containerOf(c), x.container) << x.name.toStdString();
        EXPECT_EQ(c->isHidden(), x.hidden) << x.name.toStdString();
        expectNear(c->x() * 15.0, x.left, x.name + " left");
        expectNear(c->y() * 15.0, x.top, x.name + " top");
        expectNear(c->width() * 15.0, x.width, x.name + " width");
        expectNear(c->height() * 15.0, x.height, x.name + " height");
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
    EXPECT_EQ(named, static_cast<int>(expected.size()));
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

TEST(FrameLayout, WorkedExampleAt12000By7860)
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

// A window with a client area of 12000 x 7860 twips and a recorder in every page layout.
class frmMainPass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.setMinimumSize(0, 0);
        for (int i = 0; i < 6; ++i)
            w.pageLayouts[i] = [this, i] { laidOut << i; };
        TwipsApplier::setClientSize(&w, 12000, 7860);
        laidOut.clear();
    }
    frmMain w;
    QList<int> laidOut;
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
    w.hooks.setInstIDLabels = [&] { calls << "labels"; };
    w.hooks.showInstrumentInfo = [&](clsInstrument &i) {
        calls << "info";
        EXPECT_EQ(&i, &w.currentInstrument());
    };
    w.hooks.makeLogTree = [&] {
        calls << "tree";
        EXPECT_FALSE(w.navButton(2)->isEnabled());
    };
    w.hooks.refreshLogPage = [&] {
        calls << "refresh";
        EXPECT_FALSE(w.navButton(2)->isEnabled());
    };
    w.hooks.setCalHistory = [&] { calls << "history"; };
    w.hooks.setOptionPage = [&] { calls << "options"; };

    const struct
    {
        int button;
        QStringList calls;
        int page; // -1: unchanged
    } cases[] = {
        {0, {"labels"}, 0},   {1, {"info"}, 1},     {2, {"tree", "refresh"}, 2},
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
    w.hooks.makeLogTree = [] { throw std::runtime_error("tree"); };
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
    EXPECT_EQ(w.windowTitle(), LoadText(5001) + " [P.No." + frmMain::PartNumber() + "]");
    const struct
    {
        const char *control;
        int16_t number;
    } samples[] = {{"cmdInst_3", 5009}, {"cmdInst_4", 5006}, {"fraMenu_4", 5254}, {"fraDown_0", 5021},
                   {"lblTitle_0", 5012}, {"cmdDown_3", 5040}, {"cmdDown_5", 5047}, {"lblInst_8", 5060},
                   {"chkLog_1", 5104}, {"chkLog_2", 5103}, {"cmdLogInst", 5025}, {"cmdBrowse_4", 9101},
                   {"chkOutline", 5164}, {"cmdLastCal", 5161}, {"cmdOptionDisp_7", 5226},
                   {"cmdOption_3", 5221}, {"fraOption_2", 5216}, {"cmdCal_2", 5220}};
    auto caption = [&](const char *name) -> QString {
        QWidget *c = w.control(name);
        if (auto *f = qobject_cast<QGroupBox *>(c))
            return f->title();
        if (auto *b = qobject_cast<QAbstractButton *>(c))
            return b->text();
        return qobject_cast<QLabel *>(c)->text();
    };
    for (const auto &s : samples)
        EXPECT_EQ(caption(s.control), LoadText(s.number)) << s.control;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(caption(QString("chkBrowse_%1").arg(k).toLatin1()), k < 4 ? gases[k] : "") << k;
    EXPECT_EQ(caption("cmdOptionDisp_2"), LoadText(5204, "OXY"));
    // A navigation caption too wide for its button keeps its full text aside.
    EXPECT_EQ(w.navButton(1)->property("caption").toString(), LoadText(5003));
    EXPECT_EQ(caption("cmdOptionDisp_5"), LoadText(5204));
    const GridModel &cal = w.grid("vfgCal")->model();
    EXPECT_EQ(cal.rowTexts(0).join('|'), LoadText(5217));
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
