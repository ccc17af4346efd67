// Dump lists, the FRAM copy and option-board exchanges against the simulated instrument in
// virtual time.

#include "DumpListing.h"
#include "OptionBoard.h"
#include "SmallFileSystem.h"
#include "VirtualLinkFixture.h"

#include <QDir>

#include <cerrno>
#include <cstring>

using Kind = sim::FaultPlan::Kind;
using vlink::VirtualLink;

namespace {

// Fixture for dump lists and FRAM copies: the virtual link plus a DumpListing over its engine and
// decoder, helpers to read and write files, and a count of the beeps the engine asks for.
class DumpList : public VirtualLink
{
protected:
    sim::ServiceCommands &service() { return instrument.model().service(); }
    QStringList listLines(const QString &path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The listing ends every line with CR LF, so splitting on it leaves an empty entry after
        // the last one, removed below.
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast(); // after the last CR LF
        return lines;
    }
    QByteArray fileBytes(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Base-class members such as engine and decoder are constructed before this member, so the
    // references the listing takes point at live objects.
    DumpListing listing{engine, decoder};
    // The computer's beeps the link asked for.
    int beeps = 0;
    void SetUp() override
    {
        VirtualLink::SetUp();
        // Each beep the engine requests adds one; the tests expect 0 after a good copy or any dump
        // list, 1 after a failed FRAM copy.
        engine.setBeepHook([this] { ++beeps; });
    }
};

// The first 16 bytes are 'A' to 'P', so the first list line starts 41 42 43; the rest are (i * 7)
// & 0xFF, e.g. i = 16 gives 0x70.
QByteArray pattern(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i < 16 ? 'A' + i : (i * 7) & 0xFF);
    return b;
}

TEST_F(DumpList, TwentyLinesPrintAFullPageAndAPageFilledWithF)
{
    const QByteArray memory = pattern(320); // 2.5 blocks of 128 bytes, 20 lines
    service().setDumpSource("ES", memory);
    const QString path = file("dump.txt");
    ASSERT_TRUE(listing.GetRomDump(path, "ES"));
    EXPECT_EQ(heard(), QStringList{"ES,R,"});
    EXPECT_EQ(instrument.model().acknowledgements().size(), 2) << "two blocks acknowledged";

    const QStringList lines = listLines(path);
    // 4 heading lines, then per page 19 lines (heading, dash rule, 16 data lines, a blank), two
    // pages, then 2 closing lines: 4 + 38 + 2 = 44.
    ASSERT_EQ(lines.size(), 4 + 2 * 19 + 2);
    EXPECT_EQ(lines[0], ";\tQUARDO Data Logger Program");
    EXPECT_TRUE(lines[1].startsWith(";\tFlush Dump (ES) List"));
    EXPECT_TRUE(lines[3].isEmpty());
    for (int page = 0; page < 2; ++page) {
        const int at = 4 + page * 19;
        EXPECT_EQ(lines[at], DumpListing::pageHeading());
        EXPECT_EQ(lines[at + 1], QString(74, '-'));
        for (int k = 0; k < 16; ++k) {
            const int address = (page * 16 + k) * 16;
            const QByteArray bytes = address < memory.size() ? memory.mid(address, 16) : QByteArray(16, char(0xFF));
            EXPECT_EQ(lines[at + 2 + k],
                      QString::number(address, 16).toUpper().rightJustified(6, '0') + " "
                          + DumpListing::HexDumpLine(QString::fromLatin1(bytes.toHex())))
                << "page " << page << " line " << k;
        }
        EXPECT_TRUE(lines[at + 18].isEmpty());
    }
    EXPECT_TRUE(lines[4 + 2].startsWith("000000 41 42 43"));
    EXPECT_TRUE(lines[4 + 19 + 2 + 4].startsWith("000140 FF FF")) << "the fill starts after line 20";
    // Only the start of the time is checked: the virtual run must take under ten seconds.
    EXPECT_TRUE(lines.last().startsWith(";\tTotal Download Time = 00:00:0"));
    EXPECT_EQ(events.dump, (QStringList{"Get Dump 000000-0000FF", "Get Dump 000100-0001FF"}));
    EXPECT_EQ(decoder.DumpLineCount(), 0);
}

TEST_F(DumpList, RefusedListStillGetsItsClosingLines)
{
    const QString path = file("dump.txt");
    // No dump source was set for ES in this test, so the instrument refuses the request.
    EXPECT_FALSE(listing.GetRomDump(path, "ES")); // no memory behind "ES": refused
    EXPECT_EQ(engine.Status(), TransferStatus::Finished);
    EXPECT_EQ(beeps, 0) << "a dump list reports its failure by its result alone";
    const QStringList lines = listLines(path);
    // Even refused, the file holds 6 lines: the 4 heading lines, then the blank line and the total
    // time.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_TRUE(lines[5].startsWith(";\tTotal Download Time = "));
}

TEST_F(DumpList, ListThatCannotBeWrittenOrCommandThatIsNoDumpSendsNothing)
{
    // A list folder that does not exist, a command with extra text, and a command with a control
    // byte are each refused before any frame leaves, which the empty heard() shows.
    EXPECT_FALSE(listing.GetRomDump(file("missing/dump.txt"), "EF"));
    EXPECT_FALSE(listing.GetRomDump(file("dump.txt"), "EF,R,"));
    EXPECT_FALSE(listing.GetRomDump(file("dump.txt"), "E\x04"));
    EXPECT_TRUE(heard().isEmpty());
}

TEST_F(DumpList, FramCopyIsTheFramEvenWhenItArrivesByteByByte)
{
    faults().add(Kind::Dribble, "EF,R", 1);
    const QString path = file("QUARDOF.DAT");
    ASSERT_TRUE(listing.GetBinDumpFRAM(path));
    EXPECT_TRUE(fileBytes(path) == service().fram());
    EXPECT_EQ(beeps, 0) << "a good copy is silent";
    // The FRAM comes in 64 blocks of 128 bytes; the last ends with EOT and needs no
    // acknowledgement, so 63.
    EXPECT_EQ(instrument.model().acknowledgements().size(), 63);
    ASSERT_GE(events.dump.size(), 3);
    EXPECT_EQ(events.dump.mid(0, 2), (QStringList{"Initialize Local Image", "Get FRAM Image"}));
    EXPECT_EQ(events.dump.last(), "Get Image 0020");
    // The serial log follows the copy page by page with the bytes arrived so far.
    QStringList logged;
    for (const QString &l : logLines())
        if (l.startsWith("Get Image "))
            logged << l;
    QStringList pages;
    // Pages 1 to 32 of 256 bytes, e.g. page 32 is 32 * 256 = 0x2000, logged as Get Image 002000.
    for (int page = 1; page <= 32; ++page)
        pages << "Get Image " + QString::number(page * 256, 16).toUpper().rightJustified(6, '0');
    EXPECT_EQ(logged, pages);
}

// One way the FRAM copy can fail: a name used as the test suffix, and a change made to the
// instrument model before the copy starts.
struct FramFailure {
    const char *name;
    std::function<void(sim::InstrumentModel &)> setUp;
};

class FramCopyFailure : public DumpList, public ::testing::WithParamInterface<FramFailure>
{
};

TEST_P(FramCopyFailure, KeepsThePreviousFile)
{
    GetParam().setUp(instrument.model());
    const QString path = file("QUARDOF.DAT");
    const QByteArray old(8192, 'o');
    writeFile(path, old);
    EXPECT_FALSE(listing.GetBinDumpFRAM(path));
    // The failed copy must leave the previous 8192-byte file exactly as it was.
    EXPECT_TRUE(fileBytes(path) == old);
    EXPECT_EQ(engine.Status(), TransferStatus::Finished);
    ASSERT_FALSE(events.dump.isEmpty());
    EXPECT_EQ(events.dump.last(), "failed ");
    EXPECT_EQ(beeps, 1) << "the failed copy beeps once";
}

// No answer at all; only 4096 of the 8192 bytes; 128 bytes more than the FRAM; and a last block 40
// bytes short, the FRAM ending at 8152.
const FramFailure FramFailures[] = {
    {"Unanswered", [](sim::InstrumentModel &m) { m.faults().silence(-1, "EF,R,"); }},
    {"HalfOfTheFram", [](sim::InstrumentModel &m) { m.service().fram().truncate(4096); }},
    {"MoreThanTheFram", [](sim::InstrumentModel &m) { m.service().fram().append(QByteArray(128, '\0')); }},
    {"BlockCutShort", [](sim::InstrumentModel &m) { m.service().fram().truncate(8192 - 40); }},
};

INSTANTIATE_TEST_SUITE_P(Faults, FramCopyFailure, ::testing::ValuesIn(FramFailures),
                         [](const ::testing::TestParamInfo<FramFailure> &info) { return info.param.name; });

// A whole FRAM copy that the disk takes only in part (a memory file system with room for the
// previous copy and half of the new one) is a failed copy with the system's reason in the
// serial log, and the previous file stays: it was taken for written, a file cut to half of
// the FRAM in its place.
TEST_F(DumpList, AFramCopyTheDiskTakesOnlyInPartFailsWithTheReason)
{
    const QString folder = file("disk");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The memory file system may not be available where the test runs; it is then skipped with the
    // reason it gives.
    const SmallFileSystem disk(folder, "12k");
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    const QString path = folder + "/QUARDOF.DAT";
    const QByteArray old(8192, 'o');
    writeFile(path, old);
    EXPECT_FALSE(listing.GetBinDumpFRAM(path));
    EXPECT_TRUE(fileBytes(path) == old);
    // Only the previous file is left in the folder: no part-written copy remains beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"QUARDOF.DAT"});
    EXPECT_EQ(beeps, 1);
    // The reason is the C library's own text for ENOSPC, and it must appear in the log exactly
    // once.
    EXPECT_EQ(logLines().count(QStringLiteral("<<< FRAM copy failed: %1 >>>")
                                   .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))),
              1)
        << logLines().join('\n').toStdString();
}

