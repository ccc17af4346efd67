#pragma once

#include "PasswordHash.h"
#include "Text.h"

#include <QString>

#include <cstdint>
#include <optional>

// The rules of the access password dialog without the dialog: Continue grants access when
// the typed text is the access password (letter case aside), and the second button walks a
// four-step change of the password. The step shows in the second button's caption.
class PasswordWizard
{
public:
    enum class Step { AtRest, CurrentPassword, NewPassword, ConfirmNewPassword };

    struct Message {
        Text text{};
        Text title{};
        bool critical = false;
    };

    // What a press does to the dialog.
    struct Reply {
        bool close = false;   // the dialog closes
        bool granted = false; // ... with access
        std::optional<Message> message;
        bool clearText = false;
        bool focusText = false;
        bool passwordChanged = false; // the access password was replaced: keep it
    };

    // The wizard reads and replaces the given access password.
    explicit PasswordWizard(PasswordHash &accessPassword) : m_password(accessPassword) {}

    Step step() const { return m_step; }
    // The texts of the second button's caption and of the prompt for the current step.
    Text stepCaption() const;
    Text prompt() const;

    // Continue (also Enter, in every step) with the text in the box.
    Reply pressContinue(const QString &text) const;
    // The second button with the text in the box.
    Reply pressStep(const QString &text);

private:
    PasswordHash &m_password;
    Step m_step = Step::AtRest;
    QString m_newPassword;
};
