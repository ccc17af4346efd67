#pragma once

#include <QString>

#include <cstdint>
#include <limits>

// Small values that several test files use alike. Each file takes the ones it uses with
// using-declarations, so that the files of a test program compile together in one batch (a
// unity build) without two definitions of one name.
namespace SharedValues {

// A text written in the source as UTF-8.
inline QString S(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

inline QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A text with blanks after it up to `width` characters.
inline QString padded(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

inline const QString Blank16 = blanks(16);
inline const QString Blank20 = blanks(20);
// An empty cell of the instrument pages' grids.
inline const QString Dash = QStringLiteral("-----");
// The instrument linked to the pages in the instrument pages' tests.
constexpr int32_t Linked = 6;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The automatic download's closing messages.
inline const QString DownloadComplete = QStringLiteral("QUARDO Automatic Download Complete.");
inline const QString DownloadFailed = QStringLiteral("QUARDO Automatic Download Failed.");

} // namespace SharedValues
