/*
 * Checks, table by table, how FontStyleChoice::styleFor picks one style from a family's listed
 * faces for the face in use, and how widthOfStyle reads a width from a style's name. Each Face is
 * built from a style name, a weight, a slant flag and a width in percent, 100 being normal. The
 * expected choices show the order of preference: a style of the same name first, then one of the
 * same weight and slant at normal width, then the nearest weight. Slant gives way to upright when
 * the family has none, and an empty family gives an empty name.
 */
#include "FontStyleChoice.h"

#include <gtest/gtest.h>

namespace {

using Face = FontStyleChoice::Face;

// Stock faces reused across the family lists; the weights run from 300 for light to 900 for black,
// with 400 regular and 700 bold.
const Face Regular{QStringLiteral("Regular"), 400, false, 100};
const Face Bold{QStringLiteral("Bold"), 700, false, 100};
const Face Italic{QStringLiteral("Italic"), 400, true, 100};
const Face BoldItalic{QStringLiteral("Bold Italic"), 700, true, 100};
const Face Light{QStringLiteral("Light"), 300, false, 100};

// A family whose first listed styles are slanted or condensed, its plain one named "Book".
const QList<Face> SlantedFirst{
    {QStringLiteral("Condensed Oblique"), 400, true, 87}, {QStringLiteral("Oblique"), 400, true, 100},
    {QStringLiteral("Condensed Bold"), 700, false, 87},   {QStringLiteral("Book"), 400, false, 100},
    {QStringLiteral("Bold"), 700, false, 100},            {QStringLiteral("Bold Oblique"), 700, true, 100},
};
// Its plain style named "Roman", listed after an italic one.
const QList<Face> RomanFamily{
    {QStringLiteral("Italic"), 400, true, 100},
    {QStringLiteral("Bold"), 700, false, 100},
    {QStringLiteral("Roman"), 400, false, 100},
};
// No style of normal weight.
const QList<Face> NoNormalWeight{
    {QStringLiteral("Black Italic"), 900, true, 100},
    {QStringLiteral("Black"), 900, false, 100},
    {QStringLiteral("Medium"), 500, false, 100},
};
// Only slanted styles, one of them condensed to 75: a regular face must take "Italic", the one of
// its own width, not the first listed.
const QList<Face> OnlySlanted{
    {QStringLiteral("Condensed Italic"), 400, true, 75},
    {QStringLiteral("Italic"), 400, true, 100},
};
// The toolkit names the face of a plain font that names no style "Normal".
const QList<Face> PlainFamily{Regular, Bold, Italic, BoldItalic};
// A family of two weights, neither normal nor bold: its light style is its regular one, its
// demi style its bold one.
const QList<Face> LightAndDemi{
    {QStringLiteral("Light"), 300, false, 100},
    {QStringLiteral("Light Italic"), 300, true, 100},
    {QStringLiteral("Demi"), 600, false, 100},
    {QStringLiteral("Demi Italic"), 600, true, 100},
};
// Regular, semibold and black, with a condensed bold listed first.
const QList<Face> CondensedBoldFirst{
    {QStringLiteral("Condensed Bold"), 700, false, 75},
    {QStringLiteral("Regular"), 400, false, 100},
    {QStringLiteral("SemiBold"), 600, false, 100},
    {QStringLiteral("Black"), 900, false, 100},
};
// Upright styles only.
const QList<Face> UprightOnly{Regular, Bold};

// Two rows pin down the weight rules. SemiBold 600 beats Condensed Bold 700 because it has normal
// width. ExtraBold 800 lies 200 from SemiBold and 100 from Black, so Black wins.
TEST(FontStyleChoice, KeepsTheStyleTheFamilyHasElseTakesTheNearestWeight)
{
    // The face in use, the family's styles in their listed order, and the style name styleFor must
    // return for them.
    const struct
    {
        const char *what;
        Face current;
        QList<Face> styles;
        QString chosen;
    } cases[] = {
        {"a regular style becomes the family's Book, not its first Condensed Oblique", Regular, SlantedFirst,
         QStringLiteral("Book")},
        {"a style of the same name stays", Bold, SlantedFirst, QStringLiteral("Bold")},
        {"italic finds the family's oblique of the same weight", BoldItalic, SlantedFirst,
         QStringLiteral("Bold Oblique")},
        {"italic of normal weight likewise", Italic, SlantedFirst, QStringLiteral("Oblique")},
        {"a style the family lacks gives the nearest weight, its regular one", Light, SlantedFirst, QStringLiteral("Book")},
        {"a Roman listed after an italic", Regular, RomanFamily, QStringLiteral("Roman")},
        {"the toolkit's Normal of a font naming no style", {QStringLiteral("Normal"), 400, false, 100}, PlainFamily,
         QStringLiteral("Regular")},
        {"no style of normal weight: the upright one nearest to it", Regular, NoNormalWeight,
         QStringLiteral("Medium")},
        {"only slanted styles: the one of the same weight and width", Regular, OnlySlanted,
         QStringLiteral("Italic")},
        {"bold in a family of light and demi: its demi, the nearest weight", Bold, LightAndDemi,
         QStringLiteral("Demi")},
        {"bold italic in that family: its demi italic", BoldItalic, LightAndDemi, QStringLiteral("Demi Italic")},
        {"regular in that family: its light", Regular, LightAndDemi, QStringLiteral("Light")},
        {"italic in that family: its light italic", Italic, LightAndDemi, QStringLiteral("Light Italic")},
        {"bold without a bold of normal width: the nearest weight of normal width", Bold, CondensedBoldFirst,
         QStringLiteral("SemiBold")},
        {"a weight between two: the nearer", {QStringLiteral("ExtraBold"), 800, false, 100}, CondensedBoldFirst,
         QStringLiteral("Black")},
        {"italic in a family without slanted styles: the upright one of its weight", BoldItalic, UprightOnly,
         QStringLiteral("Bold")},
        {"no styles at all", Regular, {}, QString()},
    };
    // Each case's description goes into the failure message, so a failing row names itself.
    for (const auto &c : cases)
        EXPECT_EQ(FontStyleChoice::styleFor(c.current, c.styles), c.chosen) << c.what;
}

// Width words in a style name set its width: Condensed or Narrow give 75, Semi Condensed 87 with
// or without the space, Expanded or Extended 125 and Semi Expanded 112. Weight and slant words
// leave it at 100.
TEST(FontStyleChoice, WidthOfAStyleByItsName)
{
    const struct
    {
        const char *name;
        int width;
    } cases[] = {
        {"Book", 100},          {"Bold Oblique", 100},   {"Condensed", 75},   {"Condensed Bold Oblique", 75},
        {"SemiCondensed", 87},  {"Semi Condensed", 87},  {"Narrow Bold", 75}, {"Expanded", 125},
        {"Semi Expanded", 112}, {"Extended Italic", 125},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FontStyleChoice::widthOfStyle(QString::fromLatin1(c.name)), c.width) << c.name;
}

} // namespace
