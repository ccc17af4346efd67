/*
 * Tests the password dialog by typing into its line edit and clicking its two buttons, while a
 * ScriptedDialogs object answers each message box with the answers queued by answer() and records
 * every question asked. Each test starts from a temporary home with default settings and the
 * dialog already shown. Teardown destroys the dialog, then checks that every queued answer was
 * used. The tests cover the window hints, a password change written to the settings file, a failed
 * save, the Enter key and rejection.
 */
#include "AppSettings.h"
#include "ScriptedDialogs.h"
#include "SettingsFile.h"
#include "TempHome.h"
#include "frmPassword.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class frmPasswordTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // Resetting before applying the defaults, so no value left by an earlier test survives
        // into this one.
        modMain::ResetSettings();
        modMain::SetSettingsDefaults(); // the password "qoz"
        // The dialog is given the scripted dialogs, so its message boxes are answered and recorded
        // here rather than shown.
        dialog = std::make_unique<frmPassword>(dialogs);
        dialog->show();
    }
    void TearDown() override
    {
        dialog.reset();
        // An answer queued but never used means the dialog asked fewer questions than the test
        // expected.
        EXPECT_EQ(dialogs.unusedAnswers(), 0);
        modMain::ResetSettings();
        TempHome::TearDown();
    }

    void type(const QString &text) { dialog->findChild<QLineEdit *>(QStringLiteral("txtPass"))->setText(text); }
    // cmdPass_1 is clicked once for each stage of a change, and afterwards its caption reads
    // Change Password again.
    void step() { dialog->findChild<QPushButton *>(QStringLiteral("cmdPass_1"))->click(); }
    void pressContinue() { dialog->findChild<QPushButton *>(QStringLiteral("cmdPass_0"))->click(); }
    // The change takes one click to start, the current password typed in capitals and accepted
    // although the default is lower case, the new password, then the confirmation, with Ok queued
    // for the message the last click raises.
    void changeTo(const QString &typed, const QString &confirmed)
    {
        step();
        type(QStringLiteral("QOZ"));
        step();
        type(typed);
        step();
        type(confirmed);
        dialogs.answer(Dialogs::Answer::Ok);
        step();
    }
    // Texts of the questions asked, in order, to compare with the expected messages.
    QStringList messages() const
    {
        QStringList texts;
        for (const ScriptedDialogs::Question &q : dialogs.asked())
            texts << q.text;
        return texts;
    }

    // Declared before dialog, so the dialog is destroyed first and never outlives the object it
    // was given.
    ScriptedDialogs dialogs;
    std::unique_ptr<frmPassword> dialog;
};

} // namespace

// What the dialog asks of a window manager: a title with a close button, no minimise or
// maximise button, and a fixed size; typed a toolbar as well, for the window managers that
// leave minimise and maximise off that type only.
TEST_F(frmPasswordTest, AsksForACloseButtonOnlyAndAFixedSize)
{
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar));
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what make the size fixed.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
}

TEST_F(frmPasswordTest, ChangedPasswordIsWrittenAtOnceAndThenGrants)
{
    // Typed and confirmed differ only in case; the check below finds the stored password matching
    // in lower case.
    changeTo(QStringLiteral("Sesame"), QStringLiteral("SESAME"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Change new password.")});
    EXPECT_EQ(dialog->findChild<QPushButton *>(QStringLiteral("cmdPass_1"))->text(), QStringLiteral("Change Password"));

    // The file holds the new password (as typed in the confirmation) before the program ends.
    modMain::ResetSettings();
    modMain::ReadSettings();
    EXPECT_TRUE(modMain::AccessPassword.matches(QStringLiteral("sesame")));
    EXPECT_FALSE(modMain::AccessPassword.matches(QStringLiteral("qoz")));

    // The line edit still holds the confirmation, so Continue grants access with the new password.
    pressContinue();
    EXPECT_TRUE(dialog->granted());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(frmPasswordTest, FailedWriteIsShownAndTheChangeHoldsForTheRun)
{
    // A directory with the settings file's name in the temporary home makes the write fail.
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("QUARDO.ini")));
    // Queued before the Ok in changeTo: the first answer goes to the change message, the second to
    // the failure report.
    dialogs.answer(Dialogs::Answer::Ok);
    changeTo(QStringLiteral("abc"), QStringLiteral("abc"));
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_TRUE(dialogs.asked().at(1).text.startsWith(QStringLiteral("The new password could not be saved")));
    // Though not saved, the new password still matches in memory, here in capitals.
    EXPECT_TRUE(modMain::AccessPassword.matches(QStringLiteral("ABC")));
}

TEST_F(frmPasswordTest, EnterPressesContinueAndClosingGivesNoAccess)
{
    type(QStringLiteral("wrong"));
    dialogs.answer(Dialogs::Answer::Ok);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return is sent to the dialog and not to a button, so Continue must be the default button for
    // this to work.
    QCoreApplication::sendEvent(dialog.get(), &enter);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Incorrect Password Entered")});
    EXPECT_EQ(dialogs.asked().front().title, QStringLiteral("Password"));
    EXPECT_TRUE(dialog->isVisible());

    // Rejecting, as closing the window does, hides the dialog without granting access.
    dialog->reject();
    EXPECT_FALSE(dialog->granted());
    EXPECT_FALSE(dialog->isVisible());
}
