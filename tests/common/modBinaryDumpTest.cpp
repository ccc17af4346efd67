/*
 * Tests the flash-dump module against synthetic images. ImageBuilder records byte marks and builds
 * the full image, every other byte 0xFF, only when image() or bytes() is called. Parameter tables
 * drive FindIntervalTrendRange and FindAlarmTrendRange with one row per decision, and RingResult
 * presets values that show which outputs a scan left alone. Walk chains the interval scan into
 * repeated ReadNextSector calls to pin the sector order a collection follows. FindFirstHeader is
 * checked against chosen rows and against a byte-by-byte reference on pseudo-random windows,
 * followed by the date, text and sentinel decoders and loading and reading of the image file.
 */
#include "FlashImage.h"
#include "RunTime.h"
#include "TempHome.h"
#include "modBinaryDump.h"

#include <QFile>

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace modBinaryDump;

namespace {

// A synthetic memory image: all erased, with chosen sectors marked as used and log headers
// placed where a test wants them. The builder only records its marks; the 4 MiB image is
// made when a test body asks for it, so a table of cases costs nothing until it runs.
class ImageBuilder
{
public:
    // Marks a sector as used: its first bytes hold data that is no header.
    ImageBuilder &used(qint32 sector)
    {
        // Four bytes that are neither 0xFF nor 0xEE, so the scans see data in the sector but no
        // marker pair.
        put(sector, {0x01, 0x02, 0x03, 0x04});
        return *this;
    }
    ImageBuilder &usedRange(qint32 first, qint32 last)
    {
        // Steps by SectorSize from first through last inclusive, so first should sit on a sector
        // start for the marks to land on sector starts.
        for (qint32 s = first; s <= last; s += SectorSize)
            used(s);
        return *this;
    }
    // A log header: the marker pair and the kind byte four bytes after the first marker.
    ImageBuilder &header(qint32 address, quint8 kind = 0x00)
    {
        // Marks are applied in call order, so a header placed on a used sector's start overwrites
        // that sector's data bytes, as header(AlarmAreaFirst) after usedRange(AlarmAreaFirst, ...)
        // does; a header elsewhere, such as 0x20, leaves the used bytes at 0..3 in place.
        put(address, {0xEE, 0xEE, 0x10, 0x20, kind});
        return *this;
    }
    ImageBuilder &put(qint32 address, std::initializer_list<int> bytes)
    {
        // Each value goes to the next address, so a list lays out consecutive bytes from address.
        for (int b : bytes)
            m_marks.push_back({address++, char(b)});
        return *this;
    }
    FlashImage image() const
    {
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
        // void; a refused setBytes still shows up as a failure.
        FlashImage image;
        EXPECT_TRUE(image.setBytes(bytes()));
        return image;
    }
    QByteArray bytes() const
    {
        // Later marks at the same address win, because they are applied in the order they were
        // recorded.
        QByteArray out(FlashImage::Size, char(0xFF));
        for (const auto &[address, value] : m_marks)
            out[address] = value;
        return out;
    }

private:
    // Only the marks are stored, so copying a RingCase into a parameter table copies a short list,
    // not the image.
    std::vector<std::pair<qint32, char>> m_marks;
};

// Out values that a scan must leave alone when it writes only its start.
constexpr qint32 UntouchedEnd = 0x123456;
// Neither value is a result any row expects from a scan that writes its end and state, so seeing
// them proves the scan wrote only its start.
constexpr int16_t UntouchedState = 77;

struct RingCase
{
    const char *name;
    // Held by value; each row's image is built in the test body, one row at a time.
    ImageBuilder image;
    qint32 start;
    qint32 end;
    int16_t state;
};

// Lets gtest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const RingCase &c, std::ostream *os) { *os << c.name; }

struct RingResult
{
    // No row expects -999, so a start still at -999 shows the scan never wrote it.
    qint32 start = -999;
    qint32 end = UntouchedEnd;
    int16_t state = UntouchedState;
};

// ---- interval trend ring: one case per row of its decision table ----

std::vector<RingCase> IntervalCases()
{
    // With no erased sector, only start is written, as -1. A blank image gives 0, 0 and RingEmpty.
    // An erased top gives the first header as start (0x100, not 0x150000) and the top used sector
    // as end. An erased first sector starts at the first header after it. An erased sector inside
    // starts after the gap and ends at the used sector before it, falling back to sector 0's
    // header or to 0 when no header follows.
    return {
        {"NoGap", ImageBuilder().usedRange(0, IntervalLastSector).header(0x20), -1, UntouchedEnd,
         UntouchedState},
        {"BlankImage", ImageBuilder(), 0, 0, RingEmpty},
        {"GapAtLastSectorWithHeader",
         ImageBuilder().usedRange(0, 0x2D0000).header(0x000100).header(0x150000), 0x100, 0x2D0000,
         RingNotWrapped},
        {"GapAtLastSectorNoHeaderGivesZero", ImageBuilder().usedRange(0, 0x2D0000), 0, 0x2D0000,
         RingNotWrapped},
        {"GapAtFirstSectorWithHeader",
         ImageBuilder().usedRange(0x10000, IntervalLastSector).header(0x010040).header(0x200000),
         0x010040, 0x2EFFFF, RingGapAtFirst},
        {"GapAtFirstSectorNoHeader", ImageBuilder().usedRange(0x10000, IntervalLastSector), 0, 0,
         RingEmpty},
        {"GapInsideWithHeaderAfterGap",
         ImageBuilder()
             .usedRange(0, 0x110000)
             .usedRange(0x130000, IntervalLastSector)
             .header(0x000010)
             .header(0x130040),
         0x130040, 0x110000, RingGapInside},
        {"GapInsideNoHeaderAfterGapTakesSectorZeroHeader",
         ImageBuilder()
             .usedRange(0, 0x110000)
             .usedRange(0x130000, IntervalLastSector)
             .header(0x000050),
         0x50, 0x110000, RingNotWrapped},
        {"GapInsideNoHeaderAnywhereGivesZero", ImageBuilder().usedRange(0, 0x050000), 0, 0x050000,
         RingNotWrapped},
        // The fallback looks at sector 0 only: a header in a later sector is not taken.
        {"FallbackSearchesSectorZeroOnly", ImageBuilder().usedRange(0, 0x050000).header(0x030000), 0,
         0x050000, RingNotWrapped},
        // The search after the gap stops at the top used sector: a header in an erased
        // sector above it (first four bytes 0xFF) is not found.
        {"SearchAfterGapEndsAtTop",
         ImageBuilder()
             .usedRange(0, 0x110000)
             .usedRange(0x130000, 0x150000)
             .header(0x000060)
             .header(0x160010),
         0x60, 0x110000, RingNotWrapped},
    };
}

// The fixture only carries the parameter type; each row runs as its own named test.
class IntervalRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(IntervalRingTest, DecidesAsTheTable)
{
    const RingCase &c = GetParam();
    RingResult r;
    // The image is built here, for this row only, and passed straight to the scan.
    FindIntervalTrendRange(c.image.image(), r.start, r.end, r.state);
    EXPECT_EQ(r.start, c.start);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.state, c.state);
}

