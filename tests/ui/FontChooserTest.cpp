#include "FontChooser.h"
#include "QtDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLayout>
#include <QListView>

#include <gtest/gtest.h>

namespace {

// The chooser as the Set page's Font button opens it, on `current`.
std::unique_ptr<FontChooser> chooserOn(const FontSettings &current)
{
    std::unique_ptr<FontChooser> chooser = QtDialogs::fontChooser(current, nullptr);
    EXPECT_NE(chooser->familyList(), nullptr);
    EXPECT_NE(chooser->styleList(), nullptr);
    return chooser;
}

QString shownIn(const QListView *list)
{
    return list->currentIndex().data().toString();
}

// Picks `text` in `list` as a click on it does.
bool pickIn(QListView *list, const QString &text)
{
    const auto rows =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    if (rows.isEmpty())
        return false;
    list->setCurrentIndex(rows.front());
    return true;
}

bool fontInstalled(const QString &family)
{
    return QFontDatabase::families().contains(family);
}

FontSettings programFont(const char *name, bool bold = false)
{
    FontSettings f{QString::fromLatin1(name), 9.0f};
    f.setBold(bold);
    return f;
}

// A family picked keeps the style the user had where it has one, else takes its regular one:
// never the oblique or condensed style such a family lists first. The fonts are those the
// build installs (Liberation) and DejaVu Sans, whose plain style is "Book"; without DejaVu
// Sans the test has nothing to show.
TEST(FontChooser, APickedFamilyKeepsTheStyleElseTakesItsRegularOne)
{
    if (!fontInstalled(QStringLiteral("DejaVu Sans")) || !fontInstalled(QStringLiteral("Liberation Serif")))
        GTEST_SKIP() << "DejaVu Sans or Liberation Serif is not installed";
    const struct
    {
        const char *what;
        FontSettings opened;
        const char *styleChosen; // by the user before the families are picked; none when null
        QStringList styles;      // shown after picking DejaVu Sans, then Liberation Serif
    } cases[] = {
        {"regular", programFont("Liberation Sans"), nullptr, {"Book", "Regular"}},
        {"bold", programFont("Liberation Sans", true), nullptr, {"Bold", "Bold"}},
        {"bold italic chosen", programFont("Liberation Sans"), "Bold Italic", {"Bold Oblique", "Bold Italic"}},
        {"italic chosen", programFont("Liberation Sans"), "Italic", {"Oblique", "Italic"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<FontChooser> chooser = chooserOn(c.opened);
        QListView *families = chooser->familyList();
        QListView *styles = chooser->styleList();
        if (c.styleChosen != nullptr) {
            ASSERT_TRUE(pickIn(styles, QString::fromLatin1(c.styleChosen)));
        }
        ASSERT_TRUE(pickIn(families, QStringLiteral("DejaVu Sans")));
        EXPECT_EQ(shownIn(styles), c.styles[0]);
        EXPECT_EQ(chooser->currentFont().styleName(), c.styles[0]);
        ASSERT_TRUE(pickIn(families, QStringLiteral("Liberation Serif")));
        EXPECT_EQ(shownIn(styles), c.styles[1]);
        EXPECT_EQ(chooser->currentFont().styleName(), c.styles[1]);
    }
}

// A family without a style of the program font's weight takes its nearest one: URW Bookman has
// "Light" and "Demi" (each also italic), and a bold program font takes its Demi, where the
// chooser took its Light, the family's regular weight.
TEST(FontChooser, APickedFamilyWithoutTheWeightTakesItsNearestOne)
{
    // Installed as two fonts of one name, the list names each with its foundry.
    QString bookman;
    for (const QString &family : QFontDatabase::families())
        if (family.startsWith(QLatin1String("URW Bookman")))
            bookman = family;
    if (bookman.isEmpty())
        GTEST_SKIP() << "URW Bookman is not installed";
    const struct
    {
        const char *what;
        FontSettings opened;
        const char *styleChosen; // by the user before the family is picked; none when null
        const char *style;       // shown after picking URW Bookman
    } cases[] = {
        {"bold", programFont("Liberation Sans", true), nullptr, "Demi"},
        {"bold italic chosen", programFont("Liberation Sans"), "Bold Italic", "Demi Italic"},
        {"regular", programFont("Liberation Sans"), nullptr, "Light"},
        {"italic chosen", programFont("Liberation Sans"), "Italic", "Light Italic"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<FontChooser> chooser = chooserOn(c.opened);
        if (c.styleChosen != nullptr) {
            ASSERT_TRUE(pickIn(chooser->styleList(), QString::fromLatin1(c.styleChosen)));
        }
        ASSERT_TRUE(pickIn(chooser->familyList(), bookman)) << bookman.toStdString();
        EXPECT_EQ(shownIn(chooser->styleList()), QString::fromLatin1(c.style));
        EXPECT_EQ(chooser->currentFont().styleName(), QString::fromLatin1(c.style));
    }
}

// A program font of a family whose plain style is not listed first opens on that plain style,
// as OK without a change must hand back the font the windows show.
TEST(FontChooser, OpensOnTheStyleOfTheProgramFont)
{
    if (!fontInstalled(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const std::unique_ptr<FontChooser> chooser = chooserOn(programFont("DejaVu Sans"));
    EXPECT_EQ(shownIn(chooser->familyList()), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(shownIn(chooser->styleList()), QStringLiteral("Book"));
    EXPECT_FALSE(chooser->currentFont().italic());
}

// The chooser lists the fonts of the Latin writing system, and has no effects: no room is left
// for them, the sample reaching from under the family list to under the size list.
TEST(FontChooser, StartsOnLatinFontsWithoutRoomForEffects)
{
    const std::unique_ptr<FontChooser> chooser = chooserOn(programFont("Liberation Sans"));
    const auto *systems = chooser->findChild<QComboBox *>();
    ASSERT_NE(systems, nullptr);
    EXPECT_EQ(systems->currentText(), QFontDatabase::writingSystemName(QFontDatabase::Latin));
    const QAbstractItemModel *families = chooser->familyList()->model();
    ASSERT_GT(families->rowCount(), 0);
    for (int row = 0; row < families->rowCount(); ++row) {
        const QString family = families->index(row, 0).data().toString();
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Latin)) << family.toStdString();
    }

    chooser->show();
    chooser->layout()->activate();
    const QList<QListView *> lists = chooser->findChildren<QListView *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(lists.size(), 3);
    for (QGroupBox *group : chooser->findChildren<QGroupBox *>()) {
        if (!group->isVisible()) {
            EXPECT_EQ(chooser->layout()->indexOf(group), -1) << "a hidden group keeps its room";
            continue;
        }
        EXPECT_EQ(group->geometry().left(), lists.front()->geometry().left());
        EXPECT_EQ(group->geometry().right(), lists.back()->geometry().right());
        EXPECT_GE(group->height(), 4 * chooser->fontMetrics().height());
    }
}

} // namespace
