/*
 * Wires the Download page's import button and, for each command, builds a fresh LogDataDownload
 * over the serial link, the information box, the progress window, the window's stored logs and the
 * database path, with this object as its Window. The Window callbacks forward the busy state to
 * Dialogs and the repaint to the main window. The serial-log backup and the keeping of images go
 * to Files.
 */
#include "LogDownloadControls.h"

#include "Dialogs.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QPushButton>

#include <utility>

LogDownloadControls::LogDownloadControls(frmMain &window, uclPlif &link, InfoSink &box, ProgressWindow &progress,
                                         Dialogs &dialogs, Files &files, QString databasePath)
    : m_window(window), m_link(link), m_box(box), m_progress(progress), m_dialogs(dialogs), m_files(files),
      m_databasePath(std::move(databasePath))
{
    QPushButton *button = window.download().CmdInportDat;
    // The button gets its caption from ImportCaption here, over whatever the form table gave it.
    button->setText(ImportCaption());
    connect(button, &QAbstractButton::clicked, this, [this] { CmdInportDat_Click(); });
}

LogDataDownload LogDownloadControls::step()
{
    // A new step on every call, so each run reads the window's stored logs as they are at that
    // moment.
    return LogDataDownload(m_link, m_box, m_progress, m_window.storedLogs(), m_databasePath, *this);
}

void LogDownloadControls::setBusy(bool busy)
{
    m_dialogs.setBusy(busy);
}

void LogDownloadControls::repaint()
{
    m_window.update();
}

bool LogDownloadControls::backupSerialLog(QString *error)
{
    return m_files.backupSerialLog(error);
}

KeptMemoryImages::Keeping LogDownloadControls::keepImage(const QString &imagePath, const QDateTime &when)
{
    return m_files.keepImage(imagePath, when);
}

LogDataDownload::Outcome LogDownloadControls::DownloadLogData()
{
    return step().DownloadLogData(m_window.currentInstrument(), m_files.imagePath());
}

bool LogDownloadControls::CmdInportDat_Click()
{
    return step().ImportImage(m_window.currentInstrument(), m_files.imagePath());
}
