/*
 * Tests the RunTime conversion layer: formatting numbers and dates by pattern, OLE day numbers,
 * the database date text in both directions, rounding to 16-bit, 32-bit and single precision,
 * strict and lenient number parsing, blank trimming, Latin-1, and the difference between Null and
 * Empty variants. The last test covers the reset of program-wide values. Several tests check a
 * fast, hand-built path against a slower reference over wide sweeps of dates. For dates,
 * generalDate and sqlDateText are compared with the pattern engine, and fromSqlDateText and
 * fromSqlDateBytes with a regular expression. Dates from fromOleDate, now and the regex reference
 * carry the UTC time spec.
 */
#include "ProgramValues.h"
#include "RunTime.h"
#include "TextPrinters.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// Double-precision NaN and infinity, used by the non-finite and out-of-range cases below.
const double kDoubleNaN = std::numeric_limits<double>::quiet_NaN();
const double kDoubleInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- numeric patterns

struct NumberCase {
    // The number to format, the pattern and the exact text expected.
    double value;
    const char *pattern;
    const char *expected;
};

TEST(RunTimeFormat, NumberPatterns)
{
    // Display rounding is decimal and half away from zero (2.675 gives 2.68, not the binary
    // 2.67499...). A "-" appears only if some shown digit is nonzero. Sections split by ";" are
    // positive;negative;zero. The named "Fixed" gives two decimals, and an empty pattern falls
    // back to plain number text.
    const NumberCase cases[] = {
        {12.345, "#0", "12"},
        {12.5, "#0", "13"}, // display rounding is half away from zero
        {13.5, "#0", "14"},
        {-12.5, "#0", "-13"},
        {0.0, "#0", "0"},
        {0.4, "#0", "0"},
        {-0.4, "#0", "0"}, // no "-0"
        {-0.004, "#0.00", "0.00"},
        {-0.05, "#0.0", "-0.1"}, // below one, yet not all zeros: the sign stays
        {0.05, "#0.0", "0.1"},
        {2.675, "0.00", "2.68"}, // decimal digits, not the binary neighbour 2.67499...
        {1.005, "#0.00", "1.01"},
        {9.995, "#0.00", "10.00"}, // carry into a new digit
        {99.96, "#0.0", "100.0"},
        {0.5, "#0.000", "0.500"},
        {1234567.891, "#0.000", "1234567.891"},
        {5.0, "00", "05"},
        {123.0, "00", "123"}, // more digits than placeholders: nothing is cut
        {-5.0, "00", "-05"},
        {7.0, "000", "007"},
        {0.0, "#", ""},
        {0.25, "0.00", "0.25"},
        {25.0, "0.00", "25.00"},
        {12.3456, "##0.0", "12.3"},
        {3.14159265, "#0.000000000", "3.141592650"},
        {1234567.0, "#,##0", "1,234,567"},
        {1234.5, "#,##0.00", "1,234.50"},
        {0.125, "0.0%", "12.5%"},
        {5.0, "\"x\"0", "x5"},
        {-5.0, "0;(0)", "(5)"},
        {0.0, "0;(0);\"zero\"", "zero"},
        {1.5, "Fixed", "1.50"},
        {0.1, "", "0.1"},
    };
    // On failure, the message names the value and the pattern.
    for (const NumberCase &c : cases)
        EXPECT_EQ(RunTime::formatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value << " with " << c.pattern;
}

// Widened to double, 0.35f is 0.3499999940, so formatNumber rounds it down to 0.3. formatSingle
// reads the float at its own seven digits as 0.35 and rounds half away to 0.4.
TEST(RunTimeFormat, SingleUsesItsOwnSevenDigits)
{
    // 0.35f is 0.3499999940... as a double; as a single it is 0.35 and rounds up.
    EXPECT_EQ(RunTime::formatSingle(0.35f, QStringLiteral("#0.0")), QStringLiteral("0.4"));
    EXPECT_EQ(RunTime::formatNumber(double(0.35f), QStringLiteral("#0.0")), QStringLiteral("0.3"));
    // A QVariant holding a float goes down the single-precision path, not the double one.
    EXPECT_EQ(RunTime::format(QVariant(0.35f), QStringLiteral("#0.0")), QStringLiteral("0.4"));
    EXPECT_EQ(RunTime::formatSingle(20.9f, QStringLiteral("#0.0")), QStringLiteral("20.9"));
}

TEST(RunTimeFormat, NonFiniteNeverBreaks)
{
    for (const double v : {kDoubleNaN, kDoubleInf, -kDoubleInf}) {
        // Non-finite values give empty text rather than an error or a word.
        EXPECT_EQ(RunTime::formatNumber(v, QStringLiteral("#0.00")), QString());
        EXPECT_EQ(RunTime::numberText(v), QString());
    }
    // No exponent form and no cut: 1e300 prints as a 1 followed by 300 digits, 301 characters in
    // all.
    EXPECT_EQ(RunTime::formatNumber(1e300, QStringLiteral("#0")).size(), 301);
}

TEST(RunTimeFormat, VariantDispatch)
{
    // Text that is no number comes back unchanged.
    EXPECT_EQ(RunTime::format(QVariant(QStringLiteral("OVER")), QStringLiteral("#0.0")), QStringLiteral("OVER"));
    // Numeric text, blanks included, is parsed first: 2.25 then rounds half away to "2.3".
    EXPECT_EQ(RunTime::format(QVariant(QStringLiteral(" 2.25 ")), QStringLiteral("#0.0")), QStringLiteral("2.3"));
    EXPECT_EQ(RunTime::format(QVariant(), QStringLiteral("#0")), QString());
    // Null formats to empty text, just as Empty does.
    EXPECT_EQ(RunTime::format(RunTime::Null(), QStringLiteral("#0")), QString());
    // A date value takes the date pattern path, so "mm" here is the month.
    EXPECT_EQ(RunTime::format(QVariant(RunTime::makeDate(2016, 5, 30, 14, 7, 9)), QStringLiteral("mm/yy")),
              QStringLiteral("05/16"));
}

struct RunTimeTextCase {
    double value;
    const char *expected;
};

TEST(RunTimeFormat, PlainNumberText)
{
    // Plain text keeps up to 15 significant digits: 1/3 shows fifteen 3s. A 15-digit whole number
    // stays plain, while 1e15 (16 digits) switches to the exponent form. The exponent has a sign
    // and at least two digits, as in "1E-07".
    const RunTimeTextCase cases[] = {
        {0.0, "0"},       {0.5, "0.5"},       {-0.5, "-0.5"},        {100.0, "100"},
        {0.1, "0.1"},     {1.0 / 3, "0.333333333333333"},           {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},  {1.5e16, "1.5E+16"}, {1e-7, "1E-07"},       {-2.25, "-2.25"},
    };
    for (const RunTimeTextCase &c : cases)
        EXPECT_EQ(RunTime::numberText(c.value), QString::fromLatin1(c.expected)) << c.value;
    EXPECT_EQ(RunTime::singleText(0.1f), QStringLiteral("0.1"));
    // Single text keeps seven significant digits: 12345678 rounds to 1.234568 and takes the
    // exponent form.
    EXPECT_EQ(RunTime::singleText(12345678.0f), QStringLiteral("1.234568E+07"));
}

TEST(RunTimeFormat, DefaultTextOfVariants)
{
    // Empty and Null both give empty text.
    EXPECT_EQ(RunTime::toText(QVariant()), QString());
    EXPECT_EQ(RunTime::toText(RunTime::Null()), QString());
    EXPECT_EQ(RunTime::toText(QVariant(true)), QStringLiteral("True"));
    EXPECT_EQ(RunTime::toText(QVariant(false)), QStringLiteral("False"));
    EXPECT_EQ(RunTime::toText(QVariant(int16_t(-5))), QStringLiteral("-5"));
    EXPECT_EQ(RunTime::toText(QVariant(qint64(1) << 40)), QStringLiteral("1099511627776"));
    EXPECT_EQ(RunTime::toText(QVariant(12.5f)), QStringLiteral("12.5"));
    EXPECT_EQ(RunTime::toText(QVariant(0.1)), QStringLiteral("0.1"));
    // A date at midnight shows only m/d/yyyy, without a time.
    EXPECT_EQ(RunTime::toText(QVariant(RunTime::makeDate(2020, 3, 7, 0, 0, 0))), QStringLiteral("3/7/2020"));
    // A byte array is read as Latin-1, so the byte 0xB5 becomes the character U+00B5, which is two
    // bytes in UTF-8.
    EXPECT_EQ(RunTime::toText(QVariant(QByteArray("\xB5g"))), QString::fromUtf8("\xC2\xB5g"));
}

// ---------------------------------------------------------------- dates

TEST(RunTimeDate, OleDayNumbersBothWays)
{
    struct Case {
        double days;
        QDateTime date;
    };
    // Day 0 is dateZero, 1899-12-30 by the 0.25 case, and day 2 is missingDate. For a negative
    // number, the whole part counts days back, but the fraction still counts forward from that
    // day's midnight: -1.25 is 1899-12-29 06:00. The ends of the range are 100-01-01 and
    // 9999-12-31.
    const Case cases[] = {
        {0.0, RunTime::dateZero()},
        {2.0, RunTime::missingDate()},
        {0.25, RunTime::makeDate(1899, 12, 30, 6, 0, 0)},
        {-1.25, RunTime::makeDate(1899, 12, 29, 6, 0, 0)}, // the fraction counts forward
        {42520.5, RunTime::makeDate(2016, 5, 30, 12, 0, 0)},
        {2958465.0, RunTime::makeDate(9999, 12, 31)},
        {-657434.0, RunTime::makeDate(100, 1, 1)},
    };
    // Each case is checked both ways: day number to date, then date back to the same day number.
    for (const Case &c : cases) {
        const std::optional<QDateTime> d = RunTime::fromOleDate(c.days);
        ASSERT_TRUE(d.has_value()) << c.days;
        EXPECT_EQ(*d, c.date) << c.days;
        EXPECT_DOUBLE_EQ(RunTime::toOleDate(c.date), c.days);
    }
    // Whole seconds survive the round trip through the day number.
    const QDateTime t = RunTime::makeDate(2023, 11, 5, 23, 59, 59);
    // Converting a date with whole seconds to a day number and back must give the same second,
    // with no rounding drift.
    EXPECT_EQ(RunTime::fromOleDate(RunTime::toOleDate(t)), t);
    // A fraction a hair below midnight rounds into the next day, not to 24:00.
    EXPECT_EQ(RunTime::fromOleDate(1.0 - 1e-12), RunTime::makeDate(1899, 12, 31));
}

// Across the whole range, days before date 0 too and fractions near midnight: the date is
// the day's midnight moved on by the fraction, a date of UTC as every date read is.
TEST(RunTimeDate, OleDayNumbersAcrossTheRange)
{
    // Day 0 of the day numbers.
    const QDate epoch(1899, 12, 30);
    // A step of 7919 days walks from just after the lower limit to the upper one in about 457
    // stops.
    for (double whole = -657433.0; whole < 2958466.0; whole += 7919.0) {
        for (const double frac : {0.0, 0.25, 0.5, 0.999988, 1.0 - 1e-9, 0.3333333333}) {
            // Negative days subtract the fraction, so the fraction still means time after midnight
            // of the day "whole". For example, whole -2 with frac 0.25 gives -2.25, which is
            // 1899-12-28 06:00.
            const double days = whole < 0 ? whole - frac : whole + frac;
            const std::optional<QDateTime> d = RunTime::fromOleDate(days);
            ASSERT_TRUE(d.has_value()) << days;
            const double shownFrac = std::fabs(days - std::trunc(days));
            // The expected time is the fraction rounded to the nearest millisecond. 0.999988 gives
            // 86398963 ms, which is 23:59:58.963. 1 - 1e-9 rounds to 86400000, which is the next
            // midnight.
            const QDateTime expected = QDateTime(epoch.addDays(qint64(whole)), QTime(0, 0), Qt::UTC)
                                           .addMSecs(std::llround(shownFrac * 86400000.0));
            EXPECT_EQ(*d, expected) << days;
            EXPECT_EQ(d->timeSpec(), Qt::UTC) << days;
            // QDateTime equality compares moments, so the ISO text with milliseconds also checks
            // the date and clock fields themselves.
            EXPECT_EQ(d->toString(Qt::ISODateWithMs), expected.toString(Qt::ISODateWithMs)) << days;
        }
    }
}

TEST(RunTimeDate, OleDayNumbersOutOfRange)
{
    // Each of these has no date: NaN, infinities, one day past 9999-12-31, one day before
    // 100-01-01, and a value far out of range.
    for (const double v : {kDoubleNaN, kDoubleInf, -kDoubleInf, 2958466.0, -657435.0, 1e300})
        EXPECT_FALSE(RunTime::fromOleDate(v).has_value()) << v;
}

TEST(RunTimeDate, GeneralDateForms)
{
    struct Case {
        QDateTime date;
        const char *expected;
    };
    // The general form is the date plus a 12-hour time with AM/PM. There is no time at midnight
    // and no date on date 0. Milliseconds round to the nearest second: -600 ms leaves
    // 23:59:59.400, shown as 11:59:59 PM. -300 ms leaves 23:59:59.700, which rounds to midnight,
    // so only the date shows. An invalid date gives empty text.
    const Case cases[] = {
        {RunTime::makeDate(2020, 3, 7, 14, 5, 9), "3/7/2020 2:05:09 PM"},
        {RunTime::makeDate(2020, 12, 31, 0, 0, 1), "12/31/2020 12:00:01 AM"},
        {RunTime::makeDate(2020, 12, 31, 12, 30, 0), "12/31/2020 12:30:00 PM"},
        {RunTime::makeDate(2020, 3, 7), "3/7/2020"},
        {RunTime::missingDate(), "1/1/1900"},
        {RunTime::makeDate(1899, 12, 30, 6, 0, 0), "6:00:00 AM"},
        {RunTime::dateZero(), "12:00:00 AM"},
        {RunTime::makeDate(2020, 3, 7).addMSecs(-600), "3/6/2020 11:59:59 PM"},
        {RunTime::makeDate(2020, 3, 7).addMSecs(-300), "3/7/2020"}, // rounds to midnight
        {QDateTime(), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunTime::generalDate(c.date), QString::fromLatin1(c.expected)) << c.expected;
}

// The general form is put together without the pattern engine; it must give the engine's text
// for its three patterns on every kind of date: both halves of the day, the hours around noon
// and midnight, rounding into the next second, day and year, date 0 and short or long years.
TEST(RunTimeDate, GeneralDateAgreesWithThePatternEngine)
{
    // The reference rounds milliseconds half up into whole seconds. It then picks the date-only
    // pattern at midnight of any day but date 0, the time-only pattern on date 0, and both
    // otherwise.
    const auto reference = [](const QDateTime &raw) {
        const int ms = raw.time().msec();
        const QDateTime d = raw.addMSecs(-ms).addSecs(ms >= 500 ? 1 : 0);
        if (d.time() == QTime(0, 0) && d.date() != RunTime::dateZero().date())
            return RunTime::formatDate(d, QStringLiteral("m/d/yyyy"));
        if (d.date() == RunTime::dateZero().date())
            return RunTime::formatDate(d, QStringLiteral("h:nn:ss AM/PM"));
        return RunTime::formatDate(d, QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
    };
    // A step of 97 s shares no factor with 60, so the roughly 891 stops through the day land on
    // many different minutes and seconds.
    std::vector<QDateTime> dates;
    // A whole day in steps that meet every hour, many minutes and seconds.
    for (int s = 0; s < 86400; s += 97)
        dates.push_back(RunTime::makeDate(2016, 5, 30).addSecs(s));
    // These offsets cover rounding edges. 499 and 500 ms sit either side of rounding up. 43199500
    // is 11:59:59.5, which rounds to noon, and 43200000 is noon itself. 46799000 is 12:59:59.
    // 86399499 stays on the same day, and 86399500 rounds into the next day. 3723000 is 01:02:03.
    for (const QDateTime &day : {RunTime::makeDate(2020, 12, 31), RunTime::dateZero(), RunTime::makeDate(100, 1, 1),
                                 RunTime::makeDate(999, 9, 9), RunTime::makeDate(1000, 10, 10),
                                 RunTime::makeDate(9999, 12, 31), RunTime::missingDate()})
        for (const qint64 ms : {0LL, 499LL, 500LL, 999LL, 43199500LL, 43200000LL, 46799000LL, 86399499LL,
                                86399500LL, 3723000LL})
            dates.push_back(day.addMSecs(ms));
    // ASSERT stops at the first mismatch, so one fault does not flood the output with thousands of
    // failures.
    for (const QDateTime &d : dates)
        ASSERT_EQ(RunTime::generalDate(d), reference(d)) << d.toString(Qt::ISODateWithMs).toStdString();
}

TEST(RunTimeDate, DatePatterns)
{
    // A Monday afternoon, so that 12-hour times, weekday names and two-digit fields are all
    // tested.
    const QDateTime d = RunTime::makeDate(2016, 5, 30, 14, 7, 9);
    struct Case {
        const char *pattern;
        const char *expected;
    };
    // Pattern letters ignore case ("HH:NN:SS", "YYMMDD"). "nn" is minutes, and "mm" is the month
    // unless it follows an hour. Quoted text is copied literally, and "AM/PM" switches to the
    // 12-hour clock. "mmm" and "dddd" give the month abbreviation and the weekday name. An empty
    // pattern means General Date.
    const Case cases[] = {
        {"ddhhnnss", "30140709"},
        {"mm/yy", "05/16"},
        {"yyyy/mm/dd hh:nn:ss", "2016/05/30 14:07:09"},
        {"mm/dd hh:nn:ss", "05/30 14:07:09"},
        {"hh:nn:ss", "14:07:09"},
        {"HH:NN:SS", "14:07:09"},
        {"YYMMDDhhnnss", "160530140709"},
        {"yyyymmdd_hhnnss", "20160530_140709"},
        {"mm\"/\"dd\"/\"yyyy hh\":\"nn\":\"ss", "05/30/2016 14:07:09"},
        {"hh:mm:ss", "14:07:09"}, // "mm" after an hour is minutes
        {"h:mm AM/PM", "2:07 PM"},
        {"d-mmm-yyyy", "30-May-2016"},
        {"dddd", "Monday"},
        {"General Date", "5/30/2016 2:07:09 PM"},
        {"", "5/30/2016 2:07:09 PM"},
        {"Short Date", "5/30/2016"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunTime::formatDate(d, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.pattern;
}

TEST(RunTimeDate, DatabaseTextBothWays)
{
    const QDateTime d = RunTime::makeDate(2020, 3, 7, 4, 5, 6);
    EXPECT_EQ(RunTime::sqlDateText(d), QStringLiteral("2020-03-07 04:05:06"));
    // This depends on modMain::SqlDateFormat holding the default database pattern. The
    // ProgramValues test puts it back after changing it.
    EXPECT_EQ(RunTime::formatDate(d, modMain::SqlDateFormat), RunTime::sqlDateText(d));
    EXPECT_EQ(RunTime::fromSqlDateText(QStringLiteral("2020-03-07 04:05:06")), d);
    // A "T" is accepted in place of the blank between date and time.
    EXPECT_EQ(RunTime::fromSqlDateText(QStringLiteral("2020-03-07T04:05:06")), d);
    EXPECT_EQ(RunTime::fromSqlDateText(RunTime::sqlDateText(RunTime::missingDate())), RunTime::missingDate());
    // Each of these is refused: empty text, a day that does not exist, a date without a time, hour
    // 24, another field order, a leading blank and a trailing character.
    for (const char *bad : {"", "2020-02-30 00:00:00", "2020-03-07", "2020-03-07 24:00:00", "07/03/2020 04:05:06",
                            " 2020-03-07 04:05:06", "2020-03-07 04:05:06x"})
        EXPECT_FALSE(RunTime::fromSqlDateText(QString::fromLatin1(bad)).has_value()) << bad;
}

// Stored dates are read digit by digit; every text must read as the pattern reads it, dates
// that do not exist, other separators, digits of other scripts and a line break at the end
// included.
TEST(RunTimeDate, DatabaseTextReadsAsThePatternReadsIt)
{
    // The reference requires 4-2-2 digit fields with a blank or "T" between date and time, and
    // then a valid QDate and QTime. Year 0000, month 13, hour 24, minute 60 and second 60
    // therefore give no date.
    const auto reference = [](const QString &text) -> std::optional<QDateTime> {
        // In PCRE, "$" also matches before a final line break, so the reference accepts the text
        // that ends in "\n"; the digit-by-digit reader must accept it as well.
        static const QRegularExpression re(
            QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2}):(\\d{2})$"));
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!date.isValid() || !time.isValid())
            return std::nullopt;
        return QDateTime(date, time, Qt::UTC);
    };
    // The texts include a real and a false leap day, date 0, both ends of the year range,
    // out-of-range fields, other separators, fields that are too short, a sign in the year and a
    // trailing blank.
    QStringList texts = {"2016-05-30 14:07:09", "2016-02-29 00:00:00", "2015-02-29 00:00:00", "1899-12-30 00:00:00",
                         "0000-01-01 00:00:00", "9999-12-31 23:59:59", "2016-13-01 00:00:00", "2016-00-10 00:00:00",
                         "2016-05-30 24:00:00", "2016-05-30 23:60:00", "2016-05-30 23:59:60", "2016-05-30T14:07:09",
                         "2016-05-30_14:07:09", "2016/05/30 14:07:09", "2016-05-30 14.07.09", "2016-5-30 14:07:09",
                         "2016-05-30 14:07:09\n", "2016-05-30 14:07:9", "+016-05-30 14:07:09", "2016-05-30 14:07:09 "};
    // Digits of other scripts in the year, the month and the hour.
    texts << QStringLiteral("\u0662\u0660\u0661\u0666-05-30 14:07:09") << QStringLiteral("2016-\u0660\u0665-30 14:07:09")
          << QStringLiteral("2016-05-30 \u0661\u0664:07:09") << QStringLiteral("2016-05-30 \uff11\uff14:07:09");
    // Adds texts written by sqlDateText itself, at 3599-s steps through one day.
    for (int s = 0; s < 86400; s += 3599)
        texts << RunTime::sqlDateText(RunTime::makeDate(2016, 5, 30).addSecs(s));
    // The QString reader and the raw UTF-8 byte reader must each give exactly the reference
    // result, including "no date".
    for (const QString &text : texts) {
        EXPECT_EQ(RunTime::fromSqlDateText(text), reference(text)) << text.toStdString();
        const QByteArray utf8 = text.toUtf8();
        EXPECT_EQ(RunTime::fromSqlDateBytes(utf8.constData(), utf8.size()), reference(text)) << text.toStdString();
    }
}

// The database text is put together without the pattern engine; it must give the engine's
// text for its pattern on every date: every hour, minute and second, rounding into the next
// second, day, month and year, short, long and out-of-range years, other time zones and
// invalid dates.
TEST(RunTimeDate, DatabaseTextAgreesWithThePatternEngine)
{
    // The engine pattern the fast writer must reproduce character for character.
    const auto reference = [](const QDateTime &d) {
        return RunTime::formatDate(d, QStringLiteral("yyyy-mm-dd hh:nn:ss"));
    };
    // These dates are hard cases for the fast writer: an invalid QDateTime, a day that does not
    // exist, local time, a UTC offset with half a second to round, a negative year and year 10000.
    std::vector<QDateTime> dates{QDateTime(), QDateTime(QDate(2020, 2, 30), QTime(1, 2, 3), Qt::UTC),
                                 QDateTime(QDate(2016, 5, 30), QTime(14, 7, 9, 600), Qt::LocalTime),
                                 QDateTime(QDate(2016, 5, 30), QTime(23, 59, 59, 500), Qt::OffsetFromUTC, 3600),
                                 QDateTime(QDate(-1, 12, 31), QTime(23, 59, 59), Qt::UTC),
                                 QDateTime(QDate(10000, 1, 1), QTime(0, 0, 1), Qt::UTC)};
    // A whole day in steps that meet every hour, many minutes and seconds.
    for (int s = 0; s < 86400; s += 97)
        dates.push_back(RunTime::makeDate(2016, 5, 30).addSecs(s));
    // Days over two centuries, in steps that meet every month and day of the month.
    for (qint64 day = 0; day < 73000; day += 37)
        dates.push_back(RunTime::dateZero().addDays(day).addSecs(day % 86400));
    for (const QDateTime &day :
         {RunTime::makeDate(2020, 12, 31), RunTime::dateZero(), RunTime::makeDate(1, 1, 1),
          RunTime::makeDate(99, 2, 3), RunTime::makeDate(100, 1, 1), RunTime::makeDate(999, 9, 9),
          RunTime::makeDate(1000, 10, 10), RunTime::makeDate(9999, 12, 31), RunTime::missingDate()})
        for (const qint64 ms : {0LL, 499LL, 500LL, 999LL, 43199500LL, 43200000LL, 46799000LL, 86399499LL,
                                86399500LL, 3723000LL})
            dates.push_back(day.addMSecs(ms));
    // As above, ASSERT ends the sweep at the first mismatch.
    for (const QDateTime &d : dates)
        ASSERT_EQ(RunTime::sqlDateText(d), reference(d)) << d.toString(Qt::ISODateWithMs).toStdString();

    struct Case {
        QDateTime date;
        const char *expected;
    };
    // Rounding 23:59:59.500 carries through day, month and year. Years under 1000 are padded to
    // four digits. Rounding past 9999-12-31 gives a five-digit year.
    const Case cases[] = {
        {QDateTime(), ""},
        {RunTime::makeDate(2020, 12, 31).addMSecs(86399500), "2021-01-01 00:00:00"},
        {RunTime::makeDate(2020, 12, 31).addMSecs(86399499), "2020-12-31 23:59:59"},
        {RunTime::makeDate(99, 2, 3, 4, 5, 6), "0099-02-03 04:05:06"},
        {RunTime::makeDate(9999, 12, 31).addMSecs(86399500), "10000-01-01 00:00:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunTime::sqlDateText(c.date), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(RunTimeDate, ElapsedText)
{
    const QDateTime a = RunTime::makeDate(2020, 1, 1, 10, 0, 0);
    // 3725 s is 1 h 2 min 5 s.
    EXPECT_EQ(RunTime::elapsedText(a, a.addSecs(3725)), QStringLiteral("01:02:05"));
    // Hours keep counting past 24 instead of wrapping into days.
    EXPECT_EQ(RunTime::elapsedText(a, a.addSecs(26 * 3600)), QStringLiteral("26:00:00"));
    // An end before the start shows zero time rather than a negative one.
    EXPECT_EQ(RunTime::elapsedText(a, a.addSecs(-5)), QStringLiteral("00:00:00"));
}

TEST(RunTimeDate, NowIsNaiveWallClock)
{
    // now() is the local wall-clock time, labelled UTC, with milliseconds dropped.
    const QDateTime n = RunTime::now();
    EXPECT_EQ(n.timeSpec(), Qt::UTC);
    EXPECT_EQ(n.time().msec(), 0);
    const QDateTime local = QDateTime::currentDateTime();
    // Two seconds of slack cover the clock moving on between the two readings.
    EXPECT_LE(std::llabs(n.secsTo(RunTime::naive(local))), 2);
}

// ---------------------------------------------------------------- whole numbers

TEST(RunTimeRounding, CIntHalfToEvenAndRange)
{
    struct Case {
        double value;
        std::optional<int16_t> expected;
    };
    // cint rounds half to even, then range-checks. 32767.5 rounds to 32768 and is refused, while
    // -32768.5 rounds to -32768 and fits. -32768.6 rounds to -32769 and is refused. NaN and
    // infinities give no value.
    const Case cases[] = {
        {0.5, 0},          {1.5, 2},         {2.5, 2},           {-0.5, 0},         {-1.5, -2},
        {-2.5, -2},        {2.4999, 2},      {2.5001, 3},        {32767.0, 32767},  {32767.4, 32767},
        {32767.5, {}},     {-32768.0, -32768}, {-32768.5, -32768}, {-32768.6, {}},  {40000.0, {}},
        {kDoubleNaN, {}},        {kDoubleInf, {}},       {-kDoubleInf, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunTime::cint(c.value), c.expected) << c.value;
}

TEST(RunTimeRounding, CLngHalfToEvenAndRange)
{
    struct Case {
        double value;
        std::optional<int32_t> expected;
    };
    // The same rule at 32 bits: 2147483647.5 rounds to 2147483648 and is out, while -2147483648.5
    // rounds to the even -2147483648 and fits.
    const Case cases[] = {
        {65535.0, 65535},
        {100000.5, 100000},
        {100001.5, 100002},
        {2147483647.0, 2147483647},
        {2147483647.5, {}},
        {-2147483648.0, std::numeric_limits<int32_t>::min()},
        {-2147483648.5, std::numeric_limits<int32_t>::min()},
        {-2147483649.0, {}},
        {1e20, {}},
        {kDoubleNaN, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunTime::clng(c.value), c.expected) << c.value;
}

TEST(RunTimeRounding, VariantConversions)
{
    // True converts to -1, not 1.
    EXPECT_EQ(RunTime::cint(QVariant(true)), int16_t(-1));
    EXPECT_EQ(RunTime::cint(QVariant()), int16_t(0)); // Empty counts as 0
    EXPECT_FALSE(RunTime::cint(RunTime::Null()).has_value());
    // Text is trimmed and parsed, then rounded half to even: 12.5 becomes 12. A comma is no
    // decimal separator.
    EXPECT_EQ(RunTime::cint(QVariant(QStringLiteral(" 12.5 "))), int16_t(12));
    EXPECT_FALSE(RunTime::cint(QVariant(QStringLiteral("12,5"))).has_value());
    EXPECT_EQ(RunTime::clng(QVariant(QStringLiteral("&HFFFF"))), 65535);
    // A date converts to its day number: missingDate is day 2.
    EXPECT_EQ(RunTime::clng(QVariant(RunTime::missingDate())), 2);
    EXPECT_FALSE(RunTime::clng(QVariant(QStringLiteral("OVER"))).has_value());
}

TEST(RunTimeRounding, SingleRangeAndVariants)
{
    // float max in double precision; values beyond it in magnitude give no single value.
    const double largest = double(std::numeric_limits<float>::max());
    EXPECT_EQ(RunTime::csng(2.5), 2.5f);
    EXPECT_EQ(RunTime::csng(-largest), -std::numeric_limits<float>::max());
    EXPECT_FALSE(RunTime::csng(largest * 2).has_value());
    EXPECT_FALSE(RunTime::csng(-1e300).has_value());
    for (const double v : {kDoubleNaN, kDoubleInf, -kDoubleInf})
        EXPECT_FALSE(RunTime::csng(v).has_value()) << v;
    EXPECT_EQ(RunTime::csng(QVariant(QStringLiteral(" 0.25"))), 0.25f);
    EXPECT_EQ(RunTime::csng(QVariant()), 0.0f);
    EXPECT_FALSE(RunTime::csng(RunTime::Null()).has_value());
    // csng takes only strict number text, so the exponent form is refused.
    EXPECT_FALSE(RunTime::csng(QVariant(QStringLiteral("1e3"))).has_value()) << "strict numbers only";
}

// What counts as a number and what converts to a truth value, value by value.
TEST(RunTimeVariant, NumericAndTruthValues)
{
    struct Case {
        const char *name;
        QVariant value;
        bool numeric;
        std::optional<bool> truth;
    };
    // Empty counts as the number 0 and as false, while Null is neither. Text is numeric by the
    // strict parser, hex included. "True" and "False" in any case, blanks trimmed, are truth
    // values but not numbers. Other text is neither. A date is not numeric, but its day number
    // decides its truth: missingDate (2) is true and dateZero (0) is false.
    const Case cases[] = {
        {"Empty", QVariant(), true, false},
        {"Null", RunTime::Null(), false, std::nullopt},
        {"True", QVariant(true), true, true},
        {"Zero", QVariant(0), true, false},
        {"Short", QVariant::fromValue<int16_t>(-1), true, true},
        {"Half", QVariant(0.5), true, true},
        {"NaN", QVariant(kDoubleNaN), false, std::nullopt},
        {"Infinite", QVariant(kDoubleInf), false, std::nullopt},
        {"NumericText", QVariant(QStringLiteral(" -3 ")), true, true},
        {"HexText", QVariant(QStringLiteral("&H0")), true, false},
        {"TrueText", QVariant(QStringLiteral(" tRUE ")), false, true},
        {"FalseText", QVariant(QStringLiteral("False")), false, false},
        {"OtherText", QVariant(QStringLiteral("maybe")), false, std::nullopt},
        {"EmptyText", QVariant(QString()), false, std::nullopt},
        // A date converts to its day number but is no number itself.
        {"Date", QVariant(RunTime::missingDate()), false, true},
        {"DateZero", QVariant(RunTime::dateZero()), false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RunTime::isNumeric(c.value), c.numeric) << c.name;
        EXPECT_EQ(RunTime::cbool(c.value), c.truth) << c.name;
    }
}

TEST(RunTimeRounding, IntAndFix)
{
    // intPart floors and fixPart cuts toward zero, which differ only for negative fractions: -2.5
    // gives -3 and -2.
    EXPECT_EQ(RunTime::intPart(-2.5), -3.0);
    EXPECT_EQ(RunTime::fixPart(-2.5), -2.0);
    EXPECT_EQ(RunTime::intPart(2.9), 2.0);
    EXPECT_EQ(RunTime::fixPart(2.9), 2.0);
}

// ---------------------------------------------------------------- parsing

TEST(RunTimeParse, StrictNumbers)
{
    struct Case {
        const char *text;
        std::optional<double> expected;
    };
    // Only blanks are trimmed, so a tab is refused. A sign and a leading or trailing point are
    // allowed, but grouping, exponents, inner blanks and NaN or infinity words are not. "&H" takes
    // one to eight hex digits in either case, read as 32 bits, so "&HFFFFFFFF" is -1 and nine
    // digits are refused.
    const Case cases[] = {
        {"12", 12.0},       {" -12.5 ", -12.5}, {"+.5", 0.5},       {"5.", 5.0},       {"0007", 7.0},
        {"", {}},           {"   ", {}},        {"-", {}},          {".", {}},         {"1.2.3", {}},
        {"12,5", {}},       {"1e5", {}},        {"12a", {}},        {"\t12", {}},      {"1 2", {}},
        {"&H1F", 31.0},     {"&hff", 255.0},    {" &HFFFF ", 65535.0}, {"&HFFFFFFFF", -1.0},
        {"&H", {}},         {"&H123456789", {}}, {"&HG1", {}},      {"&H-1", {}},      {"nan", {}},
        {"inf", {}},        {"\xC2\xB2", {}},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(RunTime::parseNumber(t), c.expected) << c.text;
        // isNumeric on text must agree exactly with parseNumber.
        EXPECT_EQ(RunTime::isNumeric(t), c.expected.has_value()) << c.text;
    }
    // parseDecimal refuses hex, and parseHex requires the "&H" prefix. Four hex digits are not
    // sign-extended: 0xDDDD stays 56797.
    EXPECT_FALSE(RunTime::parseDecimal(QStringLiteral("&H10")).has_value());
    EXPECT_FALSE(RunTime::parseHex(QStringLiteral("10")).has_value());
    EXPECT_EQ(RunTime::parseHex(QStringLiteral("&HDDDD")), 0xDDDD);
}

TEST(RunTimeParse, LenientLeadingNumber)
{
    struct Case {
        const char *text;
        double expected;
    };
    // val reads as much of a leading number as it can. It skips inner blanks, so " 1 2 3" is 123,
    // and stops at the first character that does not fit. A second point ends the number, so
    // "3.2.1" is 3.2. An exponent is taken if complete, and a dangling "e" is ignored. "&H" is hex
    // and "&O" octal (17 octal is 15). No number at all gives 0.
    const Case cases[] = {
        {"12abc", 12.0}, {" 1 2 3", 123.0}, {"-4.5x", -4.5}, {"", 0.0},       {"abc", 0.0},
        {"1.5E2", 150.0}, {"2e", 2.0},       {"&HFF", 255.0}, {"&O17", 15.0}, {"0.05", 0.05},
        {"3.2.1", 3.2},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(RunTime::val(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// ---------------------------------------------------------------- texts, Null

TEST(RunTimeText, TrimOnlyBlanks)
{
    const QString s = QStringLiteral("\t a b \t ");
    // trim removes blanks only, so the tabs and the blank between them stay.
    EXPECT_EQ(RunTime::trim(s), QStringLiteral("\t a b \t"));
    EXPECT_EQ(RunTime::trim(QStringLiteral("  x  ")), QStringLiteral("x"));
    EXPECT_EQ(RunTime::ltrim(QStringLiteral("  x ")), QStringLiteral("x "));
    EXPECT_EQ(RunTime::rtrim(QStringLiteral("  x ")), QStringLiteral("  x"));
}

TEST(RunTimeText, Latin1BothWays)
{
    QByteArray all;
    // All 256 byte values, so that every Latin-1 code point is tested.
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = RunTime::fromLatin1(all);
    ASSERT_EQ(text.size(), 256);
    // Each byte maps to the code point of the same value.
    EXPECT_EQ(text.at(0xB0).unicode(), 0xB0);
    EXPECT_EQ(RunTime::toLatin1(text), all);
    // A character outside Latin-1 becomes "?" instead of being dropped.
    EXPECT_EQ(RunTime::toLatin1(QString::fromUtf8("a\xE2\x82\xAC")), QByteArray("a?"));
}

TEST(RunTimeVariant, NullIsNotEmpty)
{
    // Null is its own marker: it is neither Empty (an invalid QVariant) nor a null QString nor 0.
    const QVariant null = RunTime::Null();
    EXPECT_TRUE(RunTime::isNull(null));
    EXPECT_FALSE(RunTime::isEmpty(null));
    EXPECT_TRUE(RunTime::isEmpty(QVariant()));
    EXPECT_FALSE(RunTime::isNull(QVariant()));
    EXPECT_FALSE(RunTime::isNull(QVariant(0)));
    EXPECT_FALSE(RunTime::isNull(QVariant(QString())));
}

TEST(ProgramValues, StartValuesAndReset)
{
    // The test resets first, so it does not depend on what earlier tests left. After changing both
    // values, it checks that the second reset restores them.
    modMain::ResetProgramValues();
    EXPECT_EQ(modMain::DebugMode, 0);
    modMain::DebugMode = RunTime::BoolTrue;
    modMain::SqlDateFormat.clear();
    modMain::ResetProgramValues();
    EXPECT_EQ(modMain::DebugMode, 0);
    EXPECT_EQ(modMain::SqlDateFormat, modMain::defaultSqlDateFormat());
}

} // namespace
