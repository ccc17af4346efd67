// The memory download on the link engine, in virtual ticks: a fake instrument answers the
// raw requests from a memory of its own, and each way a transfer can go wrong is played
// out. What matters: the image is replaced only by a complete copy, nothing is stored
// outside what was asked for, and no byte of a broken-off transfer reaches the next reply.

#include "BinaryLogReader.h"
#include "FileSizeLimit.h"
#include "LinkHarness.h"
#include "MemoryDownload.h"
#include "SerialLog.h"
#include "SmallFileSystem.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr qint32 MemorySize = DumpRequestPlan::MemorySize;

// Events as the host sees them, with the DumpMessage progress texts.
class DownloadEvents : public RecordingEvents
{
public:
    using RecordingEvents::RecordingEvents;
    void DumpMessage(const QString &m) override { dumpMessages << m; }
    QStringList dumpMessages;
};

QByteArray patternMemory()
{
    QByteArray m(MemorySize, char(0xFF));
    for (qint32 i = 0; i < MemorySize; ++i)
        m[i] = char((i * 7 + i / 1024) & 0xFF);
    return m;
}

class Download : public LinkHarness
{
protected:
    void SetUp() override
    {
        LinkHarness::SetUp();
        // Another engine, whose events keep the progress texts (the first one lets go of
        // the transport first).
        engine.reset();
        engine = std::make_unique<LinkEngine>(transport, irda, log, clock, dumpEvents);
        engine->setWaiter(&waiter);
        engine->setReplyDecoder(&decoder);
        decoder = TestDecoder(engine.get());
        download = std::make_unique<MemoryDownload>(*engine, irda);
        engine->setBeepHook([this] { ++beeps; });
        memory = patternMemory();
        instrument.answer = [this](const QByteArray &command, const QByteArray &frame) {
            return answer(command, frame);
        };
        imagePath = file("QUARDO.DAT");
        connectInstrument();
    }
    void TearDown() override
    {
        download.reset();
        LinkHarness::TearDown();
    }

    // The instrument: raw memory for "DL" and "EP" in chunks of `chunk` bytes, all due at
    // once; `tamper` may change what goes out. Everything else as usual.
    QList<QByteArray> answer(const QByteArray &command, const QByteArray &frame)
    {
        QByteArray raw;
        if (command.startsWith("DL,R,")) {
            const QList<QByteArray> args = command.mid(5).split(',');
            const qint64 address = args.value(0).toLongLong(nullptr, 16);
            const qint64 bytes = args.value(1).toLongLong(nullptr, 16) * 1024;
            raw = memory.mid(address, bytes);
        } else if (command == "EP,R,") {
            raw = memory;
        } else {
            return FakeInstrument::standardAnswer(command, frame);
        }
        if (tamper)
            tamper(command, raw);
        QList<QByteArray> chunks;
        for (qsizetype i = 0; i < raw.size(); i += chunk)
            chunks << raw.mid(i, chunk);
        return chunks;
    }

