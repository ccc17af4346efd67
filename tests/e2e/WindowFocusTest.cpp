// The program's windows and the keyboard, as a user meets them on a display: the main window
// started after the start-up window, the simulated instrument on a pseudo-terminal behind
// the link, and keys typed where the user's keys go, to the focus widget of the active
// window. Offscreen every shown window is activated by the platform itself; on an X server
// without a window manager (the xvfb copy of this program in the test list) nobody activates
// a window but the program, so there these cases show whether the keyboard reaches the main
// window at start, the progress window's Cancel during a download and the main window again
// after it. Tab through each page and dialog is walked by the whole-program test.

#include "MainWindowShell.h"
#include "ProgramOnPty.h"
#include "ScriptedDialogs.h"
#include "SharedValues.h"
#include "SpinUntil.h"
#include "frmMain.h"
#include "frmOpen.h"
#include "frmUpload.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

namespace {

using SharedValues::DownloadComplete;
using SharedValues::DownloadFailed;

// A key typed by the user: it goes to the focus widget of the active window, or to the active
// window itself when nothing in it has the focus. False when no window of the program is
// active, so that the key reaches nothing.
bool typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    if (target == nullptr)
        return false;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
    return true;
}

class WindowFocus : public ProgramOnPty
{
protected:
    void SetUp() override
    {
        ProgramOnPty::SetUp();
        ASSERT_NO_FATAL_FAILURE(startInstrument(true));

        // Started as the program starts it: the start-up window, its wait (its ticks given
        // here at once), then the main window.
        startDialogs = std::make_unique<ScriptedDialogs>();
        auto handOver = std::make_shared<ProgramWindows::Outside>(outside());
        startup = std::make_unique<frmOpen>(*startDialogs, [this, handOver] { program->start(std::move(*handOver)); });
        startup->start();
        for (int i = 0; i < StartupWait::Ticks && !program->started(); ++i)
            startup->tick();
        ASSERT_TRUE(program->started());
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        program.reset();
        startup.reset();
        ProgramOnPty::TearDown();
    }

    frmUpload &progress() { return program->shell().progressWindow(); }
    static QString activeName()
    {
        const QWidget *active = QApplication::activeWindow();
        return active != nullptr ? active->objectName() : QStringLiteral("(none)");
    }
    // The named control of the main window that holds the keyboard focus (the focus may sit
    // on an inner part of it, as the line of a combo box).
    QString focusedControl()
    {
        for (QWidget *w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget())
            if (!w->objectName().isEmpty() && window().control(w->objectName()) == w)
                return w->objectName();
        return QStringLiteral("(none)");
    }

    std::unique_ptr<ScriptedDialogs> startDialogs;
    std::unique_ptr<frmOpen> startup;
};

TEST_F(WindowFocus, TheMainWindowHasTheKeyboardOnceTheStartUpWindowIsGone)
{
    EXPECT_TRUE(spinUntil([this] { return QApplication::activeWindow() == &window(); }, 10000))
        << "active: " << activeName().toStdString();
    EXPECT_TRUE(startup->isHidden());
    // The keyboard works at once: Tab puts the focus on a control of the window.
    ASSERT_TRUE(typeKey(Qt::Key_Tab)) << "no window hears the keyboard";
    EXPECT_NE(focusedControl(), QStringLiteral("(none)"));
}

TEST_F(WindowFocus, EscOnTheProgressWindowCancelsTheDownloadAndTheMainWindowHasTheKeyboardAfter)
{
    ASSERT_TRUE(spinUntil([this] { return QApplication::activeWindow() == &window(); }, 10000));
    // The download runs in event loops of its own: a timer watches the progress window and,
    // once it has the keyboard, types Esc as the user would. The copy at the line's own rate
    // leaves the time for it.
    bool shown = false, hadKeyboard = false, inFront = false, typed = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (typed || !progress().isVisible())
            return;
        shown = true;
        if (QApplication::activeWindow() != &progress())
            return;
        hadKeyboard = true;
        // In front of the main window (on an X server the server's own stacking answers).
        inFront = QApplication::topLevelAt(progress().frameGeometry().center()) == &progress();
        typed = typeKey(Qt::Key_Escape);
    });
    watch.start();
    instrument.setPaced(true);
    lines->lines().setBoth(true);
    ASSERT_TRUE(spinUntil([this] { return boxSays(DownloadFailed) || boxSays(DownloadComplete); }, 120000));
    EXPECT_TRUE(shown) << "the download showed the progress window";
    EXPECT_TRUE(hadKeyboard) << "the progress window had the keyboard";
    EXPECT_TRUE(inFront) << "the progress window was in front of the main window";
    EXPECT_TRUE(typed);
    EXPECT_TRUE(progress().canceled()) << "Esc reached the progress window's Cancel";
    EXPECT_TRUE(boxSays(DownloadFailed)) << "the cancelled download is told as failed";
    EXPECT_FALSE(progress().isVisible());

    // The focus went back to the main window with the progress window gone.
    EXPECT_TRUE(spinUntil([this] { return QApplication::activeWindow() == &window(); }, 10000))
        << "active: " << activeName().toStdString();
}

} // namespace
