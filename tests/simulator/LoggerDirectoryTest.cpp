// The logger directory the simulated instrument serves for a memory image it loads: the
// program's fast copy, sized by that directory, must read every byte the image's logs
// occupy, so that a download from the simulator stores what the image holds.

#include "DumpRequestPlan.h"
#include "ImagePresets.h"
#include "InstrumentState.h"
#include "LoggerDirectory.h"
#include "TextPrinters.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

using sim::InstrumentState;
using sim::LoggerDirectory;

namespace
{

constexpr qint32 Sector = 0x10000;
constexpr qint32 HistoryArea = 0x2F0000;
constexpr qint32 AlarmEventArea = 0x3B0000;
constexpr qint32 TroubleEventArea = 0x3D0000;
constexpr qint32 PowerArea = 0x3F8000;

// What the program's fast copy of `memory` holds, its requests sized by `fields` as the
// reply decoder stores them: a blank image with the requested blocks copied in.
QByteArray fastCopy(const QByteArray &memory, const QStringList &fields)
{
    EXPECT_EQ(fields.size(), 14);
    auto hex = [&fields](int i) { return fields.value(i).toInt(nullptr, 16); };
    clsInstrument inst;
    inst.setui_logger_count(hex(0));
    inst.setui_power_count(hex(1));
    inst.setuc_interval_pnt(uint8_t(hex(2)));
    inst.setui_interval_offset(hex(3));
    inst.setuc_alarm_head_page_pnt(uint8_t(hex(4)));
    inst.setui_power_cnt(int16_t(hex(5)));
    inst.setuc_calibration_cnt(uint8_t(hex(6)));
    inst.setuc_alarm_event_cnt(uint8_t(hex(7)));
    inst.setuc_trouble_cnt(uint8_t(hex(8)));
    inst.setuc_over_write(uint8_t(hex(9)));
    inst.setuc_power_sec_pnt(uint8_t(hex(10)));
    inst.setuc_calibration_sec_pnt(uint8_t(hex(11)));
    inst.setuc_alarm_event_sec_pnt(uint8_t(hex(12)));
    inst.setuc_trouble_sec_pnt(uint8_t(hex(13)));
    QByteArray copy(memory.size(), char(0xFF));
    for (const DumpRequestPlan::Area &area : DumpRequestPlan::fastCopy(inst)) {
        for (const DumpRequestPlan::Request &r : area.requests) {
            if (r.onlyWhenDataAt >= 0
                && copy.mid(r.onlyWhenDataAt, DumpRequestPlan::AlarmHeadTestBytes)
                       == QByteArray(DumpRequestPlan::AlarmHeadTestBytes, char(0xFF)))
                continue;
            copy.replace(r.address, r.end() - r.address, memory.mid(r.address, r.end() - r.address));
        }
    }
    return copy;
}

QByteArray preset(PresetOptions::Size size)
{
    PresetOptions options;
    options.size = size;
    return ImagePresets::Build(options).bytes();
}

// Fills `count` records of `size` bytes from `address` with data (no erased byte).
void fill(QByteArray &memory, qint32 address, int count, int size)
{
    for (int i = 0; i < count * size; ++i)
        memory[address + i] = char(0x10 + i % 0x60);
}

struct Range {
    qint32 from;
    qint32 to; // exclusive
};

struct Case {
    const char *name;
    std::function<QByteArray()> memory;
    // Where the copy may lack what the memory holds: what no directory of an instrument can
    // name (the older sector of a record area).
    QList<Range> unreachable;
};

const Case Cases[] = {
    {"Empty", [] { return preset(PresetOptions::Size::Empty); }, {}},
    {"SmallPreset", [] { return preset(PresetOptions::Size::Small); }, {}},
    // Every ring gone round, every record area filled in both sectors to the last record.
    {"FullPreset",
     [] { return preset(PresetOptions::Size::Full); },
     {{HistoryArea, HistoryArea + Sector}, {AlarmEventArea, AlarmEventArea + Sector},
      {TroubleEventArea, TroubleEventArea + Sector}}},
    // The instrument filled the first sectors and writes on in the second ones; power
    // records only in the second half.
    {"SecondSectorsInUse",
     [] {
         QByteArray m(InstrumentState::MemorySize, char(0xFF));
         for (qint32 area : {HistoryArea, AlarmEventArea, TroubleEventArea}) {
             fill(m, area, 256, 256);
             fill(m, area + Sector, 7, 256);
         }
         fill(m, PowerArea + 0x2000, 5, 16);
         return m;
     },
     {{HistoryArea, HistoryArea + Sector}, {AlarmEventArea, AlarmEventArea + Sector},
      {TroubleEventArea, TroubleEventArea + Sector}}},
    // Both sectors filled, the first one written again: the first is in use, the second the
    // older one.
    {"FirstSectorsWrittenAgain",
     [] {
         QByteArray m(InstrumentState::MemorySize, char(0xFF));
         for (qint32 area : {HistoryArea, AlarmEventArea, TroubleEventArea}) {
             fill(m, area, 3, 256);
             fill(m, area + Sector, 256, 256);
         }
         fill(m, PowerArea, 700, 16); // on into the second half
         return m;
     },
     {{HistoryArea + Sector, HistoryArea + 2 * Sector}, {AlarmEventArea + Sector, AlarmEventArea + 2 * Sector},
      {TroubleEventArea + Sector, TroubleEventArea + 2 * Sector}}},
};

void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.name;
}

class LoggerDirectoryCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(LoggerDirectoryCases, TheFastCopyReadsEveryByteTheDirectoryCanName)
{
    const QByteArray memory = GetParam().memory();
    const QByteArray copy = fastCopy(memory, LoggerDirectory::Of(memory));
    ASSERT_EQ(copy.size(), memory.size());
    auto unreachable = [this](qint32 a) {
        for (const Range &r : GetParam().unreachable)
            if (a >= r.from && a < r.to)
                return true;
        return false;
    };
    qint32 missed = 0;
    qint32 firstMissed = -1;
    for (qint32 a = 0; a < memory.size(); ++a) {
        if (copy[a] == memory[a])
            continue;
        EXPECT_EQ(uint8_t(copy[a]), 0xFF) << "a byte the copy made up at " << a;
        if (!unreachable(a) && missed++ == 0)
            firstMissed = a;
    }
    EXPECT_EQ(missed, 0) << "bytes not copied, the first at 0x" << std::hex << firstMissed;
    // What lies where no directory reaches is not asked for either: the copy never reads an
    // older sector of a record area in place of the one in use.
    for (const Range &r : GetParam().unreachable)
        EXPECT_EQ(copy.mid(r.from, r.to - r.from), QByteArray(r.to - r.from, char(0xFF)))
            << "copied from 0x" << std::hex << r.from;
}

INSTANTIATE_TEST_SUITE_P(Images, LoggerDirectoryCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

TEST(LoggerDirectory, ALoadedImageServesItsOwnDirectoryAndAnErasedOneTheEmptyLoggers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("QUARDO.DAT"));
    PresetOptions small;
    ASSERT_TRUE(ImagePresets::Build(small).save(path));
    InstrumentState state;
    const QStringList emptyLogger = *state.readReply(QStringLiteral("UA,R,"));
    QString error;
    ASSERT_TRUE(state.loadImage(path, &error)) << error.toStdString();
    const QStringList served = *state.readReply(QStringLiteral("UA,R,"));
    EXPECT_EQ(served, LoggerDirectory::Of(state.memory()));
    // Four interval logs written from the first sector on, the ring not gone round; the
    // alarm page after the three trends is the one being written.
    EXPECT_EQ(served.value(0), QStringLiteral("0004"));
    EXPECT_EQ(served.value(2), QStringLiteral("00"));
    EXPECT_EQ(served.value(4), QStringLiteral("03"));
    EXPECT_EQ(served.value(9), QStringLiteral("00"));
    // Each field as wide as the instrument sends it.
    for (int i = 0; i < served.size(); ++i)
        EXPECT_EQ(served[i].size(), emptyLogger.value(i).size()) << "field " << i;
    EXPECT_EQ(LoggerDirectory::Of(preset(PresetOptions::Size::Empty)), emptyLogger);
}

} // namespace
