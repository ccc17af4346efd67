#pragma once

#include "Text.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>

// The numbered interface texts of the program (captions, messages, information-box lines,
// progress texts and serial-log lines) and two facts about the computer. Each text is named in
// InterfaceTextList.h, beside its number and words.
namespace modMain {

// The text of the string table with its placeholders filled in:
//   "~1" .. "~9"  the first to ninth argument in its default text form (RunTime::toText);
//                 nothing when the list has no such argument; "~0" always gives nothing;
//   "~C", "~c"    carriage return and line feed;   "~T", "~t"  a tab;
//   "~" with any other character: both characters are removed; a lone "~" at the very end
//   is removed.
// Placeholders are read from the stored text only, in one pass: an argument is inserted as it
// is, so a "~1" or "~c" inside it (a value file named "...~2.Dat", a path the user chose, an
// identity the instrument keeps) stays as written.
// A number the table lacks (a Text made from a number) gives "" and a warning in the log.
QString LoadText(Text text, const QVariantList &args = {});

template <typename... Rest>
QString LoadText(Text text, const QVariant &first, const Rest &...rest)
{
    return LoadText(text, QVariantList{first, QVariant(rest)...});
}

// The placeholder filling of LoadText applied to any text.
QString FillPlaceholders(const QString &text, const QVariantList &args);

// The string table by number, for the tests of the table itself.
// True when the string table holds `number`.
bool HasText(int16_t number);
// Every number of the string table, ascending.
QList<int16_t> TextNumbers();
// The stored text, placeholders untouched ("" when missing, without a warning).
QString RawText(int16_t number);

// One locale fact of this system's locale (English, United States, Gregorian calendar) as
// a Variant holding text: 4105 calendar type "1" (Gregorian), 31 short date "M/d/yyyy"
// (no era "gg"), and a few others; "" for an item it does not know.
QVariant GetLocaleText(int32_t infoType);

} // namespace modMain
