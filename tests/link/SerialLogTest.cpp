/*
 * Tests SerialLog's writing to its file under the temporary home. A file number of 0 or below
 * switches logging off. Each line starts with an hh:mm:ss stamp and ends in CR LF, and raw bytes
 * are written as bracketed hex after "< : ". Each write gives the log a new positive number. A
 * file moved away between writes is started afresh, and a write that cannot be done is counted
 * rather than raised.
 */
#include "SerialLog.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

class SerialLogTest : public TempHome
{
protected:
    // A missing or unreadable file reads as empty, so the tests need no extra existence check.
    QByteArray contents() const
    {
        QFile f(SerialLog::path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SerialLogTest, SwitchedOffWritesNothing)
{
    SerialLog log;
    // Both zero and a negative number count as off.
    for (int16_t off : {int16_t(0), int16_t(-1)}) {
        log.setFileNo(off);
        log.write(QStringLiteral("line"));
    }
    EXPECT_FALSE(QFileInfo::exists(SerialLog::path()));
}

TEST_F(SerialLogTest, LinesCarryTheTimeAndEndInCrLf)
{
    SerialLog log;
    log.setFileNo(1);
    log.write(QStringLiteral("> : [STX]0000VP,R,[ETX]EB[EOT]"));
    // A line break inside the text is kept as it is: the regex expects no stamp before "lines".
    log.write(QStringLiteral("two\r\nlines"));
    // Each byte is written as two upper-case hex digits in brackets, after the "< : " marker.
    log.writeBytes(QByteArray("\x00\x7f\xff", 3));
    EXPECT_EQ(SerialLog::path(), home() + QStringLiteral("/SerialLog.log"));
    const QByteArray text = contents();
    static const QRegularExpression re(QStringLiteral(
        "^\\d\\d:\\d\\d:\\d\\d > : \\[STX\\]0000VP,R,\\[ETX\\]EB\\[EOT\\]\r\n"
        "\\d\\d:\\d\\d:\\d\\d two\r\nlines\r\n"
        "\\d\\d:\\d\\d:\\d\\d < : \\[00\\]\\[7F\\]\\[FF\\]\r\n$"));
    // fromLatin1 turns each byte into one character, so the regex sees the file's raw bytes.
    EXPECT_TRUE(re.match(QString::fromLatin1(text)).hasMatch()) << text.toStdString();
}

TEST_F(SerialLogTest, EveryLineKeepsTheSwitchOnWithAFreshNumber)
{
    SerialLog log;
    log.setFileNo(1);
    log.write(QStringLiteral("a"));
    const int16_t first = log.fileNo();
    log.write(QStringLiteral("b"));
    EXPECT_GE(first, 1);
    EXPECT_GE(log.fileNo(), 1);
    EXPECT_NE(log.fileNo(), first);
    // Starting from the largest int16_t, the next write still gives a number of at least 1. A
    // negative number would switch the log off.
    log.setFileNo(32767);
    log.write(QStringLiteral("c"));
    EXPECT_GE(log.fileNo(), 1);
}

TEST_F(SerialLogTest, BytesAboveAsciiAreWrittenAsThemselves)
{
    SerialLog log;
    log.setFileNo(1);
    log.write(QString(QChar(0xE9)));
    // The character is written as the single byte 0xE9, not as a UTF-8 pair.
    EXPECT_TRUE(contents().contains("\xE9\r\n"));
}

TEST_F(SerialLogTest, FileMovedAsideBetweenLinesIsStartedAgain)
{
    SerialLog log;
    log.setFileNo(1);
    log.write(QStringLiteral("old"));
    ASSERT_TRUE(QFile::rename(SerialLog::path(), file(QStringLiteral("SerialLog.old"))));
    // The next write starts a new file at path() instead of appending to the moved one.
    log.write(QStringLiteral("new"));
    EXPECT_FALSE(contents().contains("old"));
    EXPECT_TRUE(contents().contains("new"));
}

TEST_F(SerialLogTest, UnwritableLogIsSkippedQuietly)
{
    // A folder in the place of the file: it cannot be opened for writing.
    ASSERT_TRUE(QDir(home()).mkdir(SerialLog::fileName()));
    SerialLog log;
    log.setFileNo(1);
    log.write(QStringLiteral("line"));
    // The failure is counted, and no exception is raised.
    EXPECT_EQ(log.failedWrites(), 1);
}
