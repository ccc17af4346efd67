#include "ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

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

} // namespace
