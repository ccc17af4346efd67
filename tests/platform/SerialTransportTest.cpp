/*
 * Exercises SerialTransport's open failures and a two-way byte exchange over a POSIX
 * pseudo-terminal. The test holds the master side and hands the slave path to the transport.
 * Received bytes reach the test through the receive handler, and events through the event handler.
 */
#include "SerialTransport.h"
#include "SpinUntil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// The master side of a pseudo-terminal; the transport opens the slave.
class Pty
{
public:
    // grantpt and unlockpt must both succeed before the slave can be opened. If any step fails,
    // m_slave stays empty and ok() reports false.
    Pty()
    {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master >= 0 && grantpt(m_master) == 0 && unlockpt(m_master) == 0)
            m_slave = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~Pty()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    bool ok() const { return !m_slave.isEmpty(); }
    QString slave() const { return m_slave; }
    void write(const QByteArray &bytes) { ASSERT_EQ(::write(m_master, bytes.constData(), bytes.size()), bytes.size()); }
    QByteArray read()
    {
        char buf[4096];
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        // The master is non-blocking, so read returns -1 when nothing is pending. That result
        // becomes an empty array, which lets a spin loop poll it repeatedly.
        return n > 0 ? QByteArray(buf, static_cast<qsizetype>(n)) : QByteArray();
    }

private:
    int m_master = -1;
    QString m_slave;
};

} // namespace

TEST(SerialTransport, MissingDeviceIsReportedWithTheReason)
{
    SerialTransport t;
    t.setPortName(QStringLiteral("/dev/quardo-no-such-port"));
    EXPECT_FALSE(t.open());
    EXPECT_FALSE(t.isOpen());
    EXPECT_TRUE(t.errorString().contains(QStringLiteral("/dev/quardo-no-such-port"))) << t.errorString().toStdString();
}

TEST(SerialTransport, BadSettingsAndNoPortAreReported)
{
    SerialTransport t;
    // With no port name set, open fails on that before any settings are checked.
    EXPECT_FALSE(t.open());
    EXPECT_EQ(t.errorString(), QStringLiteral("No serial port chosen"));
    t.setPortName(QStringLiteral("/dev/null"));
    t.setSettings(QStringLiteral("fast,n,8,1"));
    EXPECT_FALSE(t.open());
    // The device is named before the words, as for a device that does not open.
    EXPECT_EQ(t.errorString(), QStringLiteral("/dev/null: Invalid port settings \"fast,n,8,1\""));
}

TEST(SerialTransport, WriteToAClosedPortFails)
{
    SerialTransport t;
    EXPECT_FALSE(t.write("abc"));
}

TEST(SerialTransport, CarriesBytesBothWaysOnAPseudoTerminal)
{
    Pty pty;
    ASSERT_TRUE(pty.ok());
    SerialTransport t;
    QByteArray received;
    QList<int> events;
    t.setReceiveHandler([&](const QByteArray &b) { received += b; });
    t.setEventHandler([&](int e, const QString &) { events << e; });
    t.setPortName(pty.slave());
    t.setSettings(QStringLiteral("921600,n,8,1"));
    // The host's configuration: lines on and hardware flow control; a pty has no modem
    // lines, which is no reason to refuse the port.
    t.setDtr(true);
    t.setRts(true);
    t.setHandshaking(0);
    ASSERT_TRUE(t.open()) << t.errorString().toStdString();

    // A pty has no modem lines, so reading them yields no value while the port stays open.
    EXPECT_FALSE(t.modemLines().read().has_value());

    // The literal is split so that the hex escapes stop early: "\x03" "EB" is one byte followed by
    // E and B, not one longer escape. That gives 1+9+1+2+1 = 14 bytes.
    ASSERT_TRUE(t.write(QByteArray("\x02" "0000VP,R,\x03" "EB\x04")));
    QByteArray atMaster;
    // The bytes may reach the master in several reads, so they are gathered until all 14 have
    // arrived.
    EXPECT_TRUE(spinUntil([&] {
        atMaster += pty.read();
        return atMaster.size() >= 14;
    }));
    EXPECT_EQ(atMaster, QByteArray("\x02" "0000VP,R,\x03" "EB\x04"));

    pty.write("reply\x04");
    EXPECT_TRUE(spinUntil([&] { return received.size() >= 6; }));
    EXPECT_EQ(received, QByteArray("reply\x04"));
    // An exchange without errors raises no events through the event handler.
    EXPECT_TRUE(events.isEmpty());

    t.close();
    EXPECT_FALSE(t.isOpen());
    // Once the port is closed, writes fail just as they do on a port that was never opened.
    EXPECT_FALSE(t.write("x"));
}
