#pragma once

#include "InfoSink.h"
#include "LinkOutcome.h"

#include <QDateTime>

#include <functional>

class InfoSink;
class clsInstrument;
class uclPlif;

// The first step of every download: reads the connected instrument's settings into the
// main window's current record, marks the record as holding instrument data, refreshes the
// views of the record, then reads the latest calibration and stores it as the instrument's
// latest-calibration row. Progress and results go to the information box and the serial
// log.
//
// The settings are read into a copy, so a failed or cancelled read leaves the record, and
// any change the user made but has not sent yet, as it was; the latest calibration is read
// into a copy as well, and only a sound one changes the record's calibration dates and
// readings. Either way the record stays the link's target for live readings.
class InstrumentInfoDownload
{
public:
    // The views of the record.
    class Views
    {
    public:
        virtual ~Views() = default;
        // Brings the identity labels, the Instrument Information page and the Set page up
        // to date with the record.
        virtual void refreshViews() = 0;
    };

    // Optional: each has its default.
    struct Host {
        // The computer's clock when not given.
        std::function<QDateTime()> now;
        // The serial log; the link's own when not given.
        LinkOutcome::SerialLogWriter serialLog;
    };

    struct Outcome {
        // Every settings reply succeeded (a failed latest-calibration read does not change
        // that); false when the link was not connected, the read failed or was cancelled.
        bool ok = false;
        // The red lines a read that failed wrote into the box (no answer, the failure, a date
        // the instrument refused), not the line of a cancel: the automatic download writes
        // them again after its re-initialisation has emptied the box.
        QList<InfoSink::Line> failureLines;
    };

    // The latest calibration row goes to the database at `databasePath`.
    InstrumentInfoDownload(uclPlif &link, InfoSink &box, QString databasePath, Views &views, Host host = {});

    Outcome DownloadInstInfo(clsInstrument &record);

private:
    void fail(Outcome &outcome, const QString &text);
    void log(const QString &line);
    QDateTime now() const;

    uclPlif &m_link;
    InfoSink &m_box;
    QString m_databasePath;
    Views &m_views;
    Host m_host;
};
