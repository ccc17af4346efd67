#pragma once

#include "OptionBoardReceiver.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class IrdaControl;
class LinkEngine;

// Exchanges with an option board of the instrument ("MM" commands; a service interface
// without a caller in the program's windows).
//
// A request goes out as a byte packet:
//   STX, "000", the channel digit, "MM", ",", the form letter, ",",
//   form "C" only: the byte n + 2 (n: the data length wanted back) and ",",
//   the command text, the data bytes, ETX, the checksum (two upper-case hexadecimal
//   digits of the two's complement of the byte sum from STX through ETX), EOT.
// The board acknowledges it; 2.3 s later "MM,R," (a text frame to the address of the
// channel) fetches the n data bytes. Both answers are raw replies, taken whole by an
// OptionBoardReceiver (Status 9 meanwhile), so a reply that arrives in pieces is still
// read right and one that is cut short or refused fails the exchange.
//
// Every member is one operation of the link: false (or an empty text) at once while
// another runs, for arguments a packet cannot carry (a channel outside 0 to 9, a length
// beyond one byte), and for any exchange that failed.
class OptionBoard
{
public:
    // Pause between a request and the fetch of its answer: 2.3 s.
    static constexpr int FetchPauseTicks = 23;
    // Bytes of the board's memory per block of GetOptBinDump.
    static constexpr int BlockBytes = 32;

    OptionBoard(LinkEngine &engine, IrdaControl &irda);

    // The packet above; nullopt when the channel is outside 0 to 9, the form is not a
    // printable character or (form "C") n + 2 does not fit a byte.
    static std::optional<QByteArray> packet(int16_t ch, char form, const QByteArray &text, const QByteArray &data,
                                            int n);

    // Asks the board for `byt` bytes with the command `cmd` (one zero data byte) and
    // returns them, one character per byte; "" when the exchange failed.
    QString getOptData(int16_t ch, const QString &cmd, int16_t byt);
    // Copies `sz` bytes of the board's memory into the file at FilePath, 32 bytes per
    // request (`cmd` with the block number as its data byte). The file is first filled with
    // 0xFF up to sz; blocks read before a failure stay in it. True when every block was
    // read. The block number is one byte, so sz is at most 8,192.
    bool GetOptBinDump(int16_t ch, const QString &cmd, const QString &FilePath, int16_t sz);
    // Sends the text frame "MM,C," + the byte dCnt + "," + Cm to the board's address, then
    // fetches the answer with "MM,R,". dCnt is the length byte of a request, as in a packet
    // (the board answers dCnt - 2 bytes), so 2 to 255. True when both were answered soundly.
    bool ReceiveByteArray(int16_t ch, const QString &Cm, int16_t dCnt);
    // Sends "MM," + SubCmd + "," (SubCmd one letter) as a text frame; true when the board
    // accepted it.
    bool ByteArrayMode(int16_t ch, const QString &SubCmd);

    // The last raw reply received.
    const QByteArray &ReceiveBytes() const { return m_receiver.ReceiveBytes(); }

private:
    bool SendOptionPacket(int16_t ch, char form, const QByteArray &text, const QByteArray &data, int n);
    bool fetch(int16_t ch, int n);
    bool exchange(const QByteArray &frame, bool bytes, OptionBoardReceiver::Expect expect, int blockLength);
    static QByteArray address(int16_t ch);

    LinkEngine &m_engine;
    IrdaControl &m_irda;
    OptionBoardReceiver m_receiver;
};