// ---------------------------------------------------------------- option boards

class OptionBoardLink : public VirtualLink
{
protected:
    // Channel 3 carries a 200-byte board memory of (i * 11 + 3) & 0xFF with the ID SENSOR BOARD;
    // the engine's timeout and retry are both set to 1 for every board test.
    void SetUp() override
    {
        VirtualLink::SetUp();
        memory.resize(200);
        for (int i = 0; i < memory.size(); ++i)
            memory[i] = char((i * 11 + 3) & 0xFF);
        instrument.model().service().addBoard(3, memory, "SENSOR BOARD");
        engine.setTimeout(1);
        engine.setRetry(1);
    }
    QByteArray fileBytes(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    OptionBoard board{engine, irda};
    QByteArray memory;
};

TEST_F(OptionBoardLink, DataIsFetchedAfterTheRequest)
{
    EXPECT_EQ(board.getOptData(3, "ID", 12), "SENSOR BOARD");
    const QStringList h = heard();
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0], QString("MM,C,") + QChar(14) + ",ID" + QChar(0));
    EXPECT_EQ(h[1], "MM,R,");
    // 23 ticks of the 100 ms virtual clock between the request and the fetch.
    EXPECT_EQ(spacing("MM,"), (QList<int>{23})) << "the answer is fetched 2.3 s later";
    // Offset 5 skips STX, the two-character address and the two-character channel, leaving the
    // MM,R, head.
    EXPECT_EQ(board.ReceiveBytes().mid(5, 5), "MM,R,");
}

