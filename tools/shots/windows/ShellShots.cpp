#include "ShellShots.h"

#include "AppSettings.h"
#include "FontChooser.h"
#include "InterfaceTexts.h"
#include "ProgramValues.h"
#include "QtDialogs.h"
#include "ShotRegistry.h"
#include "frmOpen.h"
#include "frmPassword.h"
#include "frmUpload.h"

#include <QMessageBox>
#include <QWidget>

namespace {

std::unique_ptr<QWidget> makeProgress(bool cancelled)
{
    auto window = std::make_unique<frmUpload>(nullptr, nullptr);
    // The Complete Download, which can be cancelled; open while the shot is taken.
    window->open(ProgressMode::CompleteDownload).leaveOpen();
    if (cancelled)
        window->pressCancel();
    return window;
}

// A message box as the program asks it, built but not run.
ShotRegistry::Maker messageBox(Text text, Dialogs::Buttons buttons, Dialogs::Icon icon, QString title)
{
    return [=](const ShotContext &) -> std::unique_ptr<QWidget> {
        return QtDialogs::messageBox(nullptr, modMain::LoadText(text), buttons, icon, title);
    };
}

} // namespace

void registerShellShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("progress"), [](const ShotContext &) { return makeProgress(false); });
    registry.add(QStringLiteral("progress-cancel"), [](const ShotContext &) { return makeProgress(true); });
    registry.add(QStringLiteral("password"), [](const ShotContext &) -> std::unique_ptr<QWidget> {
        // The dialog asks nothing until a button is pressed; its messages would go to the toolkit.
        static QtDialogs messages;
        return std::make_unique<frmPassword>(messages);
    });
    registry.add(QStringLiteral("startup"), [](const ShotContext &) -> std::unique_ptr<QWidget> {
        static QtDialogs messages;
        auto window = std::make_unique<frmOpen>(messages, std::function<void()>());
        window->prepare();
        return window;
    });
    // The start-up window while the start brings a fleet's older stored logs up to date.
    registry.add(QStringLiteral("startup-upgrade"), [](const ShotContext &) -> std::unique_ptr<QWidget> {
        static QtDialogs messages;
        auto window = std::make_unique<frmOpen>(messages, std::function<void()>());
        window->prepare();
        window->showUpgradeProgress(12345, 25800, ProgressPace::MomentMs);
        return window;
    });
    // The chooser of the Set page's Font button, at the size it opens with.
    registry.add(QStringLiteral("font-chooser"), [](const ShotContext &) -> std::unique_ptr<QWidget> {
        std::unique_ptr<QWidget> dialog = QtDialogs::fontChooser(modMain::AppFont, nullptr);
        dialog->setMaximumSize(dialog->size());
        return dialog;
    });
    // The question on closing the main window, and a refusal with the critical icon.
    registry.add(QStringLiteral("message-end"),
                 messageBox(Text::AskExit, Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                            QStringLiteral("QUARDO")));
    registry.add(QStringLiteral("message-incorrect-password"),
                 messageBox(Text::PasswordIncorrect, Dialogs::Buttons::Ok, Dialogs::Icon::Critical,
                            modMain::LoadText(Text::PasswordTitle)));
}
