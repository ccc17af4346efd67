/*
 * Checks that TrendGraphFill::fillPrint turns a stored interval or alarm trend record into the
 * points, series settings, titles and markers of a uclVyxGraph. IntervalFixture builds a six-gas
 * interval record with readings one minute apart, varying only gas 1. pointSeconds reads back
 * which stored samples became points. The tests compare those sample lists, the series units,
 * scales and visibility taken from the gas slots and Inputs, and the title and alarm marker chosen
 * from the sample count and sampling setting.
 */
#include "GraphTestSupport.h"
#include "TrendGraphFill.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <gtest/gtest.h>

using graphtest::at;

namespace {

// An interval trend of six gases: gas 0 the combustible channel (ppm, Ratio 50000), gas 1
// oxygen (one decimal), the others enabled and constant unless a case changes them.
struct IntervalFixture
{
    // The record handed to fillPrint; each test changes its slots or values after construction and
    // before filling.
    clsInterval r;

    explicit IntervalFixture(const std::vector<float> &gas1)
    {
        const char *names[] = {"CH4", "O2", "H2S", "CO", "SO2", "NH3"};
        for (int16_t g = 0; g < 6; ++g) {
            GasSlot &s = r.slot(g);
            s.Name = QString::fromLatin1(names[g]);
            s.Full = 100;
            s.Desit = 1;
            s.Point = 0;
            s.Unit = QStringLiteral("ppm");
            s.Enable = true;
            s.Ratio = 0;
            s.IRHiChg = -101;
        }
        // Only slot 0 gets a non-zero Ratio, so only it is drawn as the combustible channel with a
        // full scale of 50000.
        GasSlot &cat = r.slot(0);
        cat.Ratio = 50000;
        cat.Unit = QStringLiteral("%LEL");
        // One decimal for gas 1, so readings that differ only in the second decimal show as the
        // same value.
        GasSlot &o2 = r.slot(1);
        o2.Full = 25;
        o2.Point = 1;
        o2.Desit = 0.1f;
        o2.Unit = QStringLiteral("vol%");
        // Rows outside the list are not written: the count comes first.
        r.setDataCount(int32_t(gas1.size()));
        for (size_t i = 0; i < gas1.size(); ++i) {
            // Sample i is stamped i × 60 seconds, which lets pointSeconds divide by 60 to get the
            // sample index back.
            r.setDateTimes(int32_t(i), at(double(i) * 60));
            for (int16_t g = 0; g < 6; ++g)
                r.setGasValue(g, int32_t(i), g == 1 ? gas1[i] : 10.0f);
        }
    }
};

// Lists the sample index of each graph point, assuming the fixture's one-minute spacing: a point
// at 180 s gives 3.
std::vector<int32_t> pointSeconds(const uclVyxGraph &g)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < g.SampleCount(); ++i)
        out.push_back(g.pointSeconds(i) / 60);
    return out;
}

} // namespace

// A run of equal stored readings keeps only its first and last sample: {5, 5, 5, 7, 7} gives
// points 0, 2, 3 and 4. Readings of 5.01 and 5.04 stay separate points even though both show as
// 5.0.
TEST(TrendGraphPrintFill, IntervalPointsFollowTheStoredReadings)
{
    struct Case
    {
        const char *what;
        std::vector<float> readings;
        std::vector<int32_t> samples; // the samples that become points
    } cases[] = {
        {"runs of equal readings by their ends", {5, 5, 5, 7, 7}, {0, 2, 3, 4}},
        {"differences below the shown decimal stay apart", {5.01f, 5.04f, 5.04f, 5.04f}, {0, 1, 3}},
        {"one sample", {9}, {0}},
        {"no change at all", {3, 3, 3, 3, 3, 3}, {0, 5}},
    };
    for (const Case &c : cases) {
        IntervalFixture f(c.readings);
        uclVyxGraph g;
        TrendGraphFill::fillPrint(g, f.r, TrendGraphFill::Inputs{});
        EXPECT_EQ(pointSeconds(g), c.samples) << c.what;
    }
    // Both 5.01 and 5.04 show as 5.0: separate points at the same height.
    IntervalFixture f({5.01f, 5.04f, 5.04f, 5.04f});
    uclVyxGraph g;
    TrendGraphFill::fillPrint(g, f.r, TrendGraphFill::Inputs{});
    EXPECT_EQ(g.valueY(1, 0), 5.0f);
    EXPECT_EQ(g.valueY(1, 1), 5.0f);
}

