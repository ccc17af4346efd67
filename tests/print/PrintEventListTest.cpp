/*
 * Tests the printing of stored event logs. EventRowCells turns one log row into the cells of its
 * list kind, and PrintEventList::print reads the log's head and rows from an EventLogSource and
 * lays them out below the page title. FixedEvents holds the log in memory, counts head and rows
 * calls, and checks the keys passed to them. logWith fills one with rows that alternate between
 * two kinds, and printList prints the title and then the list onto a recording page. The last test
 * also runs a missing log through PrintDriver.
 */
#include "EventRowCells.h"
#include "PrintDriver.h"
#include "PrintEventList.h"
#include "PrintRefused.h"
#include "PrintTestSupport.h"
#include "PrinterSurface.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// A stored event log held in memory: its head row (when there is one) and rows.
class FixedEvents : public EventLogSource
{
public:
    // Left empty, the log counts as no longer stored, and rows must then not be read.
    std::optional<Head> stored;
    std::vector<Row> events;
    // Count the calls, so tests can check that nothing is read for other kinds or for a missing
    // log.
    int heads = 0;
    int reads = 0;

    std::optional<Head> head(int32_t seqNo) override
    {
        ++heads;
        // 70000 does not fit in 16 bits, so a key narrowed on its way here fails this check.
        EXPECT_EQ(seqNo, 70000) << "the job's key, past 16 bits";
        return stored;
    }
    std::vector<Row> rows(int32_t, int32_t relNo) override
    {
        ++reads;
        // Rows are asked for under the head's seqNo, or under -1 when there is no head.
        EXPECT_EQ(relNo, stored ? stored->seqNo : -1);
        return events;
    }
};

FixedEvents logWith(int rows)
{
    FixedEvents f;
    f.stored = EventLogSource::Head{70000, QStringLiteral("SN-1"), QStringLiteral("ST"), QStringLiteral("US"),
                                    RunTime::makeDate(2026, 3, 14, 9, 0, 0)};
    for (int i = 0; i < rows; ++i) {
        EventLogSource::Row r;
        // Each row is a minute earlier than the one before; even rows are channel 0 with power on,
        // odd rows channel 15 with power off.
        r.dates = RunTime::makeDate(2026, 3, 14, 8, 0, 0).addSecs(-60 * i);
        r.gasNo = i % 2 == 0 ? 0 : 15;
        r.gasName = QStringLiteral("CO");
        r.code = -104;
        r.powerOn = i % 2 == 0;
        f.events.push_back(r);
    }
    return f;
}

RecordingSurface printList(int32_t kind, FixedEvents &source)
{
    PrintJob job;
    job.DataType = kind;
    job.SeqNo = 70000;
    RecordingSurface s = page();
    auto e = engine(job);
    // The title comes first, because the list is placed below it.
    e->engine().PrintTitle(s);
    PrintEventList::print(e->engine(), s, source);
    return s;
}

} // namespace

TEST(EventRowCells, CellsOfEachKind)
{
    EventLogSource::Row r;
    r.dates = RunTime::makeDate(2026, 3, 14, 8, 0, 0);
    r.gasNo = 0;
    r.gasName = QStringLiteral("CO");
    r.code = -104;
    r.sensorNo = 3;
    r.fullScale = QStringLiteral("500");
    // Channel 0 shows as 1 and channel 15 as "-"; kind 7 shows power ON or OFF, a missing date
    // prints empty, and kind 8 shows sensor number, gas and full scale.
    EXPECT_EQ(EventRowCells::cells(5, 1, r), (QStringList{"1", "3/14/2026 8:00:00 AM", "1", "CO", "ALARM"}));
    r.gasNo = 15;
    EXPECT_EQ(EventRowCells::cells(6, 2, r), (QStringList{"2", "3/14/2026 8:00:00 AM", "-", "CO", "ALARM"}));
    r.powerOn = true;
    EXPECT_EQ(EventRowCells::cells(7, 3, r), (QStringList{"3", "3/14/2026 8:00:00 AM", "ON"}));
    r.dates = RunTime::missingDate();
    r.powerOn = false;
    EXPECT_EQ(EventRowCells::cells(7, 4, r), (QStringList{"4", "", "OFF"}));
    EXPECT_EQ(EventRowCells::cells(8, 5, r).mid(2), (QStringList{"3", "CO", "500"}));
    EXPECT_EQ(EventRowCells::header(6), (QStringList{"No", "Date/Time", "Ch", "Gas/Body", "Event"}));
    EXPECT_EQ(EventRowCells::header(7), (QStringList{"No", "Date/Time", "Power"}));
    EXPECT_TRUE(EventRowCells::header(3).isEmpty());
}

