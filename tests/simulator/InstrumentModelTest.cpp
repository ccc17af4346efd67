/*
 * Checks the simulated instrument model directly, with no serial link. Each test writes framed
 * commands into its own MemoryInstrument, parses the reply with SimReply and compares heads,
 * markers and fields. Reads are checked against the command table and the field counts the link's
 * settings read uses, and writes are checked by reading them back. Further tests cover busy polls
 * after calibration work, erasing, raw memory dumps, frames split across writes, checksum
 * rejection and loading a memory image from disk. Because each test builds a fresh instrument,
 * written settings and busy counts do not carry over from one test to the next.
 */
#include "MemoryInstrument.h"
#include "SimReply.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>

using sim::InstrumentState;
using sim::MemoryInstrument;

namespace
{

// Every command the link's settings read sends, in its order (index 56 is empty).
QStringList readCommandTable()
{
    // The fixed part holds 61 commands, and the loops below bring the total to the 203 asserted
    // later. SZ, S1, UJ and H2 appear twice and are heard twice.
    QStringList t = {"VP,R,", "SZ,R,", "S1,R,", "IN,R,",   "HN,R,",   "HC,R,",   "US,R,", "AP,R,", "XP,R,",
                     "XI,R,", "SD,R,", "SM,R,", "SC,R,",   "XL,R,",   "XA,R,",   "XB,R,", "XW,R,", "XT,R,",
                     "UL,R,", "IT,R,", "GJ,R,", "GN,R,",   "GP,R,",   "GF,R,",   "GD,R,", "GU,R,", "FL,R,",
                     "WB,R,", "SA,R,", "UZ,R,", "AT,R,",   "A1,R,",   "A2,R,",   "AS,R,", "AW,R,", "HA,R,",
                     "UG,R,", "UJ,R,", "BP,R,", "SZ,R,",   "S1,R,",   "LP,R,",   "XC,R,", "AC,R,", "HH,R,",
                     "HE,R,", "RP,R,", "SI,R,", "SJ,R,",   "LF,R,",   "LR,R,",   "AL,R,", "AQ,R,", "UJ,R,",
                     "FF,R,", "VS,R,", "H2,R,", "XZ,R,00", "XS,R,00", "XS,R,FF", "XV,R,"};
    // Pads an index to two upper-case hex digits, e.g. 10 becomes "0A" and 16 becomes "10".
    auto hex2 = [](int i) { return QString::number(i, 16).toUpper().rightJustified(2, '0'); };
    // G1 and LO entries take a single hex digit: 0 to 5 and 0 to 4.
    for (int i = 0; i <= 5; ++i)
        t << "G1,R," + QString::number(i, 16).toUpper();
    for (int i = 0; i <= 4; ++i)
        t << "LO,R," + QString::number(i, 16).toUpper();
    for (int i = 0; i <= 16; ++i)
        t << "LS,R," + hex2(i);
    for (int i = 0; i <= 16; ++i)
        t << "LI,R," + hex2(i);
    t << "H2,R,"
      << "HB,R,"
      << "FH,R,"
      << "UV,R,"
      << "SG,R,"
      << "XE,R,"
      << "XD,R,"
      << "AF,R,"
      << "UI,R,"
      << "UW,R,"
      << "BN,R,"
      << "IF,R,"
      << "I1,R,"
      << "I2,R,";
    for (int i = 0; i <= 16; ++i)
        t << "LJ,R," + hex2(i);
    t << "LN,R,";
    for (int i = 0; i <= 29; ++i)
        t << "LB,R," + hex2(i);
    for (int i = 0; i <= 34; ++i)
        t << "LA,R," + hex2(i);
    return t;
}

// The field counts the link's reply decoder accepts for each read (-1: any).
QList<int> acceptedFieldCounts(const QString &command)
{
    // Keyed by the two-letter head; any head not listed falls back to {1} below.
    static const QMap<QString, QList<int>> counts = {
        {"SZ", {9}},    {"S1", {7}},    {"US", {7}},    {"IT", {7}},      {"GP", {7}},    {"GF", {7}},
        {"GD", {7}},    {"GU", {7}},    {"UG", {7}},    {"A1", {7}},      {"A2", {7}},    {"AS", {7}},
        {"AW", {7}},    {"SA", {7}},    {"UZ", {1}},    {"GJ", {28}},     {"GN", {8, 9}}, {"AC", {4}},
        {"FL", {2, 4}}, {"HA", {14}},   {"H2", {12}},   {"HC", {1}},      {"AL", {1}},    {"LN", {1}},
        {"G1", {2}},    {"HH", {2}},    {"HE", {2, 3}}, {"RP", {2}},      {"SI", {4}},    {"LO", {4}},
        {"LB", {4}},    {"LA", {5}},    {"LS", {3}},    {"LI", {10, 11}}, {"LJ", {11}},   {"FF", {7, 13}},
        {"WB", {2, 3}}, {"LP", {1, 2}}, {"LR", {1}},    {"XV", {2}},      {"SG", {2}},    {"XE", {2}},
        {"BP", {0}}};
    // The whole-list reads carry the entry text plus 64 station names; a single entry has only two
    // fields.
    if (command == "XS,R,00" || command == "XS,R,FF")
        return {65};
    // Likewise the entry text plus 32 user names.
    if (command == "XZ,R,00")
        return {33};
    return counts.value(command.left(2), {1});
}

// Relies on the reply being queued during write, so takeAll right after it gets the whole reply.
SimReply ask(MemoryInstrument &inst, const QByteArray &commandText)
{
    inst.write(CommandFrame::make(commandText));
    return SimReply::parse(inst.takeAll());
}

} // namespace

