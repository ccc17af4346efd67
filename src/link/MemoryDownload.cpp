#include "MemoryDownload.h"

#include "BinaryLogReader.h"
#include "CommandFrame.h"
#include "DatabaseError.h"
#include "IrdaControl.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "LinkTexts.h"
#include "RunTime.h"
#include "SerialLog.h"
#include "Transport.h"
#include "WholeFile.h"
#include "clsInstrument.h"
#include "modBinaryDump.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

constexpr qint32 BlockSize = DumpRequestPlan::BlockSize;
constexpr qint32 MemorySize = DumpRequestPlan::MemorySize;
// A drain ends at the latest after this many rounds of its wait (each round follows a
// cancel or a failed status that the drain then undoes).
constexpr int DrainRounds = 1000;

bool allErased(const QByteArray &image, qint32 address, qint32 n)
{
    if (address < 0 || n < 0 || qint64(address) + n > image.size())
        return false;
    for (qint32 i = 0; i < n; ++i)
        if (static_cast<quint8>(image.at(address + i)) != 0xFF)
            return false;
    return true;
}

} // namespace

MemoryDownload::MemoryDownload(LinkEngine &engine, IrdaControl &irda)
    : m_engine(engine), m_irda(irda), m_receiver(engine, irda)
{
    m_engine.setBinaryReceiver(&m_receiver);
    m_receiver.setStoredHook([this](qint64 n) {
        m_progressDone += n;
        m_engine.events().Progress(m_progressDone, m_progressTotal);
    });
}

void MemoryDownload::startProgress(qint64 total)
{
    m_progressDone = 0;
    m_progressTotal = total;
    m_engine.events().Progress(0, total);
}

MemoryDownload::~MemoryDownload()
{
    m_engine.setBinaryReceiver(nullptr);
}

// ---------------------------------------------------------------- logger directory

bool MemoryDownload::GetLoggerPointer(clsInstrument *inst)
{
    if (!inst)
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    if (m_attach)
        m_attach(inst);
    inst->setFailLine(QString());
    const bool ok = m_engine.request(TransferStatus::AwaitRead, "UA,R,", [&] {
        const QString message = inst->MessageString();
        if (!message.isEmpty()) {
            m_engine.events().InstMessage(message);
            inst->setMessageString(QString());
        }
    });
    m_directory = *inst;
    return ok;
}

// ---------------------------------------------------------------- copies

bool MemoryDownload::GetFastBinDump(const QString &FilePath, const clsInstrument *inst)
{
    m_failure.clear();
    if (!inst)
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    m_requests.clear();

    dumpMessage(QStringLiteral("Initialize Local Image"));
    QByteArray image(MemorySize, char(0xFF));
    dumpMessage(QStringLiteral("Get FLASH Image"));
    log(LinkTexts::text(Text::LogDumpListStarted, {LinkTexts::nowText()}));
    const QDateTime started = RunTime::now();
    m_binDumpPath = FilePath;

    const QList<DumpRequestPlan::Area> areas = DumpRequestPlan::fastCopy(*inst);
    qint64 total = 0;
    for (const DumpRequestPlan::Area &area : areas)
        for (const DumpRequestPlan::Request &r : area.requests)
            total += r.end() - r.address;
    startProgress(total);
    bool ok = true;
    for (qsizetype a = 0; ok && a < areas.size(); ++a) {
        if (a > 0)
            log(QStringLiteral("---"));
        for (const DumpRequestPlan::Request &r : areas.at(a).requests) {
            // An alarm page's samples only when its head holds a trend.
            if (r.onlyWhenDataAt >= 0 && allErased(image, r.onlyWhenDataAt, DumpRequestPlan::AlarmHeadTestBytes)) {
                // Not copied: the total shrinks by what it would have moved.
                m_progressTotal -= r.end() - r.address;
                m_engine.events().Progress(m_progressDone, m_progressTotal);
                continue;
            }
            if (!transfer(image, r.commandText(), r.address, r.end())) {
                ok = false;
                break;
            }
        }
    }
    if (!ok)
        return failed(false);
    log(QStringLiteral("---"));
    if (!writeImage(FilePath, image))
        return failed(false);
    m_engine.setStatus(TransferStatus::Success);
    log(LinkTexts::text(Text::LogDumpListFinished,
                        {LinkTexts::nowText(), RunTime::elapsedText(started, RunTime::now())}));
    return true;
}

