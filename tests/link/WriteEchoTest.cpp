// Echoes of writes confirmed by the reply decoder against the frame actually sent: the
// frame of an upload step goes out, the instrument's echo comes back, and the decoder
// accepts it when it carries what was sent, read the way the write encoded it.

#include "CommandFrame.h"
#include "IrdaControl.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "LinkHarness.h"
#include "MemoryTransport.h"
#include "ReplyFields.h"
#include "ResponseDecoder.h"
#include "SerialLog.h"
#include "SerialLogLines.h"
#include "SettingsWriteSteps.h"
#include "TempHome.h"
#include "WriteEcho.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace
{

QByteArray blankBytes(int n)
{
    return QByteArray(n, ' ');
}

class EchoFixture : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        log.setFileNo(1);
        ASSERT_TRUE(transport.open());
        decoder.setInstrument(&record);
    }
    // Sends the frame of an upload step built from the record; returns its command text.
    QByteArray send(int step, int16_t entry = 0)
    {
        const WriteFrame f = SettingsWriteSteps::step(step).frame(record, entry);
        EXPECT_TRUE(f.ok()) << f.fault.toStdString();
        engine.DataSend(CommandFrame::make(f.text), true);
        QFile::remove(SerialLog::path());
        return f.text;
    }
    bool echo(const QByteArray &text) { return decoder.decodeResponse(CommandFrame::make(text)); }
    QStringList logLines() const { return SerialLogLines(); }

    MemoryTransport transport;
    IrdaControl irda;
    SerialLog log;
    VirtualClock clock;
    LinkEvents events;
    LinkEngine engine{transport, irda, log, clock, events};
    ResponseDecoder decoder{engine};
    clsInstrument record;
};

struct EchoCase {
    const char *name;
    int step;
    std::function<void(clsInstrument &)> setup;
    QByteArray sent;  // the command text the step must build
    QByteArray reply; // the instrument's echo; empty: the same text as sent
    bool accepted;
};

