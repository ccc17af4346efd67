#pragma once

// The whole program on the simulated instrument's pseudo-terminal, as a user starts it: the
// user's settings file names the instrument's device, the program is handed a link on that
// device (its modem lines following the instrument), scripted dialogs and a screen of
// 1280 x 1024 pixels. The fixture of the tests that drive the real main window.

#include "InfoSink.h"
#include "ProgramWindows.h"
#include "PtyInstrument.h"
#include "PtyPort.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"

#include <QString>

#include <memory>

class frmMain;

class ProgramOnPty : public TempHome
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's settings, values and default instrument as a fresh start finds them.
    static void ResetProgram();

    // The user's settings file: the instrument's device as the port, automatic download on
    // or off and the memory kept, a short guard delay and a patient reply time-out.
    void writeSettings(bool automatic);
    // The simulated instrument serving the synthetic memory, started, and the settings file
    // naming its device.
    void startInstrument(bool automatic);

    // What the program is handed from outside: the link on the instrument's device at the
    // tests' tick length, its link time counted in its ticks (the program's own link keeps
    // the real clock), with no wait before connecting, and the scripted dialogs (`dialogs`,
    // `lines` point into them).
    ProgramWindows::Outside outside();

    frmMain &window();
    // A click on a command button of the window, as the mouse gives it; returns when its
    // handler has returned.
    void click(const QString &name);
    const QList<InfoSink::Line> &box();
    bool boxSays(const QString &start);
    QString boxText();

    sim::PtyInstrument instrument;
    sim::PtyPort *lines = nullptr;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<ProgramWindows> program = std::make_unique<ProgramWindows>();
};