TEST_F(OptionBoardLink, ReplyInPiecesIsTakenWhole)
{
    faults().add(Kind::Dribble, "MM", 2);
    EXPECT_EQ(board.getOptData(3, "ID", 12), "SENSOR BOARD");
}

TEST_F(OptionBoardLink, MemoryCopyReadsEveryByteAskedFor)
{
    const QString path = file("board.bin");
    // The board answers in blocks of 32 bytes: 0-31, 32-63, 64-95 and 96-99, so four fetches.
    ASSERT_TRUE(board.GetOptBinDump(3, "RD", path, 100));
    // 100 bytes: blocks 0 to 3, the last one partly.
    EXPECT_EQ(heard().count("MM,R,"), 4);
    EXPECT_TRUE(fileBytes(path) == memory.left(100));
    EXPECT_EQ(events.dump, (QStringList{"Get Image 00", "Get Image 01", "Get Image 02", "Get Image 03"}));
}

TEST_F(OptionBoardLink, FailedBlockEndsTheCopyWithTheBlocksReadSoFar)
{
    faults().add(Kind::Silence, "MM,C", -1, 0, 2); // the third request goes unanswered
    const QString path = file("board.bin");
    EXPECT_FALSE(board.GetOptBinDump(3, "RD", path, 128));
    EXPECT_EQ(heard().count("MM,R,"), 2);
    const QByteArray bytes = fileBytes(path);
    // The file still holds all 128 bytes asked for: the 64 read in two blocks, then 0xFF where the
    // unanswered blocks would go.
    ASSERT_EQ(bytes.size(), 128);
    EXPECT_TRUE(bytes.left(64) == memory.left(64));
    EXPECT_TRUE(bytes.mid(64) == QByteArray(64, char(0xFF)));
}

