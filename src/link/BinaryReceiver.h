#pragma once

#include <QByteArray>

// Takes the raw bytes that arrive while the link's Status is 9 (a memory transfer).
// The receiver stores them and sets the link's Status to 6 when the transfer is complete;
// the engine restarts the reply time-out with every chunk, so a stalled transfer fails.
class BinaryReceiver
{
public:
    virtual ~BinaryReceiver() = default;
    virtual void binaryReceived(const QByteArray &bytes) = 0;
};
