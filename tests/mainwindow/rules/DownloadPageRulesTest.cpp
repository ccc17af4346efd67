/*
 * Tests the download page's smaller rules. Info-box lines are appended in call order, each with
 * its colour. The identity labels appear only for one link status together with set CommFlags.
 * Each moment has a fixed pair of lamp colours. A failed operation is reported the same way
 * whatever the debug and reply flags are.
 */
#include "AddInfoLog.h"
#include "InstrumentIdentity.h"
#include "InterfaceTexts.h"
#include "LinkOutcome.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "RecordingInfoLog.h"
#include "StatusLamps.h"

#include "clsInstrument.h"

#include <gtest/gtest.h>

namespace {

TEST(InfoBox, LinesKeepCallOrderAndColoursAndEndInCrLf)
{
    // Records what the page's info box would receive, so the text, its lines and one colour per
    // call can be read back.
    RecordingInfoLog box;
    AddInfoLog(box, QStringLiteral("first"), PageColours::InfoProgress);
    // A text ending in "~c" is written without those two characters and adds an empty line after
    // it. That is why four lines result from three calls but only three colours.
    AddInfoLog(box, modMain::LoadText(Text::InfoInstrumentDownloadComplete),
               PageColours::InfoProgress); // ends in "~c"
    AddInfoLog(box, QStringLiteral("third"), PageColours::InfoFailure);

    EXPECT_EQ(box.text(), QStringLiteral("first\r\n"
                                         "QUARDO Instrument Information Download Complete.\r\n\r\n"
                                         "third\r\n"));
    EXPECT_EQ(box.lines(), (QStringList{"first", "QUARDO Instrument Information Download Complete.", "",
                                        "third"}));
    EXPECT_EQ(box.colours(), (QList<int32_t>{PageColours::Rgb(0, 192, 0), PageColours::Rgb(0, 192, 0),
                                             PageColours::Rgb(255, 0, 0)}));
}

// Identity labels appear only when status 6 comes with CommFlags -1. The serial number keeps its
// spaces, and an empty station ID shows as 16 spaces.
TEST(IdentityLabels, ShownOnlyWithLinkStatusAndInstrumentData)
{
    clsInstrument record;
    record.setSerialNo(QStringLiteral("  SN-42  "));
    record.setStationID(QString());
    record.setUserID(QStringLiteral("USER 1"));

    struct Case {
        int32_t status;
        int16_t commFlags;
        bool shown;
    };
    for (const Case c : {Case{0, 0, false}, Case{0, -1, false}, Case{6, 0, false}, Case{6, -1, true}}) {
        record.setCommFlags(c.commFlags);
        const InstrumentIdentity labels = InstrumentIdentity::Of(c.status, record);
        SCOPED_TRACE(testing::Message() << "Status " << c.status << " CommFlags " << c.commFlags);
        EXPECT_EQ(ShowsInstrumentData(c.status, record), c.shown);
        if (c.shown) {
            EXPECT_EQ(labels, (InstrumentIdentity{"  SN-42  ", QString(16, ' '), "USER 1"}));
        } else {
            EXPECT_EQ(labels, InstrumentIdentity{});
        }
    }
}

TEST(StatusLamps, ColourPairsAtEveryMoment)
{
    const LampColourPair green{PageColours::Rgb(0, 255, 0), PageColours::Rgb(0, 192, 0)};
    const LampColourPair grey{PageColours::Rgb(160, 160, 160), PageColours::Rgb(128, 128, 128)};
    const LampColourPair red{PageColours::Rgb(254, 0, 0), PageColours::Rgb(192, 0, 0)};

    // Only StartUp takes the flag, which picks green or red for the first lamp. The second lamp is
    // green only at Connected.
    EXPECT_EQ(StatusLamps::At(LampMoment::StartUp, true), (StatusLamps{green, grey}));
    EXPECT_EQ(StatusLamps::At(LampMoment::StartUp, false), (StatusLamps{red, grey}));
    EXPECT_EQ(StatusLamps::At(LampMoment::Connected), (StatusLamps{green, green}));
    EXPECT_EQ(StatusLamps::At(LampMoment::Disconnected), (StatusLamps{green, grey}));
    EXPECT_EQ(StatusLamps::At(LampMoment::IrdaError), (StatusLamps{red, grey}));
}

// All four combinations of DebugMode and ReplyReceived must give the same single red piece ending
// in CRLF and exactly one serial-log line.
TEST(LinkOutcome, AFailureIsAlwaysRedWithOneSerialLogLine)
{
    // These are shared globals, so they are saved here and restored after the loops. Only EXPECT
    // checks run inside the loops, so the restore is always reached.
    const int16_t savedDebug = modMain::DebugMode;
    const int16_t savedReply = modMain::ReplyReceived;
    for (int16_t debug : {0, -1}) {
        for (int16_t reply : {0, -1}) {
            modMain::DebugMode = debug;
            modMain::ReplyReceived = reply;
            RecordingInfoLog box;
            QStringList serial;
            LinkOutcome::ReportFailedOperation(box, [&](const QString &l) { serial.append(l); },
                                               QStringLiteral("it failed"), QStringLiteral("fail line"));
            SCOPED_TRACE(testing::Message() << "DebugMode " << debug << " ReplyReceived " << reply);
            EXPECT_EQ(box.pieces, (QList<std::pair<QString, int32_t>>{{"it failed\r\n", PageColours::InfoFailure}}));
            EXPECT_EQ(serial, QStringList{"fail line"});
        }
    }
    modMain::DebugMode = savedDebug;
    modMain::ReplyReceived = savedReply;
}

} // namespace
