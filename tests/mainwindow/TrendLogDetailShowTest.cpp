/*
 * Checks TrendLogDetail::show against a stored alarm-trend head row and its value file: which key
 * letter fills which sheet, and what the grid keeps when the key names no trend or no stored row,
 * or when the row or the database cannot be read. SetUp stores the head row in the test database
 * and writes values into the month folder's file named after the row, so every test starts with
 * both in place.
 */
#include "TrendHeadFixture.h"

#include "DatabaseHome.h"
#include "GridModel.h"
#include "LogDataType.h"
#include "ScriptedDialogs.h"
#include "StoredLogQuery.h"
#include "TrendDatFile.h"
#include "TrendLogDetail.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The parse result is unwrapped without a check, so only well-formed key texts belong here.
LogKey key(const char *text)
{
    return LogKey::parse(QString::fromLatin1(text)).value();
}

// The fixture's head row stored under key 12, with a value file whose alarm-moment record
// holds 5000, 20.5, -100 (a stored 0), 35, 1 and 100.
class TrendLogDetailShowTest : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        // The fixture's column names and values drive the insert below, one placeholder per
        // column, so the statement follows whatever columns the fixture sets.
        const Recordset rs = TrendHeadFixture().set("Types", int(LogDataType::AlarmTrend)).recordset();
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < rs.columnCount(); ++i) {
            marks << QStringLiteral("?");
            values << rs.field(i);
        }
        exec(QStringLiteral("Insert Into Log_head (%1) Values (%2);")
                 .arg(rs.columnNames().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
             values);
        TrendDatFile file;
        // The value file lives in the row's FolderID month folder under its Names value, where the
        // stored log looks for it.
        ASSERT_TRUE(TrendDatFile::MakeFolders(QStringLiteral("03/16")));
        ASSERT_TRUE(file.open(TrendDatFile::FilePath(QStringLiteral("03/16"), QStringLiteral("T0305A")),
                              TrendDatFile::Mode::ReadWrite));
        const float moment[] = {5000, 20.5f, 0, 35, 1, 100};
        for (int16_t g = 1; g <= 6; ++g)
            file.PutTrendValue(361, g, moment[g - 1], RunTime::makeDate(2016, 3, 5, 8, 0, 0));
        ASSERT_TRUE(file.close());
    }

    GridModel grid;
    ScriptedDialogs dialogs;
    StoredLogQuery logs{dbPath()};
};

TEST_F(TrendLogDetailShowTest, EachTrendLetterShowsItsSheet)
{
    ASSERT_TRUE(TrendLogDetail::show(grid, key("12 K"), logs, dialogs));
    // Fifteen rows is the alarm sheet; in its value row, gas 5 shows ----- because the fixture
    // disables it, even though 1 is stored for it.
    EXPECT_EQ(grid.rows(), 15);
    EXPECT_EQ(grid.rowTexts(10), (QStringList{"Value", "10 %LEL", "20.5 vol%", "0 ppm", "35 ppm", "-----", "100 ppm"}));
    EXPECT_EQ(grid.text(2, 1), QStringLiteral("3/5/2016 8:00:00 AM"));

    // Letter G fills the 19-row interval sheet from the same head row, with the data count in row
    // 6; letter a gives the sheet whose data-count label is -----.
    ASSERT_TRUE(TrendLogDetail::show(grid, key("12 G"), logs, dialogs));
    EXPECT_EQ(grid.rows(), 19);
    EXPECT_EQ(grid.text(6, 1), QStringLiteral("480"));
    ASSERT_TRUE(TrendLogDetail::show(grid, key("12 a"), logs, dialogs));
    EXPECT_EQ(grid.text(6, 0), QStringLiteral("-----"));

    // Another log's key, and a letter that is no trend.
    ASSERT_TRUE(TrendLogDetail::show(grid, key("13 K"), logs, dialogs));
    // There is no head row 13, so the heading stays and the values are empty; no dialog opens.
    EXPECT_EQ(grid.text(1, 1), QString());
    EXPECT_EQ(grid.text(0, 6), QStringLiteral("Value"));
    // A letter without a trend sheet, and an empty key, both return false and leave the last
    // sheet's 15 rows in place.
    EXPECT_FALSE(TrendLogDetail::show(grid, key("12 H"), logs, dialogs));
    EXPECT_FALSE(TrendLogDetail::show(grid, LogKey{}, logs, dialogs));
    EXPECT_EQ(grid.rows(), 15);
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(TrendLogDetailShowTest, AHeadRowThatCannotBeReadIsShownAndLeavesTheHeading)
{
    // Three failures: a non-numeric full scale in the stored row, a file that is no database, and
    // a path with no file. Each one raises exactly one dialog, answered Ok, still returns true,
    // and keeps the heading with empty values.
    exec(QStringLiteral("Update Log_head Set Gas1Full = 'abc';"));
    QFile junk(file(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no database");
    junk.close();
    for (const StoredLogQuery &source : {logs, StoredLogQuery(junk.fileName()), StoredLogQuery(file("none.mdb"))}) {
        ScriptedDialogs asked;
        asked.answer(Dialogs::Answer::Ok);
        ASSERT_TRUE(TrendLogDetail::show(grid, key("12 K"), source, asked));
        EXPECT_EQ(grid.rows(), 15);
        EXPECT_EQ(grid.text(0, 0), QStringLiteral("Property"));
        EXPECT_EQ(grid.text(1, 1), QString());
        ASSERT_EQ(asked.asked().size(), 1);
        EXPECT_TRUE(asked.asked().front().text.startsWith(QStringLiteral("The details of this log cannot be read: ")));
        EXPECT_EQ(asked.asked().front().title, QStringLiteral("Stored Data"));
    }
}

} // namespace
