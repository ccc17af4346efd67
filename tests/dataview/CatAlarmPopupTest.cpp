/*
 * Checks CatAlarmCaptions, which reads one Log_head row by kind and SeqNo and returns eight
 * captions for the first gas slot with a ratio, or nullopt. The captions are the gas name, its
 * ratio, then LEL, ppm and vol alarm points. Also checks ShowCatAlarm, which offers them as a menu
 * through a Dialogs object or shows a message when the database cannot be read. Each row is built
 * from a column map, so a case overrides only the columns it names.
 */
#include "DatabaseHome.h"

#include "CatAlarmPopup.h"
#include "ColumnReader.h"
#include "DatabaseError.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "StoredLogQuery.h"

#include <QMap>

#include <gtest/gtest.h>

namespace
{

using CatAlarmPopup::CatAlarmCaptions;

// A Log_head row with a combustible gas in slot 2 (slot 1 without ratio), changed per case.
class CatAlarmPopupTest : public DatabaseHome
{
protected:
    using Columns = QMap<QString, QVariant>;

    static Columns head(int seqNo)
    {
        // Slot 1's ratio of -121 and the -101 in slots 3 to 6 count as no ratio, so slot 2's CH4
        // is the gas the captions describe.
        Columns c{{"SeqNo", seqNo},  {"Types", LogDataType::AlarmTrend},
                  {"Names", "al30101500_A1"},
                  {"Gas1Name", "O2"}, {"Gas1Ratio", -121},
                  {"Gas2Name", "CH4"}, {"Gas2Ratio", 50000},
                  {"LEL_lo", 10},    {"LEL_hi", 60},
                  {"ppm_lo", 5000},  {"ppm_hi", -121},
                  {"vol_lo", 250},   {"vol_hi", 5}};
        for (int n = 3; n <= 6; ++n)
            c[ColumnReader::gasColumn(n, "Ratio")] = -101;
        return c;
    }

    static void store(const Columns &columns)
    {
        // QMap keys() and values() both run in key order, so each ? lines up with its value.
        QStringList marks(columns.size(), QStringLiteral("?"));
        exec(QStringLiteral("Insert Into Log_head (%1) Values (%2);").arg(columns.keys().join(", "), marks.join(", ")),
             columns.values());
    }