// A board exchange that must give no data: the faults to plan, the channel and command asked for,
// and how many frames the instrument should hear.
struct BoardFailure {
    const char *name;
    std::function<void(sim::FaultPlan &)> plan;
    int16_t ch;
    QString cmd;
    int expectedHeard;
};

class OptionBoardFailure : public OptionBoardLink, public ::testing::WithParamInterface<BoardFailure>
{
};

TEST_P(OptionBoardFailure, GivesNoData)
{
    const BoardFailure &c = GetParam();
    c.plan(faults());
    EXPECT_EQ(board.getOptData(c.ch, c.cmd, 12), QString());
    // 1 when the request is refused or ignored, 2 when the fetch is sent but its answer is cut
    // short or corrupt, 0 for channel 10, refused before sending.
    EXPECT_EQ(heard().size(), c.expectedHeard);
    // Whatever the failure, the engine is left idle for the next exchange.
    EXPECT_FALSE(engine.busy());
}

const BoardFailure BoardFailures[] = {
    {"NoBoard", [](sim::FaultPlan &) {}, 4, "ID", 1},
    {"UnknownCommand", [](sim::FaultPlan &) {}, 3, "ZZ", 1},
    {"AnswerCutShort", [](sim::FaultPlan &p) { p.rawStall(20, "MM,R"); }, 3, "ID", 2},
    {"AnswerWithABadChecksum", [](sim::FaultPlan &p) { p.add(Kind::BadChecksum, "MM,R"); }, 3, "ID", 2},
    {"ChannelAboveNine", [](sim::FaultPlan &) {}, 10, "ID", 0},
};

INSTANTIATE_TEST_SUITE_P(Faults, OptionBoardFailure, ::testing::ValuesIn(BoardFailures),
                         [](const ::testing::TestParamInfo<BoardFailure> &info) { return info.param.name; });

TEST_F(OptionBoardLink, ByteArrayExchangesAndModes)
{
    ASSERT_TRUE(board.ReceiveByteArray(3, "ID", 14));
    EXPECT_EQ(board.ReceiveBytes().mid(12, 12), "SENSOR BOARD");
    EXPECT_EQ(heard().first(), QString("MM,C,") + QChar(14) + ",ID");

    EXPECT_TRUE(board.ByteArrayMode(3, "S"));
    EXPECT_TRUE(board.ByteArrayMode(3, "E"));
    EXPECT_FALSE(board.ByteArrayMode(3, "Q")) << "refused by the board";
    // Clearing the log makes heard() cover only the calls below: a two-letter mode, 8193 bytes to
    // copy and a one-byte length, none of which is sent.
    instrument.model().clearLog();
    EXPECT_FALSE(board.ByteArrayMode(3, "SS"));
    EXPECT_FALSE(board.GetOptBinDump(3, "RD", file("big.bin"), 8193));
    EXPECT_FALSE(board.ReceiveByteArray(3, "ID", 1));
    EXPECT_TRUE(heard().isEmpty()) << "arguments a frame cannot carry send nothing";
}

TEST_F(OptionBoardLink, CancelBeforeTheFetchEndsTheExchangeCancelled)
{
    bool cancelled = false;
    engine.setActivityHook([&] {
        // Fires on engine activity; this condition picks the moment after the request was
        // acknowledged (Success, tick 5) and before the fetch, and cancels just once.
        if (!cancelled && heard().size() == 1 && engine.Status() == TransferStatus::Success && engine.TickCount() == 5) {
            cancelled = true;
            engine.setCancel(true);
        }
    });
    EXPECT_EQ(board.getOptData(3, "ID", 12), QString());
    engine.setActivityHook({});
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(heard().count("MM,R,"), 0);
    EXPECT_EQ(engine.Status(), TransferStatus::Cancelled);
}

TEST_F(OptionBoardLink, ExchangePutsTheMemoryReceiverBack)
{
    class Marker : public BinaryReceiver
    {
    public:
        void binaryReceived(const QByteArray &) override {}
    } marker;
    // The exchanges below install their own receiver; after a good one and one to empty channel 4,
    // the engine must hold the marker again.
    engine.setBinaryReceiver(&marker);
    board.getOptData(3, "ID", 12);
    board.getOptData(4, "ID", 12);
    EXPECT_EQ(engine.binaryReceiver(), &marker);
}

} // namespace
