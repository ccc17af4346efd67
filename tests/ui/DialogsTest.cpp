#include "InterfaceTextTable.h"
#include "KitValues.h"
#include "QtDialogs.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace {

using Answer = Dialogs::Answer;
using Buttons = Dialogs::Buttons;
using Icon = Dialogs::Icon;

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEachQuestion)
{
    ScriptedDialogs d;
    d.answer(Answer::Yes);
    d.answerFile("/tmp/a.csv", 2);
    d.cancelFile();
    d.answerMenu("mnuDelete");
    d.answerPassword(true);

    EXPECT_EQ(d.message("End ?", Buttons::YesNo, Icon::Question, "QUARDO"), Answer::Yes);
    const auto opened = d.openFile({"Import", "Text|*.txt|CSV|*.csv", 1, {}, {}});
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->path, "/tmp/a.csv");
    EXPECT_EQ(opened->filterIndex, 2);
    EXPECT_FALSE(d.saveFile({"Export", "CSV|*.csv", 1, {}, {}})); // cancel is an answer
    EXPECT_EQ(d.popupMenu({{"mnuOpen", "Open"}, {"mnuDelete", "Delete"}}), "mnuDelete");
    EXPECT_TRUE(d.accessPassword());

    ASSERT_EQ(d.asked().size(), 5);
    EXPECT_EQ(d.asked()[0].text, "End ?");
    EXPECT_EQ(d.asked()[0].title, "QUARDO");
    EXPECT_EQ(d.asked()[0].icon, Icon::Question);
    EXPECT_EQ(d.asked()[2].kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(d.asked()[2].file.filter, "CSV|*.csv");
    EXPECT_EQ(d.unusedAnswers(), 0);
}

TEST(ScriptedDialogs, UnansweredQuestionFailsNamingItsTextAndAnswersCancelOrNo)
{
    ScriptedDialogs d;
    Answer a = Answer::Ok;
    EXPECT_NONFATAL_FAILURE(a = d.message("Delete all data ?", Buttons::YesNo, Icon::Question, "t"),
                            "Delete all data ?");
    EXPECT_EQ(a, Answer::No);
    EXPECT_NONFATAL_FAILURE(a = d.message("Overwrite ?", Buttons::OkCancel, Icon::Question, "t"),
                            "Overwrite ?");
    EXPECT_EQ(a, Answer::Cancel);
    bool granted = true;
    EXPECT_NONFATAL_FAILURE(granted = d.accessPassword(), "access password");
    EXPECT_FALSE(granted);
    EXPECT_EQ(d.asked().size(), 3);
}

TEST(ScriptedDialogs, AnswerOfTheWrongKindOrButtonFails)
{
    ScriptedDialogs d;
    d.answerColor(255);
    std::optional<FontSettings> font;
    EXPECT_NONFATAL_FAILURE(font = d.chooseFont({}), "answer for a colour");
    EXPECT_FALSE(font);
    EXPECT_EQ(d.unusedAnswers(), 1); // still there for the colour question
    EXPECT_EQ(d.chooseColor(0), 255);

    d.answer(Answer::Yes);
    Answer a = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(a = d.message("Done.", Buttons::Ok, Icon::Information, "t"), "Done.");
    EXPECT_EQ(a, Answer::Ok);
}

TEST(Dialogs, FilterTextSplitsIntoPairs)
{
    using P = std::pair<QString, QString>;
    EXPECT_EQ(Dialogs::filterPairs("CSV (*.csv)|*.csv|All|*.*"),
              (QList<P>{{"CSV (*.csv)", "*.csv"}, {"All", "*.*"}}));
    EXPECT_EQ(Dialogs::filterPairs("Text"), (QList<P>{{"Text", ""}}));
    EXPECT_TRUE(Dialogs::filterPairs("").isEmpty());
}

