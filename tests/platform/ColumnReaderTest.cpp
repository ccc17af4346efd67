/*
 * Tests how ColumnReader turns one stored value into each column type. A one-row Recordset holds
 * SeqNo and Value. Each getter is called with a fallback: a Null column gives that fallback back.
 * A value that does not fit the type throws a DatabaseError of kind BadValue whose message names
 * the column. The single and date getters are also checked by column index, and must behave the
 * same. A last test covers the Gas column names and the lookup of columns: case is ignored, and an
 * unknown name is an error.
 */
#include "ColumnReader.h"

#include "DatabaseError.h"
#include "Recordset.h"
#include "RunTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

enum class Kind { Text, Int16, Int32, Single, Boolean, Date };

// One stored value read as one type: what the getter gives, or BadValue.
struct ReadCase
{
    const char *name;
    QVariant stored;
    Kind kind;
    QVariant expected; // invalid: BadValue
};

// One date-time shared by the stored value and the expected result of the date cases.
const QDateTime Noon = RunTime::makeDate(2016, 5, 30, 12, 0, 0);

// Each getter gets a fallback that differs from every stored value (-7, "none", true,
// missingDate). A result equal to the fallback therefore shows the Null path was taken.
QVariant read(const ColumnReader &row, Kind kind)
{
    const QString c = QStringLiteral("Value");
    switch (kind) {
    case Kind::Text:
        return row.text(c, QStringLiteral("none"));
    case Kind::Int16:
        // Wrapped with fromValue so the variant keeps the int16 type; the type-name check compares
        // it.
        return QVariant::fromValue(row.int16(c, -7));
    case Kind::Int32:
        return row.int32(c, -7);
    case Kind::Single:
        return row.single(c, -7.0f);
    case Kind::Boolean:
        return row.boolean(c, true);
    case Kind::Date:
        return row.date(c, RunTime::missingDate());
    }
    return QVariant();
}

// The same read by the column's index, for the getters that have one (invalid otherwise).
QVariant readByIndex(const ColumnReader &row, const Recordset &rs, Kind kind)
{
    // Looked up in lower case while the column is named "Value", so this path also relies on the
    // lookup ignoring case.
    const int c = rs.columnIndex(QStringLiteral("value"));
    switch (kind) {
    case Kind::Single:
        return row.single(c, -7.0f);
    case Kind::Date:
        return row.date(c, RunTime::missingDate());
    // Kinds without an index getter give an invalid variant here; the test only calls this for
    // Single and Date.
    default:
        return QVariant();
    }
}

class ColumnReading : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ColumnReading, ConvertsOrRefuses)
{
    const ReadCase &c = GetParam();
    Recordset rs({QStringLiteral("SeqNo"), QStringLiteral("Value")}, {{1, c.stored}});
    const ColumnReader row(rs);
    // Only these two kinds have getters that take a column index.
    const bool byIndex = c.kind == Kind::Single || c.kind == Kind::Date;
    if (!c.expected.isValid()) {
        // A refusal must happen on both paths: by name, and by index where the kind has one.
        for (const bool index : {false, true}) {
            if (index && !byIndex)
                continue;
            try {
                // The result is dropped; only whether the call throws matters.
                index ? readByIndex(row, rs, c.kind) : read(row, c.kind);
                FAIL() << "no error for a value that does not fit" << (index ? " (by index)" : "");
            } catch (const DatabaseError &e) {
                EXPECT_EQ(e.kind(), DatabaseError::Kind::BadValue);
                EXPECT_TRUE(e.message().contains(QStringLiteral("Value"))) << "the column is named";
            }
        }
        return;
    }
    const QVariant got = read(row, c.kind);
    EXPECT_EQ(got, c.expected);
    // QVariant equality can hold across different numeric types, so the type names are compared as
    // well.
    EXPECT_STREQ(got.metaType().name(), c.expected.metaType().name());
    if (byIndex) {
        const QVariant atIndex = readByIndex(row, rs, c.kind);
        EXPECT_EQ(atIndex, c.expected) << "by index";
        EXPECT_STREQ(atIndex.metaType().name(), c.expected.metaType().name());
    }
}

