#pragma once

// The IrDA port of the link. This system has no IrDA stack, so the control is a null
// object: it never carries data itself (mode flag False), never reports a link, and its
// keep-alive and restart do nothing. Infrared adapters that present themselves as serial
// devices are reached through the serial transport instead (the IrCOMM port path).
class IrdaControl
{
public:
    bool modeFlag() const { return false; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open) { m_open = open; }
    void keepAlive() { ++m_keepAlives; }
    void restart() { ++m_restarts; }
    void setBinaryBlockLength(int length) { m_blockLength = length; }
    int binaryBlockLength() const { return m_blockLength; }

    int keepAliveCount() const { return m_keepAlives; }
    int restartCount() const { return m_restarts; }

private:
    bool m_open = false;
    int m_keepAlives = 0;
    int m_restarts = 0;
    int m_blockLength = 0;
};