// Every entry of the settings read gets a sound reply with the head of its command and a
// field count the link accepts; indexed entries name their own entry number first.
TEST(InstrumentModelReads, EveryReadOfTheSettingsTableIsAnsweredInAnAcceptedForm)
{
    MemoryInstrument inst;
    const QStringList table = readCommandTable();
    // Fails early if the table changes size, before any per-command checks run.
    ASSERT_EQ(table.size(), 203);
    for (const QString &cmd : table) {
        SCOPED_TRACE(cmd.toStdString());
        const SimReply r = ask(inst, cmd.toLatin1());
        ASSERT_TRUE(r.good);
        EXPECT_EQ(r.head, cmd.left(5));
        EXPECT_EQ(r.terminator, CommandFrame::EOT);
        EXPECT_NE(r.marker, CommandFrame::NAK);
        EXPECT_TRUE(acceptedFieldCounts(cmd).contains(r.fields.size())) << r.fields.size() << " fields";
        // Indexed commands echo their index text as field 0, e.g. "LS,R,0A" answers "0A" first.
        if (cmd.size() > 5) {
            EXPECT_EQ(r.fields.value(0), cmd.mid(5));
        }
    }
    // The model records each command in order, duplicates included, so the list equals the table.
    EXPECT_EQ(inst.model().commands(), table);
}

TEST(InstrumentModelReads, ClockReplyCarriesTheInstrumentTimeAsTwelveDigits)
{
    MemoryInstrument inst;
    // A frozen clock makes the reply predictable: yyMMddHHmmss gives "160530123456".
    inst.model().state().freezeClock(QDateTime(QDate(2016, 5, 30), QTime(12, 34, 56), Qt::UTC));
    EXPECT_EQ(ask(inst, "HC,R,").fields, QStringList{"160530123456"});
}