TEST(TrendGraphPrintFill, SeriesUnitsWidthsAndVisibility)
{
    IntervalFixture f({2500, 2500, 60000});
    // The cleared name reads back as "---", and the channel still holds series 0.
    f.r.slot(0).Name.clear(); // an unnamed combustible channel still takes series 0
    for (int i = 0; i < 3; ++i)
        f.r.setGasValue(0, i, i == 2 ? 60000.0f : 2500.0f);
    f.r.slot(4).Enable = false;
    // The text given here appears in brackets in the top title.
    f.r.setGasBaseInfo(0, QStringLiteral("iv14120000_SN1"));
    TrendGraphFill::Inputs in;
    in.catUnit = modGasCommon::CombustibleUnit::Vol;
    in.dataLineWidth = 3;
    in.scaleLineWidth = 2;
    in.colours = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
    uclVyxGraph g;
    // Set before filling, so the test can see that fillPrint leaves the global marker row hidden.
    g.setEventVisible(1000, false);
    TrendGraphFill::fillPrint(g, f.r, in);

    ASSERT_EQ(g.SampleDataCount(), 6);
    EXPECT_EQ(g.ValueName(0), QStringLiteral("---"));
    EXPECT_EQ(g.ValueName(1), QStringLiteral("O2"));
    EXPECT_EQ(g.ValueColor(1), 0x00FF00u);
    // The combustible channel in vol%: two decimals, " vol%", its full scale the ppm Ratio.
    EXPECT_EQ(g.FormatY(0), QStringLiteral("#0.00"));
    EXPECT_EQ(g.series(0).Unit, QStringLiteral(" vol%"));
    EXPECT_EQ(g.series(0).FullScale, 50000.0f);
    EXPECT_EQ(g.series(0).Digit, 0.01f);
    // 2500 ppm over 10000 gives 0.25 vol%; the 60000 reading is limited to the Ratio of 50000,
    // which gives 5.0.
    EXPECT_EQ(g.valueY(0, 0), 0.25f);
    EXPECT_EQ(g.valueY(0, 2), 5.0f) << "a reading above the Ratio is drawn at it";
    EXPECT_EQ(g.series(1).Unit, QStringLiteral(" vol%"));
    EXPECT_EQ(g.DrawLineWidth(), 3.0f);
    EXPECT_EQ(g.ScaleLineWidth(), 2.0f);
    // Every enabled gas is shown; a disabled one is hidden and has no values.
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(g.SampleVisible(s), s != 4) << s;
    EXPECT_EQ(g.valueY(4, 0), uclVyxGraph::MissingValue);
    // No markers on a printed interval trend.
    for (int s = 0; s < 6; ++s)
        EXPECT_FALSE(g.EventVisible(s));
    EXPECT_FALSE(g.EventVisible(1000));
    EXPECT_EQ(g.TitleTop(), QStringLiteral("Data Browse (iv14120000_SN1) - Interval Trend"));
    EXPECT_TRUE(g.TitleBottom().startsWith(QStringLiteral("Sampling Date/Time: 14-Mar-26 12:00:00 to 14-Mar-26 12:02:00")))
        << g.TitleBottom().toStdString();
}

// With sampling 0, 362 samples give an Alarm Trend with an "Alarm" label at sample 360, and 361
// samples give no label. With sampling 2 the title reads Interval Trend, yet the label is still
// set.
TEST(TrendGraphPrintFill, AlarmTrendTitleAndMarker)
{
    struct Case
    {
        int16_t samples;
        int16_t sampling;
        const char *title;
        bool marker;
    } cases[] = {
        {362, 0, "Alarm Trend", true},
        {361, 0, "Alarm Trend", false},
        {400, 2, "Interval Trend", true},
    };
    for (const Case &c : cases) {
        clsAlarm r;
        r.slot(0).Name = QStringLiteral("CO");
        r.slot(0).Full = 500;
        r.slot(0).Ratio = 0;
        r.slot(0).Enable = true;
        r.slot(0).IRHiChg = -101;
        r.setGasBaseInfo(8, c.sampling);
        r.setDataCount(c.samples);
        for (int i = 0; i < c.samples; ++i) {
            // Samples 10 s apart, with value equal to the index, so point 100 reads 100.
            r.setDateTimes(i, at(i * 10.0));
            r.setValue(0, i, float(i));
        }
        uclVyxGraph g;
        TrendGraphFill::fillPrint(g, r, TrendGraphFill::Inputs{});
        EXPECT_TRUE(g.TitleTop().endsWith(QString::fromLatin1(c.title))) << g.TitleTop().toStdString();
        EXPECT_EQ(g.SampleCount(), c.samples);
        EXPECT_EQ(g.EventFlag(1000, 360), c.marker ? QStringLiteral("Alarm") : QString()) << c.samples;
        EXPECT_EQ(g.EventVisible(1000), c.marker) << c.samples;
        EXPECT_EQ(g.series(0).FullScale, 500.0f);
        EXPECT_EQ(g.valueY(0, 100), 100.0f);
    }
}
