#pragma once

#include <QString>

// Run-length packed text, as alarm trends exported as text carry their samples: a text of
// printable characters that unpacks into a text of hexadecimal digits, one 16-bit word
// (four digits) at a time.
namespace modRunLength {

// Reads the text left to right with an empty word and a repeat count of 1:
//   - a character of code 64 to 127 sets the repeat count: together with the next one when
//     that is also 64 to 127 (count = (first - 64) x 64 + (second - 64)), else alone
//     (count = code - 64); a count of 0 makes the next word vanish;
//   - two characters of code 48 to 63 form one byte, each giving one hexadecimal digit
//     (code - 48: "0".."9", ":".."?" for A..F);
//   - a character of code 32 to 47 stands for one byte: "!" 00, '"' FF, "#" D1, "$" 01,
//     "%" 02, "&" 03, "'" FE; the others of that range for nothing;
//   - every other character is skipped.
// As soon as the word holds four digits it is appended to the result `count` times, and
// the count returns to 1 and the word to empty.
//
// Malformed input never stops the decoding: a character of code 48 to 63 without a second
// one of that range after it is skipped on its own, and half a word left at the end is
// dropped. *wellFormed (when given) tells whether the text had neither.
QString DecodeRunLength(const QString &text, bool *wellFormed = nullptr);

} // namespace modRunLength
