/*
 * Connects the Download page's command buttons to a DownloadCommands object that it owns. It also
 * serves that object as both its Panel and its Steps. As Panel it maps each Control to a widget on
 * the window, reports and sets that widget's enabled state, reads the Automatic Download tick and
 * repaints. As Steps it passes the instrument information read to the instrument pages, the log
 * download to the log download controls, and the power off and the end of a command to the link
 * event controls. A click goes straight to DownloadCommands::cmdDown_Click with the button's
 * index.
 */
#include "DownloadCommandControls.h"

#include "InstrumentPages.h"
#include "LinkEventControls.h"
#include "LogDownloadControls.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

DownloadCommandControls::DownloadCommandControls(frmMain &window, uclPlif &link, InstrumentPages &pages,
                                                 LogDownloadControls &logDownload, ProgressWindow &progress,
                                                 Dialogs &dialogs, LinkEventControls &linkEvents)
    : m_window(window), m_pages(pages), m_logDownload(logDownload), m_linkEvents(linkEvents)
{
    // The commands are given this object cast to its two private bases, so they reach the window
    // only through the Panel and Steps overrides below.
    m_commands = std::make_unique<DownloadCommands>(link, pages.infoBox(), progress, window.storedLogs(), dialogs,
                                                    static_cast<Panel &>(*this), static_cast<Steps &>(*this),
                                                    window.currentInstrument());
    // The lambda captures the index by value, so button k always runs command k.
    for (int index = 0; index < DownloadCommands::CommandCount; ++index)
        connect(window.download().cmdDown[size_t(index)], &QAbstractButton::clicked, this,
                [this, index] { cmdDown_Click(index); });
}

DownloadCommandControls::~DownloadCommandControls() = default;

void DownloadCommandControls::cmdDown_Click(int index)
{
    m_commands->cmdDown_Click(index);
}

void DownloadCommandControls::repaint()
{
    m_window.repaint();
}

bool DownloadCommandControls::downloadInstInfo()
{
    return m_pages.DownloadInstInfo().ok;
}

LogDataDownload::Outcome DownloadCommandControls::downloadLogData()
{
    return m_logDownload.DownloadLogData();
}

void DownloadCommandControls::powerOffAndReinit()
{
    m_linkEvents.PowerOffAndReinit();
}

void DownloadCommandControls::commandEnded()
{
    // A connection held back meanwhile is taken up.
    m_linkEvents.CommandEnded();
}

// The Set and Exit buttons are navigation buttons 4 and 5. The commands are offset from Command0,
// so Command3 gives cmdDown[3]. Update and Calibration are the Set page's cmdOption_0 and
// cmdOption_2.
QWidget *DownloadCommandControls::widget(Control control) const
{
    switch (control) {
    case Control::SetButton:
        return m_window.navButton(4);
    case Control::ExitButton:
        return m_window.navButton(5);
    case Control::Command0:
    case Control::Command1:
    case Control::Command2:
    case Control::Command3:
    case Control::Command4:
        // This subtraction relies on Command0 to Command4 being consecutive enumerators.
        return m_window.download()
            .cmdDown[size_t(static_cast<int>(control) - static_cast<int>(Control::Command0))];
    case Control::Import:
        return m_window.download().CmdInportDat;
    case Control::AutoDownload:
        return m_window.download().chkAutoLoad[0];
    case Control::AutoRemoval:
        return m_window.download().chkAutoLoad[1];
    case Control::Update:
        return m_window.setPanel().cmdOption[0];
    case Control::Calibration:
        return m_window.setPanel().cmdOption[2];
    }
    // This is reached only for a value outside the enumeration, which then counts as absent:
    // enabled answers false and setEnabled does nothing.
    return nullptr;
}

bool DownloadCommandControls::enabled(Control control) const
{
    // isEnabled would also answer for the page shown: the button's own state is asked.
    const QWidget *w = widget(control);
    // WA_ForceDisabled is set only by setEnabled(false) on this widget itself, not by a disabled
    // or hidden parent. A button on a page frame that is not shown therefore still reports the
    // state last set on it. A missing widget counts as disabled.
    return w != nullptr && !w->testAttribute(Qt::WA_ForceDisabled);
}

void DownloadCommandControls::setEnabled(Control control, bool enabled)
{
    if (QWidget *w = widget(control))
        w->setEnabled(enabled);
}

// This reads the box's tick directly rather than the stored Automatic Download setting.
bool DownloadCommandControls::autoDownloadTicked() const
{
    return m_window.download().chkAutoLoad[0]->isChecked();
}
