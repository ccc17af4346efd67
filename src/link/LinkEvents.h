#pragma once

#include <QString>

#include <cstdint>

// The eleven events the link raises for its host. The engine calls them synchronously;
// the uclPlif facade delivers them to the host queued, from the event loop.
class LinkEvents
{
public:
    virtual ~LinkEvents() = default;
    // The instrument named itself in reply to the connection poll.
    virtual void OnConnect() {}
    // Live readings of channels 0..6.
    virtual void Densty(float v1, float v2, float v3, float v4, float v5, float v6, float v7) {}
    // Every fifth connection poll (count / 5) and each resend after a broken reply from the
    // second retry on (the retry count).
    virtual void ConnectRetry(int16_t retryCount) {}
    virtual void InstMessage(const QString &message) {}
    virtual void InterMessage(const QString &message) {}
    // Connection polling gave up.
    virtual void AlarmMessage(const QString &message) {}
    virtual void DumpMessage(const QString &message) {}
    // The instrument went away: portLost false when it left and the port stays open (both
    // modem lines off), true when the port itself went away (the adapter was unplugged).
    virtual void OnDisconnect(bool portLost) {}
    // Bytes of a memory copy stored so far, of the total the copy will move.
    virtual void Progress(qint64 done, qint64 total) {}
    virtual void IrDAError(int16_t errorNumber) {}
    // Every send and every receive.
    virtual void StsTransmit() {}
    virtual void StsIdle() {}
};
