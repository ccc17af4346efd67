#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace sim
{

// The instrument's service commands that the ordinary settings and logger commands leave
// out:
//
// Dump lists. "EF,R," lists the 8 KB FRAM, "ES,R," the memory set with setDumpSource("ES");
// the answer is a reply in text blocks of up to 128 bytes, one frame per block, each
// acknowledged by the link before the next one comes: "EF,R," + total blocks + "," + block
// number (from 1) + "," + bytes in the block + "," + the bytes as upper-case hexadecimal.
// A dump with no memory behind it is answered with NAK.
//
// Option boards (channels 0 to 9, none fitted until addBoard). Their exchanges begin with
// STX, "00" and the two-digit channel, then "MM," and a form letter, and end with ETX, the
// checksum and EOT like a frame; their content may hold any byte, so they are cut from the
// input by their checksum, not at the first terminator (cutPacket).
//   - A request "MM,C," + length byte L + "," + command (two characters) + data bytes, sent
//     as a byte packet or as a text frame: the board prepares L - 2 data bytes and answers
//     "MM,C," ACK ("MM,C," NAK for a command it does not know). Commands: "RD" with the
//     block number b as its data byte gives its memory from b x 32; "ID" its name;
//     setBoardAnswer adds fixed answers.
//   - "MM,R,": the prepared bytes as "MM,R," + byte (count + 2) + "," + data, ETX, checksum,
//     EOT; NAK when nothing was prepared.
//   - "MM,S," and "MM,E," (byte array modes): ACK. Any other form: NAK.
class ServiceCommands
{
public:
    static constexpr int BlockBytes = 128;
    static constexpr int FramSize = 8192;

    ServiceCommands();

    QByteArray &fram() { return m_dumps["EF"]; }
    // The memory a dump command lists ("EF" is the FRAM); empty: the command is refused.
    void setDumpSource(const QString &code, const QByteArray &memory) { m_dumps[code] = memory; }
    // The command texts of the reply frames to a dump command; nullopt when the command is
    // no dump command, an empty list when it has nothing to list.
    std::optional<QList<QByteArray>> dumpBlocks(const QString &command) const;

    // Option boards.
    void addBoard(int channel, const QByteArray &memory, const QByteArray &name = "OPTION BOARD");
    void setBoardAnswer(int channel, const QByteArray &command, const QByteArray &data);
    bool hasBoard(int channel) const { return m_boards.contains(channel); }

    enum class Cut {
        None,       // the input does not start with an option-board exchange
        Incomplete, // it does, but its end has not come yet
        Packet,     // one exchange cut into *packet and removed from the input
        Garbage     // an exchange start without a valid end within the size limit: dropped
    };
    static Cut cutPacket(QByteArray &input, QByteArray *packet);
    // The command text of an exchange for the commands heard: "MM,C," + the rest up to ETX.
    static QString commandText(const QByteArray &packet);
    // The board's answer (empty when no board sits at the channel, which then stays silent).
    QByteArray answer(const QByteArray &packet);

private:
    struct Board {
        QByteArray memory;
        QByteArray name;
        QMap<QByteArray, QByteArray> answers;
        std::optional<QByteArray> prepared;
    };

    QMap<QString, QByteArray> m_dumps;
    QMap<int, Board> m_boards;
};

} // namespace sim
