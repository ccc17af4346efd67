#include "TrendSearchFixture.h"

#include "../dataview/ExportRecords.h"

#include "PrintDriver.h"
#include "PrintJob.h"
#include "VyxGraphWidget.h"
#include "uclVyxGraph.h"

#include <QComboBox>

namespace {

// The alarm trends of these tests: CH4 (a combustible channel, 50000 ppm at 100 %LEL)
// reading 2600 ppm, HC (an infrared channel, %LEL up to its full scale 100, then vol%)
// reading 12 or what `hc` gives, OXY, H2S, a disabled CO and an empty slot; samples one
// second apart, the alarm moment at sample 360.
class TrendSearchGraphTest : public TrendSearchFixture
{
protected:
    void SetUp() override
    {
        TrendSearchFixture::SetUp();
        mainView(true, false);
    }

    void storeTrend(int32_t key, int samples, const std::function<float(int sample)> &hc = {}, bool hcEnabled = true)
    {
        clsAlarm log(dbPath());
        ExportRecords::setGases(log);
        ExportRecords::setHead(log, QStringLiteral("al%1").arg(key));
        log.slot(1).Enable = hcEnabled;
        log.setDataCount(int16_t(samples));
        for (int i = 0; i < samples; ++i) {
            log.setDateTimes(i, ExportRecords::at(5, 14, 0, 0).addSecs(i));
            const float readings[6] = {2600, hc ? hc(i) : 12.0f, 20.9f, 0.5f, -101, -101};
            for (int g = 0; g < 6; ++g)
                log.setValue(g, i, readings[g]);
        }
        storeAlarm(log, key);
    }

    static QAbstractButton *button(const frmIntermittence &w, const QString &name)
    {
        return w.control<QAbstractButton>(name);
    }
    static QStringList zoomList(const frmIntermittence &w)
    {
        QStringList items;
        const auto *zoom = w.control<QComboBox>("cmbBrowse");
        for (int i = 0; i < zoom->count(); ++i)
            items << zoom->itemText(i);
        return items;
    }
};

// The combustible channel's series is handed its Ratio as full scale in every unit, and a
// unit rebuild shows "Event" and "Cursor" as the user left them, ticked or not, the cursor and
// the alarm mark with them, keeping the gas boxes the user cleared. Every build makes the two
// boxes visible, whatever hid them before (the Table view's layout hides all eight).
TEST_F(TrendSearchGraphTest, CombustibleFullScaleAsStoredAndEventAndCursorAfterAUnitRebuild)
{
    storeTrend(101, 720);
    EXPECT_TRUE(openAnd([](frmIntermittence &w) {
        const uclVyxGraph &g = w.dataView().vyxGraph->graph();
        EXPECT_FLOAT_EQ(g.series(0).FullScale, 50000);
        EXPECT_FLOAT_EQ(g.valueY(0, 0), 5); // 2600 ppm is 5 %LEL
        button(w, "chkBrowse_2")->click();
        ASSERT_FALSE(button(w, "chkBrowse_6")->isChecked());
        ASSERT_FALSE(w.dataView().vyxGraph->CursorVisible());
        bool ticked = false;

        const struct
        {
            const char *option;
            float plotted;
        } units[] = {{"optHC_1", 2600}, {"optHC_2", -1}, {"optHC_0", 5}};
        for (const auto &u : units) {
            SCOPED_TRACE(u.option);
            for (const char *box : {"chkBrowse_6", "chkBrowse_7"})
                button(w, box)->hide();
            button(w, u.option)->click();
            EXPECT_FLOAT_EQ(g.series(0).FullScale, 50000);
            if (u.plotted >= 0) {
                EXPECT_FLOAT_EQ(g.valueY(0, 0), u.plotted);
            }
            for (const char *box : {"chkBrowse_6", "chkBrowse_7"}) {
                EXPECT_EQ(button(w, box)->isChecked(), ticked) << box;
                EXPECT_FALSE(button(w, box)->isHidden()) << box;
            }
            EXPECT_EQ(w.dataView().vyxGraph->CursorVisible(), ticked);
            EXPECT_EQ(g.globalEventVisible(), ticked);
            EXPECT_FALSE(button(w, "chkBrowse_2")->isChecked());
            EXPECT_FALSE(g.SampleVisible(2));
            // The cursor and markers the other way for the next unit.
            button(w, "chkBrowse_6")->click();
            button(w, "chkBrowse_7")->click();
            ticked = !ticked;
        }
    }));
}

// The zoom list by the trend's length, its first entry chosen after every build; the "Alarm"
// mark at point 360 from 362 samples on, shown while "Event" is ticked, the gases' own
// markers following their boxes.
TEST_F(TrendSearchGraphTest, ZoomListAndAlarmMarkByLength)
{
    const struct
    {
        int samples;
        QStringList zoom;
        bool mark;
    } cases[] = {
        {5, {"1"}, false},
        {30, {"1"}, false},
        {31, {"1", "3"}, false},
        {361, {"1", "3", "5", "10", "20", "30"}, false},
        {362, {"1", "3", "5", "10", "20", "30"}, true},
        {720, {"1", "3", "5", "10", "20", "30", "50"}, true},
    };
    // "Event" ticked on the Data View page, which the window starts from.
    main.control<QAbstractButton>("chkBrowse_6")->setChecked(true);
    int32_t key = 200;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.samples);
        storeTrend(++key, c.samples);
        EXPECT_TRUE(openAnd([&](frmIntermittence &w) {
            const uclVyxGraph &g = w.dataView().vyxGraph->graph();
            auto *zoom = w.control<QComboBox>("cmbBrowse");
            EXPECT_EQ(zoomList(w), c.zoom);
            EXPECT_EQ(zoom->currentIndex(), 0);
            EXPECT_EQ(g.SampleCount(), c.samples);
            EXPECT_EQ(g.globalLabel(360), c.mark ? QStringLiteral("Alarm") : QString());
            if (c.mark) {
                EXPECT_TRUE(g.globalEventVisible());
            }

            // A zoom chosen, then a unit rebuild: the list starts again from its first entry.
            zoom->setCurrentIndex(zoom->count() - 1);
            Q_EMIT zoom->activated(zoom->count() - 1);
            EXPECT_EQ(w.dataView().vyxGraph->Zoom(), zoom->currentText().toInt());
            button(w, "optHC_1")->click();
            EXPECT_EQ(zoom->currentIndex(), 0);
            EXPECT_EQ(w.dataView().vyxGraph->Zoom(), 1);

            // "Event" off hides every marker; on shows the mark and the ticked gases' markers.
            button(w, "chkBrowse_0")->click(); // CH4 off
            button(w, "chkBrowse_6")->click();
            EXPECT_FALSE(g.globalEventVisible());
            for (int s = 0; s < 6; ++s)
                EXPECT_FALSE(g.EventVisible(s)) << s;
            button(w, "chkBrowse_6")->click();
            EXPECT_TRUE(g.globalEventVisible());
            EXPECT_FALSE(g.EventVisible(0));
            EXPECT_TRUE(g.EventVisible(1));
            EXPECT_FALSE(g.EventVisible(4)); // disabled, unticked
        }));
    }
}

