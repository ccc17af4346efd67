#pragma once

#include "BinaryReceiver.h"

#include <QByteArray>
#include <QString>

class LinkEngine;

// Takes the raw reply of an option-board exchange (the link's Status is 9 meanwhile) and
// ends the exchange only when the reply is complete, however many reads it arrives in:
//
//   Acknowledgement  the answer to a request: a frame "MM,x," + marker, complete at the
//                    first EOT whose ETX and checksum are right; accepted unless the marker
//                    is NAK.
//   Data             the answer to "MM,R,": STX, "00", the address, "MM,R,", a count byte
//                    c, ",", c - 2 data bytes, ETX, checksum, EOT: complete after c + 14
//                    bytes, accepted when its ETX, checksum and EOT are right. A short
//                    "MM,R," NAK frame fails it at once.
//
// A complete, sound reply ends the exchange with Status 6, anything else with Status 7.
// Every arrival is logged as hexadecimal bytes. Bytes after the end are not taken.
class OptionBoardReceiver : public BinaryReceiver
{
public:
    enum class Expect { Acknowledgement, Data };

    explicit OptionBoardReceiver(LinkEngine &engine);

    void start(Expect expect);
    void binaryReceived(const QByteArray &bytes) override;

    // The reply as received so far (the whole reply once the exchange succeeded).
    const QByteArray &ReceiveBytes() const { return m_bytes; }
    // The data bytes of a sound Data reply.
    QByteArray data() const;

private:
    enum class Verdict { Incomplete, Good, Bad };
    Verdict judge() const;
    static bool frameEndsAt(const QByteArray &bytes, qsizetype eot);

    LinkEngine &m_engine;
    Expect m_expect = Expect::Acknowledgement;
    QByteArray m_bytes;
    bool m_done = false;
};
