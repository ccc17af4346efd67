/*
 * Checks ShowTable, which fills a summary grid and a browse (data) grid from a DataViewRecord
 * according to its kind and TableViewOptions. Each case starts from a Page whose browse grid holds
 * a marked cell from an earlier build. This lets a case tell whether the data grid was rewritten,
 * left alone or emptied.
 */
#include "ShowTable.h"

#include "DataViewFixtures.h"
#include "clsHistory.h"
#include "clsPowerEvent.h"

#include <gtest/gtest.h>

namespace {

using namespace DataViewFixtures;

struct Page
{
    GridModel summary;
    GridModel browse;

    // A data grid left from an earlier build.
    Page()
    {
        browse.setCols(3);
        browse.setRows(2);
        browse.setText(1, 1, QStringLiteral("earlier"));
        browse.setBackColor(1, 1, 255);
    }
};

TEST(ShowTable, SummaryAndDataGridByKind)
{
    clsInterval interval;
    setGases(interval, {Sulphide});
    setSamples(interval, {{1}, {2}});
    setEvents(interval, {{5, {-103}}});
    clsAlarm alarm;
    setGases(alarm, {Sulphide});
    setAlarmSamples(alarm, 3, {1});
    clsHistory history;
    clsPowerEvent power;

    const struct
    {
        int16_t kind;
        bool tableChosen;
        int summaryRows;
        int browseRows; // -1: the earlier grid stays
        bool hidden;
    } cases[] = {
        {1, true, 19, 4, false},
        {1, false, 19, -1, false},
        {9, true, 19, 2, false}, // emptied: its rows stay, blank
        {9, false, 19, 2, false},
        {2, true, 14, 4, false},
        {3, true, 5, 1, false},
        {7, false, 5, -1, false},
        {0, true, 1, -1, true},
        {4, true, 1, -1, true},
        {12, true, 1, -1, true},
    };
    // Kind 1 with the table chosen gives 4 browse rows: a header plus two samples and one event.
    // Without the table, the earlier grid survives. Kind 9 blanks the grid either way and fills
    // summary row 6 with dashes. Kinds 0, 4 and 12 shrink the summary to a single cell and report
    // it hidden.
    for (const auto &c : cases) {
        Page p;
        DataViewRecord r{c.kind, 1, &interval, &alarm, &history, &power};
        TableViewOptions o;
        o.tableChosen = c.tableChosen;
        const TableViewOutcome out = ShowTable(p.summary, p.browse, r, o);
        EXPECT_EQ(p.summary.rows(), c.summaryRows) << c.kind;
        EXPECT_EQ(out.hideSummary, c.hidden) << c.kind;
        // Redraw is back on after every kind, including those that leave the grid alone.
        EXPECT_TRUE(p.browse.redraw()) << c.kind;
        if (c.browseRows < 0) {
            EXPECT_EQ(p.browse.text(1, 1), QStringLiteral("earlier")) << c.kind;
            EXPECT_EQ(p.browse.backColor(1, 1), 255) << c.kind;
        } else {
            EXPECT_EQ(p.browse.rows(), c.browseRows) << c.kind;
        }
        if (c.kind == 9) {
            EXPECT_EQ(p.browse.text(1, 1), QString());
            EXPECT_EQ(p.summary.rowTexts(6), QStringList(7, QStringLiteral("-----")));
        }
        if (c.hidden) {
            EXPECT_EQ(p.summary.cols(), 1);
        }
    }
}

// The data count of the summary is the table's: events and samples less the rows left out.
TEST(ShowTable, DataCountRewrittenByTheTable)
{
    clsInterval interval;
    setGases(interval, {Sulphide});
    setSamples(interval, {{1}, {1}, {1}, {1}});
    setEvents(interval, {{5, {-175}}});
    DataViewRecord r;
    r.kind = 1;
    r.interval = &interval;
    Page p;
    TableViewOptions o;
    o.tableChosen = false;
    ShowTable(p.summary, p.browse, r, o);
    // Without the table, the count is the log's own: 4 samples plus 1 event gives 5.
    EXPECT_EQ(p.summary.text(6, 1), QStringLiteral("5"));
    o.tableChosen = true;
    o.condensed = true;
    ShowTable(p.summary, p.browse, r, o);
    // The condensed table leaves rows out, and its count, 2, is written into all six value columns
    // of row 6.
    EXPECT_EQ(p.summary.rowTexts(6), QStringList({"Data Count"}) + QStringList(6, QStringLiteral("2")));
}

// A record left out is read as an empty one of its kind.
TEST(ShowTable, MissingRecordsReadEmpty)
{
    for (int16_t kind : {1, 2, 3, 5, 6, 7, 9}) {
        Page p;
        // Only kind is set; every log pointer stays null.
        DataViewRecord r;
        r.kind = kind;
        TableViewOptions o;
        o.tableChosen = kind < 5;
        ShowTable(p.summary, p.browse, r, o);
        EXPECT_EQ(p.summary.text(0, 0), QStringLiteral("Property")) << kind;
        // The browse grid is checked only for kinds below 4, where an empty log leaves just the
        // header row.
        if (kind < 4) {
            EXPECT_EQ(p.browse.rows(), 1) << kind;
        }
    }
}

} // namespace
