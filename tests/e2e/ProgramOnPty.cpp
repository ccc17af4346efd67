/*
 * Runs the whole program against the simulated instrument. SetUp and TearDown reset the program's
 * settings, values and default instrument around each test, and startInstrument loads the shared
 * synthetic memory, starts the instrument and writes a settings file naming its device. outside()
 * hands the program its link and scripted dialogs, and the other helpers drive the main window and
 * read its info box.
 */
#include "ProgramOnPty.h"

#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "InfoBox.h"
#include "InstrumentPages.h"
#include "ProgramValues.h"
#include "PtyLink.h"
#include "PtyTicks.h"
#include "SyntheticLogger.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>

void ProgramOnPty::SetUp()
{
    TempHome::SetUp();
    ResetProgram();
}

void ProgramOnPty::TearDown()
{
    // The program is destroyed first, while the instrument it is linked to still runs.
    program.reset();
    instrument.stop();
    ResetProgram();
    TempHome::TearDown();
}

void ProgramOnPty::ResetProgram()
{
    modMain::ResetSettings();
    modMain::ResetProgramValues();
    modMain::AppDefaultInstrument.ClearDatas();
}

void ProgramOnPty::writeSettings(bool automatic)
{
    QFile ini(file(QStringLiteral("QUARDO.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Tab-separated key and value lines; the Auto Load Mode line carries two values, the automatic
    // flag and then False.
    ini.write(QStringLiteral("COMM Device\t%1\nTimeout\t%2\nRetry\t3\nDelay\t0.002\nAuto Load Mode\t%3\tFalse\n")
                  .arg(instrument.slavePath())
                  .arg(ptyticks::PatientTimeout)
                  .arg(automatic ? QStringLiteral("True") : QStringLiteral("False"))
                  .toUtf8());
}

void ProgramOnPty::startInstrument(bool automatic)
{
    instrument.withModel([](sim::InstrumentModel &m) {
        SyntheticLogger::Shared().loadInto(m.state());
        return 0;
    });
    QString error;
    ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(writeSettings(automatic));
}

ProgramWindows::Outside ProgramOnPty::outside()
{
    auto link = MakePtyLink(instrument, lines);
    auto scripted = std::make_unique<ScriptedDialogs>();
    // A plain pointer kept while ownership moves into the returned struct; it is valid only while
    // the program keeps those dialogs.
    dialogs = scripted.get();
    ProgramWindows::Outside handed;
    handed.link = std::move(link);
    handed.dialogs = std::move(scripted);
    handed.screen = QSizeF(1280 * 15, 1024 * 15);
    return handed;
}

frmMain &ProgramOnPty::window()
{
    return program->window();
}

const QList<InfoSink::Line> &ProgramOnPty::box()
{
    // A reference dynamic_cast throws std::bad_cast if the pages' info box is not an InfoBox.
    return dynamic_cast<InfoBox &>(program->pages().infoBox()).lines();
}

void ProgramOnPty::click(const QString &name)
{
    auto *button = window().control<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    ASSERT_TRUE(button->isEnabled()) << name.toStdString();
    button->click();
    // Runs the events the handler queued before the click returns.
    QCoreApplication::processEvents();
}

bool ProgramOnPty::boxSays(const QString &start)
{
    for (const InfoSink::Line &line : box())
        if (line.text.startsWith(start))
            return true;
    return false;
}

QString ProgramOnPty::boxText()
{
    QStringList texts;
    for (const InfoSink::Line &line : box())
        texts << line.text;
    // Lines "a" and "b" give "a|b", which fits the whole box into one failure message.
    return texts.join(QLatin1Char('|'));
}
