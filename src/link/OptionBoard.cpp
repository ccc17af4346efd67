/*
 * Runs exchanges with an instrument's option board over the link. Each request member opens a
 * LinkEngine::Operation, builds a frame and hands it to exchange. exchange installs the
 * OptionBoardReceiver for that one request and sets the IrDA binary block length to the size of
 * the expected reply. A form "C" request is followed, after a pause, by fetch, whose "MM,R," frame
 * brings the data that m_receiver.data() then yields. ByteArrayMode alone leaves the installed
 * receiver alone and waits for its answer as a write.
 */
#include "OptionBoard.h"

#include "CommandFrame.h"
#include "IrdaControl.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "LinkTexts.h"
#include "RunTime.h"
#include "SerialLog.h"
#include "TransferStatus.h"
#include "WireValues.h"
#include "modBinaryDump.h"

#include <QFile>

namespace {

constexpr int MaxBlocks = 256;    // the block number is one byte

// Puts the link's binary receiver back when an exchange ends.
class ReceiverSwap
{
public:
    // Remembers whichever receiver the engine had before installing the new one, so nested or
    // repeated exchanges restore the right one.
    ReceiverSwap(LinkEngine &engine, BinaryReceiver *receiver) : m_engine(engine), m_previous(engine.binaryReceiver())
    {
        m_engine.setBinaryReceiver(receiver);
    }
    // Runs on every way out of exchange, so the engine never keeps a pointer to m_receiver once
    // the exchange is over.
    ~ReceiverSwap() { m_engine.setBinaryReceiver(m_previous); }
    ReceiverSwap(const ReceiverSwap &) = delete;
    ReceiverSwap &operator=(const ReceiverSwap &) = delete;

private:
    LinkEngine &m_engine;
    BinaryReceiver *m_previous;
};

} // namespace

OptionBoard::OptionBoard(LinkEngine &engine, IrdaControl &irda) : m_engine(engine), m_irda(irda), m_receiver(engine)
{
}

// Example: ch 3, form 'C', text "AB", data one zero byte, n 4 gives STX "0003MM,C," the byte 6 ","
// "AB" 0x00 ETX, two checksum digits, EOT.
std::optional<QByteArray> OptionBoard::packet(int16_t ch, char form, const QByteArray &text, const QByteArray &data,
                                              int n)
{
    if (ch < 0 || ch > 9 || form < 33 || form > 126)
        return std::nullopt;
    QByteArray p;
    p += CommandFrame::STX;
    p += "000";
    p += char('0' + ch);
    p += "MM,";
    p += form;
    p += ',';
    if (form == 'C') {
        // n + 2 is sent as one byte, so n runs from 0 to 253.
        if (n < 0 || n + 2 > 255)
            return std::nullopt;
        p += char(n + 2);
        p += ',';
    }
    p += text;
    p += data;
    p += CommandFrame::ETX;
    // p at this point runs from STX through ETX, which is exactly the span the checksum covers.
    p += CommandFrame::checksumDigits(CommandFrame::checksum(p));
    p += CommandFrame::EOT;
    return p;
}

QByteArray OptionBoard::address(int16_t ch)
{
    // Unlike packet's single channel digit, this address is two hexadecimal characters, so
    // ReceiveByteArray and ByteArrayMode accept channels up to 255.
    return modGasCommon::Hex2(ch).toLatin1();
}

bool OptionBoard::exchange(const QByteArray &frame, bool bytes, OptionBoardReceiver::Expect expect, int blockLength)
{
    ReceiverSwap swap(m_engine, &m_receiver);
    m_receiver.start(expect);
    m_irda.setBinaryBlockLength(blockLength);
    // m_receiver sets Success or Failure once the reply is complete, which is what requestFrame's
    // result reflects.
    const bool ok = m_engine.requestFrame(TransferStatus::Binary, frame, bytes);
    // The block length is reset before the swap's destructor runs, so later frames are not read as
    // fixed-size binary blocks.
    m_irda.setBinaryBlockLength(0);
    return ok;
}

bool OptionBoard::fetch(int16_t ch, int n)
{
    if (!m_engine.waitTicks(FetchPauseTicks)) {
        // Cut short by a cancel: the exchange ends cancelled, not with the request's success.
        if (m_engine.Cancel())
            m_engine.setStatus(TransferStatus::Cancelled);
        return false;
    }
    // A data reply with count byte c = n + 2 is complete after c + 14 bytes, which is n + 16; for
    // n 33 that is 49 bytes.
    return exchange(CommandFrame::make("MM,R,", CommandFrame::EOT, address(ch)), false,
                    OptionBoardReceiver::Expect::Data, n + 16);
}

