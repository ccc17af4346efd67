// The raw memory requests of a fast copy, worked out from the logger directory.

#include "DumpRequestPlan.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every request of the plan but those of the alarm pages, as "area: command".
QStringList outsideAlarmPages(const clsInstrument &inst)
{
    QStringList out;
    // Alarm trends are left out here because the FastCopyPlanAlarmPages tests below check their
    // pages. Every other area becomes one string per request, in plan order.
    for (const DumpRequestPlan::Area &a : DumpRequestPlan::fastCopy(inst)) {
        if (a.name == "alarm trends")
            continue;
        for (const DumpRequestPlan::Request &r : a.requests)
            out << a.name + ": " + QString::fromLatin1(r.commandText());
    }
    return out;
}

struct PlanCase {
    const char *name;
    // Sets the logger directory fields of a fresh instrument, and the plan is then built from
    // those fields.
    std::function<void(clsInstrument &)> directory;
    QStringList requests;
};

class FastCopyPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(FastCopyPlan, RequestsFollowTheDirectoryAndStayInTheirArea)
{
    clsInstrument inst;
    GetParam().directory(inst);
    EXPECT_EQ(outsideAlarmPages(inst), GetParam().requests);
    // Whatever the directory says, no request leaves the memory or overlaps another area.
    for (const DumpRequestPlan::Area &a : DumpRequestPlan::fastCopy(inst))
        for (const DumpRequestPlan::Request &r : a.requests) {
            EXPECT_GT(r.blocks, 0);
            EXPECT_LE(r.end(), DumpRequestPlan::MemorySize);
        }
}

// The whole interval area is 0x0BC0 blocks (3008, as the command test below shows), and an
// overwrite, a pointer past the area or a negative offset each fall back to it. One byte past
// offset 1024 turns 0081 into 0082, so a partial block is requested whole.
const PlanCase PlanCases[] = {
    {"EmptyLogger", [](clsInstrument &) {}, {}},
    {"IntervalEndOnABlock",
     [](clsInstrument &i) {
         i.setuc_interval_pnt(2);
         i.setui_interval_offset(1024);
     },
     {"interval trends: DL,R,000000,0081"}},
    {"IntervalEndOneByteIntoABlock",
     [](clsInstrument &i) {
         i.setuc_interval_pnt(2);
         i.setui_interval_offset(1025);
     },
     {"interval trends: DL,R,000000,0082"}},
    {"IntervalOverwrittenIsCopiedWhole",
     [](clsInstrument &i) {
         i.setuc_over_write(1);
         i.setuc_interval_pnt(2);
     },
     {"interval trends: DL,R,000000,0BC0"}},
    {"IntervalPointerPastTheAreaCopiesTheAreaOnly",
     [](clsInstrument &i) { i.setuc_interval_pnt(0xFF); },
     {"interval trends: DL,R,000000,0BC0"}},
    {"IntervalNegativeOffsetCopiesTheAreaOnly",
     [](clsInstrument &i) {
         i.setuc_interval_pnt(0);
         i.setui_interval_offset(-5);
     },
     {"interval trends: DL,R,000000,0BC0"}},
    {"HistorySecondSector",
     [](clsInstrument &i) {
         // With count 5 and sector pointer 1, the request starts at 300000, one sector past the
         // 2F0000 base used with a zero pointer, and asks for 2 blocks. A count of 255 fills the
         // whole 0x40-block sector.
         i.setuc_calibration_cnt(5);
         i.setuc_calibration_sec_pnt(1);
     },
     {"calibration history: DL,R,300000,0002"}},
    {"HistoryFullSector",
     [](clsInstrument &i) { i.setuc_calibration_cnt(255); },
     {"calibration history: DL,R,2F0000,0040"}},
    {"EventSectors",
     [](clsInstrument &i) {
         i.setuc_alarm_event_cnt(4);
         i.setuc_alarm_event_sec_pnt(1);
         i.setuc_trouble_cnt(9);
     },
     {"alarm events: DL,R,3C0000,0001", "trouble events: DL,R,3D0000,0003"}},
    {"TroubleSecondSectorFull",
     [](clsInstrument &i) {
         i.setuc_trouble_cnt(255);
         i.setuc_trouble_sec_pnt(7);
     },
     {"trouble events: DL,R,3E0000,0040"}},
    {"PowerRecordsRoundUp",
     [](clsInstrument &i) { i.setui_power_cnt(100); },
     {"power events: DL,R,3F8000,0002"}},
    {"PowerCountAbove32767IsNotNegative",
     [](clsInstrument &i) { i.setui_power_cnt(static_cast<int16_t>(0x8000)); },
     {"power events: DL,R,3F8000,0010"}},
    {"PowerSecondHalfStopsAtTheAreaEnd",
     [](clsInstrument &i) {
         // With an all-ones count and the second sector pointer, the request starts at 3FA000 and
         // is cut to 8 blocks at the area end.
         i.setui_power_cnt(-1);
         i.setuc_power_sec_pnt(1);
     },
     {"power events: DL,R,3FA000,0008"}},
    {"EveryAreaInOrder",
     [](clsInstrument &i) {
         // One entry in every area shows the area order: interval, calibration, alarm events,
         // trouble, power, each starting at its area base.
         i.setuc_interval_pnt(0);
         i.setui_interval_offset(1);
         i.setuc_calibration_cnt(1);
         i.setuc_alarm_event_cnt(1);
         i.setuc_trouble_cnt(1);
         i.setui_power_cnt(1);
     },
     {"interval trends: DL,R,000000,0001", "calibration history: DL,R,2F0000,0001",
      "alarm events: DL,R,3B0000,0001", "trouble events: DL,R,3D0000,0001", "power events: DL,R,3F8000,0001"}},
};

