/*
 * Drives PasswordWizard one button press at a time and checks each Reply it returns and the step
 * it moves to. The wizard changes the PasswordHash it is given: a table case passes only when the
 * caller's hash matches the case's final password. A second test follows the prompt and the
 * message title and severity through one full change. A third checks the fixed twip layout of the
 * dialog's text box and its two buttons.
 */
#include "PasswordDialogLayout.h"
#include "PasswordWizard.h"
#include "TextPrinters.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One press of the dialog: Continue or the step button, with the text in the box.
struct Press {
    // Continue stands for the dialog's Continue (and Enter). StepButton walks through the change
    // steps.
    enum Button { Continue, StepButton } button;
    const char *text;
};

struct Expected {
    Text caption;                // the step button's caption afterwards
    std::optional<Text> message; // none: no message
    // The reply tells the dialog to close.
    bool close;
    // The reply grants access.
    bool granted;
    // The reply tells the dialog to empty the text box.
    bool clearText;
};

struct Case {
    const char *name;
    std::vector<Press> presses;
    // The test loop indexes this by press without a size check, so it must hold exactly as many
    // entries as presses.
    std::vector<Expected> after; // one per press
    const char *passwordAfter;   // the password that holds at the end
};

// Every case starts from a hash of "qoz" made with a fixed salt, so the results depend only on the
// presses.
PasswordHash hashOf(const char *password)
{
    return PasswordHash::fromPassword(QString::fromLatin1(password), QByteArray("salt-for-tests"), 2);
}

} // namespace

// Example, the letter-case change: step with "" gives Current; "Qoz" matches "qoz" ignoring case
// and gives New; "new1" gives ConfirmNew; "NEW1" matches ignoring case, so the step returns to
// Change with PasswordChanged; then Continue with "NEW1" closes and grants.
TEST(PasswordWizard, PressesInEveryStep)
{
    using P = Press;
    const Case cases[] = {
        {"letter case aside on Continue", {{P::Continue, "QOZ"}}, {{Text::PasswordChange, {}, true, true, false}},
         "qoz"},
        {"empty Continue closes without access", {{P::Continue, ""}},
         {{Text::PasswordChange, {}, true, false, false}}, "qoz"},
        {"wrong password stays open", {{P::Continue, "qo"}},
         {{Text::PasswordChange, Text::PasswordIncorrect, false, false, false}}, "qoz"},
        {"wrong current password is passed over",
         {{P::StepButton, ""}, {P::StepButton, "nope"}, {P::StepButton, ""}},
         {{Text::PasswordCurrent, {}, false, false, true},
          {Text::PasswordCurrent, {}, false, false, false},
          {Text::PasswordCurrent, {}, false, false, false}},
         "qoz"},
        {"change confirmed in other letter case, then Continue grants",
         {{P::StepButton, ""}, {P::StepButton, "Qoz"}, {P::StepButton, "new1"}, {P::StepButton, "NEW1"},
          {P::Continue, "NEW1"}},
         {{Text::PasswordCurrent, {}, false, false, true},
          {Text::PasswordNew, {}, false, false, true},
          {Text::PasswordConfirmNew, {}, false, false, true},
          {Text::PasswordChange, Text::PasswordChanged, false, false, false},
          {Text::PasswordChange, {}, true, true, false}},
         "NEW1"},
        {"empty new password is passed over",
         {{P::StepButton, ""}, {P::StepButton, "qoz"}, {P::StepButton, ""}},
         {{Text::PasswordCurrent, {}, false, false, true},
          {Text::PasswordNew, {}, false, false, true},
          {Text::PasswordNew, {}, false, false, false}},
         "qoz"},
        {"mismatched confirmation keeps the old password",
         {{P::StepButton, ""}, {P::StepButton, "qoz"}, {P::StepButton, "abc"}, {P::StepButton, "abd"}},
         {{Text::PasswordCurrent, {}, false, false, true},
          {Text::PasswordNew, {}, false, false, true},
          {Text::PasswordConfirmNew, {}, false, false, true},
          {Text::PasswordChange, Text::PasswordNotChanged, false, false, true}},
         "qoz"},
        {"empty confirmation keeps the old password",
         {{P::StepButton, ""}, {P::StepButton, "qoz"}, {P::StepButton, "abc"}, {P::StepButton, ""}},
         {{Text::PasswordCurrent, {}, false, false, true},
          {Text::PasswordNew, {}, false, false, true},
          {Text::PasswordConfirmNew, {}, false, false, true},
          {Text::PasswordChange, Text::PasswordNotChanged, false, false, true}},
         "qoz"},
        {"Enter after a new password compares it with the old one",
         {{P::StepButton, ""}, {P::StepButton, "qoz"}, {P::Continue, "other"}},
         {{Text::PasswordCurrent, {}, false, false, true},
          {Text::PasswordNew, {}, false, false, true},
          {Text::PasswordNew, Text::PasswordIncorrect, false, false, false}},
         "qoz"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PasswordHash password = hashOf("qoz");
        PasswordWizard wizard(password);
        bool changed = false;
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            SCOPED_TRACE(i);
            const QString text = QString::fromLatin1(c.presses[i].text);
            // Only these two calls drive the wizard. Each one is checked against the Expected
            // entry at the same index.
            const PasswordWizard::Reply r = c.presses[i].button == Press::Continue ? wizard.pressContinue(text)
                                                                                   : wizard.pressStep(text);
            const Expected &e = c.after[i];
            EXPECT_EQ(wizard.stepCaption(), e.caption);
            // Turns the reply's optional message into an optional Text, so "no message" compares
            // equal to an empty expectation.
            EXPECT_EQ(r.message ? std::optional(r.message->text) : std::nullopt, e.message);
            EXPECT_EQ(r.close, e.close);
            EXPECT_EQ(r.granted, e.granted);
            EXPECT_EQ(r.clearText, e.clearText);
            // True once any press reported a change. The check below expects this exactly when the
            // final password is no longer "qoz".
            changed = changed || r.passwordChanged;
        }
        EXPECT_TRUE(password.matches(QString::fromLatin1(c.passwordAfter)));
        EXPECT_EQ(changed, QLatin1String(c.passwordAfter) != QLatin1String("qoz"));
    }
}

