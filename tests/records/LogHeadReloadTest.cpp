/*
 * Checks how LogHeadReload::Read fills a LogHeadFields from one Log_head row. The helper builds
 * that row with every column Null unless a value is given, and a marked record makes any field the
 * reload does not touch easy to see. Each of the Trouble, Power and Trend column sets turns Null
 * into the same defaults for the columns it reads and leaves the others as they were. A stored
 * value that cannot be taken throws DatabaseError, and the record is left as it was before the
 * call.
 */
#include "ColumnReader.h"
#include "DatabaseError.h"
#include "LogHeadFields.h"
#include "LogHeadReload.h"
#include "Recordset.h"
#include "RunTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A Log_head row of Nulls, with the given columns set to values.
Recordset headRow(const QVariantMap &values = {})
{
    QStringList columns{QStringLiteral("Names"),     QStringLiteral("Dates"),    QStringLiteral("UserID"),
                        QStringLiteral("StationID"), QStringLiteral("SerialNo"), QStringLiteral("Interval"),
                        QStringLiteral("Sampling"),  QStringLiteral("Dcount"),   QStringLiteral("FolderID"),
                        QStringLiteral("LunchBreak")};
    // Six range word columns, matched to Ranges in order, with vol_hi being Ranges[5].
    for (const char *range : {"LEL_lo", "LEL_hi", "ppm_lo", "ppm_hi", "vol_lo", "vol_hi"})
        columns << QLatin1String(range);
    // Only gases 1 to 6 have columns, so the record's seventh slot, slot(6), has nothing to read.
    for (int gas = 1; gas <= 6; ++gas) {
        for (const char *field : {"Name", "Full", "Desit", "Point", "Unit", "Warning", "Alarm", "Avr", "Max", "Min",
                                  "MaxDate", "MinDate", "Enable", "Stel", "Twa", "Ratio", "_IRHiFs", "_IRHiPnt",
                                  "_IRHiUnit", "_IRHiChg"})
            columns << ColumnReader::gasColumn(gas, field);
    }
    QVariantList row;
    // A column missing from values is Null.
    for (const QString &c : columns)
        row << values.value(c, RunTime::Null());
    return Recordset(columns, {row});
}

// A record whose fields all differ from the reload's defaults.
LogHeadFields marked()
{
    // Seven slots, so slot(6) exists in the record but has no column in the row.
    LogHeadFields r({7, LogHeadFields::LastGasField, LogHeadFields::Mismatch::InvalidArgument});
    r.head().Sampling = 5;
    r.head().Dcount = 6;
    r.head().Ranges.fill(7);
    r.head().HeaderWord = 8;
    for (GasSlot &s : r.slots()) {
        s.Unit = QStringLiteral("u");
        s.Stel = 3.0f;
        s.IRHiFs = 4.0f;
        s.IRHiUnit = QStringLiteral("h");
    }
    return r;
}

struct ColumnsCase
{
    const char *name;
    LogHeadReload::Columns columns;
    bool headAndUnits;  // Sampling, Dcount, range words, Unit, Stel, Twa
    bool highRanges;
};

class NullColumns : public ::testing::TestWithParam<ColumnsCase>
{
};

TEST_P(NullColumns, GiveTheirDefaultsInTheColumnsOfTheSet)
{
    const ColumnsCase &c = GetParam();
    LogHeadFields r = marked();
    // Taken before the read, because a Null Dates must become a time no earlier than this.
    const QDateTime before = RunTime::now();
    Recordset rs = headRow();
    // The -1.0f is the default a Null Ratio column becomes.
    LogHeadReload::Read(r, ColumnReader(rs), c.columns, -1.0f);

    // Read by every set.
    EXPECT_EQ(r.head().Names, QStringLiteral("Name None"));
    EXPECT_GE(r.head().Dates, before);
    EXPECT_EQ(r.head().UserID, QString(16, QLatin1Char(' ')));
    EXPECT_EQ(r.head().SerialNo, QString(20, QLatin1Char(' ')));
    EXPECT_EQ(r.head().FolderID, QStringLiteral("00/00"));
    EXPECT_EQ(r.head().HeaderWord, 8) << "never read";
    const GasSlot &s = r.slot(5);
    // A Null number reads as -101, and the same value as an OLE date gives MaxDate.
    EXPECT_EQ(s.Point, -101);
    EXPECT_TRUE(s.Enable);
    EXPECT_EQ(s.MaxDate, RunTime::fromOleDate(-101.0));
    EXPECT_FLOAT_EQ(s.Ratio, -1.0f) << "the caller's Null ratio";
    EXPECT_EQ(r.slot(6).Unit, QStringLiteral("u")) << "slot 6 is not stored";

    // Read by some.
    EXPECT_EQ(r.head().Sampling, c.headAndUnits ? 0 : 5);
    EXPECT_EQ(r.head().Dcount, c.headAndUnits ? 0 : 6);
    EXPECT_EQ(r.head().Ranges[5], c.headAndUnits ? -101 : 7);
    EXPECT_EQ(s.Unit, c.headAndUnits ? QString() : QStringLiteral("u"));
    EXPECT_FLOAT_EQ(s.Stel, c.headAndUnits ? -101.0f : 3.0f);
    EXPECT_FLOAT_EQ(s.IRHiFs, c.highRanges ? -101.0f : 4.0f);
    EXPECT_EQ(s.IRHiUnit, c.highRanges ? QString() : QStringLiteral("h"));
}

// Trouble reads neither the head and unit columns nor the high ranges, Power reads the head and
// unit columns only, and Trend reads all of them.
INSTANTIATE_TEST_SUITE_P(Sets, NullColumns,
                         ::testing::Values(ColumnsCase{"Trouble", LogHeadReload::Columns::Trouble, false, false},
                                           ColumnsCase{"Power", LogHeadReload::Columns::Power, true, false},
                                           ColumnsCase{"Trend", LogHeadReload::Columns::Trend, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LogHeadReload, StoredValuesAndABadOneThatChangesNothing)
{
    LogHeadFields r = marked();
    Recordset good = headRow({{QStringLiteral("UserID"), QStringLiteral("AB")},
                              {QStringLiteral("Gas2_IRHiPnt"), 2},
                              {QStringLiteral("Gas2Ratio"), 1.5}});
    LogHeadReload::Read(r, ColumnReader(good), LogHeadReload::Columns::Trend);
    EXPECT_EQ(r.head().UserID, QStringLiteral("AB"));
    EXPECT_EQ(r.slot(1).IRHiPnt, 2);
    EXPECT_FLOAT_EQ(r.slot(1).Ratio, 1.5f);
    // Without the caller's ratio, a Null Ratio becomes -101.
    EXPECT_FLOAT_EQ(r.slot(0).Ratio, -101.0f);

    // Names comes before Gas6Point in the column list, so a Names still "Name None" after the
    // throw shows that Read writes nothing when a later column fails, not even the fields it had
    // already read.
    Recordset bad = headRow({{QStringLiteral("Names"), QStringLiteral("changed")}, {QStringLiteral("Gas6Point"), 70000}});
    EXPECT_THROW(LogHeadReload::Read(r, ColumnReader(bad), LogHeadReload::Columns::Trend), DatabaseError);
    EXPECT_EQ(r.head().Names, QStringLiteral("Name None"));
}

} // namespace
