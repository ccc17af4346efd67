/*
 * Tests the serial adapter lookup and line settings. FindAdapterPort picks the ports that match a
 * hardware id from a list of AdapterPortFinder::Port values. SetIrdaCommSettings rewrites the
 * shared modMain::CommSettings string.
 */
#include "AdapterDiscovery.h"
#include "AppSettings.h"

#include <gtest/gtest.h>

namespace {

AdapterPortFinder::Port adapter(const char *path)
{
    // A port that matches modAddLib::AdapterHardwareId, as the one-port case shows.
    return {QString::fromLatin1(path), true, 0x10C4, 0xEA60};
}

} // namespace

TEST(AdapterDiscovery, ReportsNoneOneOrTooMany)
{
    const QList<AdapterPortFinder::Port> none{{QStringLiteral("/dev/ttyS0"), false, 0, 0}};
    const QList<AdapterPortFinder::Port> one{adapter("/dev/ttyUSB3")};
    const QList<AdapterPortFinder::Port> two{adapter("/dev/ttyUSB0"), adapter("/dev/ttyUSB1")};

    const modAddLib::AdapterSearch a = modAddLib::FindAdapterPort(modAddLib::AdapterHardwareId, none);
    EXPECT_FALSE(a.found());
    EXPECT_FALSE(a.tooMany());
    EXPECT_TRUE(a.path.isEmpty());

    const modAddLib::AdapterSearch b = modAddLib::FindAdapterPort(modAddLib::AdapterHardwareId, one);
    EXPECT_TRUE(b.found());
    EXPECT_EQ(b.path, QStringLiteral("/dev/ttyUSB3"));

    // Two matching ports count as too many, leaving the path empty rather than picking one.
    const modAddLib::AdapterSearch c = modAddLib::FindAdapterPort(modAddLib::AdapterHardwareId, two);
    EXPECT_FALSE(c.found());
    EXPECT_TRUE(c.tooMany());
    EXPECT_TRUE(c.path.isEmpty());
}

TEST(AdapterDiscovery, UnreadableHardwareIdFindsNothing)
{
    const QList<AdapterPortFinder::Port> one{adapter("/dev/ttyUSB3")};
    EXPECT_EQ(modAddLib::FindAdapterPort(QStringLiteral("USB\\10C4"), one).count, 0);
}

TEST(AdapterDiscovery, CommSettingsOfTheAdapter)
{
    // CommSettings is program-wide state, so the old value is restored afterwards for later tests.
    const QString before = modMain::CommSettings;
    modMain::CommSettings = QStringLiteral("9600,n,8,1");
    modAddLib::SetIrdaCommSettings();
    EXPECT_EQ(modMain::CommSettings, QStringLiteral("921600,n,8,1"));
    modMain::CommSettings = before;
}