    void writeOldImage()
    {
        QFile f(imagePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        oldImage = QByteArray(MemorySize, 'o');
        f.write(oldImage);
    }
    QByteArray image() const
    {
        QFile f(imagePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray blank() const { return QByteArray(MemorySize, char(0xFF)); }
    // Frames the link cut from what it received so far.
    int framesCut() const { return static_cast<int>(logLines().filter(QRegularExpression("^< : ")).size()); }

public:
    DownloadEvents dumpEvents{&tickNo};
    std::unique_ptr<MemoryDownload> download;
    QByteArray memory;
    QByteArray oldImage;
    QString imagePath;
    int chunk = 4096;
    std::function<void(const QByteArray &command, QByteArray &raw)> tamper;
    // The computer's beeps the link asked for: one for each copy that failed.
    int beeps = 0;
};

// ------------------------------------------------------------------ good copies

TEST_F(Download, SingleTransferLandsAtItsAddressAndKeepsTheRestOfTheImage)
{
    writeOldImage();
    chunk = 1024;
    ASSERT_TRUE(download->GetBinDump2(imagePath, 0x000C00, 2));
    QByteArray expected = oldImage;
    expected.replace(0x000C00, 2048, memory.mid(0x000C00, 2048));
    EXPECT_EQ(image(), expected);
    EXPECT_EQ(engine->Status(), TransferStatus::Success);
    EXPECT_EQ(instrument.commands(), QList<QByteArray>{"DL,R,000C00,0002"});
    // Progress after each chunk: position / 1,024 in four hex digits; the log has six.
    EXPECT_EQ(dumpEvents.dumpMessages, (QStringList{"Get Image 0004", "Get Image 0005"}));
    EXPECT_EQ(logCount("Get Image 001000"), 1);
    EXPECT_EQ(logCount("Get Image 001400"), 1);
    EXPECT_EQ(irda.binaryBlockLength(), 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(Download, WholeCopyGivesTheMemory)
{
    writeOldImage();
    ASSERT_TRUE(download->GetBinDump(imagePath, 0, 4095));
    EXPECT_EQ(image(), memory);
    EXPECT_EQ(instrument.commands(), QList<QByteArray>{"EP,R,"});
    EXPECT_EQ(dumpEvents.dumpMessages.mid(0, 2), (QStringList{"Initialize Local Image", "Get FLASH Image"}));
    EXPECT_EQ(dumpEvents.dumpMessages.last(), "Get Image 1000");
    EXPECT_EQ(beeps, 0);
}

TEST_F(Download, FastCopyReadsTheUsedPartsAndLeavesTheRestErased)
{
    clsInstrument inst;
    inst.setuc_interval_pnt(0);
    inst.setui_interval_offset(0x1800);
    inst.setuc_calibration_cnt(3);
    inst.setuc_alarm_head_page_pnt(1);
    // Page 2 holds no trend: its head block reads erased.
    memory.replace(0x330000, 1024, QByteArray(1024, char(0xFF)));
    writeOldImage();

    ASSERT_TRUE(download->GetFastBinDump(imagePath, &inst));
    QByteArray expected = blank();
    auto copied = [&](qint32 address, qint32 n) { expected.replace(address, n, memory.mid(address, n)); };
    copied(0, 0x1800);
    copied(0x2F0000, 1024);
    for (qint32 k : {0, 3, 4, 5, 6, 7, 8, 9}) {
        copied(0x310000 + k * 0x10000, 1024);
        copied(0x310000 + k * 0x10000 + 0x6980, 12 * 1024);
    }
    copied(0x330000, 1024);
    EXPECT_EQ(image(), expected);

    const QList<QByteArray> sent = instrument.commands();
    EXPECT_EQ(sent.size(), 2 + 8 * 2 + 1);
    EXPECT_FALSE(sent.contains("DL,R,320000,0001")) << "the head page is never read";
    EXPECT_FALSE(sent.contains("DL,R,336980,000C")) << "an empty page has no samples to read";

    // Progress in bytes: from 0 of every request's bytes, rising, to all of the bytes
    // actually copied once the empty page's samples dropped out of the total.
    const auto &progress = dumpEvents.progress;
    ASSERT_GE(progress.size(), 2);
    const qint64 copiedBytes = 0x1800 + 1024 + 8 * (1024 + 12 * 1024) + 1024;
    EXPECT_EQ(progress.first(), (std::pair<qint64, qint64>{0, copiedBytes + 12 * 1024}));
    EXPECT_EQ(progress.last(), (std::pair<qint64, qint64>{copiedBytes, copiedBytes}));
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1].first, progress[i].first);
    QStringList lines = logLines();
    lines = lines.mid(lines.indexOf(QRegularExpression("^--- Dump List Download Started. ---\\(.+\\)$")));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.count("---"), 6);
    EXPECT_TRUE(lines.last().startsWith("--- Dump List Download Finished. ---(")) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().contains("[Time = 00:00:")) << lines.last().toStdString();
    EXPECT_EQ(beeps, 0);
}

// ------------------------------------------------------------------ faults

// Each fault ends the copy with failure, leaves the previous image as it was and leaves no
// byte behind that the next command could take for its reply. The faults the simulated
// instrument plays (a stall, a surplus, a refused or unanswered area, an instrument that goes
// away) are one table run in virtual time and on a pseudo-terminal (tests/simulator,
// MemoryDownloadFailures.h); these are the ones only this fake instrument can play.
struct FaultCase {
    const char *name;
    std::function<void(Download &)> arrange;
};

class DownloadFault : public Download, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DownloadFault, FailsAndKeepsThePreviousImage)
{
    clsInstrument inst;
    inst.setuc_interval_pnt(1);
    inst.setuc_calibration_cnt(8);
    inst.setuc_alarm_event_cnt(8);
    writeOldImage();
    engine->setTimeout(1);
    engine->setRetry(1);
    GetParam().arrange(*this);
    const int framesBefore = framesCut();

    EXPECT_FALSE(download->GetFastBinDump(imagePath, &inst));
    EXPECT_EQ(image(), oldImage);
    EXPECT_EQ(engine->Status(), TransferStatus::Finished);
    EXPECT_EQ(framesCut(), framesBefore) << "no raw byte was taken for a frame";
    const QList<QByteArray> sent = instrument.commands();
    EXPECT_FALSE(sent.contains("DL,R,3B0000,0002")) << "no area is read after a failed one";
    EXPECT_EQ(beeps, 1) << "the failed copy beeps once";
    EXPECT_TRUE(download->LastFailure().startsWith(QStringLiteral("The instrument ")))
        << "why, for the page: " << download->LastFailure().toStdString();

