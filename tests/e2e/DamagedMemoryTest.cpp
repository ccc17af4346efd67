// The automatic download with Automatic Data Removal on, of an instrument whose memory holds a
// damaged block or a log over a log's limits (a week and more at a 10 s interval), as a user
// meets it: the whole program on the simulated instrument's pseudo-terminal. The import skips
// the block, or stores the log cut at 54000 samples, and what it skipped or dropped is then in
// no stored log; the memory image that holds it is kept under a name of its own before the
// memory is erased, and the Download page says so after the re-initialisation, with the kept
// file, as the serial log does. With no room for the copy (the data folder on a small file
// system of its own, which needs root; skipped where none can be made), the memory is not
// erased, and the page says why in the system's words. A memory with nothing damaged or
// dropped keeps nothing more.
// Without Automatic Data Removal the memory is downloaded again as it was, and its image is
// kept once.

#include "DataFolder.h"
#include "EventAreaWriter.h"
#include "ImageImport.h"
#include "IntervalLogGenerator.h"
#include "InfoSink.h"
#include "InterfaceTexts.h"
#include "MemoryImage.h"
#include "PageColours.h"
#include "ProgramOnPty.h"
#include "RunTime.h"
#include "SmallFileSystem.h"
#include "SpinUntil.h"
#include "SyntheticLogger.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

using sim::InstrumentModel;

