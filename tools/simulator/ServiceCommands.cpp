/*
 * Simulates the dump listings and the option boards. The constructor seeds "EF" with an 8 KB
 * patterned memory that begins with readable text, and registers "ES" empty. dumpBlocks cuts a
 * dump memory into text block frames. cutPacket finds a board exchange at the start of the input
 * by its checksum. answer runs each board's two-step exchange: a 'C' request stores prepared
 * bytes, and the next 'R' hands them out.
 */
#include "ServiceCommands.h"

#include "CommandFrame.h"

namespace sim
{

namespace
{

// An exchange that has not ended within this many bytes is line noise.
constexpr qsizetype PacketLimit = 4096;
// Bytes per block number in an "RD" request.
constexpr int BoardBlockBytes = 32;

QByteArray withMarker(const QByteArray &head, char marker)
{
    // Appends the single ACK or NAK character after the head.
    return head + marker;
}

// Truncates or pads to exactly n bytes: "AB" with n 4 and fill ' ' gives "AB  ".
QByteArray fitted(QByteArray bytes, qsizetype n, char fill)
{
    bytes.truncate(n);
    if (bytes.size() < n)
        bytes.append(QByteArray(n - bytes.size(), fill));
    return bytes;
}

} // namespace

ServiceCommands::ServiceCommands()
{
    QByteArray fram(FramSize, '\0');
    for (int i = 0; i < FramSize; ++i)
        fram[i] = char((i * 13 + 7) & 0xFF);
    fram.replace(0, 11, "QUARDO FRAM");
    m_dumps.insert("EF", fram);
    // Registered empty so "ES,R," counts as a dump command yet lists no blocks.
    m_dumps.insert("ES", QByteArray());
}

std::optional<QList<QByteArray>> ServiceCommands::dumpBlocks(const QString &command) const
{
    const QString code = command.left(2);
    // The code must be known and followed by ",R,"; "EF" alone or "EF,W,1" gives nullopt.
    if (!m_dumps.contains(code) || !command.startsWith(code + ",R,"))
        return std::nullopt;
    const QByteArray &memory = m_dumps[code];
    // Rounds up: 8192 bytes give 64 blocks, 130 bytes give 2 (the last holds 2 bytes), and empty
    // memory gives 0 blocks and an empty list.
    const qsizetype total = (memory.size() + BlockBytes - 1) / BlockBytes;
    QList<QByteArray> blocks;
    for (qsizetype n = 1; n <= total; ++n) {
        const QByteArray chunk = memory.mid((n - 1) * BlockBytes, BlockBytes);
        // The first FRAM block reads "EF,R,64,1,128," followed by 256 hex characters.
        blocks << code.toLatin1() + ",R," + QByteArray::number(total) + "," + QByteArray::number(n) + ","
                      + QByteArray::number(chunk.size()) + "," + chunk.toHex().toUpper();
    }
    return blocks;
}

void ServiceCommands::addBoard(int channel, const QByteArray &memory, const QByteArray &name)
{
    Board board;
    board.memory = memory;
    board.name = name;
    m_boards.insert(channel, board);
}

void ServiceCommands::setBoardAnswer(int channel, const QByteArray &command, const QByteArray &data)
{
    // On a channel with no board, operator[] inserts an empty one, so hasBoard is true from then
    // on.
    m_boards[channel].answers.insert(command, data);
}

ServiceCommands::Cut ServiceCommands::cutPacket(QByteArray &input, QByteArray *packet)
{
    static const QByteArray mark = "MM,";
    if (input.isEmpty() || input.at(0) != CommandFrame::STX)
        return Cut::None;
    // Not yet long enough to tell: wait, unless a frame already ended in it.
    if (input.size() < 8) {
        // Index 0 is STX and 1 to 4 are the address, so bytes from index 5 are checked against
        // "MM," as far as they go. A terminator already present marks an ordinary short frame.
        for (qsizetype i = 5; i < input.size(); ++i)
            if (input.at(i) != mark.at(i - 5))
                return Cut::None;
        if (input.contains(CommandFrame::EOT) || input.contains(CommandFrame::ETB))
            return Cut::None;
        return Cut::Incomplete;
    }
    if (input.mid(5, 3) != mark)
        return Cut::None;
    // Since the content may hold ETX and EOT bytes, each EOT with an ETX three bytes earlier is
    // only a candidate. It counts when the two hex digits between them match the checksum of
    // everything up to and including that ETX.
    for (qsizetype i = CommandFrame::MinimumLength - 1; i < input.size(); ++i) {
        if (input.at(i) != CommandFrame::EOT || input.at(i - 3) != CommandFrame::ETX)
            continue;
        bool ok = false;
        const int digits = input.mid(i - 2, 2).toInt(&ok, 16);
        if (ok && digits == CommandFrame::checksum(input.left(i - 2))) {
            if (packet)
                *packet = input.left(i + 1);
            input.remove(0, i + 1);
            return Cut::Packet;
        }
    }
    // With no valid end, input past 4096 bytes is discarded whole.
    if (input.size() > PacketLimit) {
        input.clear();
        return Cut::Garbage;
    }
    return Cut::Incomplete;
}

QString ServiceCommands::commandText(const QByteArray &packet)
{
    // Drops STX and the four address characters at the front, and ETX, the two checksum digits and
    // EOT at the back.
    return QString::fromLatin1(packet.mid(5, packet.size() - 5 - 4));
}

QByteArray ServiceCommands::answer(const QByteArray &packet)
{
    // The channel is parsed as hexadecimal: "09" gives 9.
    const QByteArray address = packet.mid(3, 2);
    bool ok = false;
    const int channel = address.toInt(&ok, 16);
    if (!ok || !m_boards.contains(channel))
        return {};
    Board &board = m_boards[channel];
    // "MM," sits at 5 to 7, the form letter at 8, and a comma must follow at 9.
    const char form = packet.at(8);
    const QByteArray head = QByteArray("MM,") + form + ",";
    const auto reply = [&address](const QByteArray &text) { return CommandFrame::make(text, CommandFrame::EOT, address); };
    if (packet.at(9) != ',')
        return reply(withMarker(head, CommandFrame::NAK));
    // Between the head and the ETX.
    const QByteArray content = packet.mid(10, packet.size() - 10 - 4);

    switch (form) {
    case 'C': {
        // Cleared first, so a refused 'C' leaves nothing for a later 'R'.
        board.prepared.reset();
        if (content.size() < 4 || content.at(1) != ',' || static_cast<quint8>(content.at(0)) < 2)
            return reply(withMarker(head, CommandFrame::NAK));
        // The length byte counts the two command characters: L = 18 prepares 16 data bytes.
        const qsizetype n = static_cast<quint8>(content.at(0)) - 2;
        const QByteArray command = content.mid(2, 2);
        const QByteArray data = content.mid(4);
        if (command == "RD") {
            // Block b starts at b × 32, so b = 3 reads from byte 96. Bytes past the memory's end
            // are padded with 0xFF.
            const qsizetype from = data.isEmpty() ? 0 : qsizetype(static_cast<quint8>(data.at(0))) * BoardBlockBytes;
            board.prepared = fitted(board.memory.mid(from, n), n, char(0xFF));
        } else if (command == "ID") {
            board.prepared = fitted(board.name, n, ' ');
        } else if (board.answers.contains(command)) {
            board.prepared = fitted(board.answers.value(command), n, '\0');
        } else {
            return reply(withMarker(head, CommandFrame::NAK));
        }
        return reply(withMarker(head, CommandFrame::ACK));
    }
    case 'R': {
        // Prepared bytes go out once; a second 'R' gets NAK.
        if (!board.prepared)
            return reply(withMarker(head, CommandFrame::NAK));
        const QByteArray data = *board.prepared;
        board.prepared.reset();
        // The count byte is data size plus 2: 16 bytes give 18.
        return reply(head + char(data.size() + 2) + "," + data);
    }
    case 'S':
    case 'E':
        return reply(withMarker(head, CommandFrame::ACK));
    default:
        return reply(withMarker(head, CommandFrame::NAK));
    }
}

} // namespace sim
