#pragma once

// Records for the detail settings tests: every field with a value of its own, a readable
// difference of two records' raised flags, and a name as the upload sends it.

#include "InstrumentTestSupport.h"
#include "SettingsWriteSteps.h"
#include "clsInstrument.h"

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <string>

namespace DetailTest {

// A value of type T that differs for every n and from every default.
template <class T>
T distinct(int n)
{
    if constexpr (std::is_same_v<T, QString>)
        return QStringLiteral("V%1").arg(n);
    else if constexpr (std::is_same_v<T, QDateTime>)
        return QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC).addSecs(n);
    else if constexpr (std::is_same_v<T, uint8_t>)
        return uint8_t(n % 200 + 20);
    else if constexpr (std::is_floating_point_v<T>)
        return T(n % 20000 + 0.5);
    else
        return T(n % 20000 + 20);
}

// Every reachable field set to a value of its own, every flag lowered.
inline clsInstrument distinctRecord()
{
    clsInstrument r;
    int n = 1000;
    for (int16_t ch = 0; ch < clsInstrument::ChannelSlots; ++ch) {
        GasChannelRecord &c = r.ChannelRecord(ch);
#define QUARDO_X(T, Name, Default, Access, Raise, Flag) c.Name = distinct<T>(++n);
        QUARDO_CHANNEL_FIELDS(QUARDO_X)
#undef QUARDO_X
    }
#define QUARDO_X(Name, Width, Flag) r.set##Name(distinct<QString>(++n));
    QUARDO_IDENTITY_TEXTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Default, Flag) r.set##Name(distinct<T>(++n));
    QUARDO_SCALAR_SETTINGS(QUARDO_X)
#undef QUARDO_X
    r.setIntervals(600);
#define QUARDO_X(T, Name, Default) r.set##Name(distinct<T>(++n));
    QUARDO_PLAIN_VALUES(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Slots, Covered, SubFirst, SubLast)                             \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.set##Name(i, distinct<T>(++n));
    QUARDO_FLAGGED_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_X(T, Name, Slots)                                                         \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.set##Name(i, distinct<T>(++n));
    QUARDO_PLAIN_LISTS(QUARDO_X)
#undef QUARDO_X
#define QUARDO_FIELD(T, Suffix, Table, Slots)                                            \
    for (int16_t i = 0; i < Slots; ++i)                                                  \
        r.set##Table##Suffix(i, distinct<T>(++n));
#define QUARDO_LO(T, Suffix) QUARDO_FIELD(T, Suffix, LO_, 6)
#define QUARDO_LB(T, Suffix) QUARDO_FIELD(T, Suffix, LB_, 31)
#define QUARDO_LA(T, Suffix) QUARDO_FIELD(T, Suffix, LA_, 36)
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_LO)
    QUARDO_CONVERSION_GAS_FIELDS(QUARDO_LB)
    QUARDO_CONVERSION_ALARM_FIELDS(QUARDO_LA)
#undef QUARDO_LO
#undef QUARDO_LB
#undef QUARDO_LA
#undef QUARDO_FIELD
    for (int16_t i = 0; i < clsInstrument::PidEntryCount; ++i) {
#define QUARDO_X(T, Name) r.set##Name(i, distinct<T>(++n));
        QUARDO_PID_NAME_FIELDS(QUARDO_X)
#undef QUARDO_X
        for (int16_t k = 0; k < 2; ++k) {
#define QUARDO_X(T, Name) r.set##Name(i, k, distinct<T>(++n));
            QUARDO_PID_RANGE_FIELDS(QUARDO_X)
#undef QUARDO_X
            r.setPIDFactor(i, k, float(++n));
        }
    }
    InstrumentTest::lowerEveryFlag(r);
    return r;
}

// The flags raised in one record and not the other, for failure messages.
inline std::string flagDifference(const clsInstrument &got, const clsInstrument &want)
{
    const auto a = InstrumentTest::raisedFlags(got);
    const auto b = InstrumentTest::raisedFlags(want);
    std::string out;
    for (const auto &f : a)
        if (!b.count(f))
            out += " +" + f;
    for (const auto &f : b)
        if (!a.count(f))
            out += " -" + f;
    return out.empty() ? std::string(" (flags equal: a value differs)") : out;
}

// The name field of the frame that the upload sends for user conversion entry u
// ("LO,W,u,long name,name,factor").
inline QString sentConversionName(const clsInstrument &r, int16_t u)
{
    const SettingsWriteStep &step = SettingsWriteSteps::step(49);
    EXPECT_STREQ(step.code, "LO");
    const WriteFrame frame = step.frame(r, u);
    EXPECT_TRUE(frame.ok()) << frame.fault.toStdString();
    return QString::fromLatin1(frame.text).split(QLatin1Char(',')).value(4);
}

} // namespace DetailTest
