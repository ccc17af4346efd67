#pragma once

#include "FontSettings.h"

#include <QString>

#include <cstdint>
#include <optional>

// Character rules for serial numbers (20 characters), station IDs and user IDs (16 characters
// each), the filling of blank identifiers, text literals for SQL text, and small helpers for
// fonts and data tree keys.
//
// Plain mode accepts blank, "-", "0".."9" and "A".."Z" (a typed lower-case letter is turned
// into its capital). Extended mode also accepts "a".."z", the punctuation of codes 33..47
// (the apostrophe only when allowed), 58..64, 91..96, "|" and "~"; "{" and "}" never pass.
// Codes below 32 and above 126 never pass, except Backspace as a key.
namespace modMain {

constexpr int16_t SerialNoWidth = 20;
constexpr int16_t IdWidth = 16;

// For a key-press handler: true when the key passes. In plain mode a lower-case letter is
// turned into its capital in `keyCode`. The caller cancels the key when the answer is false.
bool FilterIdKey(int16_t &keyCode, bool extended, bool allowApostrophe);

// True when every character of the text passes the text rules (lower-case letters do not
// pass in plain mode). A blank in the first position passes in plain mode only when
// `allowLeadingBlank` (the serial-number box's check). An empty text passes.
bool IsValidIdText(const QString &text, bool extended, bool allowApostrophe, bool allowLeadingBlank);

// The text unchanged when it holds a character other than a blank; otherwise (empty or
// blanks only) `width` blanks. A negative width throws std::invalid_argument.
QString PadIfBlank(const QString &text, int16_t width);

// The text followed by blanks up to `width` characters (a longer text unchanged; a negative
// width throws std::invalid_argument): the form in which an instrument's log headers carry its
// serial number (20) and its station and user (16), whatever form it was given in.
QString PadToWidth(const QString &text, int16_t width);

// PadIfBlank with every apostrophe doubled, ready to stand between apostrophes in SQL text.
QString SqlText(const QString &text, int16_t width);

// Copies the font properties in the order bold, character set, italic, name, size,
// strikethrough, underline, weight.
void CopyFont(FontSettings &target, const FontSettings &source);

// The same onto a toolkit font object (any type with the setters of QFont), for the
// windows. Weight is applied last, so it decides the boldness; an empty name keeps the
// target's family; the character set has no equivalent and is left out.
template <typename Font>
void CopyFont(Font &target, const FontSettings &source)
{
    target.setBold(source.bold);
    target.setItalic(source.italic);
    if (!source.name.isEmpty())
        target.setFamily(source.name);
    if (source.size > 0.0f)
        target.setPointSizeF(double(source.size));
    target.setStrikeOut(source.strikethrough);
    target.setUnderline(source.underline);
    if (source.weight >= 1 && source.weight <= 1000)
        target.setWeight(static_cast<decltype(target.weight())>(source.weight));
}

// The last blank-separated word of the text, without surrounding blanks.
QString LastWord(const QString &text);

} // namespace modMain
