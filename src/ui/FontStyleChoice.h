#pragma once

#include <QList>
#include <QString>

// The style the font chooser selects when the user picks another family. The toolkit's
// chooser takes the family's first listed style wherever the family has no style of the
// name shown before, and many families list an oblique or condensed style first: a user who
// only picked a family got a slanted or narrow program font. Here the chooser keeps the style
// the user had, else the family's style nearest to it: a bold program font takes the "Demi"
// of a family whose heavier style that is, not its lighter regular one.
class FontStyleChoice
{
public:
    // A style of a family as the chooser lists it.
    struct Face
    {
        QString name;          // "Regular", "Book", "Bold Oblique", "Condensed Italic"
        int weight = 400;      // 100 (thin) to 900 (black); 400 normal, 700 bold
        bool italic = false;   // italic or oblique
        int stretch = 100;     // width in percent; 100 normal, less condensed

        bool operator==(const Face &) const = default;
    };

    // The name of the style of `styles` (the new family's, in the chooser's order) to select
    // for a user who had `current`: the style of the same name where the family has one; else
    // the family's style of the same weight, slant and width (its "Bold Oblique" for a "Bold
    // Italic", its "Book" for a "Regular"); else, among its styles of the same slant (all of
    // them where it has none), the one of the nearest width and, of those, the nearest weight
    // (its "Demi" for a "Bold" where it has "Light" and "Demi"), the first listed of equals.
    // Empty for a family without styles.
    static QString styleFor(const Face &current, const QList<Face> &styles);

    // The width in percent that a style's name tells ("Condensed Bold" 75, "Semi Expanded"
    // 112, "Narrow" 75, "Bold" 100), for a style whose width the font database does not give.
    static int widthOfStyle(const QString &name);
};
