#pragma once

#include "AdapterPortFinder.h"
#include "KeptMemoryImages.h"
#include "LogDownloadControls.h"
#include "SettingsHost.h"
#include "StartupHost.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QTimer>

class Dialogs;
class frmMain;
class frmUpload;
class uclPlif;

// The main window's start and end: its start-up sequence, its first activation, the start-up
// defaults of its controls, the instrument port, the question before it closes and the saving
// of the settings when it does. It also reads and writes the window values the settings file
// keeps (it is the window's SettingsHost while it lives), and names the files of the data
// folder the log download writes. The link, the port list, the dialogs and the screen size
// come from whoever makes the window (tests give their own).
class MainWindowShell : public QObject, public StartupHost, public SettingsHost, public LogDownloadControls::Files
{
    Q_OBJECT
public:
    // `screen`: the screen's size in twips.
    MainWindowShell(frmMain &window, uclPlif &link, QList<AdapterPortFinder::Port> ports, Dialogs &dialogs,
                    QSizeF screen);
    ~MainWindowShell() override;

    // The start-up sequence (the window is not shown yet).
    void Form_Load(const QString &databasePath);
    // Shows the window (maximised when the settings say so) and activates it.
    void Show();
    // Every activation lays the window out; the first one (and the one after a re-initialisation)
    // first resets the pages to the Download page and its lamps.
    void Form_Activate();
    // Opens the instrument port; true when it is the adapter's.
    bool OpenCommPort();
    // The start values of the settings and of the window's status display.
    void SetDefaults();
    // The Set page's font and colour buttons into the settings, then the settings file; a
    // failure is shown.
    void SaveDisplaySettings();
    // The serial logs of earlier runs one generation down; the current log aside into
    // "ErrorLogs" (false with the reason when that fails).
    void RotateSerialLog();
    bool BackupSerialLog(QString *errorText = nullptr);
    // The memory image of a download that skipped content as damaged, copied beside it under
    // a name of its own (KeptMemoryImages).
    KeptMemoryImages::Keeping KeepImage(const QString &imagePath, const QDateTime &when);

    // Set by the load and the re-initialisation; the next activation resets the pages.
    bool ActivationPending = false;
    // The automatic-mode boxes act on clicks only while armed.
    bool AutoBoxesArmed = false;
    // The memory image the downloads write and the import reads.
    QString ImagePath;
    // When the Set page's clock label last showed the time.
    QDateTime ClockShown;

    // ---- StartupHost ----
    void storageUnavailable(const QString &message) override;
    void setWindowDefaults() override;
    void applyAutoBoxes() override;
    // The display options of the Set page and the program font on every control (also used by
    // the re-initialisation after the instrument switched itself off).
    void applyDisplaySettings() override;
    void setLanguageText() override;
    void openCommPort() override;
    void sizeAndCentre() override;
    void prepareSetPage() override;
    void startSerialLog() override;
    void finishLoad() override;

    // ---- SettingsHost ----
    int16_t WindowState() const override;
    float WindowWidth() const override;
    float WindowHeight() const override;
    bool setWindowSize(int16_t state, float width, float height) override;
    int16_t LogGrouping(int index) const override;
    void setLogGrouping(int index, int16_t value) override;
    // The scale, back and cursor colours of the Data View page's graph.
    int32_t GraphScaleColor() const override;
    void setGraphScaleColor(int32_t color) override;
    int32_t GraphBackColor() const override;
    void setGraphBackColor(int32_t color) override;
    int32_t GraphCursorColor() const override;
    void setGraphCursorColor(int32_t color) override;
    FontSettings SetPageFont() const override;
    int32_t SetPageGraphColor(int index) const override;

    // ---- LogDownloadControls::Files ----
    // ImagePath; BackupSerialLog; KeepImage.
    QString imagePath() const override { return ImagePath; }
    bool backupSerialLog(QString *error) override { return BackupSerialLog(error); }
    KeptMemoryImages::Keeping keepImage(const QString &imagePath, const QDateTime &when) override
    {
        return KeepImage(imagePath, when);
    }

    QTimer &tmrInter() { return m_tmrInter; }
    // The progress window of the long operations, owned by the main window.
    frmUpload &progressWindow() { return *m_progress; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Form_QueryUnload();
    void Form_Unload();
    // The font button's text from its font; the six colour buttons from the graph colours.
    void showDisplayButtons();

    frmMain &m_window;
    uclPlif &m_link;
    QList<AdapterPortFinder::Port> m_ports;
    Dialogs &m_dialogs;
    QSizeF m_screen;
    QTimer m_tmrInter;
    frmUpload *m_progress;
    int16_t m_windowState = 0;
};
