#pragma once

#include "PasswordWizard.h"

#include <QDialog>

class Dialogs;
class QLabel;
class QLineEdit;
class QPushButton;

// The access password dialog asked before stored data is deleted: Continue grants access
// when the masked text is the access password, the second button walks the change of the
// password. A changed password is written to the settings file at once; a write that fails
// is shown, and the new password holds for the run all the same. Closing the dialog, or
// Continue with an empty box, gives no access.
class frmPassword : public QDialog
{
    Q_OBJECT
public:
    // Messages go through `dialogs`.
    frmPassword(Dialogs &dialogs, QWidget *parent = nullptr);

    // Shows the dialog modal; true when access was granted.
    static bool ask(Dialogs &dialogs, QWidget *parent);
    // Makes this dialog the toolkit dialogs' access password question.
    static void install();

    bool granted() const { return m_granted; }

private:
    void apply(const PasswordWizard::Reply &reply);
    void showStep();

    Dialogs &m_dialogs;
    PasswordWizard m_wizard;
    bool m_granted = false;
    QLabel *m_prompt;
    QLineEdit *m_text;
    QPushButton *m_continue;
    QPushButton *m_step;
};