// Half-way values round to even (2.5 gives 2). Numeric text with spaces is read as a number. 70000
// does not fit int16 and 3e9 does not fit int32. 1e300 is past the single range. -1 and 0 are true
// and false, as is the text "False". A date alone reads as midnight of that day. Date text,
// numbers and an invalid date are all refused.
INSTANTIATE_TEST_SUITE_P(
    Values, ColumnReading,
    ::testing::Values(
        // A Null column gives the caller's value, whatever the type.
        ReadCase{"NullText", RunTime::Null(), Kind::Text, QStringLiteral("none")},
        ReadCase{"NullInt16", RunTime::Null(), Kind::Int16, QVariant::fromValue<int16_t>(-7)},
        ReadCase{"NullSingle", RunTime::Null(), Kind::Single, -7.0f},
        ReadCase{"NullBoolean", RunTime::Null(), Kind::Boolean, true},
        ReadCase{"NullDate", RunTime::Null(), Kind::Date, RunTime::missingDate()},
        ReadCase{"TextOfANumber", 2.5, Kind::Text, QStringLiteral("2.5")},
        ReadCase{"Int16HalfToEven", 2.5, Kind::Int16, QVariant::fromValue<int16_t>(2)},
        ReadCase{"Int16NumericText", QStringLiteral(" 12 "), Kind::Int16, QVariant::fromValue<int16_t>(12)},
        ReadCase{"Int16TooLarge", 70000, Kind::Int16, QVariant()},
        ReadCase{"Int16NotANumber", QStringLiteral("x"), Kind::Int16, QVariant()},
        ReadCase{"Int32Large", 70000, Kind::Int32, 70000},
        ReadCase{"Int32TooLarge", 3e9, Kind::Int32, QVariant()},
        ReadCase{"SingleFromDouble", 0.1, Kind::Single, 0.1f},
        ReadCase{"SingleBeyondRange", 1e300, Kind::Single, QVariant()},
        ReadCase{"SingleNotANumber", QStringLiteral("abc"), Kind::Single, QVariant()},
        ReadCase{"BooleanYes", QVariant::fromValue<int16_t>(-1), Kind::Boolean, true},
        ReadCase{"BooleanNo", QVariant::fromValue<int16_t>(0), Kind::Boolean, false},
        ReadCase{"BooleanText", QStringLiteral("False"), Kind::Boolean, false},
        ReadCase{"BooleanOtherText", QStringLiteral("maybe"), Kind::Boolean, QVariant()},
        ReadCase{"Date", Noon, Kind::Date, Noon},
        ReadCase{"DateOfADay", Noon.date(), Kind::Date, RunTime::makeDate(2016, 5, 30)},
        ReadCase{"DateFromText", QStringLiteral("2016-05-30"), Kind::Date, QVariant()},
        ReadCase{"DateFromNumber", 42000, Kind::Date, QVariant()},
        ReadCase{"InvalidDate", QDateTime(), Kind::Date, QVariant()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ColumnReader, GasColumnNamesAndUnknownColumns)
{
    // The name is "Gas", the channel number and the suffix joined with nothing between them.
    EXPECT_EQ(ColumnReader::gasColumn(2, "Max"), QStringLiteral("Gas2Max"));
    EXPECT_EQ(ColumnReader::gasColumn(1, "_IRHiFs"), QStringLiteral("Gas1_IRHiFs"));
    Recordset rs({QStringLiteral("Value")}, {{RunTime::Null()}});
    const ColumnReader row(rs);
    EXPECT_TRUE(row.isNull(QStringLiteral("value"))) << "letter case is ignored";
    // An unknown column passed to a getter throws as well.
    EXPECT_THROW(row.text(QStringLiteral("Other"), QString()), DatabaseError);
    EXPECT_EQ(rs.columnIndex(QStringLiteral("VALUE")), 0);
    // By index, an unknown column is a Usage error rather than BadValue, and its message names the
    // column.
    try {
        rs.columnIndex(QStringLiteral("Other"));
        FAIL() << "no error for an unknown column";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Usage);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Other")));
    }
}

} // namespace