// After a full change to "x", the prompt returns to the first step. The done message is
// non-critical under the change title and asks for focus on the box.
TEST(PasswordWizard, PromptsAndMessageKindsFollowTheSteps)
{
    PasswordHash password = hashOf("qoz");
    PasswordWizard wizard(password);
    EXPECT_EQ(wizard.prompt(), Text::PasswordPleaseInput);
    wizard.pressStep(QString());
    EXPECT_EQ(wizard.prompt(), Text::PasswordInputCurrent);
    wizard.pressStep(QStringLiteral("qoz"));
    EXPECT_EQ(wizard.prompt(), Text::PasswordInputNew);
    wizard.pressStep(QStringLiteral("x"));
    EXPECT_EQ(wizard.prompt(), Text::PasswordInputNewAgain);
    const PasswordWizard::Reply done = wizard.pressStep(QStringLiteral("x"));
    EXPECT_EQ(wizard.prompt(), Text::PasswordPleaseInput);
    ASSERT_TRUE(done.message);
    EXPECT_EQ(done.message->title, Text::PasswordChangeTitle);
    EXPECT_FALSE(done.message->critical);
    EXPECT_TRUE(done.focusText);

    // The password is now "x", so "qoz" fails. That message uses the plain title and is critical.
    const PasswordWizard::Reply wrong = wizard.pressContinue(QStringLiteral("qoz"));
    ASSERT_TRUE(wrong.message);
    EXPECT_EQ(wrong.message->title, Text::PasswordTitle);
    EXPECT_TRUE(wrong.message->critical);
}

// The buttons sit 60 below the box (252 + 372 + 60 = 684), with a gap of 60 between them. 2122.5 +
// 60 = 2182.5, and 2182.5 + 2182.5 = 4365, so the step button ends exactly at the box's right
// edge.
TEST(PasswordDialogLayout, ButtonsShareTheWidthUnderTheBox)
{
    const PasswordDialogLayout l = PasswordDialogLayout::compute();
    EXPECT_EQ(l.box, (TwipsRect{0, 252, 4365, 372}));
    EXPECT_EQ(l.continueButton, (TwipsRect{0, 684, 2122.5, 372}));
    EXPECT_EQ(l.stepButton, (TwipsRect{2182.5, 684, 2182.5, 372}));
    EXPECT_DOUBLE_EQ(l.height, 1478.4);
}
