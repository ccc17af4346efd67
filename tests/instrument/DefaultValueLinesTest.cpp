#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "DefaultValueLines.h"
#include "SettingsFile.h"
#include "TempHome.h"
#include "clsInstrument.h"

#include <QFile>

using namespace modMain;

TEST(DefaultValueLines, LineOneFillsItsSettingsInOrderAndRaisesTheirFlags)
{
    clsInstrument record;
    // The record gets eight values in field order, and CalLimit and Intervals also get their
    // change flags set to -1.
    ApplyDefaultValues(record, 1, {80, 20, 6, 2, 10, -1, 0, 1});
    EXPECT_EQ(record.CalLimit(), 80);
    EXPECT_EQ(record.LcdBackLight(), 20);
    EXPECT_EQ(record.LcdContrast(), 6);
    EXPECT_EQ(record.AlarmMode(), 2);
    EXPECT_EQ(record.Intervals(), 10);
    EXPECT_EQ(record.DispID(), -1);
    EXPECT_EQ(record.DispCalLimit(), 0);
    EXPECT_EQ(record.CalCheck(), 1);
    EXPECT_EQ(record.Change_CalLimit(), -1);
    EXPECT_EQ(record.Change_Interval(), -1);
}

TEST(DefaultValueLines, LineTwoFillsItsSettingsInOrder)
{
    clsInstrument record;
    ApplyDefaultValues(record, 2, {1, 2, 3, 4, 128});
    EXPECT_EQ(record.LunchBreak(), 1);
    EXPECT_EQ(record.Confermation(), 2);
    EXPECT_EQ(record.AlarmSilence(), 3);
    EXPECT_EQ(record.LogOverWrite(), 4);
    EXPECT_EQ(record.FlowValue(), 128);
}

TEST(DefaultValueLines, MissingValuesExtraValuesAndOtherLinesLeaveTheRecordAlone)
{
    clsInstrument record;
    const clsInstrument fresh;
    ApplyDefaultValues(record, 1, {std::nullopt, std::nullopt});
    ApplyDefaultValues(record, 3, {1, 2, 3});
    EXPECT_TRUE(record == fresh);
    ApplyDefaultValues(record, 2, {std::nullopt, 7, std::nullopt, std::nullopt, std::nullopt, 99, 98});
    EXPECT_EQ(record.Confermation(), 7);
    EXPECT_EQ(record.LunchBreak(), fresh.LunchBreak());
    EXPECT_EQ(record.Change_LunchBreak(), 0);
}

class DefaultValueLinesFile : public TempHome
{
protected:
    void TearDown() override
    {
        // Undoes every global the file test touches before the temporary home is removed.
        SetDefaultValuesHandler({});
        AppDefaultInstrument = clsInstrument();
        ResetSettings();
        TempHome::TearDown();
    }
};

TEST_F(DefaultValueLinesFile, SettingsFileFillsTheDefaultInstrument)
{
    QFile f(SettingsFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The values are tab-separated with CRLF line ends; the "True" in slots 6 and 7 comes back as
    // -1 in DispID and DispCalLimit.
    f.write("DEFAULTVALUE1\t70\t25\t7\t3\t15\tTrue\tTrue\t1\r\nDEFAULTVALUE2\t1\t1\t0\t0\t200\r\n");
    f.close();
    // This is installed before ReadSettings so that DEFAULTVALUE lines are routed into
    // AppDefaultInstrument while the file is read.
    InstallDefaultValuesHandler();
    ReadSettings();
    EXPECT_EQ(AppDefaultInstrument.CalLimit(), 70);
    EXPECT_EQ(AppDefaultInstrument.Intervals(), 15);
    EXPECT_EQ(AppDefaultInstrument.DispID(), -1);
    EXPECT_EQ(AppDefaultInstrument.DispCalLimit(), -1);
    EXPECT_EQ(AppDefaultInstrument.FlowValue(), 200);
    EXPECT_EQ(AppDefaultInstrument.AlarmSilence(), 0);
}
