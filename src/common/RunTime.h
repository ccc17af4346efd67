#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// The run-time conversions the whole program shares. Every part formats, parses, rounds and
// converts dates through these functions, so that all of them agree.
//
// Dates: a QDateTime with timeSpec Qt::UTC, used as a naive wall-clock time (never converted
// to or from local time). "Date 0" is 1899-12-30 00:00:00; the "missing date" of stored
// records is 1900-01-01 00:00:00. Files that store an 8-byte date hold the OLE day number:
// days since 1899-12-30, the fraction being the time of day.
//
// Numbers: "." is always the decimal separator, whatever the user's locale.
//
// Variant: Empty is QVariant(); Null is RunTime::Null() (a QVariant holding nullptr).
//
// Booleans of the data model are 16-bit integers, True = -1 and False = 0.
class RunTime
{
public:
    static constexpr int16_t BoolTrue = -1;
    static constexpr int16_t BoolFalse = 0;
    static int16_t fromBool(bool b) { return b ? BoolTrue : BoolFalse; }
    // Any value other than 0 counts as True.
    static bool isTrue(int16_t v) { return v != 0; }

    // ---- Variant Null / Empty ----
    static QVariant Null();
    static bool isNull(const QVariant &v);
    static bool isEmpty(const QVariant &v) { return !v.isValid(); }

    // ---- Dates ----
    static QDateTime makeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // 1899-12-30 00:00:00.
    static QDateTime dateZero();
    // 1900-01-01 00:00:00, the "no date" of stored records.
    static QDateTime missingDate();
    static bool isMissingDate(const QDateTime &d) { return d == missingDate(); }
    // The present local wall-clock time, as a naive date (milliseconds dropped).
    static QDateTime now();
    // Wall-clock date/time -> naive date (same fields, Qt::UTC).
    static QDateTime naive(const QDateTime &local);

    // OLE day number <-> date. fromOleDate rounds to the nearest millisecond and answers
    // nullopt for NaN, infinity or a day number outside the years 100 to 9999.
    static double toOleDate(const QDateTime &d);
    static std::optional<QDateTime> fromOleDate(double days);

    // The "General Date" text, one fixed English form: "M/d/yyyy h:mm:ss AM" (12-hour clock,
    // "AM"/"PM"); only "M/d/yyyy" when the time is exactly midnight; only "h:mm:ss AM" when
    // the date is date 0 and the time is not midnight. Date 0 itself gives "12:00:00 AM".
    // Seconds are rounded to the nearest whole second. An invalid date gives "".
    static QString generalDate(const QDateTime &d);

    // The date text of the database: "yyyy-MM-dd HH:mm:ss" (24-hour clock, seconds rounded).
    static QString sqlDateText(const QDateTime &d);
    // Reads exactly that form back (also accepts "T" in place of the blank); nullopt for any
    // other text.
    static std::optional<QDateTime> fromSqlDateText(const QString &text);
    // The same from the text's UTF-8 bytes, as the database hands them over (no text is made
    // for a date in the program's own form).
    static std::optional<QDateTime> fromSqlDateBytes(const char *utf8, qsizetype size);

    // Formats a date with a display pattern of the classic run time (letters case-insensitive):
    // yyyy, yy, y (day of the year), m/mm (month; minutes right after an hour or right before
    // a second), mmm/mmmm (month names), d/dd, ddd/dddd (weekday names), h/hh, n/nn (minutes),
    // s/ss, AM/PM, am/pm, A/P, a/p (12-hour clock); "/" and ":" are written as they stand,
    // "..." and \x are literals. Named forms: "General Date", "Long Date", "Short Date",
    // "Long Time", "Short Time". An empty pattern gives generalDate(). Seconds are rounded
    // to the nearest whole second first. An invalid date gives "".
    static QString formatDate(const QDateTime &d, const QString &pattern);

    // The length of time between two moments as "hh:nn:ss" (hours not wrapped at 24; a
    // negative span gives "00:00:00").
    static QString elapsedText(const QDateTime &from, const QDateTime &to);

    // ---- Number display ----
    // The plain text form of a number: up to 15 significant digits for a double, 7 for a
    // single; no trailing zeros; "0.5" (with the leading zero); exponent form "1.5E+16" /
    // "1E-07" only for very large or very small numbers.
    static QString numberText(double v);
    static QString singleText(float v);