const EchoCase EchoCases[] = {
    // Texts: the echo of the padded or cut text, trailing blanks ignored on both sides.
    {"ShortSerialEchoedPadded", 3, [](clsInstrument &r) { r.setSerialNo("QD1"); }, "IN,W,QD1" + blankBytes(17),
     "", true},
    {"ShortSerialEchoedTrimmed", 3, [](clsInstrument &r) { r.setSerialNo("QD1"); }, "IN,W,QD1" + blankBytes(17),
     "IN,W,QD1", true},
    {"LongSerialEchoedCut", 4, [](clsInstrument &r) { r.setDummySerial("ABCDEFGHIJKLMNOPQRSTUVWXY"); },
     "HN,W,ABCDEFGHIJKLMNOPQRST", "", true},
    {"SerialDiffers", 3, [](clsInstrument &r) { r.setSerialNo("QD1"); }, "IN,W,QD1" + blankBytes(17), "IN,W,QD2",
     false},
    {"LeadingBlankCounts", 3, [](clsInstrument &r) { r.setSerialNo("QD1"); }, "IN,W,QD1" + blankBytes(17),
     "IN,W, QD1", false},
    {"LongStationIdEchoedCut", 2, [](clsInstrument &r) { r.setXS_(0, "ABCDEFGHIJKLMNOPQRST"); },
     "XS,W,01,ABCDEFGHIJKLMNOP", "", true},
    {"StationEchoedUnderOtherEntry", 2, [](clsInstrument &r) { r.setXS_(0, "NORTH"); },
     "XS,W,01,NORTH" + blankBytes(11), "XS,W,02,NORTH", false},
    {"NamesEchoedCut", 47,
     [](clsInstrument &r) {
         r.setGasName(0, "LELX");
         r.setCATOther("CH4");
         r.setGasName(4, "IR");
         r.setGasName(5, "PID");
         r.setGasName(6, "");
         r.setTCOther("TC");
     },
     "GN,W,LEL,CH4,IR ,PID,   ,TC ", "GN,W,LEL,CH4,IR,PID,,TC", true},
    // Numbers written in decimal and read in hexadecimal: the echo is read in decimal.
    {"ForcedZeroAboveNine", 5,
     [](clsInstrument &r) {
         for (int16_t c = 0; c < 7; ++c)
             r.setZeroForce(c, int16_t(c == 0 ? 12 : 0));
     },
     "US,W,12,@,0,0,0,0,0", "", true},
    {"ForcedZeroEchoNotANumber", 5, nullptr, "US,W,0,@,0,0,0,0,0", "US,W,0,@,X,0,0,0,0", false},
    {"ChannelTypeAboveNine", 18,
     [](clsInstrument &r) {
         const int16_t v[] = {0, 1, 2, 12, 16, 16, 16};
         for (int16_t c = 0; c < 7; ++c)
             r.setGasType(c, v[c]);
     },
     "IT,W,0,1,2,12,@,@,@", "", true},
    {"ChannelTypeEchoedAbsent", 18,
     [](clsInstrument &r) {
         for (int16_t c = 0; c < 7; ++c)
             r.setGasType(c, 3);
     },
     "IT,W,3,3,3,3,3,3,3", "IT,W,3,3,3,3,@,@,@", true},
    {"LeakBuzzerTimeAboveNine", 23,
     [](clsInstrument &r) {
         r.setLBMode(1);
         r.setBarHoleTime(30);
         r.setLeakBeep(1);
     },
     "WB,W,1,30,1", "", true},
    {"LeakBuzzerTimeDiffers", 23, [](clsInstrument &r) { r.setBarHoleTime(30); }, "WB,W,0,30,1",
     "WB,W,0,31,1", false},
    {"LeakBuzzerWithoutBeepField", 23, [](clsInstrument &r) { r.setBarHoleTime(30); }, "WB,W,0,30,1",
     "WB,W,0,30", true},
    {"ConfirmationAboveNine", 14, [](clsInstrument &r) { r.setConfermation(12); }, "XB,W,12", "", true},
    // Written with two digits, read with four: the echo is compared by value.
    {"ResolutionEchoedWithFourDigits", 29,
     [](clsInstrument &r) {
         r.setGasPoint(0, 1);
         r.setGasDesit(0, 0.5f);
     },
     "GD,W,05,01,01,01", "GD,W,0005,0001,0001,0001", true},
    {"ResolutionDiffers", 29, nullptr, "GD,W,01,01,01,01", "GD,W,01,02,01,01", false},
    {"ResolutionFieldMissing", 29, nullptr, "GD,W,01,01,01,01", "GD,W,01,01,01", false},
};

class WriteEchoConfirms : public EchoFixture, public ::testing::WithParamInterface<EchoCase>
{
};

TEST_P(WriteEchoConfirms, WhatWasSent)
{
    const EchoCase &c = GetParam();
    if (c.setup)
        c.setup(record);
    ASSERT_EQ(send(c.step), c.sent);
    EXPECT_EQ(echo(c.reply.isEmpty() ? c.sent : c.reply), c.accepted);
    EXPECT_EQ(logLines(), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Steps, WriteEchoConfirms, ::testing::ValuesIn(EchoCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EchoFixture, EchoOfAnotherCommandIsRefused)
{
    record.setSerialNo("QD1");
    send(3);
    EXPECT_FALSE(echo("HN,W,QD1"));
    // Nothing sent at all: no frame to compare with.
    engine.DataSend(CommandFrame::make("VP,R,"), true);
    EXPECT_FALSE(echo("IN,W,QD1"));
}

TEST_F(EchoFixture, NamesEchoWithOtherThanSixFieldsIsAFormatError)
{
    send(47);
    EXPECT_FALSE(echo("GN,W,a,b,c,d,e"));
    EXPECT_EQ(logLines(), QStringList{"<<< Format error >>>"});
}

TEST_F(EchoFixture, StationEntryOutsideTheListIsRefused)
{
    engine.DataSend(CommandFrame::make("XS,W,FF,X"), true);
    EXPECT_FALSE(echo("XS,W,FF,X"));
}

TEST(WriteEchoFields, OfACommandText)
{
    EXPECT_EQ(WriteEcho::sentFields("ET,W,"), QStringList{});
    EXPECT_EQ(WriteEcho::sentFields("XV,W,05,20"), (QStringList{"05", "20"}));
    EXPECT_EQ(WriteEcho::sentFields("IN,W,   "), QStringList{"   "});
}

} // namespace
