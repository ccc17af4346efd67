/*
 * Holds the dialog's state: the current step and a pending new password. The access password is a
 * reference shared with the caller, so a change is visible there at once. stepCaption and prompt
 * only read the step, and pressContinue changes nothing. pressStep moves one step forward on each
 * accepted press, and returns to AtRest after the confirmation step, whether the change succeeded
 * or not.
 */
#include "PasswordWizard.h"

Text PasswordWizard::stepCaption() const
{
    switch (m_step) {
    case Step::AtRest:
        return Text::PasswordChange;
    case Step::CurrentPassword:
        return Text::PasswordCurrent;
    case Step::NewPassword:
        return Text::PasswordNew;
    case Step::ConfirmNewPassword:
        return Text::PasswordConfirmNew;
    }
    // Reached only for a value outside the enumerators; it falls back to the at-rest caption.
    return Text::PasswordChange;
}

Text PasswordWizard::prompt() const
{
    switch (m_step) {
    case Step::AtRest:
        return Text::PasswordPleaseInput;
    case Step::CurrentPassword:
        return Text::PasswordInputCurrent;
    case Step::NewPassword:
        return Text::PasswordInputNew;
    case Step::ConfirmNewPassword:
        return Text::PasswordInputNewAgain;
    }
    return Text::PasswordPleaseInput;
}

PasswordWizard::Reply PasswordWizard::pressContinue(const QString &text) const
{
    Reply reply;
    // An empty box closes the dialog without access and without a message.
    if (text.isEmpty()) {
        reply.close = true;
        return reply;
    }
    if (m_password.matches(text)) {
        reply.close = true;
        reply.granted = true;
        return reply;
    }
    // A wrong password leaves the dialog open and shows a critical message.
    reply.message = Message{Text::PasswordIncorrect, Text::PasswordTitle, true};
    return reply;
}

PasswordWizard::Reply PasswordWizard::pressStep(const QString &text)
{
    Reply reply;
    switch (m_step) {
    case Step::AtRest:
        // Entering the change sequence checks nothing; the box is cleared below, ready for the
        // current password.
        m_step = Step::CurrentPassword;
        break;
    case Step::CurrentPassword:
        // A wrong current password is passed over without a word.
        if (text.isEmpty() || !m_password.matches(text))
            return reply;
        m_step = Step::NewPassword;
        break;
    case Step::NewPassword:
        // An empty new password leaves both the step and the box unchanged.
        if (text.isEmpty())
            return reply;
        m_newPassword = text;
        m_step = Step::ConfirmNewPassword;
        break;
    case Step::ConfirmNewPassword:
        // The comparison ignores letter case, so "abc" confirms "ABC"; an empty pending password
        // never confirms.
        if (!m_newPassword.isEmpty() && m_newPassword.toUpper() == text.toUpper()) {
            reply.message = Message{Text::PasswordChanged, Text::PasswordChangeTitle, false};
            // Kept as typed in this step; the text stays in the box, so Continue grants at once.
            m_password = PasswordHash::fromPassword(text);
            reply.passwordChanged = true;
        } else {
            reply.message = Message{Text::PasswordNotChanged, Text::PasswordChangeTitle, true};
            reply.clearText = true;
        }
        // Either outcome ends the change: the pending text is dropped and the wizard starts over.
        m_newPassword.clear();
        m_step = Step::AtRest;
        reply.focusText = true;
        return reply;
    }
    // Each step that advances clears the box, ready for the next entry.
    reply.clearText = true;
    reply.focusText = true;
    return reply;
}