    static CatAlarmPopup::Captions expected(const QString &name, const QString &ratio, const QStringList &points)
    {
        const QStringList labels = {"LEL 1st ", "LEL 2nd ", "ppm 1st ", "ppm 2nd ", "vol 1st ", "vol 2nd "};
        // Captions 0 and 1 hold the name and the ratio; the loop fills 2 to 7 with a label and its
        // point.
        CatAlarmPopup::Captions c{">>> " + name + " <<<", "Ratio " + ratio};
        for (int i = 0; i < 6; ++i)
            c[size_t(i) + 2] = labels[i] + points[i];
        return c;
    }
};

TEST_F(CatAlarmPopupTest, CaptionsOfTheFirstGasWithARatio)
{
    struct Case {
        const char *what;
        Columns change;
        std::optional<CatAlarmPopup::Captions> captions;
    };
    // Points are right-aligned in ten characters. LEL and ppm show as stored, and vol is divided
    // by 100 with two decimals: 250 is 2.50, 5 is 0.05, 0 is 0.00. -121, -101 and NULL show as
    // *****, while 0 stays a value.
    const QList<Case> cases = {
        {"the combustible gas in slot 2",
         {},
         expected("CH4", "     50000",
                  {"        10", "        60", "      5000", "     *****", "      2.50", "      0.05"})},
        {"a ratio of 1, alarm points of 0 and -101",
         {{"Gas2Ratio", 1}, {"LEL_lo", 0}, {"LEL_hi", -101}, {"ppm_lo", 0}, {"vol_lo", 0}},
         expected("CH4", "         1",
                  {"         0", "     *****", "         0", "     *****", "      0.00", "      0.05"})},
        {"a ratio longer than ten characters keeps its last ten",
         {{"Gas2Ratio", 1234.56789012}},
         expected("CH4", "4.56789012",
                  {"        10", "        60", "      5000", "     *****", "      2.50", "      0.05"})},
        {"empty alarm points and name",
         {{"Gas2Name", QVariant()}, {"LEL_lo", QVariant()}, {"vol_hi", QVariant()}},
         expected("", "     50000",
                  {"     *****", "        60", "      5000", "     *****", "      2.50", "     *****"})},
        {"the first slot with a ratio wins", {{"Gas1Ratio", 25000}},
         expected("O2", "     25000",
                  {"        10", "        60", "      5000", "     *****", "      2.50", "      0.05"})},
        {"no slot with a ratio", {{"Gas1Ratio", QVariant()}, {"Gas2Ratio", -101}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("Delete From Log_head;"));
        Columns columns = head(7);
        // A QVariant() change stores NULL in that column.
        for (auto it = c.change.begin(); it != c.change.end(); ++it)
            columns[it.key()] = it.value();
        store(columns);
        EXPECT_EQ(CatAlarmCaptions(StoredLogQuery(dbPath()), LogDataType::AlarmTrend, 7), c.captions);
    }
}

TEST_F(CatAlarmPopupTest, TheLogOnDisplayByItsKeyNotByItsName)
{
    // Two alarm trends of one name (the same day and time of two months).
    Columns first = head(7);
    // Both rows share Names and only LEL_lo tells them apart, so each lookup must follow SeqNo;
    // SeqNo 9 finds no row.
    Columns second = head(8);
    second["LEL_lo"] = 15;
    store(first);
    store(second);
    EXPECT_EQ((*CatAlarmCaptions(StoredLogQuery(dbPath()), LogDataType::AlarmTrend, 7))[2], "LEL 1st         10");
    EXPECT_EQ((*CatAlarmCaptions(StoredLogQuery(dbPath()), LogDataType::AlarmTrend, 8))[2], "LEL 1st         15");
    EXPECT_EQ(CatAlarmCaptions(StoredLogQuery(dbPath()), LogDataType::AlarmTrend, 9), std::nullopt);
}

TEST_F(CatAlarmPopupTest, OnlyTrendLogsAreRead)
{
    // A database that cannot be opened shows which kinds read it.
    const StoredLogQuery missing(file(QStringLiteral("missing/none.mdb")));
    // Kinds other than the three trends return nullopt without reading the database, so the
    // unopenable path raises nothing. Trend kinds read it and throw DatabaseError.
    for (const int kind : {0, int(LogDataType::CalibrationHistory), int(LogDataType::AlarmEvents),
                           int(LogDataType::TroubleEvents), int(LogDataType::PowerEvents)}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(CatAlarmCaptions(missing, kind, 7), std::nullopt);
    }
    for (const int kind : {int(LogDataType::IntervalTrend), int(LogDataType::AlarmTrend), int(LogDataType::BarHoleTrend)}) {
        SCOPED_TRACE(kind);
        EXPECT_THROW(CatAlarmCaptions(missing, kind, 7), DatabaseError);
    }
}

TEST_F(CatAlarmPopupTest, PopupShowsTheCaptionsOrTellsTheFailure)
{
    store(head(7));
    ScriptedDialogs dialogs;
    dialogs.answerMenu(QString());
    // The row is stored as an alarm trend, yet an interval-trend request still finds it by SeqNo.
    CatAlarmPopup::ShowCatAlarm(dialogs, StoredLogQuery(dbPath()), LogDataType::IntervalTrend, 7);
    ASSERT_EQ(dialogs.asked().size(), 1);
    const QList<Dialogs::MenuItem> menu = dialogs.asked()[0].menu;
    // The name, the ratio and the six points make eight items, keyed from CATName to vol2nd.
    ASSERT_EQ(menu.size(), 8);
    EXPECT_EQ(menu[0].key, "CATName");
    EXPECT_EQ(menu[0].caption, ">>> CH4 <<<");
    EXPECT_EQ(menu[7].key, "vol2nd");
    EXPECT_EQ(menu[7].caption, "vol 2nd       0.05");

    // No row, or no gas: nothing is asked.
    CatAlarmPopup::ShowCatAlarm(dialogs, StoredLogQuery(dbPath()), LogDataType::AlarmTrend, 99);
    CatAlarmPopup::ShowCatAlarm(dialogs, StoredLogQuery(dbPath()), LogDataType::PowerEvents, 7);
    EXPECT_EQ(dialogs.asked().size(), 1);

    // The scripted Ok dismisses the message shown for the unreadable database.
    dialogs.answer(Dialogs::Answer::Ok);
    CatAlarmPopup::ShowCatAlarm(dialogs, StoredLogQuery(file(QStringLiteral("missing/none.mdb"))),
                                LogDataType::AlarmTrend, 7);
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].kind, ScriptedDialogs::Kind::Message);
    EXPECT_TRUE(dialogs.asked()[1].text.startsWith(modMain::LoadText(Text::StoredLogsUnreadable, QString())));
}

} // namespace
