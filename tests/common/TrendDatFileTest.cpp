/*
 * Tests TrendDatFile, which keeps a log's trend values in a file of 32-byte records numbered from
 * 1. Each record holds an 8-byte little-endian OLE date and then six little-endian floats, one per
 * gas, at byte 8 + 4 × (gas − 1). Values are written into the open file and reach the disk only on
 * close(); a failed close() leaves the earlier file as it was. Other tests cover how log names
 * become paths under the Data folder, how month folders are made, and how DeleteFolder removes
 * only what lies inside Data.
 */
#include "FileSizeLimit.h"
#include "RunTime.h"
#include "TempHome.h"
#include "TextPrinters.h"
#include "TrendDatFile.h"
#include "modTrendFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using Mode = TrendDatFile::Mode;

// Fixture on TempHome; every path a test builds starts at home().
class TrendDatFileTest : public TempHome
{
protected:
    QString valuePath() const { return home() + QStringLiteral("/log.Dat"); }

    // Reads the whole file as it now stands on disk. A failed open is recorded as a test failure
    // and yields an empty array, so the later size checks fail too.
    QByteArray raw(const QString &path) const
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    // Decodes four little-endian bytes starting at byte offset `at`, the same layout the class
    // uses for a gas value.
    static float rawFloat(const QByteArray &bytes, qint64 at)
    {
        return qFromLittleEndian<float>(bytes.constData() + at);
    }
};

// ---- value encoding ----

TEST_F(TrendDatFileTest, ValuesRoundTripThroughTheFile)
{
    // One row per value: what PutTrendValue is given, the raw float found in the file, and what
    // GetTrendValue returns for it.
    struct
    {
        float written;
        float stored;
        float read;
    } const cases[] = {
        {0.0f, -100.0f, 0.0f},       // a real zero is kept apart from "never written"
        {-0.0f, -100.0f, 0.0f},      //
        {-100.0f, -100.0f, 0.0f},    // the one reading that cannot be kept
        {-101.0f, -101.0f, -101.0f}, // "no value" stays "no value"
        {12.5f, 12.5f, 12.5f},
        {-0.001f, -0.001f, -0.001f},
        {3.0e38f, 3.0e38f, 3.0e38f},
    };
    const QDateTime t = RunTime::makeDate(2016, 5, 30, 14, 7, 9);
    {
        TrendDatFile file;
        ASSERT_TRUE(file.open(valuePath(), Mode::ReadWrite));
        // Records are numbered from 1, so case i goes to record i and its gas 2 value lies at (i −
        // 1) × 32 + 12.
        qint32 r = 1;
        for (const auto &c : cases)
            file.PutTrendValue(r++, 2, c.written, t);
        ASSERT_TRUE(file.close()) << file.errorString().toStdString();
    }
    const QByteArray bytes = raw(valuePath());
    TrendDatFile file;
    ASSERT_TRUE(file.open(valuePath(), Mode::ReadOnly));
    qint32 r = 1;
    for (const auto &c : cases) {
        EXPECT_EQ(rawFloat(bytes, (r - 1) * 32 + 12), c.stored) << "record " << r;
        // 999 is a marker: if GetTrendValue left v untouched, the comparison would fail.
        float v = 999.0f;
        file.GetTrendValue(r, 2, v);
        EXPECT_EQ(v, c.read) << "record " << r;
        // Gas 1 of the same record was never written.
        EXPECT_EQ(file.TrendValue(r, 1), TrendDatFile::NoValue) << "record " << r;
        ++r;
    }
}

