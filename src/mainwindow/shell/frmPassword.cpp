/*
 * Builds the access password dialog and drives it from a PasswordWizard. Each button press hands
 * the box's text to the wizard, and apply() carries out the reply that comes back. apply() shows
 * the wizard's message, writes the settings when the password changed, clears and focuses the box
 * as asked, and refreshes the captions through showStep(). On a closing reply it records whether
 * access was granted and ends the modal loop that ask() runs. install() hooks ask() into the
 * toolkit dialogs, so their access password question shows this dialog.
 */
#include "frmPassword.h"

#include "AppSettings.h"
#include "Dialogs.h"
#include "InterfaceTexts.h"
#include "KitValues.h"
#include "PasswordDialogLayout.h"
#include "QtDialogs.h"
#include "SettingsFile.h"
#include "TitleOnlyWindow.h"
#include "TwipsApplier.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The window flags give a title bar with a close button and nothing more. All four controls are
// made in the initializer list, so the font loop below already reaches each of them.
frmPassword::frmPassword(Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs), m_wizard(modMain::AccessPassword), m_prompt(new QLabel(this)), m_text(new QLineEdit(this)),
      m_continue(new QPushButton(this)), m_step(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmPassword"));
    setFont(KitValues::formFont());
    setWindowTitle(QStringLiteral("Password"));
    setModal(true);
    TitleOnlyWindow::apply(this);
    m_prompt->setObjectName(QStringLiteral("lblPass"));
    m_text->setObjectName(QStringLiteral("txtPass"));
    m_text->setEchoMode(QLineEdit::Password);
    m_continue->setObjectName(QStringLiteral("cmdPass_0"));
    m_continue->setText(modMain::LoadText(Text::PasswordContinue));
    m_continue->setDefault(true);
    m_step->setObjectName(QStringLiteral("cmdPass_1"));
    m_step->setAutoDefault(false);

    // The program font is computed from the form font set just above, then set on every child
    // widget the dialog has at this point.
    const QFont font = KitValues::font(modMain::AppFont, this->font());
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(font);

    // Places are computed in twips and turned into pixels. The size is fixed, so the dialog cannot
    // be resized away from this layout.
    const PasswordDialogLayout l = PasswordDialogLayout::compute();
    TwipsApplier::place(m_prompt, l.prompt);
    m_prompt->setIndent(Twips::toPixels(l.promptIndent));
    TwipsApplier::place(m_text, l.box);
    TwipsApplier::place(m_continue, l.continueButton);
    TwipsApplier::place(m_step, l.stepButton);
    setFixedSize(Twips::toPixels(PasswordDialogLayout::Width), Twips::toPixels(l.height));

    // Both buttons pass the box's current text to the wizard, and apply() carries out whatever
    // reply it gives.
    connect(m_continue, &QPushButton::clicked, this, [this] { apply(m_wizard.pressContinue(m_text->text())); });
    connect(m_step, &QPushButton::clicked, this, [this] { apply(m_wizard.pressStep(m_text->text())); });
    // The wizard's first step sets the prompt and the second button's caption; until this call the
    // step button has no caption.
    showStep();
}

bool frmPassword::ask(Dialogs &dialogs, QWidget *parent)
{
    // exec() returns once apply() calls done(), or when the user closes the dialog. A dialog
    // closed that way leaves m_granted false, which means no access.
    frmPassword dialog(dialogs, parent);
    dialog.exec();
    return dialog.granted();
}

void frmPassword::install()
{
    // Each question builds its own QtDialogs on the same parent, so the dialog's messages appear
    // over that window.
    QtDialogs::setPasswordDialog([](QWidget *parent) {
        QtDialogs messages(parent);
        return ask(messages, parent);
    });
}

void frmPassword::showStep()
{
    m_prompt->setText(modMain::LoadText(m_wizard.prompt()));
    m_step->setText(modMain::LoadText(m_wizard.stepCaption()));
}

void frmPassword::apply(const PasswordWizard::Reply &reply)
{
    if (reply.message) {
        m_dialogs.message(modMain::LoadText(reply.message->text), Dialogs::Buttons::Ok,
                          reply.message->critical ? Dialogs::Icon::Critical : Dialogs::Icon::Information,
                          modMain::LoadText(reply.message->title));
    }
    if (reply.passwordChanged) {
        // Kept at once: a password changed only in memory would be lost if the program ended
        // without writing its settings.
        QString error;
        if (!modMain::WriteSettings(&error)) {
            m_dialogs.message(modMain::LoadText(Text::PasswordNotSaved, error), Dialogs::Buttons::Ok,
                              Dialogs::Icon::Exclamation, modMain::LoadText(Text::PasswordChangeTitle));
        }
    }
    // The box is cleared before showStep() and before the focus moves, so the next step starts
    // with an empty box.
    if (reply.clearText)
        m_text->clear();
    showStep();
    if (reply.focusText)
        m_text->setFocus();
    // m_granted is set before done(), so ask() reads the final answer once exec() returns.
    if (reply.close) {
        m_granted = reply.granted;
        done(reply.granted ? QDialog::Accepted : QDialog::Rejected);
    }
}