TEST(InstrumentModelReads, ListsAnswerWholeHalvesAndSingleEntries)
{
    MemoryInstrument inst;
    InstrumentState &s = inst.model().state();
    // Sets the first and last station of each half, plus the last user.
    s.setStation(0, "FIRST");
    s.setStation(63, "SIXTY-FOURTH");
    s.setStation(64, "SIXTY-FIFTH");
    s.setStation(127, "LAST");
    s.setUser(31, "LAST USER");

    const SimReply low = ask(inst, "XS,R,00");
    EXPECT_EQ(low.fields.value(1), "FIRST");
    EXPECT_EQ(low.fields.value(64), "SIXTY-FOURTH");
    // "FF" selects the upper half, so its field 1 is station 64.
    const SimReply high = ask(inst, "XS,R,FF");
    EXPECT_EQ(high.fields.value(1), "SIXTY-FIFTH");
    EXPECT_EQ(high.fields.value(64), "LAST");
    // Single entries are numbered from one in hex: station 127 is entry 0x80, so 0x81 (129) lies
    // beyond the list.
    EXPECT_EQ(ask(inst, "XS,R,80").fields, (QStringList{"80", "LAST"}));
    // User 31 is entry 0x20, so 0x21 is refused below.
    EXPECT_EQ(ask(inst, "XZ,R,20").fields, (QStringList{"20", "LAST USER"}));
    // Entries beyond the lists do not exist.
    EXPECT_EQ(ask(inst, "XS,R,81").marker, CommandFrame::NAK);
    EXPECT_EQ(ask(inst, "XZ,R,21").marker, CommandFrame::NAK);
}

TEST(InstrumentModelReads, UnknownCommandsAndUnknownEntriesGetNak)
{
    MemoryInstrument inst;
    // In order: an unknown head, LA entry 0x23 one past the last read index 0x22, G1 entry 6 past
    // 0 to 5, and an unknown mode.
    for (const char *cmd : {"ZZ,R,", "LA,R,23", "G1,R,6", "VP,X,"}) {
        SCOPED_TRACE(cmd);
        const SimReply r = ask(inst, cmd);
        ASSERT_TRUE(r.good);
        EXPECT_EQ(r.marker, CommandFrame::NAK);
        // Even a NAK reply carries the first five characters of the command as its head.
        EXPECT_EQ(r.head, QString(cmd).left(5));
    }
}

TEST(InstrumentModelReads, ConnectionPollNamesTheProduct)
{
    MemoryInstrument inst;
    // The connection poll carries six padding spaces after its head.
    inst.write(CommandFrame::make("RC,R,      "));
    const QByteArray reply = inst.takeAll();
    EXPECT_TRUE(reply.contains("QUARDO"));
    EXPECT_EQ(SimReply::parse(reply).head, "RC,R,");
}

// A written setting reads back, also where the write and the read carry it differently.
struct WriteCase {
    const char *write;
    const char *read;
    QStringList expected;
};