// Record 5 starts at byte (5 − 1) × 32 = 128. Gas 3 lies at 128 + 8 + 2 × 4 = 144, so writing it
// makes the file 148 bytes long and no longer.
TEST_F(TrendDatFileTest, ZeroOfGasThreeInRecordFiveLiesAtByte144)
{
    TrendDatFile file;
    ASSERT_TRUE(file.open(valuePath(), Mode::ReadWrite));
    // These are the modTrendFile wrappers, which take the record number first and the open file
    // second.
    modTrendFile::PutTrendValue(5, file, 3, 0.0f, RunTime::makeDate(2016, 1, 2, 3, 4, 5));
    EXPECT_EQ(file.size(), 148);
    float value = -1.0f;
    modTrendFile::GetTrendValue(5, file, 3, value);
    EXPECT_EQ(value, 0.0f);
    ASSERT_TRUE(file.close());
    const QByteArray bytes = raw(valuePath());
    ASSERT_EQ(bytes.size(), 148);
    // Compares the stored bytes for a written zero against a fixed pattern.
    EXPECT_EQ(bytes.mid(144, 4), QByteArray("\x00\x00\xC8\xC2", 4));
    // The record's first eight bytes are its date as a little-endian OLE double.
    EXPECT_EQ(qFromLittleEndian<double>(bytes.constData() + 128),
              RunTime::toOleDate(RunTime::makeDate(2016, 1, 2, 3, 4, 5)));
}

TEST_F(TrendDatFileTest, GasSixOfRecordTenExtendsAnEmptyFile)
{
    TrendDatFile file;
    ASSERT_TRUE(file.open(valuePath(), Mode::ReadWrite));
    EXPECT_TRUE(QFileInfo::exists(valuePath())); // created at once, empty
    const QDateTime t = RunTime::makeDate(2020, 2, 29, 23, 59, 58);
    file.PutTrendValue(10, 6, 7.25f, t);
    ASSERT_TRUE(file.close());

    ASSERT_TRUE(file.open(valuePath(), Mode::ReadOnly));
    // Gas 6 of record 10 ends at 9 × 32 + 8 + 5 × 4 + 4 = 320, exactly ten full records.
    EXPECT_EQ(file.size(), 320);
    EXPECT_EQ(file.RecordCount(), 10);
    for (qint32 r = 1; r <= 9; ++r) {
        for (int16_t g = 1; g <= 6; ++g)
            EXPECT_EQ(file.TrendValue(r, g), TrendDatFile::NoValue) << r << "/" << g;
        // Records made only to reach record 10 read as date 0.0 with every gas unwritten.
        EXPECT_EQ(file.RecordDateValue(r), 0.0);
    }
    EXPECT_EQ(file.TrendValue(10, 6), 7.25f);
    EXPECT_EQ(file.RecordDate(10), t);
    // Past the end everything reads as never written.
    EXPECT_EQ(file.TrendValue(11, 1), TrendDatFile::NoValue);
    EXPECT_EQ(file.RecordDateValue(11), 0.0);
}

TEST_F(TrendDatFileTest, LargeFileWithEveryGasRoundTrips)
{
    // 54000 records of 32 bytes make a 1,728,000-byte file.
    constexpr qint32 Records = 54000;
    const QDateTime start = RunTime::makeDate(2016, 5, 30, 14, 7, 9);
    {
        TrendDatFile file;
        ASSERT_TRUE(file.open(valuePath(), Mode::ReadWrite));
        // Gases written in any order and at different moments.
        for (int16_t g = 6; g >= 1; --g)
            for (qint32 r = 1; r <= Records; ++r)
                file.PutTrendValue(r, g, float((r * 7 + g) % 1000) - 200.0f, start.addSecs(r));
        ASSERT_TRUE(file.close());
    }
    TrendDatFile file;
    ASSERT_TRUE(file.open(valuePath(), Mode::ReadOnly));
    ASSERT_EQ(file.size(), qint64(Records) * 32);
    EXPECT_EQ(file.RecordCount(), Records);
    // Samples the first and last records, a few between them, and the one before the last.
    for (qint32 r : {1, 2, 17, 28571, Records - 1, Records}) {
        EXPECT_EQ(file.RecordDate(r), start.addSecs(r)) << r;
        for (int16_t g = 1; g <= 6; ++g) {
            float expected = float((r * 7 + g) % 1000) - 200.0f;
            // A written 0 and a written −100 both read back as 0, as in the first test's table.
            if (expected == 0.0f || expected == -100.0f)
                expected = 0.0f;
            EXPECT_EQ(file.TrendValue(r, g), expected) << r << "/" << g;
        }
    }
}

