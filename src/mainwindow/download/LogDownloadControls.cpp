#include "LogDownloadControls.h"

#include "Dialogs.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QPushButton>

LogDownloadControls::LogDownloadControls(frmMain &window, uclPlif &link, InfoSink &box, ProgressWindow &progress,
                                         Dialogs &dialogs, std::function<QString()> imagePath,
                                         QString databasePath)
    : m_window(window), m_link(link), m_box(box), m_progress(progress), m_dialogs(dialogs),
      m_imagePath(std::move(imagePath)), m_databasePath(std::move(databasePath))
{
    QPushButton *button = window.download().CmdInportDat;
    button->setText(ImportCaption());
    connect(button, &QAbstractButton::clicked, this, [this] { CmdInportDat_Click(); });
}

LogDataDownload LogDownloadControls::step()
{
    LogDataDownload::Host host;
    host.setBusy = [this](bool busy) { m_dialogs.setBusy(busy); };
    host.repaint = [this] { m_window.update(); };
    host.backupSerialLog = backupSerialLog;
    return LogDataDownload(m_link, m_box, m_progress, m_window.storedLogs(), m_databasePath, std::move(host));
}

LogDataDownload::Outcome LogDownloadControls::DownloadLogData()
{
    return step().DownloadLogData(m_window.currentInstrument(), m_imagePath());
}

bool LogDownloadControls::CmdInportDat_Click()
{
    return step().ImportImage(m_window.currentInstrument(), m_imagePath());
}
