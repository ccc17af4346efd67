#pragma once

#include <QByteArray>

// Judges received reply frames for the link engine. The engine hands over every frame
// that passed the checksum and length check, except the connection replies ("RC,R" and
// "RC,A"), which the engine handles itself. The decoder applies the reply (stores values,
// records results) and answers whether it accepts it; it never sets the link's Status:
// the engine turns the answer into success, a block acknowledgement, a resend or a
// failure. Errors go to the serial log only.
class ReplyDecoder
{
public:
    virtual ~ReplyDecoder() = default;
    virtual bool decodeResponse(const QByteArray &frame) = 0;
    // The same for a frame whose checksum and length the engine has already checked: a
    // decoder that checks them itself in decodeResponse leaves them out here.
    virtual bool decodeCheckedResponse(const QByteArray &frame) { return decodeResponse(frame); }
};