TEST_F(TrendDatFileTest, RewritingKeepsBytesPastTheWrittenRecords)
{
    QFile f(valuePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three full records of filler bytes, none of which is a meaningful date or value.
    f.write(QByteArray(3 * 32, char(0x11)));
    f.close();

    TrendDatFile file;
    ASSERT_TRUE(file.open(valuePath(), Mode::ReadWrite));
    file.PutTrendValue(1, 1, 5.0f, RunTime::makeDate(2016, 1, 1));
    ASSERT_TRUE(file.close());
    const QByteArray bytes = raw(valuePath());
    ASSERT_EQ(bytes.size(), 96);
    EXPECT_EQ(rawFloat(bytes, 8), 5.0f);
    // Record 1 gets its date at bytes 0..7 and gas 1 at 8..11. The other 96 − 12 = 84 bytes keep
    // their filler.
    EXPECT_EQ(bytes.mid(12), QByteArray(84, char(0x11)));
}

// RecordCount is size / 32 with halves rounded to the even neighbour. So 16 bytes (0.5) give 0, 48
// (1.5) give 2, 80 (2.5) give 2, 112 (3.5) give 4, and 17 (0.53) gives 1.
TEST_F(TrendDatFileTest, RecordCountRoundsHalfToEven)
{
    struct
    {
        int length;
        qint32 records;
    } const cases[] = {{0, 0}, {15, 0}, {16, 0}, {17, 1}, {48, 2}, {80, 2}, {81, 3}, {112, 4}};
    for (const auto &c : cases) {
        QFile f(valuePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(c.length, '\0'));
        f.close();
        TrendDatFile file;
        ASSERT_TRUE(file.open(valuePath(), Mode::ReadOnly));
        EXPECT_EQ(file.RecordCount(), c.records) << c.length;
    }
}

// Calls that make no sense throw instead of touching the file. Reading an unopened file gives
// logic_error, record 0 or a gas outside 1..6 gives out_of_range, and writing a read-only file
// gives logic_error.
TEST_F(TrendDatFileTest, MisuseIsAnErrorNotACorruptFile)
{
    TrendDatFile file;
    EXPECT_THROW(file.TrendValue(1, 1), std::logic_error);
    EXPECT_FALSE(file.open(home() + QStringLiteral("/none.Dat"), Mode::ReadOnly));
    EXPECT_FALSE(file.errorString().isEmpty());
    // Opening for reading alone does not create a missing file.
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/none.Dat")));

    ASSERT_TRUE(file.open(valuePath(), Mode::ReadWrite));
    const QDateTime t = RunTime::makeDate(2016, 1, 1);
    EXPECT_THROW(file.PutTrendValue(0, 1, 1.0f, t), std::out_of_range);
    EXPECT_THROW(file.PutTrendValue(1, 0, 1.0f, t), std::out_of_range);
    EXPECT_THROW(file.PutTrendValue(1, 7, 1.0f, t), std::out_of_range);
    EXPECT_THROW(file.TrendValue(1, 7), std::out_of_range);
    // None of the rejected writes grew the file.
    EXPECT_EQ(file.size(), 0);
    ASSERT_TRUE(file.close());

    ASSERT_TRUE(file.open(valuePath(), Mode::ReadOnly));
    EXPECT_THROW(file.PutTrendValue(1, 1, 1.0f, t), std::logic_error);
}

TEST_F(TrendDatFileTest, AFailedWriteBackIsReported)
{
    const QString folder = home() + QStringLiteral("/gone");
    ASSERT_TRUE(QDir().mkpath(folder));
    TrendDatFile file;
    ASSERT_TRUE(file.open(folder + QStringLiteral("/log.Dat"), Mode::ReadWrite));
    // The value only goes to the file on close(), so removing the folder first makes that
    // write-back fail.
    file.PutTrendValue(1, 1, 1.0f, RunTime::makeDate(2016, 1, 1));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_FALSE(file.close());
    EXPECT_FALSE(file.errorString().isEmpty());
}

// A disk that fills up while the file is written back (a file-size limit plays it: the system
// takes part of a write and refuses the rest): a file small enough to wait in a buffer and a
// large one both fail with the system's reason, and the earlier file stays byte for byte, with
// nothing beside it. A stored log's head row names that file, so a file cut short in its place
// would be a log with samples missing.
TEST_F(TrendDatFileTest, AFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    // Two full records of filler stand for the file as it was before this session.
    const QByteArray earlier(2 * 32, char(0x11));
    // 20 records make 640 bytes and 2000 records make 64000 bytes. Both are far above the 164-byte
    // limit below.
    for (const qint32 lastRecord : {20, 2000}) {
        SCOPED_TRACE(lastRecord);
        QFile f(valuePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(earlier);
        f.close();

        TrendDatFile file;
        ASSERT_TRUE(file.open(valuePath(), Mode::ReadWrite));
        for (qint32 r = 1; r <= lastRecord; ++r)
            file.PutTrendValue(r, 1, 5.0f, RunTime::makeDate(2016, 1, 1).addSecs(60 * r));
        {
            // The limit is earlier.size() + 100 = 164 bytes. Its scope ends before the file is
            // read back or rewritten for the next case.
            const FileSizeLimit full(earlier.size() + 100);
            ASSERT_TRUE(full.ok());
            EXPECT_FALSE(file.close());
        }
        EXPECT_TRUE(file.errorString().contains(valuePath())) << file.errorString().toStdString();
        EXPECT_TRUE(file.errorString().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << file.errorString().toStdString();
        const QByteArray left = raw(valuePath());
        EXPECT_TRUE(left == earlier) << "the earlier file changed: " << left.size() << " bytes";
        // Only log.Dat is left in home: no partial or extra file remains beside it.
        EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{QStringLiteral("log.Dat")});
    }
}

// ---- names and places ----

TEST_F(TrendDatFileTest, MonthFoldersAreMadeOrTheOneInTheWayIsNamedWithTheReason)
{
    // A plain file where a folder of the month's path belongs: the folder the system refuses
    // is named, with its reason.
    struct
    {
        const char *plainFile; // below the data folder; nullptr for none
        const char *refused;   // the folder named; nullptr when the folders are made
        // The errno whose text the error message must carry.
        int reason;
    } const cases[] = {
        {nullptr, nullptr, 0},
        {"16", "16/05", ENOTDIR},
        {"16/05", "16/05", EEXIST},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.plainFile ? c.plainFile : "none");
        const QString data = TrendDatFile::DataFolderPath();
        // Starts each case without a Data folder. The check also passes when none existed.
        ASSERT_TRUE(QDir(data).removeRecursively() || !QFileInfo::exists(data));
        if (c.plainFile) {
            const QString blocker = data + QLatin1Char('/') + QString::fromLatin1(c.plainFile);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(blocker).path()));
            QFile file(blocker);
            // Opening for writing creates the empty blocking file. The QFile closes it when it
            // leaves scope.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        QString error;
        // The folder key "05/16" maps to Data/16/05, year before month.
        const bool made = TrendDatFile::MakeFolders(QStringLiteral("05/16"), &error);
        if (!c.refused) {
            EXPECT_TRUE(made) << error.toStdString();
            EXPECT_TRUE(QFileInfo(TrendDatFile::FolderPath(QStringLiteral("05/16"))).isDir());
            continue;
        }
        EXPECT_FALSE(made);
        EXPECT_EQ(error, QStringLiteral("The folder %1/%2 cannot be created: %3")
                             .arg(data, QString::fromLatin1(c.refused),
                                  QString::fromLocal8Bit(std::strerror(c.reason))));
    }
}