class InstrumentModelWrites : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(InstrumentModelWrites, WrittenSettingIsEchoedAndReadsBack)
{
    const WriteCase &c = GetParam();
    MemoryInstrument inst;
    inst.write(CommandFrame::make(c.write));
    const QByteArray echo = inst.takeAll();
    // The reply to a write is the very frame that was sent.
    EXPECT_EQ(echo, CommandFrame::make(c.write)) << "the write is echoed frame for frame";
    EXPECT_EQ(ask(inst, c.read).fields, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, InstrumentModelWrites,
    ::testing::Values(
        WriteCase{"IN,W,QD7654321           ", "IN,R,", {"QD7654321           "}},
        WriteCase{"US,W,1,@,0,1,0,0,0", "US,R,", {"1", "@", "0", "1", "0", "0", "0"}},
        WriteCase{"XP,W,6", "XP,R,", {"6"}},
        WriteCase{"A1,W,000B,00C3,0032,0019,FFFF,FFFF,FFFF",
                  "A1,R,",
                  {"000B", "00C3", "0032", "0019", "FFFF", "FFFF", "FFFF"}},
        // Full scale, resolution and unit travel for channels 0, 4, 5 and 6 only.
        WriteCase{
            "GF,W,03E8,0064,0065,0066", "GF,R,", {"03E8", "00FA", "012C", "01F4", "0064", "0065", "0066"}},
        WriteCase{"GD,W,05,01,02,03", "GD,R,", {"0005", "0001", "0001", "0001", "0001", "0002", "0003"}},
        WriteCase{"GU,W,2,1,1,0", "GU,R,", {"2", "0", "2", "2", "1", "1", "0"}},
        WriteCase{"GN,W,LEL,C3H,IR4,PI5,XX6,TC ",
                  "GN,R,",
                  {"LEL", "C3H", "OXY", "H2S", "CO ", "IR4", "PI5", "XX6", "TC "}},
        WriteCase{"FF,W,1,2,3,4",
                  "FF,R,",
                  {"1", "2", "FFFF", "FFFF", "0", "3", "FFFF", "FFFF", "0", "4", "FFFF", "FFFF", "0"}},
        WriteCase{"XS,W,05,NORTH GATE      ", "XS,R,05", {"05", "NORTH GATE      "}},
        WriteCase{"XZ,W,20,NIGHT SHIFT     ", "XZ,R,20", {"20", "NIGHT SHIFT     "}},
        // G1 and LO carry their entry in decimal; the read names it as a hex digit.
        WriteCase{"G1,W,5,Extra gas           ", "G1,R,5", {"5", "Extra gas           "}},
        WriteCase{
            "LO,W,4,Methanol            ,MeO,00C8", "LO,R,4", {"4", "Methanol            ", "MeO", "00C8"}},
        WriteCase{"LA,W,22,DDDD,0014,0064,3", "LA,R,22", {"22", "DDDD", "0014", "0064", "3"}},
        WriteCase{"LJ,W,10,2710,0,2,01,0064,00C8,0064,0032,0064,0064",
                  "LJ,R,10",
                  {"10", "2710", "0", "2", "01", "0064", "00C8", "0064", "0032", "0064", "0064"}},
        WriteCase{"XV,W,05,20", "XV,R,", {"05", "20"}},
        WriteCase{"HC,W,991231235959", "HC,R,", {"991231235959"}}));

// The clock keeps running after a write rather than holding the written time.
TEST(InstrumentModelWritesClock, ClockSetByWriteKeepsRunningFromTheNewTime)
{
    MemoryInstrument inst;
    inst.write(CommandFrame::make("HC,W,160305140709"));
    inst.takeAll();
    // The reply has a two-digit year, so "20" is prepended before parsing it with a four-digit
    // year.
    const QDateTime t = QDateTime::fromString("20" + ask(inst, "HC,R,").fields.value(0), "yyyyMMddHHmmss");
    const QDateTime set(QDate(2016, 3, 5), QTime(14, 7, 9));
    EXPECT_GE(set.secsTo(t), 0);
    // Allows up to five seconds between the write and the read.
    EXPECT_LE(set.secsTo(t), 5);
}

TEST(InstrumentModelWritesRefused, WritesTheInstrumentCannotPlaceGetNakAndChangeNothing)
{
    MemoryInstrument inst;
    const QStringList before = ask(inst, "GF,R,").fields;
    for (const char *cmd : {"GF,W,03E8,0064", "XS,W,81,TOO FAR", "XZ,W,00,NONE", "ZZ,W,1",
                            "HC,W,160230120000", "LA,W,23,0001,0002,0003,0"}) {
        SCOPED_TRACE(cmd);
        const SimReply r = ask(inst, cmd);
        EXPECT_EQ(r.marker, CommandFrame::NAK);
    }
    // The refused short GF write leaves all seven fields as they were.
    EXPECT_EQ(ask(inst, "GF,R,").fields, before);
}

TEST(InstrumentModelWritesAcknowledged, ActionCommandsAreAcknowledgedWithAck)
{
    MemoryInstrument inst;
    for (const char *cmd : {"SZ,W,", "S2,W,1000000,0032,0000,0000,0000,0000,0000,0000", "UX,W,1F", "ET,W,",
                            "UP,W,", "XC,E,", "RO,W,"}) {
        SCOPED_TRACE(cmd);
        // RO,W switches the instrument off, so each command is preceded by switching it on.
        inst.model().powerOn();
        const SimReply r = ask(inst, cmd);
        ASSERT_TRUE(r.good);
        EXPECT_EQ(r.head, QString(cmd).left(5));
        EXPECT_EQ(r.marker, CommandFrame::ACK);
    }
}

TEST(InstrumentModelPowerOff, SwitchedOffInstrumentAnswersNothingUntilSwitchedOn)
{
    MemoryInstrument inst;
    // The switch-off is acknowledged before the instrument goes silent.
    EXPECT_EQ(ask(inst, "RO,W,").marker, CommandFrame::ACK);
    EXPECT_EQ(inst.powerOffCount(), 1);
    inst.write(CommandFrame::make("RC,R,      "));
    // While it is off, a complete frame produces no reply.
    EXPECT_FALSE(inst.hasPending());
    inst.model().powerOn();
    EXPECT_EQ(ask(inst, "VP,R,").head, "VP,R,");
}

TEST(InstrumentModelFactoryReset, RestoresSettingsButKeepsIdentityAndLogger)
{
    MemoryInstrument inst;
    ask(inst, "XP,W,1");
    ask(inst, "XS,W,01,CHANGED         ");
    ask(inst, "IN,W,OTHER SERIAL        ");
    inst.model().state().setFields("UA,R,", {"0010", "0000", "02", "0400", "00", "0000", "00", "00", "00",
                                             "00", "00", "00", "00", "00"});
    // After the reset, XP and station 01 read their defaults while the serial number and UA field
    // 3 keep the written values.
    ask(inst, "UP,W,");
    EXPECT_EQ(ask(inst, "XP,R,").fields, QStringList{"4"});
    EXPECT_EQ(ask(inst, "XS,R,01").fields.value(1), "STATION A       ");
    EXPECT_EQ(ask(inst, "IN,R,").fields, QStringList{"OTHER SERIAL        "});
    EXPECT_EQ(ask(inst, "UA,R,").fields.value(3), "0400");
}

// Result and ready polls answer busy as often as configured after the command that
// started the work, then the result.
struct PollCase {
    const char *start;
    const char *poll;
    // A zero marker means the busy answer is recognised by its "BP,A," head.
    char busyMarker; // marker of the busy answer (SUB, or 0 for the "BP,A," head)
    QStringList result;
};

class InstrumentModelPolls : public ::testing::TestWithParam<PollCase>
{
};

TEST_P(InstrumentModelPolls, BusyAnswersThenResult)
{
    const PollCase &c = GetParam();
    MemoryInstrument inst;
    // Two busy answers to each poll before the result.
    inst.model().state().setBusyReplies(2);
    inst.model().state().setZeroResult({"1", "1", "2", "1", "0", "0", "0"});
    inst.model().state().setSpanResult({"1", "3", "1", "1", "0", "0", "0"});
    inst.model().state().setDefaultStatus("3");
    // The start command arms the busy count that the polls below use up.
    ask(inst, c.start);
    for (int i = 0; i < 2; ++i) {
        const SimReply busy = ask(inst, c.poll);
        ASSERT_TRUE(busy.good);
        if (c.busyMarker) {
            EXPECT_EQ(busy.marker, c.busyMarker);
            EXPECT_TRUE(busy.fields.isEmpty());
        } else {
            EXPECT_EQ(busy.head, "BP,A,");
        }
    }
    const SimReply done = ask(inst, c.poll);
    EXPECT_EQ(done.head, QString(c.poll).left(5));
    EXPECT_EQ(done.fields, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Calibration, InstrumentModelPolls,
    ::testing::Values(PollCase{"SZ,W,", "SZ,C,", CommandFrame::SUB, {"1", "1", "2", "1", "0", "0", "0"}},
                      PollCase{
                          "S2,W,1000000", "S2,C,", CommandFrame::SUB, {"1", "3", "1", "1", "0", "0", "0"}},
                      PollCase{"S2,W,1000000", "S1,C,", CommandFrame::SUB, {"1311000"}},
                      PollCase{"UX,W,1F", "UX,C,", CommandFrame::SUB, {"3"}},
                      PollCase{"XC,E,", "BP,R,", 0, {}}, PollCase{"UP,W,", "BP,R,", 0, {}}));

TEST(InstrumentModelErase, EraseClearsLogAreasAndPointersButKeepsHistoryAndPower)
{
    MemoryInstrument inst;
    InstrumentState &s = inst.model().state();
    // A 0x11 fill lets erased bytes, read as 0xFF, stand apart from kept ones.
    s.memory().fill(char(0x11));
    s.setFields("UA,R,",
                {"0010", "0020", "02", "0400", "03", "0064", "05", "06", "07", "01", "01", "01", "01", "01"});
    ask(inst, "XC,E,");
    // The first and last byte of each erased range: 0 to 0x2EFFFF, 0x310000 to 0x3AFFFF and
    // 0x3B0000 to 0x3EFFFF.
    for (qint64 a : {0x000000, 0x2EFFFF, 0x310000, 0x3AFFFF, 0x3B0000, 0x3EFFFF})
        EXPECT_EQ(static_cast<unsigned char>(s.memory().at(a)), 0xFF) << std::hex << a;
    // The edges of the two ranges kept: 0x2F0000 to 0x30FFFF and 0x3F8000 to the end.
    for (qint64 a : {0x2F0000, 0x30FFFF, 0x3F8000, 0x3FFFFF})
        EXPECT_EQ(s.memory().at(a), char(0x11)) << std::hex << a;
    // Erasing zeroes some UA fields and keeps the rest.
    EXPECT_EQ(ask(inst, "UA,R,").fields, (QStringList{"0000", "0020", "00", "0000", "00", "0064", "05", "00",
                                                      "00", "00", "01", "01", "00", "00"}));
}

// Raw memory reads: exactly the bytes asked for, from any address.
struct RawCase {
    const char *command;
    qint64 address;
    qint64 size;
};

class InstrumentModelRaw : public ::testing::TestWithParam<RawCase>
{
};

TEST_P(InstrumentModelRaw, ServesTheMemoryBytesAskedFor)
{
    const RawCase &c = GetParam();
    MemoryInstrument inst;
    QByteArray &mem = inst.model().state().memory();
    // The i/251 term shifts the pattern every 251 bytes, so a read off by a multiple of 256 would
    // still mismatch.
    for (qsizetype i = 0; i < mem.size(); ++i)
        mem[i] = char((i * 7 + i / 251) & 0xFF);
    inst.write(CommandFrame::make(c.command));
    const QByteArray got = inst.takeAll();
    ASSERT_EQ(got.size(), c.size);
    // Counts the bytes that lie inside memory, e.g. 0x3FFE00 with 1024 bytes leaves 0x400000 -
    // 0x3FFE00 = 512 inside.
    const qint64 inside = qMax<qint64>(0, qMin(c.size, InstrumentState::MemorySize - c.address));
    EXPECT_EQ(got.left(inside), mem.mid(c.address, inside));
    // Bytes past the end of memory come back as 0xFF.
    EXPECT_EQ(got.mid(inside), QByteArray(c.size - inside, char(0xFF)));
}

// The size field counts 1024-byte units in hex: 000C is 12 KiB and 0BC0 is 3008 KiB.
INSTANTIATE_TEST_SUITE_P(Memory, InstrumentModelRaw,
                         ::testing::Values(RawCase{"DL,R,000000,0001", 0, 1024},
                                           RawCase{"DL,R,316980,000C", 0x316980, 12 * 1024},
                                           RawCase{"DL,R,000C01,0002", 0xC01, 2048},
                                           RawCase{"DL,R,3FFE00,0001", 0x3FFE00, 1024}, // runs past the end
                                           RawCase{"DL,R,000000,0BC0", 0, 3008 * 1024},
                                           RawCase{"EP,R,", 0, InstrumentState::MemorySize}));

TEST(InstrumentModelRawRefused, MalformedMemoryRequestsGetNak)
{
    MemoryInstrument inst;
    // In order: no address or size, no size, a non-hex digit, and a size of zero.
    for (const char *cmd : {"DL,R,", "DL,R,000000", "DL,R,00000G,0001", "DL,R,000000,0000"}) {
        SCOPED_TRACE(cmd);
        EXPECT_EQ(ask(inst, cmd).marker, CommandFrame::NAK);
    }
}

TEST(InstrumentModelInput, FramesSplitAcrossWritesOrSharingOneAreAllAnswered)
{
    MemoryInstrument inst;
    const QByteArray both = CommandFrame::make("VP,R,") + CommandFrame::make("XV,R,");
    // Three bytes are not a whole frame, so nothing is answered yet.
    inst.write(both.left(3));
    EXPECT_FALSE(inst.hasPending());
    // This write finishes the first frame and starts the second, which the last write completes.
    inst.write(both.mid(3, 20));
    inst.write(both.mid(23));
    EXPECT_EQ(inst.model().commands(), (QStringList{"VP,R,", "XV,R,"}));
    const QByteArray replies = inst.takeAll();
    EXPECT_EQ(replies, CommandFrame::make("VP,R,1203") + CommandFrame::make("XV,R,01,01"));
}

TEST(InstrumentModelInput, FramesWithAWrongChecksumAreIgnored)
{
    MemoryInstrument inst;
    QByteArray bad = CommandFrame::make("VP,R,");
    // Changes the second-to-last byte, which the checksum covers, to a different letter, so the
    // frame no longer checks.
    bad[bad.size() - 2] = bad.at(bad.size() - 2) == 'B' ? 'C' : 'B';
    inst.write(bad);
    inst.write(QByteArray("\x02"
                          "00"
                          "\x03"
                          "FB\x04"));
    EXPECT_FALSE(inst.hasPending());
    // Both rejected frames are counted, and neither is recorded as a command.
    EXPECT_EQ(inst.model().badFrames(), 2);
    EXPECT_TRUE(inst.model().commands().isEmpty());
    // Rejected frames leave the parser ready: the next sound frame is answered.
    EXPECT_EQ(ask(inst, "VP,R,").fields, QStringList{"1203"});
}

TEST(InstrumentStateImage, LoadsAnImageOfExactlyFourMebibytesOnly)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.dat");
    const QString shortFile = dir.filePath("short.dat");
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(InstrumentState::MemorySize, char(0x42));
        // A single different byte shows the loaded data is placed at the right offset.
        bytes[0x123456] = 0x07;
        f.write(bytes);
        QFile g(shortFile);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes.left(1000));
    }
    InstrumentState s;
    QString error;
    // A short file is refused, and the error names its size of 1000 bytes.
    EXPECT_FALSE(s.loadImage(shortFile, &error));
    EXPECT_TRUE(error.contains("1000")) << error.toStdString();
    EXPECT_EQ(s.memory(), QByteArray(InstrumentState::MemorySize, char(0xFF)))
        << "a refused image changes nothing";
    // A missing file is refused as well.
    EXPECT_FALSE(s.loadImage(dir.filePath("missing.dat"), &error));
    ASSERT_TRUE(s.loadImage(good, &error)) << error.toStdString();
    // The marker byte sits between two fill bytes.
    EXPECT_EQ(s.readMemory(0x123455, 3), QByteArray("\x42\x07\x42"));
}
