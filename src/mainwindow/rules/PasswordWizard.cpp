#include "PasswordWizard.h"

int16_t PasswordWizard::stepCaption() const
{
    switch (m_step) {
    case Step::AtRest:
        return 7002;
    case Step::CurrentPassword:
        return 7007;
    case Step::NewPassword:
        return 7003;
    case Step::ConfirmNewPassword:
        return 7004;
    }
    return 7002;
}

int16_t PasswordWizard::prompt() const
{
    switch (m_step) {
    case Step::AtRest:
        return 7005;
    case Step::CurrentPassword:
        return 7006;
    case Step::NewPassword:
        return 7008;
    case Step::ConfirmNewPassword:
        return 7009;
    }
    return 7005;
}

PasswordWizard::Reply PasswordWizard::pressContinue(const QString &text) const
{
    Reply reply;
    if (text.isEmpty()) {
        reply.close = true;
        return reply;
    }
    if (m_password.matches(text)) {
        reply.close = true;
        reply.granted = true;
        return reply;
    }
    reply.message = Message{7101, 7102, true};
    return reply;
}

PasswordWizard::Reply PasswordWizard::pressStep(const QString &text)
{
    Reply reply;
    switch (m_step) {
    case Step::AtRest:
        m_step = Step::CurrentPassword;
        break;
    case Step::CurrentPassword:
        // A wrong current password is passed over without a word.
        if (text.isEmpty() || !m_password.matches(text))
            return reply;
        m_step = Step::NewPassword;
        break;
    case Step::NewPassword:
        if (text.isEmpty())
            return reply;
        m_newPassword = text;
        m_step = Step::ConfirmNewPassword;
        break;
    case Step::ConfirmNewPassword:
        if (!m_newPassword.isEmpty() && m_newPassword.toUpper() == text.toUpper()) {
            reply.message = Message{7103, 7104, false};
            // Kept as typed in this step; the text stays in the box, so Continue grants at once.
            m_password = PasswordHash::fromPassword(text);
            reply.passwordChanged = true;
        } else {
            reply.message = Message{7105, 7104, true};
            reply.clearText = true;
        }
        m_newPassword.clear();
        m_step = Step::AtRest;
        reply.focusText = true;
        return reply;
    }
    reply.clearText = true;
    reply.focusText = true;
    return reply;
}