bool OptionBoard::SendOptionPacket(int16_t ch, char form, const QByteArray &text, const QByteArray &data, int n)
{
    const std::optional<QByteArray> p = packet(ch, form, text, data, n);
    if (!p)
        return false;
    // The acknowledgement is read in blocks as long as the packet just sent.
    if (!exchange(*p, true, OptionBoardReceiver::Expect::Acknowledgement, int(p->size())))
        return false;
    // Only form "C" asks for data back, so any other form is finished once it is acknowledged.
    if (form != 'C')
        return true;
    return fetch(ch, n);
}

QString OptionBoard::getOptData(int16_t ch, const QString &cmd, int16_t byt)
{
    LinkEngine::Operation op(m_engine);
    if (!op)
        return QString();
    // On success the text holds exactly byt characters, one Latin-1 character per byte, taken from
    // the fetch reply.
    if (!SendOptionPacket(ch, 'C', RunTime::toLatin1(cmd), QByteArray(1, '\0'), byt))
        return QString();
    return QString::fromLatin1(m_receiver.data());
}

bool OptionBoard::GetOptBinDump(int16_t ch, const QString &cmd, const QString &FilePath, int16_t sz)
{
    if (sz < 0 || sz > MaxBlocks * BlockBytes || ch < 0 || ch > 9)
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    // Every byte asked for: a last, partial block is read too.
    const int blocks = (sz + BlockBytes - 1) / BlockBytes;
    QString error;
    // The file is pre-sized to sz, so each block can be written at its own offset and a partial
    // copy keeps its length.
    if (!modBinaryDump::CreateBlankDump(FilePath, sz, &error)) {
        m_engine.serialLog().write(QStringLiteral("<<< Option board copy: %1 >>>").arg(error));
        return false;
    }
    m_engine.serialLog().write(LinkTexts::text(Text::LogDumpListStarted, {LinkTexts::nowText()}));
    QFile file(FilePath);
    for (int b = 0; b < blocks; ++b) {
        // The block number goes in the single data byte, and 33 bytes are asked for, of which at
        // most 32 are kept.
        if (!SendOptionPacket(ch, 'C', RunTime::toLatin1(cmd), QByteArray(1, char(b)), BlockBytes + 1))
            return false;
        const QString progress = QStringLiteral("Get Image ") + QString::number(b).rightJustified(2, QLatin1Char('0'));
        m_engine.events().DumpMessage(progress);
        m_engine.serialLog().write(progress);
        const QByteArray data = m_receiver.data();
        if (data.size() < BlockBytes)
            return false;
        const qint64 offset = qint64(b) * BlockBytes;
        // Example: with sz 100, block 3 writes min(32, 100 - 96) = 4 bytes.
        const qint64 n = qMin<qint64>(BlockBytes, sz - offset);
        // The file is reopened and closed for each block, so bytes already written are on disk
        // before the next request.
        if (!file.open(QIODevice::ReadWrite) || !file.seek(offset) || file.write(data.constData(), n) != n) {
            m_engine.serialLog().write(QStringLiteral("<<< Option board copy: %1 >>>").arg(file.errorString()));
            return false;
        }
        file.close();
    }
    return true;
}

bool OptionBoard::ReceiveByteArray(int16_t ch, const QString &Cm, int16_t dCnt)
{
    if (ch < 0 || ch > 255 || dCnt < 2 || dCnt > 255)
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    // The length byte goes into a text frame as is, so it may be any value from 2 to 255,
    // including control characters.
    const QByteArray text = QByteArray("MM,C,") + char(dCnt) + ',' + RunTime::toLatin1(Cm);
    if (!exchange(CommandFrame::make(text, CommandFrame::EOT, address(ch)), false,
                  OptionBoardReceiver::Expect::Acknowledgement, int(Cm.size()) + 16))
        return false;
    // The board answers dCnt - 2 data bytes, the same rule as a packet's length byte.
    return fetch(ch, dCnt - 2);
}

bool OptionBoard::ByteArrayMode(int16_t ch, const QString &SubCmd)
{
    if (ch < 0 || ch > 255 || SubCmd.size() != 1 || SubCmd.at(0).unicode() < 33 || SubCmd.at(0).unicode() > 126)
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    // The block length is cleared because this answer is not a raw binary reply.
    m_irda.setBinaryBlockLength(0);
    const QByteArray text = "MM," + SubCmd.toLatin1() + ",";
    return m_engine.requestFrame(TransferStatus::AwaitWrite, CommandFrame::make(text, CommandFrame::EOT, address(ch)));
}