    // The line is clean for the next command: every frame cut after the failure is the
    // answer to a command sent after it (the poll that clears the line, the new command).
    engine->setCancel(false);
    tamper = nullptr;
    instrument.outbox.clear();
    const qsizetype heardBefore = instrument.heard.size();
    EXPECT_TRUE(engine->request(TransferStatus::AwaitRead, "VP,R,"));
    EXPECT_EQ(framesCut(), framesBefore + instrument.heard.size() - heardBefore)
        << "only the replies to the new commands were cut as frames";
    EXPECT_EQ(instrument.heard.mid(heardBefore).count("VP,R,"), 1)
        << "nothing in front of its answer made the command go again";
}

const FaultCase FaultCases[] = {
    // Surplus bytes that are frame ends, in the chunk that ends the transfer (the simulated
    // instrument's surplus holds no frame end).
    {"SurplusInTheSameChunk",
     [](Download &d) {
         d.tamper = [](const QByteArray &c, QByteArray &raw) {
             if (c.startsWith("DL,R,2F"))
                 raw.append(QByteArray(300, '\x04'));
         };
     }},
    // Surplus bytes a tick after the transfer ended (the simulated instrument sends its
    // surplus with the transfer).
    {"SurplusAfterAPause",
     [](Download &d) {
         d.tamper = [&d](const QByteArray &c, QByteArray &) {
             if (c.startsWith("DL,R,2F"))
                 d.instrument.outbox.append({d.tickNo + 1, QByteArray(50, 'x')});
         };
     }},
    // A line error of the port in the middle of the transfer (no instrument makes one).
    {"LineError",
     [](Download &d) {
         d.tamper = [&d](const QByteArray &c, QByteArray &raw) {
             if (c.startsWith("DL,R,2F")) {
                 raw.truncate(100);
                 d.transport.raise(Transport::FramingError);
             }
         };
     }},
};

