#include "TextPrinters.h"
#include "UserFileReader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Reads the bytes with the CSV reader and fails the test, printing the error's description, if the
// read is not ok. A maxLines of -1 passes straight through to read.
std::vector<QStringList> rowsOf(const QByteArray &bytes, int maxLines = -1)
{
    const UserFileRead read = UserFileReader::csv().read(bytes, maxLines);
    EXPECT_TRUE(read.ok()) << (read.error ? read.error->describe().toStdString() : "");
    return read.rows;
}

// Builds n fields: "1" followed by n - 1 copies of ",x", so fields(3) is "1,x,x".
QByteArray fields(int n)
{
    QByteArray line = "1";
    for (int i = 1; i < n; ++i)
        line += ",x";
    return line;
}

} // namespace

TEST(UserFileReader, LineEndsAndFields)
{
    const std::vector<QStringList> want = {{"1", "AB"}, {"2", "", "C"}, {}, {"4", "D", "E"}};
    // CR LF, lone LF and lone CR end lines alike; an empty line stays a line.
    EXPECT_EQ(rowsOf("1,AB\r\n2,,C\r\n\r\n4,D\tE\r\n"), want);
    EXPECT_EQ(rowsOf("1,AB\n2,,C\n\n4,D\tE\n"), want);
    EXPECT_EQ(rowsOf("1,AB\r2,,C\r\r4,D\tE"), want);
    // A trailing delimiter leaves no empty field; quotes are ordinary characters.
    EXPECT_EQ(rowsOf("7,\"a\",\r\n"), (std::vector<QStringList>{{"7", "\"a\""}}));
    EXPECT_TRUE(rowsOf("").empty());
}

TEST(UserFileReader, AShortLineNeverReadsTheSlotsOfALongerOneBeforeIt)
{
    const std::vector<QStringList> rows = rowsOf("1,a,b,c,d\r\n2\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], QStringList{"2"});
}

TEST(UserFileReader, BytesAreLatin1)
{
    const std::vector<QStringList> rows = rowsOf(QByteArray("1,caf\xe9"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], QString::fromUtf8("café"));
}

TEST(UserFileReader, ALineOfMoreThan256FieldsIsBadAndNothingIsStaged)
{
    const UserFileRead read = UserFileReader::csv().read("1,a\r\n" + fields(300) + "\r\n3,b\r\n");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error->line, 2);
    EXPECT_EQ(read.error->field, 257);
    EXPECT_TRUE(read.rows.empty());
    EXPECT_TRUE(read.error->describe().startsWith("Line 2, field 257:"));
    // 256 fields are still a good line; lines past the limit are not looked at.
    EXPECT_TRUE(UserFileReader::csv().read(fields(256)).ok());
    EXPECT_TRUE(UserFileReader::csv().read("1,a\r\n" + fields(300), 1).ok());
}

TEST(UserFileReader, AFileThatCannotBeOpenedIsReportedAsAWhole)
{
    QTemporaryDir dir;
    QByteArray bytes;
    const std::optional<UserFileError> error = UserFileReader::fileBytes(dir.filePath("missing.csv"), bytes);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 0);
    EXPECT_FALSE(error->describe().isEmpty());
}