// The infrared unit is chosen from sample 361 of an enabled infrared channel: vol% only when
// that reading lies above the full scale.
TEST_F(TrendSearchGraphTest, InfraredUnitFromSample361)
{
    const struct
    {
        const char *what;
        int samples;
        std::function<float(int)> hc;
        bool enabled;
        bool vol;
    } cases[] = {
        {"above the full scale", 720, [](int i) { return i == 361 ? 150.0f : 12.0f; }, true, true},
        {"at the full scale", 720, [](int i) { return i == 361 ? 100.0f : 12.0f; }, true, false},
        {"no reading", 720, [](int i) { return i == 361 ? -101.0f : 150.0f; }, true, false},
        {"above at sample 360 only", 720, [](int i) { return i == 360 ? 150.0f : 12.0f; }, true, false},
        {"channel disabled", 720, [](int) { return 150.0f; }, false, false},
        {"361 samples: sample 361 reads 0", 361, [](int) { return 150.0f; }, true, false},
    };
    int32_t key = 300;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        storeTrend(++key, c.samples, c.hc, c.enabled);
        EXPECT_TRUE(openAnd([&](frmIntermittence &w) {
            const uclVyxGraph &g = w.dataView().vyxGraph->graph();
            EXPECT_EQ(window.page().GraphIrUnit, c.vol ? modGasCommon::CombustibleUnit::Vol : modGasCommon::CombustibleUnit::Lel);
            EXPECT_EQ(button(w, "optIr_1")->isChecked(), c.vol);
            EXPECT_EQ(button(w, "optIr_0")->isChecked(), !c.vol);
            EXPECT_EQ(g.series(1).Unit, c.vol ? QStringLiteral("vol%") : QStringLiteral(" %LEL"));
            if (c.vol) {
                EXPECT_FLOAT_EQ(g.series(1).Digit, 0.1f);
            }
        }));
    }
}

// The infrared unit changes only where the graph is built: switching views keeps the one the
// user chose, on screen, on the buttons and in what Print hands over.
TEST_F(TrendSearchGraphTest, ViewSwitchesKeepTheInfraredUnitThePrintUses)
{
    storeTrend(401, 720);
    std::vector<PrintJob> printed;
    // The job handed to the printer, which is then not chosen.
    window.printRunner().preparePrint = [&](PrintDriver &driver, const PrintJob &job) {
        printed.push_back(job);
        driver.printers = [] { return PrinterList::make({}, QString()); };
        driver.choosePrinter = [](const PrinterList &) { return -1; };
    };
    EXPECT_TRUE(openAnd([&](frmIntermittence &w) {
        ASSERT_EQ(window.page().GraphIrUnit, modGasCommon::CombustibleUnit::Lel);
        button(w, "optIr_1")->click();
        button(w, "optHC_2")->click();
        button(w, "optBrowse_0")->click();
        button(w, "optBrowse_1")->click();
        EXPECT_TRUE(button(w, "optIr_1")->isChecked());
        EXPECT_EQ(w.dataView().vyxGraph->graph().series(1).Unit, QStringLiteral("vol%"));
        button(w, "cmdBrowse_0")->click();
    }));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].PrintType, -1);
    EXPECT_EQ(printed[0].DataType, LogDataType::AlarmTrend);
    EXPECT_EQ(printed[0].CurrentGraphUnit, modGasCommon::CombustibleUnit::Vol);
    EXPECT_EQ(printed[0].CurrentGraphUnitIR, modGasCommon::CombustibleUnit::Vol);
}

} // namespace
