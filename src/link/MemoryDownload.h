#pragma once

#include "DumpReceiver.h"
#include "DumpRequestPlan.h"
#include "clsInstrument.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class BinaryLogReader;
class IrdaControl;
class LinkEngine;

// Copies the instrument's logger memory into the memory image ("QUARDO.DAT") and hands the
// image to the record collections that decode it. The members of the link that the
// Download page and the automatic download call:
//   GetLoggerPointer  reads the logger directory ("UA,R,") into a settings object;
//   GetFastBinDump    copies the used part of each memory area ("DL,R," requests);
//   GetBinDump        copies the whole memory ("EP,R,");
//   ReadBinDump       passes the image to one record collection.
// The bytes travel raw, outside the frame protocol; DumpReceiver stores them.
//
// What keeps a user's logs safe:
// - The copy is built in memory and written to a new file that replaces the image only
//   when every transfer succeeded; a failed or cancelled download leaves the previous
//   image exactly as it was, and reports failure.
// - Every area must arrive whole: the fast copy stops at the first transfer that fails.
// - A transfer that stalls fails after the link's reply time-out (restarted by every chunk).
// - A transfer succeeds only when exactly the requested bytes came and the line then stayed
//   quiet for QuietTicks ticks of the link clock; bytes beyond the requested end are never
//   stored and make the transfer fail.
// - After a transfer that did not succeed (cancelled, stalled, surplus, line error) the
//   instrument may still be sending: every byte is dropped until the line has been quiet
//   for QuietTicks ticks (at most DrainLimitTicks), so none of them is taken for the reply
//   to the next command. An answer that comes later still (a slow adapter) is dropped when
//   the link clears the line before the next request (LinkEngine::requestFrame).
// - Requests are computed from the directory but never leave their area (DumpRequestPlan).
//
// Progress goes to the link's DumpMessage event: "Initialize Local Image", "Get FLASH Image",
// "Get Image " + four hex digits after every chunk, "failed " for a failed single transfer,
// and what the clean-up after a broken-off transfer waits for; and as numbers to the
// Progress event: the bytes stored so far and the bytes the copy moves in all (for the
// fast copy the sum of its requests, less the alarm pages it finds empty).
class MemoryDownload
{
public:
    MemoryDownload(LinkEngine &engine, IrdaControl &irda);
    ~MemoryDownload();
    MemoryDownload(const MemoryDownload &) = delete;
    MemoryDownload &operator=(const MemoryDownload &) = delete;

    // How the settings object becomes the link's own (the one the reply decoder fills).
    void setInstrumentHook(std::function<void(clsInstrument *)> attach) { m_attach = std::move(attach); }

    // Reads the logger directory into inst; false for no object or when the reply was not
    // accepted. The object's progress texts are forwarded as InstMessage meanwhile.
    bool GetLoggerPointer(clsInstrument *inst);
    // The used part of each area, by the logger directory that inst holds (read by
    // GetLoggerPointer). True only when every request succeeded and the image was replaced;
    // false at once without a settings object.
    bool GetFastBinDump(const QString &FilePath, const clsInstrument *inst);
    // The same with the logger directory read by the last GetLoggerPointer (a copy kept
    // here, so the caller's object may be gone); false at once before any was read.
    bool GetFastBinDump(const QString &FilePath)
    {
        return GetFastBinDump(FilePath, m_directory ? &*m_directory : nullptr);
    }
    // One transfer of pBlk blocks from pAdr into the image at FilePath (the rest of the image
    // kept, or 0xFF when there is none yet). True when every byte arrived and the image was
    // written.
    bool GetBinDump2(const QString &FilePath, int32_t pAdr, int16_t pBlk);
    // 1 when the recsize bytes of the image at BinDumpPath at address are all 0xFF, else 2
    // (also when the image cannot be read there).
    int16_t inRecord(int32_t address, int16_t recsize) const;
    // The whole memory. sb and eb (first and last 1 KB block) are kept for the callers; the
    // request always covers the whole memory.
    bool GetBinDump(const QString &FilePath, int16_t sb, int16_t eb);
    // Hands the image to a record collection (none: nothing is read). False only when the
    // collection failed with an error, which goes to the serial log.
    bool ReadBinDump(const QString &FilePath, BinaryLogReader *obj);

    // Why the last copy (GetFastBinDump, GetBinDump, GetBinDump2) failed, for the user: the
    // memory that did not arrive whole, the bytes beyond it, or the image that could not be
    // written with the system's reason. Empty after a copy that succeeded, or that failed
    // for no reason of these (the link busy, no logger directory).
    QString LastFailure() const { return m_failure; }

    QString BinDumpPath() const { return m_binDumpPath; }
    void setBinDumpPath(const QString &path) { m_binDumpPath = path; }
    int32_t DumpPosition() const { return m_receiver.DumpPosition(); }
    int32_t DumpEnd() const { return m_receiver.DumpEnd(); }

    // Quiet ticks that end a transfer or a drain (2: at least 100 ms).
    int QuietTicks() const { return m_quietTicks; }
    void setQuietTicks(int ticks) { m_quietTicks = ticks < 2 ? 2 : ticks; }
    // The longest drain after a broken-off transfer, in ticks (600: one minute).
    int DrainLimitTicks() const { return m_drainLimitTicks; }
    void setDrainLimitTicks(int ticks) { m_drainLimitTicks = ticks < 1 ? 1 : ticks; }

    // Raw bytes received by the link since it started (the bytes moved).
    qint64 bytesReceived() const { return m_receiver.received(); }
    // Requests sent by the last copy, as command texts.
    const QList<QByteArray> &requestsSent() const { return m_requests; }

private:
    bool transfer(QByteArray &image, const QByteArray &commandText, qint32 address, qint32 end);
    void settle();
    void drain();
    bool failed(bool single);
    bool writeImage(const QString &path, const QByteArray &image);
    void dumpMessage(const QString &text);
    void startProgress(qint64 total);
    void log(const QString &text);

    LinkEngine &m_engine;
    IrdaControl &m_irda;
    DumpReceiver m_receiver;
    std::function<void(clsInstrument *)> m_attach;
    std::optional<clsInstrument> m_directory;
    QString m_binDumpPath;
    int m_quietTicks = 2;
    int m_drainLimitTicks = 600;
    QList<QByteArray> m_requests;
    QString m_failure;
    qint64 m_progressDone = 0;
    qint64 m_progressTotal = 0;
};