TEST(TrendDatFileNameTest, StarToUnderscore)
{
    // Each '*' becomes '_'. Slashes and blanks pass through unchanged.
    EXPECT_EQ(TrendDatFile::StarToUnderscore(QStringLiteral("a**b*")), QStringLiteral("a__b_"));
    EXPECT_EQ(TrendDatFile::StarToUnderscore(QStringLiteral("a/b c")), QStringLiteral("a/b c"));
    EXPECT_EQ(TrendDatFile::StarToUnderscore(QString()), QString());
}

TEST_F(TrendDatFileTest, PathOfALogKeepsItsNameAndMonthFolders)
{
    // Sixteen trailing blanks, which the path must keep.
    const QString name = QStringLiteral("iv30140709_1234") + QString(16, QLatin1Char(' '));
    EXPECT_EQ(TrendDatFile::DataFolderPath(), home() + QStringLiteral("/Data"));
    EXPECT_EQ(TrendDatFile::FilePath(QStringLiteral("05/16"), name),
              home() + QStringLiteral("/Data/16/05/") + name + QStringLiteral(".Dat"));
    EXPECT_EQ(TrendDatFile::FilePath(QStringLiteral("05/16"), QStringLiteral("iv*01*A")),
              home() + QStringLiteral("/Data/16/05/iv_01_A.Dat"));
}

