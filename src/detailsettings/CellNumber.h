#pragma once

#include <QString>

#include <optional>

// What the detail settings dialog takes as a number in a cell or a file field: blanks
// around, an optional sign, digits with at most one decimal point (at least one digit) and
// an optional exponent ("E" or "e", an optional sign and digits). No hexadecimal, no
// grouping, no other decimal separator.
namespace CellNumber {

std::optional<double> read(const QString &text);

// The same as a single-precision value; nullopt also beyond the single range.
std::optional<float> single(const QString &text);

// Rounded to a whole number, halves to even, in the 32-bit range; nullopt otherwise.
std::optional<int32_t> whole(const QString &text);

} // namespace CellNumber