namespace {

const QString DamagedDownloadEnd = QStringLiteral("QUARDO Automatic Download ");
const QString ImageLineStart = QStringLiteral("The memory image of this download, which holds ");

enum class Content { Whole, DamagedBlock, OverTheSampleLimit };

struct DamagedMemoryCase {
    const char *name;
    Content content;
    bool room;     // the data folder has room for a copy of the image
    const char *held = "";        // what the kept image holds, as the page says
    const char *contentLine = ""; // the page's line of what was skipped or dropped
    const char *serialLine = "";  // the serial log's
};

// The whole program on an instrument whose memory may hold a damaged block or a log over the
// sample limit.
class DamagedMemoryProgram : public ProgramOnPty
{
protected:
    // The instrument started, serving the synthetic memory with the content asked for.
    void startInstrumentWith(bool automatic, Content content)
    {
        ASSERT_NO_FATAL_FAILURE(startInstrument(automatic));
        memory = SyntheticLogger::Shared();
        if (content == Content::DamagedBlock)
            memory.putDamagedBlock(EventAreaWriter::TroubleEventArea);
        if (content == Content::OverTheSampleLimit)
            memory.putIntervalLog(
                IntervalLogRecipe::OneGasEveryTenSeconds(RunTime::makeDate(2016, 6, 20, 8, 0, 0), 54100));
        instrument.withModel([this](InstrumentModel &m) {
            memory.loadInto(m.state());
            return 0;
        });
    }
    QStringList keptImages() const
    {
        return QDir(home()).entryList({QStringLiteral("QUARDO_*.DAT")}, QDir::Files);
    }
    QByteArray bytesOf(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The box line that starts so, or an empty line.
    InfoSink::Line lineOf(const QString &start)
    {
        for (const InfoSink::Line &line : box())
            if (line.text.startsWith(start))
                return line;
        return {};
    }

    SyntheticLogger memory;
};

class DamagedMemory : public DamagedMemoryProgram, public ::testing::WithParamInterface<DamagedMemoryCase>
{
protected:
    void SetUp() override
    {
        ProgramOnPty::SetUp();
        const DamagedMemoryCase &c = GetParam();
        if (!c.room) {
            disk = std::make_unique<SmallFileSystem>(home(), "16m");
            if (!disk->ok())
                GTEST_SKIP() << disk->why().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(startInstrumentWith(true, c.content));
        // Automatic Data Removal on.
        QFile ini(file(QStringLiteral("QUARDO.ini")));
        ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
        const QByteArray settings = ini.readAll().replace("Auto Load Mode\tTrue\tFalse", "Auto Load Mode\tTrue\tTrue");
        ASSERT_TRUE(ini.seek(0));
        ASSERT_EQ(ini.write(settings), settings.size());
        ini.close();
        if (!c.room) {
            // The value file of a log over the sample limit holds 54000 rows.
            ASSERT_NO_FATAL_FAILURE(
                leaveRoomForOneImage(c.content == Content::OverTheSampleLimit ? LongLogRoom : 0));
        }
    }
    void TearDown() override
    {
        program.reset();
        disk.reset();
        ProgramOnPty::TearDown();
    }

    // The database made, then the file system filled up to the room of the memory image and
    // of what the import stores beside it (`more` beyond the synthetic memory's), but not of a
    // second image.
    void leaveRoomForOneImage(qint64 more)
    {
        QString error;
        ASSERT_TRUE(ImageImport::OpenDataFolderDatabase(&error)) << error.toStdString();
        ASSERT_TRUE(SmallFileSystem::fillLeaving(home(), file(QStringLiteral("filler")),
                                                 MemoryImage::Size + StoredRoom + more));
    }

    // Room for what the import of the synthetic memory stores (database and value files), the
    // serial log and the settings, well short of a second image.
    static constexpr qint64 StoredRoom = 2 * 1024 * 1024;
    static constexpr qint64 LongLogRoom = 2 * 1024 * 1024;
    std::unique_ptr<SmallFileSystem> disk;
};

TEST_P(DamagedMemory, TheImageIsKeptBeforeTheMemoryIsErased)
{
    const DamagedMemoryCase &c = GetParam();
    program->start(outside());
    QCoreApplication::processEvents();
    lines->lines().setBoth(true);
    ASSERT_TRUE(spinUntil([this] { return boxSays(DamagedDownloadEnd); }, 120000)) << "the download did not end";

    const QStringList heard = instrument.withModel([](InstrumentModel &m) { return m.commands(); });
    const bool erased = !heard.filter(QStringLiteral("XC,E")).isEmpty();
    const QByteArray log = bytesOf(file(QStringLiteral("SerialLog.log")));
    const QStringList kept = keptImages();
    if (c.content == Content::Whole) {
        EXPECT_TRUE(boxSays(QStringLiteral("QUARDO Automatic Download Complete."))) << boxText().toStdString();
        EXPECT_TRUE(erased);
        EXPECT_TRUE(kept.isEmpty()) << "nothing skipped, nothing kept: " << kept.join(' ').toStdString();
        EXPECT_FALSE(boxSays(ImageLineStart.left(30))) << boxText().toStdString();
        EXPECT_FALSE(log.contains("Memory Image"));
        return;
    }

    // After the re-initialisation: what was skipped or dropped, then where its image is.
    const QString held = QString::fromLatin1(c.held);
    EXPECT_EQ(lineOf(QString::fromLatin1(c.contentLine)).color, PageColours::Rgb(192, 64, 64)) << boxText().toStdString();
    EXPECT_TRUE(log.contains(c.serialLine)) << c.serialLine;
    if (c.room) {
        ASSERT_EQ(kept.size(), 1) << kept.join(' ').toStdString();
        const QString keptPath = file(kept.first());
        const QString keptLine = ImageLineStart + held + QStringLiteral(", is kept as ");
        EXPECT_EQ(lineOf(keptLine).text, keptLine + keptPath + QStringLiteral("\r\n\r\n")) << boxText().toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("---Memory Image Kept---. %1 holds %2.").arg(keptPath, held).toUtf8()));
        const QByteArray image = bytesOf(file(QStringLiteral("QUARDO.DAT")));
        ASSERT_EQ(image.size(), MemoryImage::Size);
        EXPECT_TRUE(bytesOf(keptPath) == image) << "the kept image is the downloaded one, byte for byte";
        EXPECT_TRUE(image == memory.image.bytes()) << "it holds every byte of the memory";
        EXPECT_TRUE(erased) << "the memory is erased once its image is kept";
        EXPECT_TRUE(boxSays(QStringLiteral("QUARDO Automatic Download Complete."))) << boxText().toStdString();
    } else {
        EXPECT_TRUE(kept.isEmpty()) << kept.join(' ').toStdString();
        const InfoSink::Line notKept = lineOf(ImageLineStart + held + QStringLiteral(", cannot be kept: "));
        EXPECT_EQ(notKept.color, PageColours::InfoFailure) << boxText().toStdString();
        EXPECT_TRUE(notKept.text.contains(QStringLiteral("cannot be written: No space left on device")))
            << notKept.text.toStdString();
        EXPECT_TRUE(boxSays(QStringLiteral("QUARDO Data Removal Skipped: the instrument holds ") + held))
            << boxText().toStdString();
        EXPECT_TRUE(log.contains("--- Data Remove Skipped---. The memory image that holds " + held.toUtf8()));
        EXPECT_FALSE(erased) << "the memory was erased with no copy of what was skipped";
        EXPECT_TRUE(boxSays(QStringLiteral("QUARDO Automatic Download Failed."))) << boxText().toStdString();
    }
}

constexpr const char *HeldDamaged = "what was skipped as damaged";
constexpr const char *SkippedBlockLine = "1 damaged block(s) of the trouble event area were skipped.";
constexpr const char *SkippedLogLine = "---Import of trouble events Skipped Damaged Content---. 1 damaged block(s) of the "
                                      "trouble event area were skipped.";
constexpr const char *HeldOverLimits = "what was dropped over a log's limits (54000 samples per channel, 2048 events)";
constexpr const char *OverflowLine = "Interval Data Count Overflow.";
constexpr const char *DroppedLogLine = "---Import of interval trends Dropped Content---. 100 sample(s) and ";

INSTANTIATE_TEST_SUITE_P(Memories, DamagedMemory,
                         ::testing::Values(DamagedMemoryCase{"Damaged", Content::DamagedBlock, true, HeldDamaged,
                                                             SkippedBlockLine, SkippedLogLine},
                                           DamagedMemoryCase{"DamagedWithoutRoomForACopy", Content::DamagedBlock, false,
                                                             HeldDamaged, SkippedBlockLine, SkippedLogLine},
                                           DamagedMemoryCase{"OverTheSampleLimit", Content::OverTheSampleLimit, true,
                                                             HeldOverLimits, OverflowLine, DroppedLogLine},
                                           DamagedMemoryCase{"OverTheSampleLimitWithoutRoomForACopy",
                                                             Content::OverTheSampleLimit, false, HeldOverLimits, OverflowLine,
                                                             DroppedLogLine},
                                           DamagedMemoryCase{"Undamaged", Content::Whole, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Without Automatic Data Removal, the memory that holds a damaged block is there as it was at
// the next Complete Download: the second download keeps no second copy of its image, and the
// page and the serial log name the image that the first one kept.
TEST_F(DamagedMemoryProgram, ASecondCompleteDownloadOfTheSameMemoryKeepsNoSecondImage)
{
    ASSERT_NO_FATAL_FAILURE(startInstrumentWith(false, Content::DamagedBlock));
    program->start(outside());
    QCoreApplication::processEvents();
    lines->lines().setBoth(true);
    const QString connected = modMain::LoadText(Text::InfoConnectionSuccessful);
    ASSERT_TRUE(spinUntil([&] { return boxSays(connected) && !program->link().Busy(); }, 120000))
        << "the instrument did not connect";
    const QString keptLine = ImageLineStart + QLatin1String(HeldDamaged) + QStringLiteral(", is kept as ");
    const QString alreadyKeptLine =
        ImageLineStart + QLatin1String(HeldDamaged) + QStringLiteral(", is already kept as ");

    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_0")));
    const QStringList first = keptImages();
    ASSERT_EQ(first.size(), 1) << boxText().toStdString();
    const QString keptPath = file(first.first());
    EXPECT_EQ(lineOf(keptLine).text, keptLine + keptPath + QStringLiteral("\r\n\r\n")) << boxText().toStdString();
    const QByteArray firstImage = bytesOf(file(QStringLiteral("QUARDO.DAT")));
    ASSERT_TRUE(bytesOf(keptPath) == firstImage);

    ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_0")));

    EXPECT_EQ(keptImages(), first) << "a second copy of the same image";
    EXPECT_TRUE(bytesOf(file(QStringLiteral("QUARDO.DAT"))) == firstImage) << "the memory changed";
    EXPECT_TRUE(bytesOf(keptPath) == firstImage);
    const InfoSink::Line said = lineOf(alreadyKeptLine);
    EXPECT_EQ(said.text, alreadyKeptLine + keptPath + QStringLiteral("\r\n\r\n")) << boxText().toStdString();
    EXPECT_EQ(said.color, PageColours::Rgb(192, 64, 64));
    const QByteArray log = bytesOf(file(QStringLiteral("SerialLog.log")));
    EXPECT_EQ(log.count(QStringLiteral("---Memory Image Kept---. %1 holds").arg(keptPath).toUtf8()), 1);
    EXPECT_EQ(log.count(QStringLiteral("---Memory Image Already Kept---. %1 holds").arg(keptPath).toUtf8()),
              1);
    const QStringList heard = instrument.withModel([](InstrumentModel &m) { return m.commands(); });
    EXPECT_TRUE(heard.filter(QStringLiteral("XC,E")).isEmpty()) << "the memory was erased";
}

} // namespace