// One hostile folder key or log name. The label becomes the test's name at the instantiation
// below.
struct UnsafeCase
{
    const char *label;
    QString folderId;
    QString name;
};

class UnsafeNameTest : public TrendDatFileTest, public ::testing::WithParamInterface<UnsafeCase> {};

// Whatever an instrument sends as serial number or log name, its value file is written,
// read and deleted inside "Data" and nowhere else.
TEST_P(UnsafeNameTest, StaysInsideTheDataFolder)
{
    const UnsafeCase &c = GetParam();
    const QString data = TrendDatFile::DataFolderPath();
    const QString path = TrendDatFile::FilePath(c.folderId, c.name);
    // A path equal to its cleaned form has no empty, "." or ".." segments.
    EXPECT_EQ(QDir::cleanPath(path), path);
    ASSERT_TRUE(path.startsWith(data + QLatin1Char('/')));
    // year / month / file: exactly three components below Data, none of them "." or "..".
    const QStringList parts = path.mid(data.size() + 1).split(QLatin1Char('/'));
    ASSERT_EQ(parts.size(), 3) << path.toStdString();
    for (const QString &part : parts) {
        EXPECT_FALSE(part.startsWith(QLatin1Char('.'))) << part.toStdString();
        for (const QChar ch : part)
            EXPECT_TRUE(ch.unicode() >= 0x20 && ch.unicode() < 0x7F) << part.toStdString();
    }

    ASSERT_TRUE(TrendDatFile::MakeFolders(c.folderId));
    {
        TrendDatFile file;
        ASSERT_TRUE(file.open(path, Mode::ReadWrite)) << file.errorString().toStdString();
        file.PutTrendValue(1, 1, 4.5f, RunTime::makeDate(2016, 5, 1));
        ASSERT_TRUE(file.close());
    }
    // The only file anywhere under the home folder is the one inside Data.
    QStringList files;
    // Hidden and System also list dot files and links, so nothing written outside Data can go
    // unnoticed.
    QDirIterator it(home(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    EXPECT_EQ(files, QStringList{path});

    TrendDatFile file;
    // Builds the path again from the same inputs to show FilePath gives the same path each time.
    ASSERT_TRUE(file.open(TrendDatFile::FilePath(c.folderId, c.name), Mode::ReadOnly));
    EXPECT_EQ(file.TrendValue(1, 1), 4.5f);
    file.close();
    // Deletion is addressed by folder key and name, not by path, so it must also land on that same
    // file.
    EXPECT_TRUE(TrendDatFile::DeleteLogFile(c.folderId, c.name));
    EXPECT_FALSE(QFileInfo::exists(path));
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnsafeNameTest,
    ::testing::Values(UnsafeCase{"ParentFolders", "05/16", "../../../escape"},
                      UnsafeCase{"DotDot", "05/16", ".."},
                      UnsafeCase{"Dot", "05/16", "."},
                      UnsafeCase{"Empty", "05/16", ""},
                      UnsafeCase{"Backslashes", "05/16", "..\\..\\x"},
                      UnsafeCase{"AbsolutePath", "05/16", "/etc/passwd"},
                      UnsafeCase{"ControlCharacters", "05/16", QString::fromLatin1("iv\x01\n\t\x7f_1")},
                      UnsafeCase{"ReservedCharacters", "05/16", "a:b?c\"d<e>f|g*h"},
                      UnsafeCase{"HighLatin1", "05/16", QString::fromLatin1("iv_\xe9\xff")},
                      UnsafeCase{"LongName", "05/16", QString(600, QLatin1Char('x'))},
                      UnsafeCase{"FolderKeyDotDot", "../..", "iv01_1"},
                      UnsafeCase{"FolderKeySlashes", "//", "iv01_1"},
                      UnsafeCase{"FolderKeyEmpty", "", "iv01_1"}),
    [](const auto &info) { return std::string(info.param.label); });

// ---- deleting the data folder ----

class DeleteFolderTest : public TrendDatFileTest
{
protected:
    // Makes the parent folders and writes one byte. The QFile closes when it leaves scope.
    static void Touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

TEST_F(DeleteFolderTest, DeletesEverythingButNeverFollowsLinks)
{
    const QString data = TrendDatFile::DataFolderPath();
    const QString outside = home() + QStringLiteral("/outside");
    Touch(outside + QStringLiteral("/keep.txt"));
    Touch(data + QStringLiteral("/16/05/a.Dat"));
    Touch(data + QStringLiteral("/16/06/.hidden"));
    // A read-only file must still be deleted.
    QFile::setPermissions(data + QStringLiteral("/16/05/a.Dat"), QFile::ReadOwner);
    // A link inside Data that points outside. Only the link may go; keep.txt behind it must stay.
    ASSERT_TRUE(QFile::link(outside, data + QStringLiteral("/link")));

    QString error;
    EXPECT_TRUE(TrendDatFile::DeleteFolder(data, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    // A folder that is not there is no failure.
    EXPECT_TRUE(TrendDatFile::DeleteFolder(data));
}

TEST_F(DeleteFolderTest, RefusesAnythingOutsideTheDataFolder)
{
    const QString data = TrendDatFile::DataFolderPath();
    const QString outside = home() + QStringLiteral("/outside");
    Touch(outside + QStringLiteral("/keep.txt"));
    Touch(data + QStringLiteral("/x.Dat"));
    // The link takes the name of a year folder, so the folder "Data/16" actually lies outside
    // Data.
    ASSERT_TRUE(QFile::link(outside, data + QStringLiteral("/16")));

    // Home itself, a folder beside Data, a path that climbs out through "..", and the link are
    // each refused with a reason.
    for (const QString &path : {home(), outside, data + QStringLiteral("/../outside"),
                                data + QStringLiteral("/16")}) {
        QString error;
        EXPECT_FALSE(TrendDatFile::DeleteFolder(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/x.Dat")));
}

// Makes a file undeletable for as long as it lives: through its folder's permissions for an
// ordinary user, through the immutable flag for the super-user (whom permissions do not bind).
class UndeletableFile
{
public:
    // An ordinary user loses write permission on the folder, so no entry in it can be removed. The
    // super-user instead gets the immutable flag on the file.
    explicit UndeletableFile(const QString &file) : m_file(file), m_folder(QFileInfo(file).path())
    {
        if (geteuid() != 0) {
            m_locked = QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        } else {
            m_locked = setImmutable(true);
        }
    }
    // Undoes only what the constructor managed to set. The folder goes back to owner read, write
    // and execute.
    ~UndeletableFile()
    {
        if (!m_locked)
            return;
        if (geteuid() != 0)
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        else
            setImmutable(false);
    }
    bool locked() const { return m_locked; }

private:
    // Reads the file's inode flags, sets or clears the immutable bit, and writes the flags back.
    // Returns false if the open or either ioctl fails.
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    QString m_file;
    QString m_folder;
    // Whether the lock took hold; both the destructor and the skip below depend on it.
    bool m_locked = false;
};

TEST_F(DeleteFolderTest, ReportsWhatCouldNotBeDeleted)
{
    const QString data = TrendDatFile::DataFolderPath();
    const QString stuck = data + QStringLiteral("/16/05/a.Dat");
    Touch(stuck);
    Touch(data + QStringLiteral("/16/06/b.Dat"));
    {
        UndeletableFile lock(stuck);
        // Without a file it cannot delete, this test would show nothing.
        if (!lock.locked())
            GTEST_SKIP() << "this file system cannot make a file undeletable";
        QString error;
        EXPECT_FALSE(TrendDatFile::DeleteFolder(data, &error));
        // The message names the file that stayed, and the rest of the tree is still removed.
        EXPECT_TRUE(error.contains(stuck)) << error.toStdString();
        EXPECT_TRUE(QFileInfo::exists(stuck));
        // Everything else is gone.
        EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/16/06")));
    }
    // With the lock released at the end of the block above, the same call now removes everything.
    EXPECT_TRUE(TrendDatFile::DeleteFolder(data));
    EXPECT_FALSE(QFileInfo::exists(data));
}

} // namespace
