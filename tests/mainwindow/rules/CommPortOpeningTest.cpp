#include "AdapterPortFinder.h"
#include "AppSettings.h"
#include "CommPortOpening.h"
#include "PtyInstrument.h"
#include "TempHome.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

AdapterPortFinder::Port adapterAt(const QString &path)
{
    return AdapterPortFinder::Port{path, true, AdapterPortFinder::AdapterVendorId, AdapterPortFinder::AdapterProductId};
}

class CommPortOpeningTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        modMain::ResetSettings();
        QString error;
        ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
    }
    void TearDown() override
    {
        modMain::ResetSettings();
        instrument.stop();
        TempHome::TearDown();
    }

    sim::PtyInstrument instrument;
};

} // namespace

// The simulated instrument's pseudo-terminal stands in for the adapter's device and for a
// device named in "COMM Device".
TEST_F(CommPortOpeningTest, EachPortCase)
{
    const QString pty = instrument.slavePath();
    const AdapterPortFinder::Port otherUsb{QStringLiteral("/dev/ttyUSB9"), true, 0x1234, 0x5678};
    struct Case {
        const char *name;
        QList<AdapterPortFinder::Port> ports;
        QString device;
        bool open;
        bool adapter;
        bool tooMany;
        QString path;
        int16_t irCommNum;
    };
    const Case cases[] = {
        {"one adapter", {otherUsb, adapterAt(pty)}, QString(), true, true, false, pty, 1},
        {"one adapter, its device gone", {adapterAt(QStringLiteral("/dev/quardo-none"))}, pty, false, true, false,
         QStringLiteral("/dev/quardo-none"), 1},
        {"two adapters count as none", {adapterAt(pty), adapterAt(QStringLiteral("/dev/ttyUSB8"))}, pty, true, false,
         true, pty, 0},
        {"no adapter, a device set", {otherUsb}, pty, true, false, false, pty, 0},
        {"no adapter, no device", {otherUsb}, QString(), false, false, false, QString(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        modMain::IrCommNum = 4;
        modMain::CommDevice = c.device;
        modMain::CommSettings = QStringLiteral("921600,n,8,1");
        uclPlif link;
        const CommPortOpening::Result r = CommPortOpening::open(link, c.ports);
        EXPECT_EQ(r.open, c.open);
        EXPECT_EQ(link.PortOpen(), c.open);
        EXPECT_EQ(r.adapter, c.adapter);
        EXPECT_EQ(r.tooManyAdapters, c.tooMany);
        EXPECT_EQ(r.path, c.path);
        EXPECT_EQ(modMain::IrCommNum, c.irCommNum);
        EXPECT_EQ(r.reason.isEmpty(), c.open) << r.reason.toStdString();
        if (!c.path.isEmpty()) {
            EXPECT_TRUE(link.SerialComm());
            EXPECT_EQ(link.CommPort(), c.path);
            EXPECT_TRUE(link.DTREnable());
            EXPECT_TRUE(link.RTSEnable());
            EXPECT_EQ(link.Handshaking(), 2);
            EXPECT_EQ(link.Settings(), QStringLiteral("921600,n,8,1"));
        }
        if (!c.open && !c.path.isEmpty()) {
            EXPECT_EQ(r.reason.count(c.path), 1) << r.reason.toStdString();
        }
    }
}

// The re-initialisation opens the port again: the port of the first opening is closed and
// the device is taken anew.
TEST_F(CommPortOpeningTest, OpeningAgainReopens)
{
    modMain::CommDevice = instrument.slavePath();
    uclPlif link;
    ASSERT_TRUE(CommPortOpening::open(link, {}).open);
    modMain::CommDevice.clear();
    const CommPortOpening::Result again = CommPortOpening::open(link, {});
    EXPECT_FALSE(again.open);
    EXPECT_FALSE(link.PortOpen());
}

// Why a port could not be opened names its device once, before the words of the serial port
// or of the settings, whatever failed: the serial transport names it, the page shows its text.
TEST_F(CommPortOpeningTest, EachFailureNamesTheDeviceOnce)
{
    const QString folder = QDir(home()).filePath(QStringLiteral("ttyFolder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = QStringLiteral("/dev/quardo-none");
    const struct {
        const char *name;
        QString device;
        QString settings;
        QString said; // after "The serial port could not be opened: "
    } cases[] = {
        {"no such device", missing, QStringLiteral("9600,n,8,1"),
         missing + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOENT))},
        {"a folder", folder, QStringLiteral("9600,n,8,1"),
         folder + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EISDIR))},
        {"settings that do not read", instrument.slavePath(), QStringLiteral("9600,q,8,1"),
         instrument.slavePath() + QStringLiteral(": Invalid port settings \"9600,q,8,1\"")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modMain::CommDevice = c.device;
        modMain::CommSettings = c.settings;
        uclPlif link;
        const CommPortOpening::Result r = CommPortOpening::open(link, {});
        EXPECT_FALSE(r.open);
        EXPECT_EQ(r.reason, QStringLiteral("The serial port could not be opened: ") + c.said);
        EXPECT_EQ(r.reason.count(c.device), 1) << r.reason.toStdString();
    }
}

// A port that went away (the device of "COMM Device" removed since the last opening, as an
// adapter pulled out before the automatic sequence's re-initialisation): the page's reason
// names the device once, before the system's words.
TEST_F(CommPortOpeningTest, APortThatWentAwayIsNamedOnce)
{
    // A name of the test's own for the pseudo-terminal, which nothing else can take once the
    // name is removed (a pseudo-terminal's number can go to another program at once).
    const QString device = QDir(home()).filePath(QStringLiteral("ttyQUARDO"));
    ASSERT_TRUE(QFile::link(instrument.slavePath(), device));
    modMain::CommDevice = device;
    uclPlif link;
    ASSERT_TRUE(CommPortOpening::open(link, {}).open);
    link.setPortOpen(false);
    instrument.stop();
    ASSERT_TRUE(QFile::remove(device));

    const CommPortOpening::Result gone = CommPortOpening::open(link, {});
    EXPECT_FALSE(gone.open);
    EXPECT_EQ(gone.reason, QStringLiteral("The serial port could not be opened: %1: %2")
                               .arg(device, QString::fromLocal8Bit(std::strerror(ENOENT))));
    EXPECT_EQ(gone.reason.count(device), 1) << gone.reason.toStdString();
}
