#pragma once

#include "KeptMemoryImages.h"
#include "LogDataDownload.h"

#include <QObject>
#include <QString>


class Dialogs;
class InfoSink;
class ProgressWindow;
class frmMain;
class uclPlif;

// The logger memory download and the image import on the main window: the Download page's
// "LOCAL BIN.DAT IMPORT" button (shown only in debug mode) imports the image file already on
// disk with the current record, and the download commands call DownloadLogData. Both write
// to the information box, show the busy cursor while importing and tell the window's
// StoredLogsNotifier what they stored.
class LogDownloadControls : public QObject, private LogDataDownload::Window
{
    Q_OBJECT
public:
    // The files of the data folder the download writes.
    class Files
    {
    public:
        virtual ~Files() = default;
        // The image file ("QUARDO.DAT" in the data folder), named at each use.
        virtual QString imagePath() const = 0;
        // Moves the serial log into the error log folder when an imported calibration history
        // reported an error (false with the reason when that fails).
        virtual bool backupSerialLog(QString *error) = 0;
        // Keeps the image of a download that skipped content as damaged under a name of its
        // own, or finds the kept image that holds it already, or says why it cannot.
        virtual KeptMemoryImages::Keeping keepImage(const QString &imagePath, const QDateTime &when) = 0;
    };

    // The logs are stored into the database at `databasePath`.
    LogDownloadControls(frmMain &window, uclPlif &link, InfoSink &box, ProgressWindow &progress, Dialogs &dialogs,
                        Files &files, QString databasePath);

    // The copy of the connected instrument's memory and its import.
    LogDataDownload::Outcome DownloadLogData();
    // The button: the import of the image on disk; true when every kind was stored.
    bool CmdInportDat_Click();

    static QString ImportCaption() { return QStringLiteral("LOCAL BIN.DAT IMPORT"); }

private:
    LogDataDownload step();
    // ---- LogDataDownload::Window ----
    void setBusy(bool busy) override;
    void repaint() override;
    bool backupSerialLog(QString *error) override;
    KeptMemoryImages::Keeping keepImage(const QString &imagePath, const QDateTime &when) override;

    frmMain &m_window;
    uclPlif &m_link;
    InfoSink &m_box;
    ProgressWindow &m_progress;
    Dialogs &m_dialogs;
    Files &m_files;
    QString m_databasePath;
};