// gtest needs each generated name to be unique and made of letters, digits and underscores; the
// row names satisfy this.
INSTANTIATE_TEST_SUITE_P(Rows, IntervalRingTest, ::testing::ValuesIn(IntervalCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- alarm trend ring ----

std::vector<RingCase> AlarmCases()
{
    // Unlike the interval rows, a blank image gives AlarmAreaFirst for both ends, and a missing
    // header leaves start at -1. The fallback looks only in the first page, so in the last row the
    // header at 0x320000 is not taken.
    return {
        {"NoGap", ImageBuilder().usedRange(AlarmAreaFirst, AlarmLastPage).header(AlarmAreaFirst), -1,
         UntouchedEnd, UntouchedState},
        {"BlankImage", ImageBuilder(), AlarmAreaFirst, AlarmAreaFirst, RingEmpty},
        {"GapAtLastPageWithHeader",
         ImageBuilder().usedRange(AlarmAreaFirst, 0x390000).header(0x330000).header(0x350000),
         0x330000, 0x390000, RingNotWrapped},
        // Unlike the interval scan, a missing header stays -1.
        {"GapAtLastPageNoHeaderStaysMinusOne", ImageBuilder().usedRange(AlarmAreaFirst, 0x390000), -1,
         0x390000, RingNotWrapped},
        {"GapAtFirstPageWithHeader",
         ImageBuilder().usedRange(0x320000, AlarmLastPage).header(0x320000).header(0x330000),
         0x320000, AlarmLastPage, RingGapAtFirst},
        {"GapAtFirstPageNoHeader", ImageBuilder().usedRange(0x320000, AlarmLastPage), AlarmAreaFirst,
         AlarmAreaFirst, RingEmpty},
        {"GapInsideWithHeaderAfterGap",
         ImageBuilder()
             .usedRange(AlarmAreaFirst, 0x340000)
             .usedRange(0x360000, AlarmLastPage)
             .header(AlarmAreaFirst)
             .header(0x370000),
         0x370000, 0x340000, RingGapInside},
        {"GapInsideNoHeaderAfterGapTakesFirstPageHeader",
         ImageBuilder()
             .usedRange(AlarmAreaFirst, 0x340000)
             .usedRange(0x360000, AlarmLastPage)
             .header(AlarmAreaFirst),
         AlarmAreaFirst, 0x340000, RingNotWrapped},
        {"GapInsideNoHeaderInFirstPageStaysMinusOne",
         ImageBuilder().usedRange(AlarmAreaFirst, 0x340000).header(0x320000), -1, 0x340000,
         RingNotWrapped},
    };
}

class AlarmRingTest : public ::testing::TestWithParam<RingCase> {};

TEST_P(AlarmRingTest, DecidesAsTheTable)
{
    const RingCase &c = GetParam();
    RingResult r;
    // Same check as the interval rows, with the alarm scan's results.
    FindAlarmTrendRange(c.image.image(), r.start, r.end, r.state);
    EXPECT_EQ(r.start, c.start);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.state, c.state);
}

INSTANTIATE_TEST_SUITE_P(Rows, AlarmRingTest, ::testing::ValuesIn(AlarmCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- the interval walk ----

struct Step
{
    qint32 sector;
    bool goesOn;
    int16_t state;
};

// Walks from the sector that holds the start, as the interval collection does.
std::vector<Step> Walk(const FlashImage &image)
{
    // The walk starts wherever the interval scan places it, so these tests also depend on that
    // scan's answers.
    qint32 start = 0, end = 0;
    int16_t state = 0;
    FindIntervalTrendRange(image, start, end, state);
    // Rounds start down to the start of its sector, since the walk moves sector by sector.
    qint32 sector = start - start % SectorSize;
    // Non-zero on purpose, so the check after each call proves ReadNextSector resets the offset.
    qint32 offset = 77;
    QByteArray buffer;
    std::vector<Step> steps;
    // Caps the walk, so a walk that never stops fails instead of hanging.
    for (int guard = 0; guard < 200; ++guard) {
        // sector, offset, state and buffer are updated in place: the call moves to the next
        // sector, loads it into buffer and may change state at a wrap.
        const bool goesOn = ReadNextSector(state, image, end, sector, offset, SectorSize, buffer);
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(buffer, image.read(sector, SectorSize));
        // Recorded after the call, so each step names the sector reached, not the one left.
        steps.push_back({sector, goesOn, state});
        if (!goesOn)
            break;
    }
    return steps;
}

std::vector<qint32> Sectors(qint32 first, qint32 last)
{
    std::vector<qint32> s;
    for (qint32 x = first; x <= last; x += SectorSize)
        s.push_back(x);
    return s;
}

void ExpectWalk(const std::vector<Step> &steps, const std::vector<qint32> &goingOn, Step last)
{
    // Every step but the last must go on, at the listed sectors in order; the last is where the
    // walk stopped.
    ASSERT_EQ(steps.size(), goingOn.size() + 1);
    for (size_t i = 0; i < goingOn.size(); ++i) {
        EXPECT_EQ(steps[i].sector, goingOn[i]) << "step " << i;
        EXPECT_TRUE(steps[i].goesOn) << "step " << i;
    }
    EXPECT_EQ(steps.back().sector, last.sector);
    EXPECT_EQ(steps.back().goesOn, last.goesOn);
    EXPECT_EQ(steps.back().state, last.state);
}

TEST(ReadNextSectorTest, NotWrappedStopsAtTheErasedSectorAfterEnd)
{
    // Start is 0, so the walk visits 0x010000 through 0x050000 and then stops at 0x060000, the
    // first erased sector.
    const auto steps = Walk(ImageBuilder().usedRange(0, 0x050000).header(0).image());
    ExpectWalk(steps, Sectors(0x010000, 0x050000), {0x060000, false, RingNotWrapped});
}

TEST(ReadNextSectorTest, GapAtFirstEndsAtTheLastSectorWithoutMoving)
{
    const auto steps =
        Walk(ImageBuilder().usedRange(0x010000, IntervalLastSector).header(0x010000).image());
    // The last step stays on IntervalLastSector with goesOn false, so the walk ends without moving
    // past the top.
    ExpectWalk(steps, Sectors(0x020000, IntervalLastSector),
               {IntervalLastSector, false, RingGapAtFirst});
}

TEST(ReadNextSectorTest, GapInsideWrapsToSectorZeroAndStopsAtTheGap)
{
    const auto steps = Walk(ImageBuilder()
                                .usedRange(0, 0x110000)
                                .usedRange(0x130000, IntervalLastSector)
                                .header(0x130000)
                                .image());
    // From the header's sector the walk runs to the top, wraps to sector 0 and goes on up to
    // 0x110000, the last used sector before the gap.
    std::vector<qint32> goingOn = Sectors(0x140000, IntervalLastSector);
    const std::vector<qint32> afterWrap = Sectors(0, 0x110000);
    goingOn.insert(goingOn.end(), afterWrap.begin(), afterWrap.end());
    ExpectWalk(steps, goingOn, {0x120000, false, RingWalkWrapped});
    // The state turns -1 exactly at the wrap.
    EXPECT_EQ(steps[goingOn.size() - afterWrap.size() - 1].state, RingGapInside);
    EXPECT_EQ(steps[goingOn.size() - afterWrap.size()].state, RingWalkWrapped);
}

TEST(ReadNextSectorTest, SectorPastEndEndsTheWalkWithoutMoving)
{
    // Not wrapped: a sector beyond `end` ends the walk even when the next one holds data.
    const FlashImage image = ImageBuilder().usedRange(0, 0x050000).image();
    int16_t state = RingNotWrapped;
    // Offset starts at 5, so the checks below show it is zeroed even on a call that refuses to
    // move.
    qint32 sector = 0x030000, offset = 5;
    QByteArray buffer;
    // sector 0x030000 lies beyond end 0x020000, so the call returns false and sector stays put,
    // although 0x040000 holds data.
    EXPECT_FALSE(ReadNextSector(state, image, 0x020000, sector, offset, SectorSize, buffer));
    EXPECT_EQ(sector, 0x030000);
    EXPECT_EQ(offset, 0);
    // At `end` itself the walk still moves on once.
    sector = 0x020000;
    EXPECT_TRUE(ReadNextSector(state, image, 0x020000, sector, offset, SectorSize, buffer));
    EXPECT_EQ(sector, 0x030000);
}

TEST(ReadNextSectorTest, TwoErasedBytesEndTheWalkWhereTheScanSeesData)
{
    // The scan needs four 0xFF bytes for an erased sector, the walk only two.
    const FlashImage image = ImageBuilder().usedRange(0, 0x020000).put(0x010000, {0xFF, 0xFF, 0x00}).image();
    int16_t state = RingNotWrapped;
    qint32 sector = 0, offset = 0;
    QByteArray buffer;
    EXPECT_FALSE(ReadNextSector(state, image, 0x020000, sector, offset, SectorSize, buffer));
    // The walk moves onto 0x010000 and stops there, because its first two bytes are erased.
    EXPECT_EQ(sector, 0x010000);
}

// ---- FindFirstHeader ----

struct HeaderCase
{
    const char *name;
    std::vector<int> bytes; // placed at Base
    qint32 first;           // relative to Base
    qint32 last;            // relative to Base
    qint32 expected;        // relative to Base, or -1
};

void PrintTo(const HeaderCase &c, std::ostream *os) { *os << c.name; }

// Far from both ends of the image, so offsets from -1 to 20 stay inside it.
constexpr qint32 Base = 0x100000;

class FindFirstHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(FindFirstHeaderTest, Finds)
{
    const HeaderCase &c = GetParam();
    ImageBuilder b;
    qint32 a = Base;
    // One mark per byte, laid out from Base.
    for (int v : c.bytes)
        b.put(a++, {v});
    const qint32 found = FindFirstHeader(b.image(), Base + c.first, Base + c.last);
    EXPECT_EQ(found, c.expected < 0 ? -1 : Base + c.expected);
}

// In FailedPairIsNotReused the pair at 0 fails on kind 0x01 at offset 4; the marker at 2 is passed
// over with it, so the pair at 1, whose kind at 5 is 0x00, is never tried.
// KindByteMayLieBeyondLast shows that only the two markers must fall inside first..last.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindFirstHeaderTest,
    ::testing::Values(
        HeaderCase{"KindOneIsNoHeader", {0xEE, 0xEE, 0, 0, 0x01}, 0, 10, -1},
        HeaderCase{"KindZero", {0xEE, 0xEE, 0, 0, 0x00}, 0, 10, 0},
        HeaderCase{"KindForty", {0x12, 0xEE, 0xEE, 0, 0, 0x40}, 0, 10, 1},
        HeaderCase{"FailedPairIsNotReused", {0xEE, 0xEE, 0xEE, 0, 0x01, 0x00}, 0, 10, -1},
        HeaderCase{"LoneMarkerThenHeader", {0xEE, 0x00, 0xEE, 0xEE, 0, 0, 0x40}, 0, 10, 2},
        HeaderCase{"SecondHeaderAfterFailedOne",
                   {0xEE, 0xEE, 0, 0, 0x80, 0xEE, 0xEE, 0, 0, 0x00}, 0, 20, 5},
        HeaderCase{"KindByteMayLieBeyondLast", {0xEE, 0xEE, 0, 0, 0x00}, 0, 1, 0},
        HeaderCase{"SecondMarkerBeyondLast", {0xEE, 0xEE, 0, 0, 0x00}, 0, 0, -1},
        HeaderCase{"FirstMarkerBeforeFirst", {0xEE, 0xEE, 0, 0, 0x00}, 1, 10, -1},
        HeaderCase{"LastBelowFirst", {0xEE, 0xEE, 0, 0, 0x00}, 0, -1, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FindFirstHeaderEdgeTest, RangesPastTheImageStayInside)
{
    ImageBuilder b;
    // The kind byte would fall 2 bytes past the image's end, so this pair must not be taken, and
    // reading it must not go beyond the image.
    b.put(FlashImage::Size - 2, {0xEE, 0xEE}); // kind byte would lie past the image
    b.header(0);
    const FlashImage image = b.image();
    EXPECT_EQ(FindFirstHeader(image, FlashImage::Size - 4, FlashImage::Size + 100), -1);
    // A first below zero is clipped to 0, so the header at 0 is found.
    EXPECT_EQ(FindFirstHeader(image, -0x10000, 10), 0);
}

// The scan read byte by byte, as a marker pair is defined: the first pair in first..last
// whose kind byte is 0x00 or 0x40, a failed pair's second marker opening no pair.
qint32 ReferenceFirstHeader(const QByteArray &bytes, qint32 first, qint32 last)
{
    const auto at = [&bytes](qint32 i) { return static_cast<quint8>(bytes.at(i)); };
    // Both markers must fall inside first..last and inside the array; the bound uses p + 1 for the
    // second marker.
    for (qint32 p = qMax(first, 0); p + 1 <= qMin(last, qint32(bytes.size()) - 1); ++p) {
        if (at(p) != 0xEE || at(p + 1) != 0xEE)
            continue;
        // The kind byte is checked only when it lies inside the array, which it may do beyond
        // last.
        if (p + 4 < bytes.size() && (at(p + 4) == 0x00 || at(p + 4) == 0x40))
            return p;
        ++p; // the pair's second marker is passed over with it
    }
    return -1;
}

// Runs of markers, kind bytes and erased memory in every mix, against ranges that start and
// end on, inside and beside the pairs: the scan answers what the byte-by-byte reading does.
TEST(FindFirstHeaderEdgeTest, AnswersAsTheByteByByteReading)
{
    // 0xEE appears three times in seven, so marker pairs and runs come often.
    const quint8 alphabet[] = {0xEE, 0xEE, 0xEE, 0x00, 0x40, 0x01, 0xFF};
    quint32 seed = 12345;
    // A fixed seed makes every run draw the same windows and ranges, so a failure repeats.
    const auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    QByteArray bytes(FlashImage::Size, char(0xFF));
    const qint32 window = 64;
    for (int round = 0; round < 300; ++round) {
        // A short window of dense markers, often at the image's end.
        const qint32 base = (round % 3 == 0) ? FlashImage::Size - window : Base + qint32(next() % 0x1000);
        for (qint32 i = 0; i < window; ++i)
            bytes[base + i] = char(alphabet[next() % sizeof(alphabet)]);
        FlashImage image;
        ASSERT_TRUE(image.setBytes(bytes));
        for (int r = 0; r < 8; ++r) {
            // first runs from base - 4 to base + window + 3, so ranges begin before, inside and
            // after the window.
            const qint32 first = base - 4 + qint32(next() % (window + 8));
            // last runs from first - 4 to first + window + 3, so some ranges end below first and
            // must give -1.
            const qint32 last = first + qint32(next() % (window + 8)) - 4;
            SCOPED_TRACE(testing::Message() << "round " << round << ", range " << first << ".." << last);
            EXPECT_EQ(FindFirstHeader(image, first, last), ReferenceFirstHeader(bytes, first, last));
        }
        // The window is erased again, so each round's markers stay in its own window.
        for (qint32 i = 0; i < window; ++i)
            bytes[base + i] = char(0xFF);
    }
}

// ---- byte decoders ----

struct DateCase
{
    std::vector<int> bytes;
    qint32 index;
    QDateTime expected;
};

class BytesToDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(BytesToDateTest, Decodes)
{
    QByteArray bytes;
    for (int v : GetParam().bytes)
        bytes.append(char(v));
    // Valid fields give the date; 0xFF bytes, or a field outside its range such as hour 24, minute
    // 60 or February 29 with year byte 15, give RunTime::missingDate().
    EXPECT_EQ(BytesToDate(bytes, GetParam().index), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BytesToDateTest,
    ::testing::Values(
        DateCase{{0x10, 0x03, 0x07, 0x0D, 0x2E, 0x05}, 0, RunTime::makeDate(2016, 3, 7, 13, 46, 5)},
        DateCase{{0x7B, 0x01, 0x01, 0x00, 0x00, 0x00}, 0, RunTime::makeDate(2023, 1, 1)},
        DateCase{{116, 12, 31, 23, 59, 59}, 0, RunTime::makeDate(2016, 12, 31, 23, 59, 59)},
        DateCase{{0xAA, 0xBB, 16, 2, 29, 0, 0, 0}, 2, RunTime::makeDate(2016, 2, 29)},
        DateCase{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, RunTime::missingDate()},
        DateCase{{15, 2, 29, 0, 0, 0}, 0, RunTime::missingDate()},
        DateCase{{16, 0, 1, 0, 0, 0}, 0, RunTime::missingDate()},
        DateCase{{16, 1, 0, 0, 0, 0}, 0, RunTime::missingDate()},
        DateCase{{16, 1, 1, 24, 0, 0}, 0, RunTime::missingDate()},
        DateCase{{16, 1, 1, 0, 60, 0}, 0, RunTime::missingDate()},
        DateCase{{16, 1, 1, 0, 0, 60}, 0, RunTime::missingDate()}));

TEST(ByteDecoderTest, BytesToDateOutsideTheArrayThrows)
{
    const QByteArray six(6, char(1));
    // At index 1 the six date bytes would reach one past the six-byte array.
    EXPECT_THROW(BytesToDate(six, 1), std::out_of_range);
    EXPECT_THROW(BytesToDate(six, -1), std::out_of_range);
}

TEST(ByteDecoderTest, BytesToTextKeepsLengthAndTurnsZeroIntoBlank)
{
    const QByteArray bytes("\x41\x00\x42\xE9\x00", 5);
    // Zero bytes become blanks and the length is kept: 3 bytes give 3 characters.
    EXPECT_EQ(BytesToText(bytes, 0, 3), QStringLiteral("A B"));
    // 0xE9 comes back as U+00E9, the character that UTF-8 text C3 A9 encodes.
    EXPECT_EQ(BytesToText(bytes, 2, 3), QString::fromUtf8("B\xC3\xA9 "));
    EXPECT_EQ(BytesToText(bytes, 5, 0), QString());
    // Bytes 3..5 would be needed, one past the five-byte array.
    EXPECT_THROW(BytesToText(bytes, 3, 3), std::out_of_range);
    EXPECT_THROW(BytesToText(bytes, -1, 2), std::out_of_range);
}

TEST(ByteDecoderTest, BytesToSentinel)
{
    struct
    {
        quint8 b1, b2;
        int16_t code;
    } const cases[] = {{0xDD, 0xDD, -121}, {0xFE, 0xFE, -118}, {0xFF, 0xFF, -101},
                       {0xDD, 0xFF, 0},    {0xFF, 0xFE, 0},    {0x00, 0x00, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(BytesToSentinel(c.b1, c.b2), c.code) << int(c.b1) << " " << int(c.b2);
}

// ---- the image file ----

class FlashImageFileTest : public TempHome
{
protected:
    // ASSERT here returns only from this helper, not from the test; the test goes on after a
    // failed write.
    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

TEST_F(FlashImageFileTest, CreateBlankDumpFillsWithoutTruncating)
{
    const QString path = FlashImage::defaultPath();
    // The default dump path lies directly in home(), so these tests write only under that
    // directory.
    EXPECT_EQ(path, home() + QStringLiteral("/QUARDO.DAT"));
    ASSERT_TRUE(CreateBlankDump(path, FlashImage::Size));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(FlashImage::Size, char(0xFF)));
    f.close();

    // A longer file keeps its bytes past n.
    WriteFile(path, QByteArray(10, 'a'));
    // With n = 4 only the first four bytes are overwritten; the remaining six 'a' bytes stay.
    ASSERT_TRUE(CreateBlankDump(path, 4));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xFF\xFF\xFF\xFF" "aaaaaa"));
}

TEST_F(FlashImageFileTest, CreateBlankDumpReportsFailure)
{
    QString error;
    // The directory does not exist, so the file cannot be made and error must say why.
    EXPECT_FALSE(CreateBlankDump(home() + QStringLiteral("/missing/QUARDO.DAT"), 16, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FlashImageFileTest, ShortOrMissingImageIsAClearFailure)
{
    const QString path = FlashImage::defaultPath();
    FlashImage image;
    EXPECT_FALSE(image.load(path));
    EXPECT_FALSE(image.errorString().isEmpty());

    WriteFile(path, QByteArray(FlashImage::Size - 1, char(0xFF)));
    EXPECT_FALSE(image.load(path));
    // The message names the size the file actually has, one byte short of FlashImage::Size.
    EXPECT_TRUE(image.errorString().contains(QStringLiteral("4194303")));
    EXPECT_FALSE(image.isLoaded());
    // After a failed load the image holds no bytes, so any read throws.
    EXPECT_THROW(image.read(0, 1), std::out_of_range);

    qint32 start = 5, end = 6;
    int16_t state = 7;
    // The path forms throw when the file is short and leave all three out values as they were.
    EXPECT_THROW(FindIntervalTrendRange(path, start, end, state), std::runtime_error);
    EXPECT_THROW(FindAlarmTrendRange(path, start, end, state), std::runtime_error);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 6);
    EXPECT_EQ(state, 7);
    // setBytes also refuses any length other than FlashImage::Size.
    EXPECT_FALSE(image.setBytes(QByteArray(100, char(0xFF))));
}

TEST_F(FlashImageFileTest, ScansTheFileAndReadsOnlyInsideIt)
{
    const QString path = FlashImage::defaultPath();
    ImageBuilder b;
    b.usedRange(0, 0x050000).header(0x40);
    b.usedRange(AlarmAreaFirst, 0x390000).header(0x320000);
    // A longer file is read up to the image size.
    WriteFile(path, b.bytes() + QByteArray(8, 'x'));

    qint32 start = 0, end = 0;
    int16_t state = 0;
    // The path form loads the file itself; the 8 extra bytes are not part of the image.
    FindIntervalTrendRange(path, start, end, state);
    EXPECT_EQ(start, 0x40);
    EXPECT_EQ(end, 0x050000);
    EXPECT_EQ(state, RingNotWrapped);
    FindAlarmTrendRange(path, start, end, state);
    EXPECT_EQ(start, 0x320000);
    EXPECT_EQ(end, 0x390000);

    FlashImage image;
    ASSERT_TRUE(image.load(path));
    EXPECT_EQ(image.bytes().size(), FlashImage::Size);
    EXPECT_EQ(ReadDumpBytes(image, 0x40, 3), QByteArray("\xEE\xEE\x10"));
    // The last two bytes of the image can be read; asking for three throws.
    EXPECT_EQ(ReadDumpBytes(image, FlashImage::Size - 2, 2), QByteArray("\xFF\xFF"));
    EXPECT_THROW(ReadDumpBytes(image, FlashImage::Size - 2, 3), std::out_of_range);
    EXPECT_THROW(ReadDumpBytes(image, -1, 2), std::out_of_range);
    EXPECT_THROW(ReadDumpBytes(image, 0, -1), std::out_of_range);

    // The open-file form, as used on an image being written.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadDumpBytes(f, 0x40, 2), QByteArray("\xEE\xEE"));
    // The open-file form checks its range too, here 6 bytes beyond the image.
    EXPECT_THROW(ReadDumpBytes(f, FlashImage::Size + 6, 3), std::out_of_range);
}

} // namespace
