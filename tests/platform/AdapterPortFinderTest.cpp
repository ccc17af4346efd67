/*
 * AdapterPortFinder::find looks through a port list for the one adapter with USB vendor 0x10C4 and
 * product 0xEA60. It reports how many match, and gives a path only when there is exactly one.
 * parseHardwareId reads a "VID_xxxx&PID_xxxx" text, in any letter case, into the two ids. It
 * refuses a text without both parts, with too few digits or with no hex digits.
 */
#include "AdapterPortFinder.h"

#include <gtest/gtest.h>

namespace {

// Fields in Port's order: path, USB flag, vendor id, product id. plain sets the flag false and
// both ids to zero.
AdapterPortFinder::Port usb(const char *path, uint16_t vid, uint16_t pid)
{
    return {QString::fromLatin1(path), true, vid, pid};
}
AdapterPortFinder::Port plain(const char *path)
{
    return {QString::fromLatin1(path), false, 0, 0};
}

} // namespace

struct FindCase {
    const char *name;
    QList<AdapterPortFinder::Port> ports;
    int count;
    const char *path;
};

class AdapterPortFinderFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(AdapterPortFinderFind, FindsTheAdapterByItsUsbIds)
{
    const AdapterPortFinder::Result r = AdapterPortFinder::find(GetParam().ports);
    EXPECT_EQ(r.count, GetParam().count);
    EXPECT_EQ(r.path, QString::fromLatin1(GetParam().path));
}

// Each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Lists, AdapterPortFinderFind,
    ::testing::Values(
        FindCase{"none", {}, 0, ""},
        FindCase{"only_other_ports", {plain("/dev/ttyS0"), usb("/dev/ttyUSB0", 0x0403, 0x6001)}, 0, ""},
        FindCase{"one", {plain("/dev/ttyS0"), usb("/dev/ttyUSB1", 0x10C4, 0xEA60)}, 1, "/dev/ttyUSB1"},
        // Same vendor, another product: not the adapter.
        FindCase{"vendor_only", {usb("/dev/ttyUSB0", 0x10C4, 0xEA70)}, 0, ""},
        // Two adapters: no single port to choose.
        FindCase{"two", {usb("/dev/ttyUSB0", 0x10C4, 0xEA60), usb("/dev/ttyUSB1", 0x10C4, 0xEA60)}, 2, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AdapterPortFinder, ParsesHardwareIds)
{
    const auto ids = AdapterPortFinder::parseHardwareId(QStringLiteral("VID_10C4&PID_EA60"));
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->vendorId, 0x10C4);
    EXPECT_EQ(ids->productId, 0xEA60);
    EXPECT_TRUE(AdapterPortFinder::parseHardwareId(QStringLiteral("vid_10c4&pid_ea60")));
    EXPECT_FALSE(AdapterPortFinder::parseHardwareId(QStringLiteral("VID_10C4")));
    EXPECT_FALSE(AdapterPortFinder::parseHardwareId(QStringLiteral("VID_10C4&PID_EA6")));
    EXPECT_FALSE(AdapterPortFinder::parseHardwareId(QStringLiteral("VID_XXXX&PID_EA60")));
}
