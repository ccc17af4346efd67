#pragma once

// Fixture of the Data View page tests: a fresh database holding one stored log of each kind
// the page opens (interval trends with five, four and no usable samples, alarm trends of five
// and four rows, a calibration history, the three event logs, a bar hole trend and an alarm
// event log keyed above the 16-bit range), and a page whose builders, window and print
// engine record what they are asked.

#include "DatabaseHome.h"

#include "DataViewBuilders.h"
#include "DataViewPage.h"
#include "LogDataType.h"
#include "PrintJob.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "ScriptedProgressWindow.h"
#include "StoredLogQuery.h"
#include "TrendDatFile.h"
#include "WholeFile.h"
#include "uclVyxGraph.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSize>
#include <QtEndian>

#include <array>
#include <vector>

// The builders as a list of calls; a graph built with its units chosen afresh takes
// %LEL for the combustible and vol% for the IR channel, as a log with an IR reading above
// its range would.
class RecordingBuilders : public DataViewBuilders
{
public:
    QStringList calls;
    DataViewPage *page = nullptr;

    void ShowTable() override { calls << QStringLiteral("table"); }
    void ShowGraph(bool keepCat, bool keepIr) override
    {
        calls << QStringLiteral("graph(%1,%2)").arg(int(keepCat)).arg(int(keepIr));
        if (page && !keepCat)
            page->GraphCatUnit = modGasCommon::CombustibleUnit::Lel;
        if (page && !keepIr)
            page->GraphIrUnit = modGasCommon::CombustibleUnit::Vol;
    }
};

// The window around the page as a list of what the page asked of it, in order.
class RecordingHost : public DataViewPage::Host
{
public:
    QStringList calls;
    std::vector<PrintJob> printed;     // the jobs handed to the print engine
    std::array<bool, 6> gasEnabled{};  // the current instrument's gases
    QImage picture;                    // the graph's image

    bool instrumentGasEnabled(int channel) const override { return gasEnabled[size_t(channel)]; }
    void layOut() override { calls << QStringLiteral("layout"); }
    void returnToData() override { calls << QStringLiteral("return"); }
    void refreshGraph() override { calls << QStringLiteral("refresh"); }
    void focusGraph() override { calls << QStringLiteral("focus"); }
    void setCursorVisible(bool on) override { calls << QStringLiteral("cursor(%1)").arg(int(on)); }
    void setZoom(int16_t zoom) override { calls << QStringLiteral("zoom(%1)").arg(zoom); }
    QImage graphPicture() const override { return picture; }
    void print(const PrintJob &job) override { printed.push_back(job); }
    void paintProgress() override {}
    const GridModel *tableGrid() const override { return nullptr; }
};

// The page with recording stand-ins around it.
struct DataViewPageHarness
{
    RecordingBuilders builders;
    RecordingHost host;
    ScriptedDialogs dialogs;
    ScriptedProgressWindow progress;
    uclVyxGraph graph;
    DataViewPage page;
    QStringList &window = host.calls;            // what the page asked of its window, in order
    std::vector<PrintJob> &printed = host.printed; // the jobs handed to the print engine

    // The page reads its logs from the database at the path (none: it reads nothing).
    explicit DataViewPageHarness(const QString &database = QString())
        : page(builders, host, dialogs, progress, graph, database)
    {
        builders.page = &page;
    }
};

// A file whose writes fail once `limit` bytes have gone into it.
class FailingSaveFile : public WholeFile
{
public:
    FailingSaveFile(const QString &name, qint64 limit) : WholeFile(name), m_left(limit) {}

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        if (length > m_left) {
            setErrorString(QStringLiteral("injected failure"));
            return -1;
        }
        m_left -= length;
        return WholeFile::writeData(data, length);
    }

private:
    qint64 m_left;
};

class DataViewPageFixture : public DatabaseHome
{
protected:
    // The logs' keys.
    static constexpr int32_t IntervalFive = 11;
    static constexpr int32_t IntervalFour = 12;
    static constexpr int32_t IntervalEmpty = 13;
    static constexpr int32_t AlarmSampling2 = 21;
    static constexpr int32_t AlarmFour = 22;
    static constexpr int32_t History = 31;
    static constexpr int32_t AlarmEventLog = 51;
    static constexpr int32_t TroubleEventLog = 61;
    static constexpr int32_t PowerEventLog = 71;
    static constexpr int32_t BarHole = 91;
    static constexpr int32_t HighKey = 40000;