// The chooser shows each pair's patterns once: after a description that has none, or in the
// description that already ends with them.
TEST(Dialogs, EachFilterShowsItsPatternsOnce)
{
    const struct
    {
        const char *filter;
        QStringList shown;
    } cases[] = {
        {"Comma csv (*.csv)|*.csv|Tab csv (*.csv)|*.csv", {"Comma csv (*.csv)", "Tab csv (*.csv)"}},
        {"QUARDO Maintenance Data(*.qmd)|*.qmd|All files (*.*)|*.*|",
         {"QUARDO Maintenance Data(*.qmd)", "All files (*.*)"}},
        {"CSV|*.csv|Texts|*.txt;*.csv", {"CSV (*.csv)", "Texts (*.txt *.csv)"}},
        {"Texts (*.txt *.csv)|*.txt;*.csv", {"Texts (*.txt *.csv)"}},
        // Brackets that are not the patterns are part of the description.
        {"Comma (default)|*.csv|Other (*.txt)|*.csv", {"Comma (default) (*.csv)", "Other (*.txt) (*.csv)"}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Dialogs::nameFilters(QString::fromUtf8(c.filter)), c.shown) << c.filter;

    // Every filter text of the program.
    for (size_t k = 0; k < modMain::kInterfaceTextCount; ++k) {
        const QString text = QString::fromUtf8(modMain::kInterfaceTexts[k].text);
        if (!text.contains(QStringLiteral("|*.")))
            continue;
        const QList<std::pair<QString, QString>> pairs = Dialogs::filterPairs(text);
        const QStringList shown = Dialogs::nameFilters(text);
        ASSERT_EQ(shown.size(), pairs.size()) << text.toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i].count(pairs[i].second), 1) << shown[i].toStdString();
    }
}

// A message box whose text and buttons are narrower than its title is still wide enough for
// the title and the window manager's icon and buttons beside it.
TEST(QtDialogs, AMessageBoxIsWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("QUARDO Logger");
    const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title);
    const std::unique_ptr<QMessageBox> narrow =
        QtDialogs::messageBox(nullptr, QStringLiteral("End ?"), Buttons::YesNo, Icon::Question, title);
    narrow->show();
    EXPECT_GE(narrow->width(), titleWidth + 100);
    EXPECT_EQ(narrow->windowTitle(), title);
}

// A message box stands over its owner's window while that is on the screen. While it is not
// yet (the main window while it starts, before it is shown), the box stands in the middle of
// the screen, where the start-up window stands, and not over the place the window has before
// it is shown, at the screen's top left.
TEST(QtDialogs, AMessageBoxOfAWindowNotYetShownStandsInTheMiddleOfTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(screen.left(), screen.top(), screen.width() / 2, screen.height());
    const auto centreOfBox = [&owner] {
        const std::unique_ptr<QMessageBox> box =
            QtDialogs::messageBox(&owner, QStringLiteral("The database cannot be used."), Buttons::Ok,
                                  Icon::Critical, QStringLiteral("QUARDO"));
        box->show();
        return box->geometry().center();
    };
    const QPoint hidden = centreOfBox();
    EXPECT_NEAR(hidden.x(), screen.center().x(), 2);
    EXPECT_NEAR(hidden.y(), screen.center().y(), 2);

    owner.show();
    const QPoint shown = centreOfBox();
    EXPECT_NEAR(shown.x(), owner.geometry().center().x(), 2);
    EXPECT_NEAR(shown.y(), owner.geometry().center().y(), 2);
}

// The font chooser opens on the font the windows show. A stored font without a name or size
// keeps the windows' own face and size (KitValues::formFont), so OK without a change hands
// that font back, not the toolkit's default face, which would change every window's look.
TEST(QtDialogs, TheFontChooserOpensOnTheFontTheWindowsShow)
{
    QWidget owner;
    QtDialogs dialogs(&owner);
    QFont opened;
    QTimer::singleShot(0, [&opened] {
        auto *chooser = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        opened = chooser->currentFont();
        chooser->accept();
    });
    const std::optional<FontSettings> chosen = dialogs.chooseFont(FontSettings{});
    const QFont shown = KitValues::formFont();
    EXPECT_EQ(opened.family(), shown.family());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, shown.family());
    EXPECT_EQ(chosen->size, float(shown.pointSizeF()));
}

// The program's font keeps its underline and strikeout: the font chooser shows no box for
// them, and whatever its own boxes came to say, OK hands back the font with the underline and
// strikeout it was opened with.
TEST(QtDialogs, TheFontChooserLeavesUnderlineAndStrikeoutAsTheyWere)
{
    QWidget owner;
    QtDialogs dialogs(&owner);
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        FontSettings current{QStringLiteral("Liberation Sans"), 9.0f};
        current.underline = on;
        current.strikethrough = on;
        QStringList shownBoxes;
        QTimer::singleShot(0, [&shownBoxes] {
            auto *chooser = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            for (QCheckBox *box : chooser->findChildren<QCheckBox *>()) {
                if (box->isVisible())
                    shownBoxes << box->text();
                box->click();
            }
            chooser->accept();
        });
        const std::optional<FontSettings> chosen = dialogs.chooseFont(current);
        EXPECT_EQ(shownBoxes, QStringList{});
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->underline, on);
        EXPECT_EQ(chosen->strikethrough, on);
    }
}

} // namespace