    // Formats a number with a display pattern: "0" (digit, padded with 0), "#" (digit, left
    // out when not significant), "." (decimal point), "," between digit placeholders
    // (thousands grouping), "%" (percent), "..." and \x literals, up to three ";" sections
    // (positive; negative; zero). Named forms: "General Number", "Fixed", "Standard",
    // "Percent". Rounding is half away from zero on the value's decimal digits (15 significant
    // digits for a double, 7 for a single), so 2.675 with "0.00" gives "2.68". A result that
    // rounds to zero carries no minus sign. An empty pattern gives numberText(); NaN and
    // infinity give "" (never undefined behaviour).
    static QString formatNumber(double v, const QString &pattern);
    static QString formatSingle(float v, const QString &pattern);
    // Dispatches by the Variant's type: a date goes to formatDate, a single to formatSingle,
    // other numbers and Booleans to formatNumber; a numeric text is formatted as its number;
    // any other text is returned unchanged; Empty and Null give "".
    static QString format(const QVariant &v, const QString &pattern);

    // The default text conversion of a Variant (what joining a value into a text gives):
    // Empty and Null give "", Booleans "True"/"False", integers their digits, singles and
    // doubles numberText/singleText, dates generalDate, byte arrays decode as Latin-1.
    static QString toText(const QVariant &v);

    // ---- Whole numbers ----
    // Round half to even, then range check: nullopt for NaN, infinity or out of range.
    static std::optional<int16_t> cint(double v);
    static std::optional<int32_t> clng(double v);
    // Variant forms: numbers, Booleans (-1/0), dates (OLE day number), numeric texts
    // (decimal or "&H" hexadecimal); Empty counts as 0; Null and other texts give nullopt.
    static std::optional<int16_t> cint(const QVariant &v);
    static std::optional<int32_t> clng(const QVariant &v);
    // Single precision: nullopt for NaN, infinity or a number beyond the range of a single.
    static std::optional<float> csng(double v);
    // Variant form, taking what toDouble takes.
    static std::optional<float> csng(const QVariant &v);
    // A Variant's truth value: Booleans; the texts "True" and "False" (blanks around and
    // letter case ignored); any other value that toDouble takes, true when it is not 0
    // (Empty is false). Null and other texts give nullopt.
    static std::optional<bool> cbool(const QVariant &v);
    // Round half to even, no range check (the rounding every conversion uses).
    static double roundHalfEven(double v);
    // Int: the greatest whole number not above v. Fix: v without its fraction.
    static double intPart(double v);
    static double fixPart(double v);

    // ---- Parsing ----
    // Strict decimal number: optional blanks, an optional sign, digits with at most one ".",
    // at least one digit, optional blanks. Nothing else (no exponent, no thousands
    // separators, no "," as decimal separator).
    static std::optional<double> parseDecimal(const QString &text);
    // "&H" (or "&h") followed by 1 to 8 hexadecimal digits, optional blanks around; the value
    // as a 32-bit whole number (up to four digits always give 0..65535; eight digits with the
    // top bit set give a negative number).
    static std::optional<int32_t> parseHex(const QString &text);
    // Either of the two forms above.
    static bool isNumeric(const QString &text);
    static std::optional<double> parseNumber(const QString &text);
    // Whether a Variant counts as a number: numbers, Booleans, Empty and numeric texts do;
    // Null, dates, non-finite numbers and other texts do not (a date converts to a number
    // through toDouble, but is not one).
    static bool isNumeric(const QVariant &v);
    // A Variant's numeric value: numbers, Booleans, dates (OLE day number), numeric texts;
    // Empty is 0; Null and non-numeric texts give nullopt.
    static std::optional<double> toDouble(const QVariant &v);
    // The lenient leading-number reading: blanks, tabs and line feeds anywhere are ignored,
    // then an optional sign, digits, one ".", an optional exponent (E or D); reading stops at
    // the first other character; "&H"/"&O" read hexadecimal/octal digits as an unsigned
    // number. No number at all gives 0.
    static double val(const QString &text);

    // ---- Texts ----
    // Blanks (code 32) only, never tabs or line breaks, as the classic text functions do.
    static QString trim(const QString &s);
    static QString ltrim(const QString &s);
    static QString rtrim(const QString &s);
    // Bytes of instrument replies and files are Latin-1.
    static QString fromLatin1(const QByteArray &bytes) { return QString::fromLatin1(bytes); }
    // Characters outside Latin-1 become "?".
    static QByteArray toLatin1(const QString &text);
};