bool MemoryDownload::GetBinDump2(const QString &FilePath, int32_t pAdr, int16_t pBlk)
{
    m_failure.clear();
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    m_requests.clear();
    m_binDumpPath = FilePath;
    const qint64 end = qint64(pAdr) + qint64(pBlk) * BlockSize;
    if (pAdr < 0 || pBlk <= 0 || end > MemorySize)
        return failed(true);
    startProgress(end - pAdr);

    // The rest of an existing image stays as it is.
    QByteArray image;
    QFile existing(FilePath);
    if (existing.open(QIODevice::ReadOnly))
        image = existing.read(MemorySize);
    existing.close();
    if (image.size() < MemorySize)
        image = QByteArray(MemorySize, char(0xFF));

    if (!transfer(image, DumpRequestPlan::commandText(pAdr, pBlk), pAdr, static_cast<qint32>(end))
        || !writeImage(FilePath, image))
        return failed(true);
    m_engine.setStatus(TransferStatus::Success);
    return true;
}

bool MemoryDownload::GetBinDump(const QString &FilePath, int16_t sb, int16_t eb)
{
    Q_UNUSED(sb);
    Q_UNUSED(eb);
    m_failure.clear();
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    m_requests.clear();

    dumpMessage(QStringLiteral("Initialize Local Image"));
    QByteArray image(MemorySize, char(0xFF));
    dumpMessage(QStringLiteral("Get FLASH Image"));
    log(LinkTexts::text(Text::LogDumpListStarted, {LinkTexts::nowText()}));
    m_binDumpPath = FilePath;
    startProgress(MemorySize);

    if (!transfer(image, DumpRequestPlan::wholeMemoryCommand(), 0, MemorySize) || !writeImage(FilePath, image))
        return failed(false);
    m_engine.setStatus(TransferStatus::Success);
    return true;
}

int16_t MemoryDownload::inRecord(int32_t address, int16_t recsize) const
{
    QFile file(m_binDumpPath);
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    try {
        const QByteArray bytes = modBinaryDump::ReadDumpBytes(file, address, recsize);
        return allErased(bytes, 0, static_cast<qint32>(bytes.size())) ? 1 : 2;
    } catch (const std::exception &) {
        return 2;
    }
}

// ---------------------------------------------------------------- hand-over

bool MemoryDownload::ReadBinDump(const QString &FilePath, BinaryLogReader *obj)
{
    log(LinkTexts::text(Text::LogDumpListStarted, {LinkTexts::nowText()}));
    bool ok = true;
    if (obj) {
        try {
            obj->ReadBinaryLog(FilePath);
        } catch (const std::exception &e) {
            // Reading the image or storing its logs (a value file or the database refused).
            log(QStringLiteral("<<< Logs not stored: %1 >>>").arg(DatabaseError::recordText(e)));
            ok = false;
        }
    }
    log(LinkTexts::text(Text::LogDumpListFinished, {LinkTexts::nowText(), QString()}));
    return ok;
}

// ---------------------------------------------------------------- one raw transfer