TEST(PrintEventList, HeadBlockOnlyWithoutRowsAndNothingForOtherKinds)
{
    FixedEvents empty = logWith(0);
    const RecordingSurface s = printList(5, empty);
    // With no rows, the three title texts are followed only by the property and value pairs of the
    // head.
    EXPECT_EQ(s.texts().filter(QRegularExpression("\\S")).mid(3),
              (QStringList{"Property", "Value", "Serial No.", "SN-1", "Station ID", "ST", "User ID", "US",
                           "Last Download", "3/14/2026 9:00:00 AM"}));
    EXPECT_EQ(s.opsOf(SurfaceOp::Line).size(), 1u) << "no list header and no rule of its own";

    FixedEvents unused = logWith(3);
    const RecordingSurface other = printList(3, unused);
    EXPECT_EQ(unused.heads + unused.reads, 0) << "nothing is read for a kind outside 5 to 8";
    EXPECT_EQ(other.texts().filter(QRegularExpression("\\S")).size(), 3) << "the title line only";
    // Only the title is printed, leaving CurrentY at 226 + 2 × 1.1 × 216 = 701.2.
    EXPECT_DOUBLE_EQ(other.CurrentY(), 226 + 2 * 1.1 * 216);
}

TEST(PrintEventList, PagesNumberOnAndRepeatTheHeader)
{
    // The first page holds 48 rows below its head block, the next ones 55 each.
    FixedEvents f = logWith(150);
    const RecordingSurface s = printList(6, f);
    // 150 rows: 48 on page 1 and 55 on page 2 leave 47 for page 3.
    ASSERT_EQ(s.pageCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        const SurfaceOp *header = textOp(s, QStringLiteral("Gas/Body"), p);
        ASSERT_NE(header, nullptr) << p;
        if (p > 1) {
            // On each continuation page the header is repeated at y 1100.
            EXPECT_EQ(header->y1, 1100);
        }
    }
    // Numbers go on across pages; channel 15 is the body; no rows after the last.
    const SurfaceOp *last = textOp(s, QStringLiteral("150"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->page, 3);
    // The number column is 0.10 of the 11000 width, 1100; "150" at 72 per digit is 216 wide, so
    // centring puts it at (1100 - 216) / 2 = 442.
    EXPECT_EQ(last->x1, (0.10 * 11000 - 3 * 72) / 2) << "the number is centred";
    const SurfaceOp *second = textOp(s, QStringLiteral("2"));
    ASSERT_NE(second, nullptr);
    // Row 2 comes from the odd-indexed row, channel 15, so a "-" must stand on its line.
    const auto body = std::find_if(s.ops().begin(), s.ops().end(), [&](const SurfaceOp &op) {
        return op.kind == SurfaceOp::Text && op.y1 == second->y1 && op.page == second->page && op.text == "-";
    });
    EXPECT_NE(body, s.ops().end());
    // The first page of a continuation keeps going from the previous one's last number.
    int firstOnPage2 = 0;
    for (const SurfaceOp &op : onPage(s, SurfaceOp::Text, 2))
        if (op.x1 < 0.10 * 11000 && op.text.toInt() > 0) {
            firstOnPage2 = op.text.toInt();
            break;
        }
    EXPECT_GT(firstOnPage2, 1);
    EXPECT_EQ(textOp(s, QString::number(firstOnPage2 - 1))->page, 1);

    // A last row that ends below 0.95 H starts no page.
    for (const auto &[rows, pages] : {std::pair{48, 1}, std::pair{49, 2}}) {
        FixedEvents g = logWith(rows);
        EXPECT_EQ(printList(6, g).pageCount(), pages) << rows;
    }
}

TEST(PrintEventList, ALogNoLongerStoredPrintsNothingAndSaysSo)
{
    FixedEvents gone;
    PrintJob job;
    job.DataType = 7;
    job.SeqNo = 70000;
    job.Events = &gone;
    RecordingSurface s = page();
    auto e = engine(job);
    // With no head stored, print refuses before any rows are read.
    EXPECT_THROW(PrintEventList::print(e->engine(), s, gone), PrintRefused);
    EXPECT_EQ(gone.reads, 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.pdf"));
    ScriptedDialogs dialogs;
    PrintDriver driver(dialogs);
    // No printers, so index 0 is the PDF entry.
    driver.printers = [] { return PrinterList::make({}, QString()); };
    driver.choosePrinter = [](const PrinterList &) { return 0; };
    dialogs.answerFile(path);
    dialogs.answer(Dialogs::Answer::Ok);
    // Through the driver, the refusal ends the job as a failure: no file is left, and the second
    // dialog carries the refusal's text.
    EXPECT_EQ(driver.GoPrinter(*e), PrintDriver::Outcome::Failed);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_TRUE(dialogs.asked()[1].text.contains(QStringLiteral("The log is no longer stored.")));
}
