#pragma once

#include "ImageImport.h"
#include "KeptMemoryImages.h"
#include "LinkOutcome.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

class InfoSink;
class ProgressWindow;
class StoredLogsNotifier;
class clsInstrument;
class uclPlif;

// The second step of a download: copies the connected instrument's logger memory into the
// image file and imports every log kind of it into the database, with the result lines of
// each kind in the information box and its start and finish lines in the serial log.
//
// The copy runs under the progress window captioned "FLASH Dump": the fast copy by the
// logger pointers, or the whole memory when "Completely Read" is on or the pointers could
// not be read. A pointer read or copy that the user cancelled ends the step with a red line
// that says so; a copy that failed otherwise is reported in red with why under it (the memory
// that did not arrive whole, the image that could not be written) and leaves the previous
// image as it was. The window is closed before the import, which cannot be cancelled.
//
// The import runs the kinds in the order of ImageImport, each on its own: a kind that fails
// shows its failure line in red with the reason under it (the file that could not be
// written, the database's refusal, each log it found but could not store), the reason goes
// to the serial log too, and the next kind runs. Records the instrument never finished
// writing, which a kind passes over, are counted in a line of their own.
// When a calibration history item reports an error, the serial log is moved aside into the
// error log folder; a move that fails fails the kind.
//
// Content of the memory that no stored log holds is said under the kind's lines and in the
// serial log: what a kind skipped as damaged (or, power records, as undatable), and the
// samples and events the interval trends dropped over a log's limits (the overflow line). The
// next download writes the image again: once the import has run, the image of such a download
// is kept under a name of its own (KeptMemoryImages), and the page and the serial log say
// where and what it holds, or why it could not be kept (in red); an image that a kept image
// holds already is not kept again, and they name the one that holds it. A file that a copy
// broken off may have left there is named in the serial log and left as it is. A download
// that left nothing unstored keeps nothing more.
// Nothing is copied or imported while the database is not available.
class LogDataDownload
{
public:
    // What the download does on the window and the data folder around it.
    class Window
    {
    public:
        virtual ~Window() = default;
        // The busy (hourglass) cursor, on or off.
        virtual void setBusy(bool busy) = 0;
        // After the progress window closed, before the import.
        virtual void repaint() = 0;
        // Moves the serial log into the error log folder; false, with the reason, when that
        // fails. Called after the calibration histories when one of their items reported an
        // error.
        virtual bool backupSerialLog(QString *error) = 0;
        // Keeps the memory image at `imagePath` under a name of its own (KeptMemoryImages,
        // `when` the moment of the download), or finds the kept image that holds it already.
        // Called after the import when a kind left content of the memory unstored (skipped or
        // dropped).
        virtual KeptMemoryImages::Keeping keepImage(const QString &imagePath, const QDateTime &when) = 0;
    };

    // Optional: each has its default.
    struct Host {
        // The computer's clock when not given.
        std::function<QDateTime()> now;
        // The serial log; the link's own when not given.
        LinkOutcome::SerialLogWriter serialLog;
        // How each collection gets the image; through the link (ReadBinDump) when not given.
        ImageImport::HandOver handOver;
    };

    struct Outcome {
        bool copied = false;    // the memory copy succeeded (the download buttons follow it)
        bool allStored = false; // and every kind of the image was stored
        bool cancelled = false; // the user cancelled the pointer read or the copy
        bool copyFailed = false; // the copy ran and failed otherwise ("Data Download Failed.")
        QString copyFailure;     // and why, when the link says (uclPlif::CopyFailure)
        // The kinds that failed, in import order, as their lines showed them.
        QList<ImageImport::Result> failed;
        // The kinds that passed over records the instrument never finished writing, in
        // import order.
        QList<ImageImport::Result> unfinished;
        // The kinds that left content of the memory unstored (ImageImport::Result::
        // leftContentUnstored: skipped, or dropped over a log's limits), in import order; the
        // image of the download was then kept at keptImage (by an earlier download when
        // keptEarlier), or could not be for keepFailure.
        QList<ImageImport::Result> unstoredContent;
        QString keptImage;
        bool keptEarlier = false;
        QString keepFailure;

        // Unstored content that no kept image holds: the instrument's memory is then the only
        // place it is in.
        bool unstoredContentNotKept() const { return !unstoredContent.isEmpty() && keptImage.isEmpty(); }
        // What of the memory no stored log holds, as the page names it: what was skipped as
        // damaged, what was dropped over a log's limits, or both.
        QString unstoredContentText() const;
    };

    // The logs are stored into the database at `databasePath`; each kind that stored logs (or
    // may have, before it failed) tells `storedLogs`.
    LogDataDownload(uclPlif &link, InfoSink &box, ProgressWindow &progress, StoredLogsNotifier &storedLogs,
                    QString databasePath, Window &window, Host host = {});

    // The copy and, when it succeeded, the import of the image at imagePath with record
    // (the current instrument record, which receives the logger pointers).
    Outcome DownloadLogData(clsInstrument &record, const QString &imagePath);

    // The import alone ("LOCAL BIN.DAT IMPORT" runs it on the image already on disk): true
    // when every kind was stored.
    bool ImportImage(const clsInstrument &record, const QString &imagePath);

    // The results of the last import, one per kind in import order.
    const QList<ImageImport::Result> &LastResults() const { return m_results; }

    // The progress bar of the copy: the link's bytes done of its total.
    void feedProgress(qint64 done, qint64 total);

    // The lines of a kind that failed: its failure line, then why, in red. The automatic
    // download writes them again after its re-initialisation has emptied the box.
    static void ShowFailedKind(InfoSink &box, const ImageImport::Result &result);
    // The line that says how many records the instrument never finished writing a kind
    // passed over, when there were any. Written after the kind's own lines, whether it
    // failed or not; the automatic download writes it again after its re-initialisation.
    static void ShowUnfinished(InfoSink &box, const ImageImport::Result &result);
    // The line that says what a kind skipped, when it skipped any. Written after the kind's
    // own lines, whether it failed or not; the automatic download writes it again.
    static void ShowSkipped(InfoSink &box, const ImageImport::Result &result);
    // The overflow line of interval trends that dropped samples or events over a log's limits.
    // Written after the kind's own lines, in place of its complete line, whether it failed or
    // not; the automatic download writes it again.
    static void ShowDropped(InfoSink &box, const ImageImport::Result &result);
    // Where the image of a download that left content unstored was kept and what it holds, or
    // in red why it could not be kept; nothing for a download that left nothing unstored. The
    // automatic download writes it again.
    static void ShowKeptImage(InfoSink &box, const Outcome &outcome);
    // The line of a cancelled pointer read or copy, in red.
    static void ShowCancelled(InfoSink &box);
    // The line of a copy that failed, then why when known, in red.
    static void ShowCopyFailed(InfoSink &box, const QString &reason);

private:
    void importKind(ImageImport &import, ImageImport::Kind kind, const QString &imagePath);
    // Keeps the image when a kind left content unstored, and says so.
    void keepImageOfUnstoredContent(const QString &imagePath, Outcome &outcome);
    void log(const QString &line);
    QDateTime now() const;

    uclPlif &m_link;
    InfoSink &m_box;
    ProgressWindow &m_progress;
    StoredLogsNotifier &m_storedLogs;
    QString m_databasePath;
    Window &m_window;
    Host m_host;
    bool m_copying = false;
    QList<ImageImport::Result> m_results;
};