bool MemoryDownload::transfer(QByteArray &image, const QByteArray &commandText, qint32 address, qint32 end)
{
    m_requests.append(commandText);
    m_receiver.start(&image, address, end);
    m_irda.setBinaryBlockLength(BlockSize);
    const QByteArray frame = CommandFrame::make(commandText);
    const bool answered = m_engine.requestFrame(TransferStatus::Binary, frame, false, [this] { settle(); });
    const bool ok = answered && m_receiver.complete() && m_receiver.surplus() == 0;
    if (m_receiver.surplus() > 0) {
        log(QStringLiteral("<<< %1 bytes beyond the requested end, not stored >>>").arg(m_receiver.surplus()));
        m_failure = LinkTexts::text(Text::CopySurplus, {QString::number(m_receiver.surplus())});
    } else if (!ok) {
        m_failure = LinkTexts::text(m_engine.lineNotCleared() ? Text::CopyLineNotCleared : Text::CopyNotWhole);
    }
    // A request that never went out (refused, or cancelled while it waited for the guard
    // delay) has nothing to drain.
    if (!ok && m_engine.LastFrame() == frame)
        drain();
    m_receiver.discard();
    m_irda.setBinaryBlockLength(0);
    return ok;
}

// Ends a transfer whose bytes are all in once the line has been quiet after the last byte:
// with success, or with failure when more came than was asked for.
void MemoryDownload::settle()
{
    if (m_engine.Status() != TransferStatus::Binary || !m_receiver.complete())
        return;
    if (m_engine.TickCount() - m_receiver.lastByteTick() < m_quietTicks)
        return;
    m_engine.setStatus(m_receiver.surplus() > 0 ? TransferStatus::Failure : TransferStatus::Success);
}

// After a transfer that did not end well the instrument may still be sending: take and drop
// every byte until the line has been quiet, so nothing of it reaches the next command.
void MemoryDownload::drain()
{
    if (!m_engine.transport().isOpen())
        return;
    const bool cancelled = m_engine.Cancel();
    const int linkState = m_engine.LinkState();
    bool cancelledAgain = false;
    m_receiver.discard();
    int start = m_engine.TickCount();
    auto elapsed = [&] {
        if (m_engine.TickCount() < start)
            start = m_engine.TickCount();
        return m_engine.TickCount() - start;
    };
    auto quiet = [&] { return m_engine.TickCount() - m_receiver.lastByteTick() >= m_quietTicks; };
    auto over = [&] { return quiet() || elapsed() >= m_drainLimitTicks; };

    dumpMessage(LinkTexts::text(Text::WaitingForQuietLine, {QString::number(m_drainLimitTicks / 10)}));
    for (int round = 0; round < DrainRounds; ++round) {
        if (!m_engine.transport().isOpen() || m_engine.LinkState() != linkState)
            break;
        // Status 9 keeps the bytes away from the frame cutter; a cancel must not end the
        // drain (the instrument goes on sending whatever the user wants).
        m_engine.setCancel(false);
        m_engine.setStatus(TransferStatus::Binary);
        m_engine.waitUntil([&] { return over() || m_engine.Status() != TransferStatus::Binary; });
        if (over())
            break;
        if (m_engine.Cancel())
            cancelledAgain = true;
    }
    if (m_receiver.discarded() > 0)
        log(QStringLiteral("<<< %1 bytes dropped after the transfer ended >>>").arg(m_receiver.discarded()));
    m_engine.setStatus(TransferStatus::Finished);
    if (cancelled || cancelledAgain)
        m_engine.setCancel(true);
}

bool MemoryDownload::failed(bool single)
{
    m_engine.setStatus(TransferStatus::Finished);
    m_engine.beep();
    if (single)
        dumpMessage(QStringLiteral("failed "));
    return false;
}

bool MemoryDownload::writeImage(const QString &path, const QByteArray &image)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    // Written beside the image and put in its place in one step: the previous image stays
    // whole until the new one is complete. A full disk takes part of the write before it
    // refuses the rest, which gives the system's reason.
    WholeFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
        log(QStringLiteral("<<< Image not written: %1: %2 >>>").arg(path, file.errorString()));
        m_failure =
            LinkTexts::text(Text::ImageNotWritten, {QDir::toNativeSeparators(path), file.errorString()});
        return false;
    }
    return true;
}

void MemoryDownload::dumpMessage(const QString &text)
{
    m_engine.events().DumpMessage(text);
}

void MemoryDownload::log(const QString &text)
{
    m_engine.serialLog().write(text);
}
