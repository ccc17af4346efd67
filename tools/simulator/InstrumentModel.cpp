/*
 * Answers the link's bytes as the simulated instrument. receive cuts the buffered input into
 * option-board packets or protocol frames. handleFrame and handlePacket take the faults due for
 * each command text. answer and its read, write and poll helpers build a Reply from the
 * InstrumentState, and render frames it into Output segments with the faults applied. The later
 * blocks of a reply in blocks wait in m_pendingBlocks until handleAcknowledgement releases them. A
 * held answer waits in m_held until the next good frame or packet. A detach or power-off ends the
 * handling of further frames in the same receive call.
 */
#include "InstrumentModel.h"

#include "CommandFrame.h"

#include <utility>

namespace sim
{

using Kind = FaultPlan::Kind;

// None sends nothing, Text is a command text that render frames, and Raw is bytes sent without a
// frame.
struct InstrumentModel::Reply {
    enum class Type { None, Text, Raw };
    Type type = Type::None;
    QByteArray text; // command text of the reply frame: head and marker or fields
    QByteArray raw;
    bool powerOff = false;
    QList<QByteArray> blocks; // a reply in blocks of differing texts (dump lists)

    static Reply none() { return {}; }
    static Reply frame(const QByteArray &text) { return Reply{Type::Text, text, {}, false, {}}; }
    static Reply bytes(const QByteArray &raw) { return Reply{Type::Raw, {}, raw, false, {}}; }
    static Reply inBlocks(const QList<QByteArray> &texts)
    {
        // The list must not be empty. answerRead rejects an empty dump list before calling this,
        // and text is the last block's text, which render frames as the final EOT block.
        return Reply{Type::Text, texts.last(), {}, false, texts};
    }
};

namespace
{

// A DL read multiplies its block count by this: two blocks read 2048 bytes.
constexpr qint64 BlockSize = 1024;

bool has(const QList<FaultPlan::Fault> &faults, Kind kind)
{
    for (const auto &f : faults) {
        if (f.kind == kind)
            return true;
    }
    return false;
}

// The pointer points into the given list and stays valid only while that list lives.
const FaultPlan::Fault *find(const QList<FaultPlan::Fault> &faults, Kind kind)
{
    for (const auto &f : faults) {
        if (f.kind == kind)
            return &f;
    }
    return nullptr;
}

QByteArray marker(const QString &head, char mark)
{
    return head.toLatin1() + mark;
}

QByteArray withFields(const QString &head, const QStringList &fields)
{
    return (head + fields.join(QLatin1Char(','))).toLatin1();
}

// The short form of a read reply as an older instrument gives it; nothing when the short
// form is the marker NAK. Commands without a short form keep their fields.
std::optional<QStringList> shortForm(const QString &code, QStringList f)
{
    // In the short form, these codes answer only the marker NAK.
    static const QStringList nakCodes = {"G1", "LA", "LJ", "IF", "I1", "I2"};
    if (nakCodes.contains(code))
        return std::nullopt;
    auto keep = [&f](int n) { return f.mid(0, n); };
    if (code == "GN")
        return keep(8);
    if (code == "HE" || code == "WB" || code == "FL")
        return keep(2);
    if (code == "LI")
        return keep(10);
    if (code == "LP")
        return keep(1);
    // Only an FF reply of exactly 13 fields is shortened; it keeps fields 0, 1, 2, 5, 6, 9 and 10.
    // Other sizes pass unchanged.
    if (code == "FF" && f.size() == 13)
        return QStringList{f[0], f[1], f[2], f[5], f[6], f[9], f[10]};
    if ((code == "LO" || code == "LB") && f.size() >= 4) {
        // The fourth field is cut to its first two characters.
        f[3] = f[3].left(2);
        return f;
    }
    return f;
}

// Replaces the first field separator of a reply (or, with a single field, its end) by CR.
// Returns the position just after the CR.
qsizetype putCrInside(QByteArray &text)
{
    // The search starts at 5, past the two separators of the head "XX,R,". For "GN,R,12,34" the
    // comma at 7 becomes CR and 8 is returned.
    qsizetype at = text.indexOf(',', 5);
    if (at >= 0) {
        text[at] = CommandFrame::CR;
    } else {
        at = text.size();
        text.append(CommandFrame::CR);
    }
    return at + 1;
}

void patchChecksum(QByteArray &frame, const QList<FaultPlan::Fault> &faults)
{
    // The frame ends in two checksum digits and one end byte, so digits is the index of the first
    // checksum digit, and the checksum covers everything before it.
    const qsizetype digits = frame.size() - 3;
    if (has(faults, Kind::BadChecksum)) {
        // The sum wraps at 256, so a true checksum of 0xFF is sent as 00.
        const int wrong = (CommandFrame::checksum(frame.left(digits)) + 1) % 256;
        frame.replace(digits, 2, CommandFrame::checksumDigits(wrong));
    }
    // This runs after the wrong digits are written, so both faults can apply to one frame.
    if (has(faults, Kind::LowerCaseChecksum))
        frame.replace(digits, 2, frame.mid(digits, 2).toLower());
}

} // namespace

QByteArray InstrumentModel::Output::bytes() const
{
    QByteArray all;
    for (const Segment &s : segments)
        all += s.bytes;
    return all;
}

void InstrumentModel::Output::append(const Output &other)
{
    segments += other.segments;
    // The merged output takes the longest delay and keeps any detach or power-off.
    delayMs = qMax(delayMs, other.delayMs);
    detach = detach || other.detach;
    powerOff = powerOff || other.powerOff;
}

InstrumentModel::InstrumentModel() = default;

InstrumentModel::InstrumentModel(const InstrumentState &state) : m_state(state) {}

void InstrumentModel::attach()
{
    m_attached = true;
}

void InstrumentModel::detach()
{
    m_attached = false;
    // Partial input, blocks still queued and a held answer are dropped, so nothing from before the
    // detach goes out later.
    m_input.clear();
    m_pendingBlocks.clear();
    m_held = {};
}

void InstrumentModel::powerOn()
{
    m_powered = true;
}

void InstrumentModel::clearLog()
{
    // Clears only the records of what was heard; the instrument state and the faults stay.
    m_commands.clear();
    m_acks.clear();
    m_badFrames = 0;
}

InstrumentModel::Output InstrumentModel::receive(const QByteArray &bytes)
{
    Output out;
    // Bytes that arrive while detached or switched off are thrown away, not buffered.
    if (!m_attached || !m_powered)
        return out;
    m_input.append(bytes);
    QByteArray frame;
    for (;;) {
        // Option-board exchanges may hold any byte: they end where their checksum says.
        QByteArray buffer = m_input.buffer();
        QByteArray packet;
        const ServiceCommands::Cut cut = ServiceCommands::cutPacket(buffer, &packet);
        if (cut == ServiceCommands::Cut::Incomplete)
            break;
        if (cut != ServiceCommands::Cut::None) {
            // The input is rebuilt from the bytes cutPacket left in buffer after the cut.
            m_input.clear();
            m_input.append(buffer);
            if (cut == ServiceCommands::Cut::Garbage) {
                ++m_badFrames;
            } else {
                // A held answer goes out before this packet's answer.
                out.append(releaseHeld());
                out.append(handlePacket(packet));
            }
            // A detach or power-off in that answer stops the loop; the bytes still buffered are
            // not handled in this call.
            if (!m_attached || !m_powered)
                break;
            continue;
        }
        const FrameCutter::Result r = m_input.next(&frame);
        // An overflow is counted as a bad frame, and the loop then ends because no frame was cut.
        if (r == FrameCutter::Result::Overflow)
            ++m_badFrames;
        if (r != FrameCutter::Result::Frame)
            break;
        // A held answer is released only by a frame with a good checksum, so a damaged frame does
        // not release it.
        if (CommandFrame::check(frame) == CommandFrame::Verdict::Good)
            out.append(releaseHeld());
        out.append(handleFrame(frame));
        if (!m_attached || !m_powered)
            break;
    }
    return out;
}

InstrumentModel::Output InstrumentModel::handleFrame(const QByteArray &frame)
{
    // A frame with a good checksum that does not start with STX is counted as bad too.
    if (CommandFrame::check(frame) != CommandFrame::Verdict::Good || frame.at(0) != CommandFrame::STX) {
        ++m_badFrames;
        return {};
    }
    const QString text = QString::fromLatin1(CommandFrame::commandText(frame));
    // A frame ending in ETB whose text ends in ACK or NAK is a block acknowledgement. It is not
    // logged as a command and is not matched against the faults.
    if (frame.endsWith(CommandFrame::ETB) &&
        (text.endsWith(QChar(CommandFrame::ACK)) || text.endsWith(QChar(CommandFrame::NAK))))
        return handleAcknowledgement(text);

    m_commands.append(text);
    // A new command drops any reply in blocks that is still under way.
    m_pendingBlocks.clear();
    m_lastBlock.clear();
    // take uses up the faults here, so they count as applied even when Silence then suppresses the
    // answer.
    const QList<FaultPlan::Fault> faults = m_faults.take(text);
    if (has(faults, Kind::Silence))
        return {};
    const Reply reply = answer(text, faults);
    Output out = render(reply, faults);
    // Late sets the delay to its param, with negative values taken as zero.
    if (const auto *f = find(faults, Kind::Late))
        out.delayMs = qMax(0, f->param);
    if (reply.powerOff) {
        // The acknowledgement still leaves in out. Clearing the input and switching off make any
        // later bytes go unheard.
        m_powered = false;
        m_input.clear();
        out.powerOff = true;
    }
    if (has(faults, Kind::Held)) {
        // Held answers build up in m_held in order; append keeps the longest delay among them.
        m_held.append(out);
        return {};
    }
    return out;
}

InstrumentModel::Output InstrumentModel::releaseHeld()
{
    Output out;
    // The swap hands over the held answer and leaves m_held empty.
    std::swap(out, m_held);
    return out;
}

InstrumentModel::Output InstrumentModel::handlePacket(const QByteArray &packet)
{
    const QString text = ServiceCommands::commandText(packet);
    m_commands.append(text);
    m_pendingBlocks.clear();
    m_lastBlock.clear();
    const QList<FaultPlan::Fault> faults = m_faults.take(text);
    if (has(faults, Kind::Silence))
        return {};
    QByteArray reply = m_service.answer(packet);
    // When the service answers nothing, nothing is sent, whatever faults were taken.
    if (reply.isEmpty())
        return {};
    patchChecksum(reply, faults);
    if (const auto *f = find(faults, Kind::RawStall))
        reply.truncate(qMax(0, f->param));
    Output out;
    // The packet leaves as raw output, dribbled if the Dribble fault hit it.
    out.segments.append(Segment{reply, has(faults, Kind::Dribble), false, true});
    return out;
}

InstrumentModel::Output InstrumentModel::handleAcknowledgement(const QString &text)
{
    m_acks.append(text);
    Output out;
    // With no block reply under way, the acknowledgement is only recorded.
    if (m_lastBlock.isEmpty())
        return out;
    // A NAK repeats the last block, with the faults of the reply it belongs to.
    if (text.endsWith(QChar(CommandFrame::NAK))) {
        out.segments.append(Segment{m_lastBlock, has(m_blockFaults, Kind::Dribble), false, false});
        return out;
    }
    // An ACK after the final block ends the exchange.
    if (m_pendingBlocks.isEmpty()) {
        m_lastBlock.clear();
        return out;
    }
    // An ACK releases the next queued block.
    m_lastBlock = m_pendingBlocks.takeFirst();
    out.segments.append(Segment{m_lastBlock, has(m_blockFaults, Kind::Dribble), false, false});
    return out;
}

InstrumentModel::Reply InstrumentModel::answer(const QString &text, const QList<FaultPlan::Fault> &faults)
{
    const QString code = text.left(2);
    const QString form = text.mid(3, 1);
    const QString head = code + "," + form + ",";
    // A text too short or without separators at 2 and 4 gets NAK after its first five characters:
    // "GN" gets "GN" followed by NAK.
    if (text.size() < 5 || text.at(2) != QLatin1Char(',') || text.at(4) != QLatin1Char(','))
        return Reply::frame(marker(text.left(5), CommandFrame::NAK));
    // The Nak fault replaces every answer here, even the connection reply.
    if (has(faults, Kind::Nak))
        return Reply::frame(marker(head, CommandFrame::NAK));

    // NoProductName answers READY in place of the product name.
    if (code == "RC")
        return Reply::frame(has(faults, Kind::NoProductName) ? QByteArray("RC,R,READY")
                                                             : QByteArray("RC,R,QUARDO"));
    if (form == "R")
        return answerRead(text, faults);
    if (form == "W")
        return answerWrite(text);
    if (form == "C")
        return answerPoll(text, faults);
    // The erase sets the ready poll to answer busy for the state's busyReplies count.
    if (text.startsWith("XC,E,")) {
        m_state.eraseLogs();
        m_readyBusy = m_state.busyReplies();
        return Reply::frame(marker("XC,E,", CommandFrame::ACK));
    }
    return Reply::frame(marker(head, CommandFrame::NAK));
}

InstrumentModel::Reply InstrumentModel::answerRead(const QString &text, const QList<FaultPlan::Fault> &faults)
{
    const QString code = text.left(2);
    const QString head = code + ",R,";

    if (code == "DL") {
        // Both arguments are hex: "DL,R,001000,0002" reads 2 x 1024 bytes from 0x1000.
        const QStringList args = text.mid(5).split(QLatin1Char(','));
        bool okAddress = false;
        bool okCount = false;
        const qint64 address = args.value(0).toLongLong(&okAddress, 16);
        const qint64 blocks = args.value(1).toLongLong(&okCount, 16);
        // Exactly two arguments are needed, with an address of zero or more and at least one
        // block.
        if (args.size() != 2 || !okAddress || !okCount || address < 0 || blocks <= 0)
            return Reply::frame(marker(head, CommandFrame::NAK));
        return Reply::bytes(m_state.readMemory(address, blocks * BlockSize));
    }
    if (code == "EP")
        return Reply::bytes(m_state.memory());
    // BP answers "BP,A," while the ready countdown runs, then "BP,R,".
    if (code == "BP")
        return Reply::frame(takeBusy(m_readyBusy, faults) ? "BP,A," : "BP,R,");
    // A present result marks a dump command; an empty list of blocks gets NAK.
    if (const auto blocks = m_service.dumpBlocks(text)) {
        if (blocks->isEmpty())
            return Reply::frame(marker(head, CommandFrame::NAK));
        return Reply::inBlocks(*blocks);
    }

    const std::optional<QStringList> stored = m_state.readReply(text);
    if (!stored)
        return Reply::frame(marker(head, CommandFrame::NAK));
    QStringList fields = *stored;
    // The short form is applied before FieldCount, so FieldCount changes the shortened list.
    if (has(faults, Kind::ShortForm)) {
        const auto shorter = shortForm(code, fields);
        if (!shorter)
            return Reply::frame(marker(head, CommandFrame::NAK));
        fields = *shorter;
    }
    if (const auto *f = find(faults, Kind::FieldCount)) {
        // A negative param drops fields from the end, never below none: -2 on five fields keeps
        // three. A positive param appends that many "0" fields.
        if (f->param < 0)
            fields = fields.mid(0, qMax<qsizetype>(0, fields.size() + f->param));
        for (int i = 0; i < f->param; ++i)
            fields << "0";
    }
    return Reply::frame(withFields(head, fields));
}

InstrumentModel::Reply InstrumentModel::answerWrite(const QString &text)
{
    const QString code = text.left(2);
    const QString head = code + ",W,";
    static const QStringList acknowledged = {"SZ", "S1", "S2", "UX", "ET", "UD", "RO", "UP"};
    // These writes are only acknowledged, and their fields are not stored. SZ, S1, S2, UX and UP
    // arm the busy countdown of the poll that follows them.
    if (acknowledged.contains(code)) {
        if (code == "SZ")
            m_zeroBusy = m_state.busyReplies();
        else if (code == "S1" || code == "S2")
            m_spanBusy = m_state.busyReplies();
        else if (code == "UX")
            m_defaultBusy = m_state.busyReplies();
        else if (code == "UP") {
            m_state.restoreFactorySettings();
            m_readyBusy = m_state.busyReplies();
        }
        Reply r = Reply::frame(marker(head, CommandFrame::ACK));
        // RO is acknowledged, and handleFrame then switches the instrument off after sending that
        // acknowledgement.
        r.powerOff = code == "RO";
        return r;
    }
    const QString rest = text.mid(5);
    // An empty rest gives no fields at all, not one empty field.
    const QStringList fields = rest.isEmpty() ? QStringList() : rest.split(QLatin1Char(','));
    if (!m_state.applyWrite(code, fields))
        return Reply::frame(marker(head, CommandFrame::NAK));
    // A write the state accepts is echoed back as its own command text.
    return Reply::frame(text.toLatin1());
}

InstrumentModel::Reply InstrumentModel::answerPoll(const QString &text, const QList<FaultPlan::Fault> &faults)
{
    const QString code = text.left(2);
    const QString head = code + ",C,";
    // S1 and S2 share one countdown, set by either write.
    if (code == "SZ")
        return Reply::frame(takeBusy(m_zeroBusy, faults) ? marker(head, CommandFrame::SUB)
                                                         : withFields(head, m_state.zeroResult()));
    if (code == "S2")
        return Reply::frame(takeBusy(m_spanBusy, faults) ? marker(head, CommandFrame::SUB)
                                                         : withFields(head, m_state.spanResult()));
    // S1 returns the span result joined into a single field.
    if (code == "S1")
        return Reply::frame(takeBusy(m_spanBusy, faults)
                                ? marker(head, CommandFrame::SUB)
                                : withFields(head, {m_state.spanResult().join(QString())}));
    if (code == "UX")
        return Reply::frame(takeBusy(m_defaultBusy, faults) ? marker(head, CommandFrame::SUB)
                                                            : withFields(head, {m_state.defaultStatus()}));
    return Reply::frame(marker(head, CommandFrame::NAK));
}

bool InstrumentModel::takeBusy(int &counter, const QList<FaultPlan::Fault> &faults)
{
    // EndlessBusy answers busy without using up the countdown.
    if (has(faults, Kind::EndlessBusy))
        return true;
    // With a counter of 2, the poll answers busy, busy, then the result.
    if (counter > 0) {
        --counter;
        return true;
    }
    return false;
}

InstrumentModel::Output InstrumentModel::render(const Reply &reply, const QList<FaultPlan::Fault> &faults)
{
    Output out;
    const bool dribble = has(faults, Kind::Dribble);
    if (reply.type == Reply::Type::None)
        return out;

    if (reply.type == Reply::Type::Raw) {
        QByteArray raw = reply.raw;
        // RawStall cuts first and RawSurplus then appends bytes 0xA5, so both can hit the same
        // transfer.
        if (const auto *f = find(faults, Kind::RawStall))
            raw.truncate(qMax(0, f->param));
        if (const auto *f = find(faults, Kind::RawSurplus))
            raw.append(QByteArray(qMax(0, f->param), char(0xA5)));
        out.segments.append(Segment{raw, dribble, false, true});
    } else {
        QByteArray text = reply.text;
        qsizetype splitAt = -1;
        // CrSplit also places the CR; it adds only the split.
        if (has(faults, Kind::CrInside) || has(faults, Kind::CrSplit)) {
            const qsizetype afterCr = putCrInside(text);
            if (has(faults, Kind::CrSplit))
                splitAt = afterCr + 5; // the frame starts with STX and four prefix digits
        }
        int blocks = 1;
        // A Blocks param below 1 counts as 1, which means no splitting.
        if (const auto *f = find(faults, Kind::Blocks))
            blocks = qMax(1, f->param);
        // The final frame ends in EOT; earlier blocks end in ETB.
        QByteArray last = CommandFrame::make(text, CommandFrame::EOT);
        patchChecksum(last, faults);
        if (reply.blocks.size() > 1) {
            // Blocks of differing texts, each released by the link's acknowledgement.
            m_pendingBlocks.clear();
            for (qsizetype i = 1; i < reply.blocks.size(); ++i) {
                // With three texts, the first is sent now, and the queue holds the ETB frame of
                // the second, then the EOT frame of the third.
                QByteArray block = i + 1 < reply.blocks.size()
                                       ? CommandFrame::make(reply.blocks[i], CommandFrame::ETB)
                                       : last;
                if (i + 1 < reply.blocks.size())
                    patchChecksum(block, faults);
                m_pendingBlocks.append(block);
            }
            QByteArray first = CommandFrame::make(reply.blocks.first(), CommandFrame::ETB);
            patchChecksum(first, faults);
            m_lastBlock = first;
            m_blockFaults = faults;
            out.segments.append(Segment{first, dribble, false, false});
        } else if (blocks > 1) {
            QByteArray block = CommandFrame::make(text, CommandFrame::ETB);
            patchChecksum(block, faults);
            m_pendingBlocks.clear();
            for (int i = 1; i < blocks - 1; ++i)
                m_pendingBlocks.append(block);
            m_pendingBlocks.append(last);
            m_lastBlock = block;
            m_blockFaults = faults;
            out.segments.append(Segment{block, dribble, false, false});
        } else if (splitAt > 0) {
            out.segments.append(Segment{last.left(splitAt), dribble, true, false});
            out.segments.append(Segment{last.mid(splitAt), dribble, false, false});
        } else {
            out.segments.append(Segment{last, dribble, false, false});
        }
    }

    // The segments keep only the first param bytes in total (none for 0 or less), and the model
    // detaches, dropping its input, queued blocks and held answer.
    if (const auto *f = find(faults, Kind::Detach)) {
        qsizetype room = qMax(0, f->param);
        QList<Segment> kept;
        for (Segment s : out.segments) {
            if (room <= 0)
                break;
            s.bytes.truncate(room);
            // Room shrinks by the bytes kept, so the cut runs across segments.
            room -= s.bytes.size();
            kept.append(s);
        }
        out.segments = kept;
        out.detach = true;
        detach();
    }
    return out;
}

} // namespace sim