INSTANTIATE_TEST_SUITE_P(Faults, DownloadFault, ::testing::ValuesIn(FaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The data folder is full: a whole copy that arrived complete cannot be written. The copy
// fails, the serial log and the failure say why in the system's words, the previous image
// stays whole and nothing is left beside it. A full disk (a small memory file system, where
// one can be mounted) and a file-size limit; on both the system takes part of the write
// before it refuses the rest.
TEST_F(Download, ImageThatCannotBeWrittenFailsAndKeepsThePreviousImage)
{
    const struct {
        const char *name;
        bool fullDisk; // else a file-size limit
        int error;
    } cases[] = {
        {"full disk", true, ENOSPC},
        {"file-size limit", false, EFBIG},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        beeps = 0;
        instrument.heard.clear();
        QFile::remove(SerialLog::path());
        const QString folder = file(QString::fromLatin1(c.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        imagePath = folder + QStringLiteral("/QUARDO.DAT");
        std::unique_ptr<SmallFileSystem> disk;
        if (c.fullDisk) {
            // Room for the previous image and half of the new one.
            disk = std::make_unique<SmallFileSystem>(folder, "6m");
            if (!disk->ok()) {
                std::cout << "skipped: " << disk->why().toStdString() << "\n";
                continue;
            }
        }
        writeOldImage();
        {
            std::optional<FileSizeLimit> limit;
            if (!c.fullDisk) {
                limit.emplace(MemorySize / 4);
                ASSERT_TRUE(limit->ok());
            }
            EXPECT_FALSE(download->GetBinDump(imagePath, 0, 4095));
        }
        EXPECT_EQ(instrument.commands(), QList<QByteArray>{"EP,R,"}) << "the copy itself went through";
        EXPECT_EQ(image(), oldImage);
        EXPECT_EQ(beeps, 1) << "an image not written is a failed copy";
        const QString reason = QString::fromLocal8Bit(std::strerror(c.error));
        EXPECT_EQ(logLines().filter(QRegularExpression("^<<< Image not written: .*QUARDO\\.DAT: ")).size(), 1)
            << logLines().join('\n').toStdString();
        EXPECT_EQ(logLines().filter(QStringLiteral(": %1 >>>").arg(reason)).size(), 1)
            << logLines().join('\n').toStdString();
        EXPECT_EQ(download->LastFailure(),
                  QStringLiteral("The memory image %1 cannot be written: %2").arg(imagePath, reason));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"QUARDO.DAT"}));
    }
}

TEST_F(Download, CancelStopsTheCopyAndDropsWhatTheInstrumentStillSends)
{
    clsInstrument inst;
    inst.setuc_interval_pnt(1);
    inst.setuc_calibration_cnt(8);
    writeOldImage();
    // The interval area streams in 64 chunks, one a tick; the user cancels after the third.
    chunk = 1024;
    tamper = [this](const QByteArray &c, QByteArray &raw) {
        if (!c.startsWith("DL,R,000000"))
            return;
        for (qsizetype i = 0; i < raw.size(); i += 1024)
            instrument.outbox.append({tickNo + 1 + int(i / 1024), raw.mid(i, 1024)});
        raw.clear();
    };
    // The user cancels once three chunks are in.
    bool cancelled = false;
    engine->setActivityHook([&] {
        if (!cancelled && engine->Status() == TransferStatus::Binary && download->DumpPosition() >= 3 * 1024) {
            cancelled = true;
            engine->setCancel(true);
        }
    });
    const int framesBefore = framesCut();

    EXPECT_FALSE(download->GetFastBinDump(imagePath, &inst));
    EXPECT_EQ(image(), oldImage);
    EXPECT_TRUE(engine->Cancel()) << "the host's cancel stays visible";
    EXPECT_EQ(beeps, 1) << "a cancelled copy failed too";
    EXPECT_EQ(instrument.commands(), QList<QByteArray>{"DL,R,000000,0040"}) << "no later area is requested";
    EXPECT_TRUE(instrument.outbox.isEmpty()) << "the drain waited until the instrument stopped";
    EXPECT_EQ(logCount("<<< 62464 bytes dropped after the transfer ended >>>"), 1) << logLines().join("\n").toStdString();
    EXPECT_EQ(framesCut(), framesBefore) << "nothing the instrument streamed was cut as a frame";
    EXPECT_TRUE(dumpEvents.dumpMessages.contains("Waiting for the instrument to stop sending (up to 60 s)"));
}

// ------------------------------------------------------------------ arguments and hand-over

TEST_F(Download, SingleTransferOutsideTheMemoryIsRefusedUnsent)
{
    writeOldImage();
    for (auto [address, blocks] : {std::pair<int32_t, int16_t>{0x3FFC00, 2}, {-1024, 1}, {0, 0}}) {
        EXPECT_FALSE(download->GetBinDump2(imagePath, address, blocks)) << address;
        EXPECT_EQ(dumpEvents.dumpMessages.last(), "failed ");
    }
    EXPECT_TRUE(instrument.commands().isEmpty());
    EXPECT_EQ(image(), oldImage);
    EXPECT_EQ(beeps, 3) << "each refused copy beeps";
}

TEST_F(Download, FastCopyWithoutSettingsObjectSendsNothing)
{
    EXPECT_FALSE(download->GetFastBinDump(imagePath, nullptr));
    EXPECT_FALSE(download->GetLoggerPointer(nullptr));
    EXPECT_TRUE(instrument.commands().isEmpty());
}

class ScriptedReader : public BinaryLogReader
{
public:
    int16_t ReadBinaryLog(const QString &path) override
    {
        paths << path;
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        return 0;
    }
    QStringList paths;
    QString failure;
};

// The collection reads the image and stores its logs: its failure, whichever it is, is logged
// as logs not stored, with its reason (a value file that cannot be written is no image not
// read).
TEST_F(Download, HandOverCallsTheCollectionBetweenTwoLogLines)
{
    ScriptedReader reader;
    EXPECT_TRUE(download->ReadBinDump(imagePath, &reader));
    EXPECT_EQ(reader.paths, QStringList{imagePath});
    EXPECT_TRUE(download->ReadBinDump(imagePath, nullptr));
    const QString failures[] = {
        QStringLiteral("The memory image %1 holds 12 bytes instead of 4194304.").arg(imagePath),
        QStringLiteral("The value file /d/Data/16/05/AB      .Dat cannot be written: No space left on device"),
    };
    for (const QString &failure : failures) {
        reader.failure = failure;
        EXPECT_FALSE(download->ReadBinDump(imagePath, &reader)) << "a collection's error is not a success";
    }
    const QStringList lines = logLines();
    EXPECT_EQ(lines.filter("--- Dump List Download Started. ---(").size(), 4);
    EXPECT_EQ(lines.filter("--- Dump List Download Finished. ---(").size(), 4);
    EXPECT_TRUE(lines.filter("[Time = ])").size() == 4) << lines.join("\n").toStdString();
    for (const QString &failure : failures)
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^<<< Logs not stored: ") +
                                                  QRegularExpression::escape(failure) + QStringLiteral(" >>>$")))
                      .size(),
                  1)
            << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("Image not read")).isEmpty()) << lines.join("\n").toStdString();
}

TEST_F(Download, InRecordTellsErasedFromData)
{
    QByteArray img = blank();
    img[0x310000 + 511] = 0;
    QFile f(imagePath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(img);
    f.close();
    download->setBinDumpPath(imagePath);
    EXPECT_EQ(download->inRecord(0x310000, 512), 2);
    EXPECT_EQ(download->inRecord(0x310000, 511), 1);
    EXPECT_EQ(download->inRecord(MemorySize - 10, 512), 2) << "past the image's end";
}

} // namespace
