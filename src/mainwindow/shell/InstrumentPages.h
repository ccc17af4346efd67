#pragma once

#include "InstrumentInfoDownload.h"
#include "SetPage.h"
#include "StatusLamps.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class InfoSink;
class clsInstrument;
class frmMain;
class uclPlif;

// The instrument pages on the main window's controls: the Download page's lamps, information
// box and identity labels, the Instrument Information page, the Set page (SetPage), the
// refresh of every view of the current record and the instrument information download. It
// prepares its pages when the navigation bar shows them. The current record is the link's
// target for live readings while this object lives. It must go before the window and the link.
class InstrumentPages : public QObject, private InstrumentInfoDownload::Views
{
    Q_OBJECT
public:
    // The instrument information download stores the latest calibration into the database
    // at `databasePath`.
    InstrumentPages(frmMain &window, uclPlif &link, QString databasePath);
    ~InstrumentPages() override;

    // ---- Download page ----
    // One coloured line in the information box.
    void AddInfoLog(const QString &text, int32_t colour);
    InfoSink &infoBox() const;
    // The identity labels: the current record's identifiers, or empty while no instrument
    // data is shown.
    void SetInstIDLabels();
    // The Serial Port and Connect lamps at one of the moments that change them.
    void setLamps(LampMoment moment, bool portOpen = true);

    // ---- Instrument Information page ----
    void ShowInstrumentInfo(clsInstrument &record);
    // The identity labels, the Instrument Information page and the Set page from the current
    // record.
    void RefreshInstViews();
    // Reads the connected instrument's settings and latest calibration into the current
    // record (InstrumentInfoDownload); ok when the settings were read.
    InstrumentInfoDownload::Outcome DownloadInstInfo();

    SetPage &setPage() { return m_setPage; }
    // The present moment of the due texts and the log lines; the computer's clock unless set.
    std::function<QDateTime()> now;

private:
    QDateTime present() const;
    // The settings read's refresh: RefreshInstViews.
    void refreshViews() override { RefreshInstViews(); }

    frmMain &m_window;
    uclPlif &m_link;
    QString m_databasePath;
    SetPage m_setPage;
};
