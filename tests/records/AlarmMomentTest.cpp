#include "DatabaseHome.h"

#include "AlarmMoment.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "StoredLogQuery.h"
#include "TrendDatFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace {

using Readings = AlarmMoment::Readings;

const Readings None = {-101, -101, -101, -101, -101, -101};

// Alarm trends with value files written byte by byte, every stored value telling its record
// and gas apart (record r, gas g stores r x 10 + g).
class AlarmMomentTest : public DatabaseHome
{
protected:
    void addLog(int32_t seqNo, const QVariant &name, const QVariant &folderId = QStringLiteral("05/16"))
    {
        exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, FolderID) Values (?, ?, ?, ?);"),
             {seqNo, int(LogDataType::AlarmTrend), name, folderId});
    }

    static QByteArray values(qint64 bytes)
    {
        QByteArray data(bytes, '\0');
        for (qint64 at = 0; at + 32 <= bytes; at += 32)
            for (int g = 1; g <= 6; ++g)
                put(data, at + 4 + 4 * g, float(at / 32 + 1) * 10 + float(g));
        return data;
    }

    static void put(QByteArray &data, qint64 at, float value)
    {
        quint32 bits;
        std::memcpy(&bits, &value, 4);
        qToLittleEndian(bits, data.data() + at);
    }

    static void writeFile(const QString &name, const QByteArray &data, const QString &folderId = QStringLiteral("05/16"))
    {
        ASSERT_TRUE(TrendDatFile::MakeFolders(folderId));
        QFile f(TrendDatFile::FilePath(folderId, name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data), data.size());
    }

    static Readings record(int r)
    {
        Readings out;
        for (int g = 1; g <= 6; ++g)
            out[size_t(g - 1)] = float(r * 10 + g);
        return out;
    }

    StoredLogQuery logs{dbPath()};
};

TEST_F(AlarmMomentTest, ReadsRecord361WhenTheFileHoldsIt)
{
    const struct
    {
        qint64 bytes;
        Readings expected;
    } cases[] = {
        {11520, None},        // 360 records
        {11536, None},        // 360.5 records count as 360
        {11552, record(361)}, // 361 records: the last one is the alarm moment
        {720 * 32, record(361)},
        {0, None},
    };
    addLog(7, QStringLiteral("AL7"));
    for (const auto &c : cases) {
        writeFile(QStringLiteral("AL7"), values(c.bytes));
        EXPECT_EQ(AlarmMoment::read(logs, 7), c.expected) << c.bytes;
    }
}

TEST_F(AlarmMomentTest, StoredZeroIsNoValueAndStoredMinus100IsZero)
{
    addLog(7, QStringLiteral("AL7"));
    QByteArray data = values(400 * 32);
    put(data, 360 * 32 + 8, 0);
    put(data, 360 * 32 + 12, -100);
    writeFile(QStringLiteral("AL7"), data);
    Readings expected = record(361);
    expected[0] = -101;
    expected[1] = 0;
    EXPECT_EQ(AlarmMoment::read(logs, 7), expected);
}

// A key above the 16-bit range, a name with "*" and a second log read right after the
// first: each call answers its own log's readings.
TEST_F(AlarmMomentTest, EachLogReadsItsOwnFile)
{
    addLog(40000, QStringLiteral("AL*1"));
    addLog(8, QStringLiteral("AL8"), QStringLiteral("06/16"));
    writeFile(QStringLiteral("AL_1"), values(361 * 32));
    QByteArray other = values(361 * 32);
    put(other, 360 * 32 + 8, 99);
    writeFile(QStringLiteral("AL8"), other, QStringLiteral("06/16"));

    EXPECT_EQ(AlarmMoment::read(logs, 40000), record(361));
    Readings expected = record(361);
    expected[0] = 99;
    EXPECT_EQ(AlarmMoment::read(logs, 8), expected);
}

TEST_F(AlarmMomentTest, WhatCannotBeReadGivesNoValues)
{
    addLog(1, QStringLiteral("MISSING"));
    addLog(2, RunTime::Null());
    addLog(3, QStringLiteral("AL3"), RunTime::Null());
    writeFile(QStringLiteral("AL3"), values(361 * 32));
    for (int32_t key : {1, 2, 3, 4})
        EXPECT_EQ(AlarmMoment::read(logs, key), None) << key;
    // The missing file is not created by the read.
    EXPECT_FALSE(QFileInfo::exists(TrendDatFile::FilePath(QStringLiteral("05/16"), QStringLiteral("MISSING"))));

    // A database that is not there.
    EXPECT_EQ(AlarmMoment::read(StoredLogQuery(file(QStringLiteral("none.mdb"))), 3), None);
}

} // namespace