    void SetUp() override
    {
        DatabaseHome::SetUp();
        // Interval trends: gases 1 and 3 enabled, the samples on gas 1.
        addTrend(IntervalFive, LogDataType::IntervalTrend, 0, 5, 5);
        addTrend(IntervalFour, LogDataType::IntervalTrend, 0, 4, 4);
        addTrend(IntervalEmpty, LogDataType::IntervalTrend, 0, 0, 0);
        addTrend(AlarmSampling2, LogDataType::AlarmTrend, 2, 5, 5);
        addTrend(AlarmFour, LogDataType::AlarmTrend, 0, 4, 4);
        addTrend(BarHole, LogDataType::BarHoleTrend, 1, 0, 3);
        for (const auto &[key, kind] : {std::pair{History, LogDataType::CalibrationHistory},
                                        std::pair{AlarmEventLog, LogDataType::AlarmEvents},
                                        std::pair{TroubleEventLog, LogDataType::TroubleEvents},
                                        std::pair{PowerEventLog, LogDataType::PowerEvents},
                                        std::pair{HighKey, LogDataType::AlarmEvents}})
            addHead(key, kind, QStringLiteral("L%1").arg(key));
        exec(QStringLiteral("Insert Into Alarm_Event (RelNo, GasNo, GasName, Alarm_Type, Dates) Values (?, 0, 'CO', 1, ?);"),
             {AlarmEventLog, RunTime::makeDate(2016, 5, 1, 11, 0, 0)});
    }

    static void addHead(int32_t key, int16_t kind, const QString &name, int16_t sampling = 0, int32_t count = 0)
    {
        exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, "
                            "Dates, Sampling, Dcount, Interval, Gas1Name, Gas1Unit, Gas1Full, Gas1Enable, "
                            "Gas3Name, Gas3Unit, Gas3Full, Gas3Enable, Gas2Enable, Gas4Enable, Gas5Enable, "
                            "Gas6Enable) "
                            "Values (?, ?, ?, 'A1234', 'ST1', 'U1', '05/16', ?, ?, ?, 10, 'CO', 'ppm', 500, -1, "
                            "'H2S', 'ppm', 100, -1, 0, 0, 0, 0);"),
             {key, kind, name, RunTime::makeDate(2016, 5, 1, 10, 0, 0), sampling, count});
    }

    // A trend's head row and a value file of `samples` records with a reading on gas 1.
    static void addTrend(int32_t key, int16_t kind, int16_t sampling, int samples, int32_t count)
    {
        const QString name = QStringLiteral("T%1").arg(key);
        addHead(key, kind, name, sampling, count);
        if (samples == 0)
            return;
        const QString path = StoredLogQuery::valueFileOf(kind, QStringLiteral("05/16"), name);
        QDir().mkpath(QFileInfo(path).path());
        TrendDatFile values;
        ASSERT_TRUE(values.open(path, TrendDatFile::Mode::ReadWrite));
        for (int r = 1; r <= samples; ++r)
            for (int16_t g = 1; g <= 6; ++g)
                values.PutTrendValue(r, g, g == 1 ? float(r * 2) : TrendDatFile::NoValue,
                                     RunTime::makeDate(2016, 5, 1, 10, 0, r * 10));
        ASSERT_TRUE(values.close());
    }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The page as it is left without a log.
    static void expectNoLog(const DataViewPage::Controls &c)
    {
        EXPECT_EQ(c.caption, QStringLiteral("Data View"));
        EXPECT_EQ(c.viewChecked, (std::array<bool, 2>{true, false}));
        EXPECT_FALSE(c.viewEnabled[1]);
        EXPECT_EQ(c.commandEnabled, (std::array<bool, 4>{}));
        EXPECT_FALSE(c.eventOnlyEnabled);
        EXPECT_FALSE(c.condensedEnabled);
    }

    // A BMP file: "BM", the 40-byte information header and the picture's size.
    static void expectBitmapHeaders(const QByteArray &bytes, const QSize &size)
    {
        ASSERT_GT(bytes.size(), 54);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 14), 40u);
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 18), size.width());
        EXPECT_EQ(std::abs(qFromLittleEndian<qint32>(bytes.constData() + 22)), size.height());
    }
};
