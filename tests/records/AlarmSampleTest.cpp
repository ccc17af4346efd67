// One sample of an alarm trend: the six readings of its 16 bytes.
#include "AlarmSample.h"
#include "RunTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A sample whose slot `slot` holds the two bytes, every other slot 0x4444, and whose
// unread bytes 0, 1, 14 and 15 hold 0xEE (they must not leak into any reading).
QByteArray sampleWith(int slot, quint8 hi, quint8 lo)
{
    QByteArray bytes(AlarmSample::Size, char(0x44));
    bytes[0] = bytes[1] = bytes[14] = bytes[15] = char(0xEE);
    bytes[2 + 2 * slot] = char(hi);
    bytes[3 + 2 * slot] = char(lo);
    return bytes;
}

TEST(AlarmSampleTest, ReadingsOfEverySlot)
{
    struct Case {
        int slot;
        quint8 hi, lo;
        int16_t decimals;
        float expected;
    } const cases[] = {
        {0, 0x00, 0x7B, 1, 12.3f},                  // a count scaled by its decimals
        {1, 0xD0, 0x01, 1, 5010.0f},                // a compressed count: (50000 + 100) / 10
        {2, 0xD0, 0x00, 0, 50000.0f},               // the first compressed word
        {3, 0x00, 0x00, 2, 0.0f},                   // a real zero stays zero
        {4, 0xDD, 0xDD, -101, -121.0f},             // markers keep their code, described or not
        {5, 0xFE, 0xFE, 3, -118.0f},
        {0, 0xFF, 0xFF, 0, -101.0f},
        {1, 0xDD, 0xFF, 0, float(50000 + (0xDDFF - 0xD000) * 100)}, // half a marker is a count
        {2, 0x12, 0x34, -101, -101.0f},             // a slot no gas entry described
        {3, 0x27, 0x10, 15, float(10000 / 1e15)},   // the most decimals a header can give
    };
    for (const Case &c : cases) {
        const AlarmSample s = AlarmSample::read(sampleWith(c.slot, c.hi, c.lo), 0);
        EXPECT_EQ(s.word(int16_t(c.slot)), quint16(c.hi << 8 | c.lo));
        EXPECT_FLOAT_EQ(s.reading(int16_t(c.slot), c.decimals), c.expected)
            << "slot " << c.slot << " bytes " << int(c.hi) << " " << int(c.lo);
        // The neighbours read their own 0x4444.
        const int other = (c.slot + 1) % AlarmSample::GasCount;
        EXPECT_EQ(s.word(int16_t(other)), 0x4444);
    }
}

TEST(AlarmSampleTest, ReadsOnlyInsideTheBytesGiven)
{
    const QByteArray bytes(40, '\0');
    EXPECT_NO_THROW(AlarmSample::read(bytes, 24));
    EXPECT_THROW(AlarmSample::read(bytes, 25), std::out_of_range);
    EXPECT_THROW(AlarmSample::read(bytes, -1), std::out_of_range);
    const AlarmSample s = AlarmSample::read(bytes, 0);
    EXPECT_THROW(s.word(6), std::out_of_range);
    EXPECT_THROW(s.reading(-1, 0), std::out_of_range);
    // Decimals set by hand below zero cannot overflow a single silently.
    EXPECT_THROW(AlarmSample::read(sampleWith(0, 0xFF, 0xFE), 0).reading(0, -40), std::overflow_error);
}

TEST(AlarmSampleTest, SampleTimesAroundTheAlarmMoment)
{
    const QDateTime alarm = RunTime::makeDate(2016, 5, 30, 14, 7, 9);
    EXPECT_EQ(AlarmSample::sampleTime(alarm, 1, -360), RunTime::makeDate(2016, 5, 30, 14, 1, 9));
    EXPECT_EQ(AlarmSample::sampleTime(alarm, 1, 0), alarm);
    EXPECT_EQ(AlarmSample::sampleTime(alarm, 1, 359), RunTime::makeDate(2016, 5, 30, 14, 13, 8));
    EXPECT_EQ(AlarmSample::sampleTime(alarm, 600, -360), RunTime::makeDate(2016, 5, 28, 2, 7, 9));
}

} // namespace
