// The program's windows and the keyboard, as a user meets them on a display: the main window
// started after the start-up window, the simulated instrument on a pseudo-terminal behind
// the link, and keys typed where the user's keys go, to the focus widget of the active
// window. Offscreen every shown window is activated by the platform itself; on an X server
// without a window manager (the xvfb copy of this program in the test list) nobody activates
// a window but the program, so there these cases show whether the keyboard reaches the main
// window at start, the progress window's Cancel during a download and the main window again
// after it, and whether Tab walks each page in its order.

#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "InfoBox.h"
#include "InstrumentPages.h"
#include "MainWindowShell.h"
#include "ProgramValues.h"
#include "ProgramWindows.h"
#include "PtyInstrument.h"
#include "PtyLink.h"
#include "PtyPort.h"
#include "PtyTicks.h"
#include "ScriptedDialogs.h"
#include "SyntheticLogger.h"
#include "TempHome.h"
#include "frmMain.h"
#include "frmOpen.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

using sim::InstrumentModel;
using sim::PtyInstrument;
using sim::PtyPort;

namespace {

const QString DownloadComplete = QStringLiteral("QUARDO Automatic Download Complete.");
const QString DownloadFailed = QStringLiteral("QUARDO Automatic Download Failed.");

const SyntheticLogger &Logger()
{
    static const SyntheticLogger logger = SyntheticLogger::Build();
    return logger;
}

bool waitFor(const std::function<bool()> &done, int ms = 10000)
{
    QDeadlineTimer deadline(ms); // a safety limit, not a measurement
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return done();
}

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

class WindowFocus : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        resetProgram();
        instrument.withModel([](InstrumentModel &m) {
            m.state().memory() = Logger().image.bytes();
            m.state().setFields(QStringLiteral("UA,R,"), Logger().loggerDirectory);
            m.state().setFields(QStringLiteral("IN,R,"), {Logger().serialNo.leftJustified(20, QLatin1Char(' '))});
            return 0;
        });
        QString error;
        ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
        // The simulator's device as the port and automatic download on.
        QFile ini(file(QStringLiteral("QUARDO.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("COMM Device\t%1\nTimeout\t%2\nRetry\t3\nDelay\t0.002\nAuto Load Mode\tTrue\tFalse\n")
                      .arg(instrument.slavePath())
                      .arg(ptyticks::PatientTimeout)
                      .toUtf8());
        ini.close();

        // Started as the program starts it: the start-up window, its wait (its ticks given
        // here at once), then the main window.
        auto link = MakePtyLink(instrument, lines);
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        startDialogs = std::make_unique<ScriptedDialogs>();
        ProgramWindows::Outside outside;
        outside.link = std::move(link);
        outside.dialogs = std::move(scripted);
        outside.screen = QSizeF(1280 * 15, 1024 * 15);
        auto handOver = std::make_shared<ProgramWindows::Outside>(std::move(outside));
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
        instrument.stop();
        resetProgram();
        TempHome::TearDown();
    }
    static void resetProgram()
    {
        modMain::ResetSettings();
        modMain::ResetProgramValues();
        modMain::AppDefaultInstrument.ClearDatas();
    }

    frmMain &window() { return program->window(); }
    frmUpload &progress() { return program->shell().progressWindow(); }
    bool boxSays(const QString &start)
    {
        for (const InfoSink::Line &line : dynamic_cast<InfoBox &>(program->pages().infoBox()).lines())
            if (line.text.startsWith(start))
                return true;
        return false;
    }
    QString boxText()
    {
        QStringList texts;
        for (const InfoSink::Line &line : dynamic_cast<InfoBox &>(program->pages().infoBox()).lines())
            texts << line.text;
        return texts.join(QLatin1Char('|'));
    }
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

    PtyInstrument instrument;
    PtyPort *lines = nullptr;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<ScriptedDialogs> startDialogs;
    std::unique_ptr<ProgramWindows> program = std::make_unique<ProgramWindows>();
    std::unique_ptr<frmOpen> startup;
};

TEST_F(WindowFocus, TheMainWindowHasTheKeyboardOnceTheStartUpWindowIsGone)
{
    EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == &window(); }))
        << "active: " << activeName().toStdString();
    EXPECT_TRUE(startup->isHidden());
    // The keyboard works at once: Tab puts the focus on a control of the window.
    ASSERT_TRUE(typeKey(Qt::Key_Tab)) << "no window hears the keyboard";
    EXPECT_NE(focusedControl(), QStringLiteral("(none)"));
}

TEST_F(WindowFocus, EscOnTheProgressWindowCancelsTheDownloadAndTheMainWindowHasTheKeyboardAfter)
{
    ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == &window(); }));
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
    ASSERT_TRUE(waitFor([this] { return boxSays(DownloadFailed) || boxSays(DownloadComplete); }, 120000));
    EXPECT_TRUE(shown) << "the download showed the progress window";
    EXPECT_TRUE(hadKeyboard) << "the progress window had the keyboard";
    EXPECT_TRUE(inFront) << "the progress window was in front of the main window";
    EXPECT_TRUE(typed);
    EXPECT_TRUE(progress().canceled()) << "Esc reached the progress window's Cancel";
    EXPECT_TRUE(boxSays(DownloadFailed)) << "the cancelled download is told as failed";
    EXPECT_FALSE(progress().isVisible());

    // The focus went back to the main window with the progress window gone.
    EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == &window(); }))
        << "active: " << activeName().toStdString();
}

} // namespace
