/*
 * Collects the raw bytes of one option-board reply until they form a complete frame, then ends the
 * exchange. start must be called before each exchange: it picks the expected reply kind and clears
 * the bytes and the done flag. Every arrival is appended and judged anew, so one judge call sees
 * the whole reply so far. The first Good or Bad verdict sets the link status and closes the
 * receiver to later bytes. data() then slices the payload out of a Data reply.
 */
#include "OptionBoardReceiver.h"

#include "CommandFrame.h"
#include "LinkEngine.h"
#include "SerialLog.h"
#include "TransferStatus.h"

namespace {

// Positions in a reply: STX, "00", address (2), "MM", ",", form, ",", then the marker or
// the count byte.
constexpr qsizetype MarkerAt = 10;
constexpr qsizetype DataAt = 12;

} // namespace

OptionBoardReceiver::OptionBoardReceiver(LinkEngine &engine) : m_engine(engine) {}

void OptionBoardReceiver::start(Expect expect)
{
    m_expect = expect;
    m_bytes.clear();
    m_done = false;
}

bool OptionBoardReceiver::frameEndsAt(const QByteArray &bytes, qsizetype eot)
{
    // A frame end needs EOT at eot, ETX three bytes before it, and between them two hexadecimal
    // digits equal to the checksum of every byte before the digits.
    if (eot < CommandFrame::MinimumLength - 1 || eot >= bytes.size())
        return false;
    if (bytes.at(eot) != CommandFrame::EOT || bytes.at(eot - 3) != CommandFrame::ETX)
        return false;
    bool ok = false;
    const int digits = bytes.mid(eot - 2, 2).toInt(&ok, 16);
    return ok && digits == CommandFrame::checksum(bytes.left(eot - 2));
}

OptionBoardReceiver::Verdict OptionBoardReceiver::judge() const
{
    const auto soundHead = [this] {
        return m_bytes.at(0) == CommandFrame::STX && m_bytes.mid(5, 3) == "MM,";
    };
    if (m_expect == Expect::Acknowledgement) {
        // The Acknowledgement reply's length is not known, so every possible end position is tried
        // and the first sound frame end decides.
        for (qsizetype i = CommandFrame::MinimumLength - 1; i < m_bytes.size(); ++i) {
            if (frameEndsAt(m_bytes, i)) {
                const bool refused = m_bytes.at(MarkerAt) == CommandFrame::NAK;
                return soundHead() && !refused ? Verdict::Good : Verdict::Bad;
            }
        }
        return Verdict::Incomplete;
    }
    // A refusal is a short frame with NAK as its marker.
    if (m_bytes.size() > MarkerAt && m_bytes.at(MarkerAt) == CommandFrame::NAK
        && frameEndsAt(m_bytes, CommandFrame::MinimumLength))
        return Verdict::Bad;
    // Until the count byte at position 10 has arrived, the reply's length cannot be known.
    if (m_bytes.size() <= MarkerAt)
        return Verdict::Incomplete;
    const int count = static_cast<quint8>(m_bytes.at(MarkerAt));
    if (count < 2)
        return Verdict::Bad;
    // Example: count 6 puts 4 data bytes at 12 to 15, ETX at 16, the digits at 17 and 18, and EOT
    // at 6 + 13 = 19.
    const qsizetype eot = DataAt + (count - 2) + 3;
    if (m_bytes.size() <= eot)
        return Verdict::Incomplete;
    return soundHead() && m_bytes.at(MarkerAt + 1) == ',' && frameEndsAt(m_bytes, eot) ? Verdict::Good
                                                                                         : Verdict::Bad;
}

void OptionBoardReceiver::binaryReceived(const QByteArray &bytes)
{
    // Bytes that arrive after the verdict are neither logged nor kept, so ReceiveBytes stays the
    // judged reply.
    if (m_done)
        return;
    m_engine.serialLog().writeBytes(bytes);
    m_bytes += bytes;
    const Verdict verdict = judge();
    if (verdict == Verdict::Incomplete)
        return;
    m_done = true;
    m_engine.setStatus(verdict == Verdict::Good ? TransferStatus::Success : TransferStatus::Failure);
}

QByteArray OptionBoardReceiver::data() const
{
    if (m_expect != Expect::Data || m_bytes.size() <= MarkerAt)
        return {};
    const int count = static_cast<quint8>(m_bytes.at(MarkerAt));
    // The payload is count - 2 bytes starting at position 12, right after the count byte and its
    // comma.
    if (count < 2 || m_bytes.size() < DataAt + count - 2)
        return {};
    return m_bytes.mid(DataAt, count - 2);
}