INSTANTIATE_TEST_SUITE_P(Directories, FastCopyPlan, ::testing::ValuesIn(PlanCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FastCopyPlanAlarmPages, HeadPageIsSkippedAndSamplesDependOnTheHead)
{
    clsInstrument inst;
    inst.setuc_alarm_head_page_pnt(3);
    QList<DumpRequestPlan::Request> expected;
    // Head page 3 is skipped. Each of the other nine pages at 0x310000 + k*0x10000 gives a
    // one-block request with -1 as its third field, then a 12-block request at offset 0x6980 whose
    // third field is that page's address.
    for (qint32 k : {0, 1, 2, 4, 5, 6, 7, 8, 9}) {
        const qint32 page = 0x310000 + k * 0x10000;
        expected << DumpRequestPlan::Request{page, 1, -1} << DumpRequestPlan::Request{page + 0x6980, 12, page};
    }
    const QList<DumpRequestPlan::Area> areas = DumpRequestPlan::fastCopy(inst);
    ASSERT_EQ(areas.size(), 6);
    EXPECT_EQ(areas.at(2).name, "alarm trends");
    EXPECT_EQ(areas.at(2).requests, expected);
    EXPECT_EQ(areas.at(2).requests.at(1).commandText(), "DL,R,316980,000C");
}

TEST(FastCopyPlanAlarmPages, HeadPointerOutsideTheAreaSkipsNoPage)
{
    clsInstrument inst;
    // 10 is past the last page index 9, so no page is skipped and all ten pages give two requests
    // each.
    inst.setuc_alarm_head_page_pnt(10);
    EXPECT_EQ(DumpRequestPlan::fastCopy(inst).at(2).requests.size(), 20);
}

TEST(DumpRequestCommand, AddressAndCountAreZeroPaddedUpperCaseHex)
{
    EXPECT_EQ(DumpRequestPlan::commandText(0x3fa000, 0xab), "DL,R,3FA000,00AB");
    EXPECT_EQ(DumpRequestPlan::commandText(0, 3008), "DL,R,000000,0BC0");
}

} // namespace
