// The program's modal dialogs answered from the keyboard, as a user answers them: each dialog
// opens over a shown window, and once it is the active window (on an X server without a
// window manager only the dialog's own showing makes it so) Enter or Esc is typed to its focus
// widget. Enter presses the dialog's default button, Esc its Cancel (or closes it as the
// frame's close button does). A dialog that never gets the keyboard is closed after a while
// and the case fails, so that nothing waits on it.

#include "AppSettings.h"
#include "FocusReturn.h"
#include "PasswordHash.h"
#include "QtDialogs.h"
#include "ScriptedDialogs.h"
#include "SpinUntil.h"
#include "TempHome.h"
#include "clsInstrument.h"
#include "frmFsDialog.h"
#include "frmPassword.h"
#include "frmSetPrinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

const QString Password = QStringLiteral("Sesame");

// Types `key` into the next modal dialog once it has the keyboard, after `fill` has prepared
// it; a dialog without the keyboard after a few seconds is rejected instead.
class KeyAnswer
{
public:
    KeyAnswer(Qt::Key key, std::function<void(QWidget &)> fill) : m_key(key), m_fill(std::move(fill))
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    bool typed() const { return m_typed; }
    QString dialogName() const { return m_dialog; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        if (QApplication::activeWindow() != modal) {
            if (m_deadline.hasExpired()) {
                m_poll.stop();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
            }
            return;
        }
        m_poll.stop();
        m_dialog = modal->objectName();
        if (m_fill)
            m_fill(*modal);
        QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : modal;
        QKeyEvent press(QEvent::KeyPress, m_key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, m_key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        m_typed = true;
        // A dialog that ignored the key is closed, so that the case ends.
        QTimer::singleShot(2000, modal, [modal] {
            if (auto *dialog = qobject_cast<QDialog *>(modal); dialog != nullptr && dialog->isVisible())
                dialog->reject();
        });
    }

    Qt::Key m_key;
    std::function<void(QWidget &)> m_fill;
    QTimer m_poll;
    QDeadlineTimer m_deadline{5000};
    bool m_typed = false;
    QString m_dialog;
};

class DialogKeys : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        modMain::ResetSettings();
        modMain::AccessPassword = PasswordHash::fromPassword(Password);
        owner.setObjectName(QStringLiteral("owner"));
        owner.resize(640, 480);
        owner.show();
        owner.activateWindow();
        spinUntil([this] { return QApplication::activeWindow() == &owner; }, 5000);
    }
    void TearDown() override
    {
        modMain::ResetSettings();
        TempHome::TearDown();
    }

    FocusReturn focusReturn;
    QWidget owner;
    ScriptedDialogs messages;
};

void setText(QWidget &dialog, const char *box, const QString &text)
{
    auto *line = dialog.findChild<QLineEdit *>(QLatin1String(box));
    ASSERT_NE(line, nullptr) << box;
    line->setText(text);
}

TEST_F(DialogKeys, EnterPressesTheDefaultButtonAndEscCancels)
{
    QtDialogs boxes(&owner);
    const auto message = [&boxes](Dialogs::Buttons buttons) {
        switch (boxes.message(QStringLiteral("Go on?"), buttons, Dialogs::Icon::Question, QStringLiteral("Question"))) {
        case Dialogs::Answer::Ok:
            return QStringLiteral("OK");
        case Dialogs::Answer::Cancel:
            return QStringLiteral("Cancel");
        case Dialogs::Answer::Yes:
            return QStringLiteral("Yes");
        case Dialogs::Answer::No:
            return QStringLiteral("No");
        }
        return QString();
    };
    const auto password = [this] {
        return frmPassword::ask(messages, &owner) ? QStringLiteral("granted") : QStringLiteral("refused");
    };
    const auto typePassword = [](QWidget &dialog) { setText(dialog, "txtPass", Password); };
    const auto printer = [this] {
        PrinterList list;
        list.names = {QStringLiteral("First"), QStringLiteral("Second")};
        list.selected = 1;
        return QString::number(frmSetPrinter::ask(list, &owner));
    };
    clsInstrument instrument;
    const auto details = [&] {
        return frmFsDialog::open(instrument, messages, &owner) ? QStringLiteral("OK") : QStringLiteral("Cancel");
    };
    const auto saveFile = [&boxes] {
        Dialogs::FileQuestion question;
        question.title = QStringLiteral("Export");
        question.filter = QStringLiteral("Text (*.txt)|*.txt");
        return boxes.saveFile(question) ? QStringLiteral("chosen") : QStringLiteral("none");
    };

    struct Case
    {
        const char *name;
        Qt::Key key;
        std::function<void(QWidget &)> fill;
        std::function<QString()> ask;
        QString answer;
    };
    const Case cases[] = {
        {"Yes/No box, Enter", Qt::Key_Return, {}, [&] { return message(Dialogs::Buttons::YesNo); }, "Yes"},
        {"Yes/No box, Esc", Qt::Key_Escape, {}, [&] { return message(Dialogs::Buttons::YesNo); }, "No"},
        {"OK/Cancel box, Enter", Qt::Key_Return, {}, [&] { return message(Dialogs::Buttons::OkCancel); }, "OK"},
        {"OK/Cancel box, Esc", Qt::Key_Escape, {}, [&] { return message(Dialogs::Buttons::OkCancel); }, "Cancel"},
        {"OK box, Esc", Qt::Key_Escape, {}, [&] { return message(Dialogs::Buttons::Ok); }, "OK"},
        {"password, Enter", Qt::Key_Return, typePassword, password, "granted"},
        {"password, Esc", Qt::Key_Escape, typePassword, password, "refused"},
        {"printer list, Enter", Qt::Key_Return, {}, printer, "1"},
        {"printer list, Esc", Qt::Key_Escape, {}, printer, "-1"},
        {"detail settings, Esc", Qt::Key_Escape, {}, details, "Cancel"},
        {"save question, Esc", Qt::Key_Escape, {}, saveFile, "none"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KeyAnswer key(c.key, c.fill);
        const QString answer = c.ask();
        EXPECT_TRUE(key.typed()) << "the dialog never had the keyboard";
        EXPECT_EQ(answer, c.answer) << key.dialogName().toStdString();
        // The owner has the keyboard again once the dialog is gone.
        spinUntil([this] { return QApplication::activeWindow() == &owner; }, 5000);
        EXPECT_EQ(QApplication::activeWindow(), &owner) << "the owner has the keyboard again";
    }
}

} // namespace
