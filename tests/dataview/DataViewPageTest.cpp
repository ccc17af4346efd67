// The Data View page's controller without widgets: the open of each kind of stored log from a
// fixture database, the option handlers on a graph model, and the commands with scripted
// dialogs, a recording print engine and real files in a temporary folder.

#include "DataViewPageFixture.h"

#include "DataSampleText.h"
#include "FileSizeLimit.h"
#include "GraphPass.h"
#include "RecordingSurface.h"
#include "ShowGraph.h"
#include "ExportRecords.h"
#include "PrintJob.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

using Controls = DataViewPage::Controls;
using Calls = QStringList;

// Builds the caption the page shows: null gives "Data View", and "Alarm Trend" gives "Data
// View(Alarm Trend)".
QString dataView(const char *kind)
{
    return kind ? QStringLiteral("Data View(%1)").arg(QLatin1String(kind)) : QStringLiteral("Data View");
}

// ---------------------------------------------------------------- opening

TEST_F(DataViewPageFixture, EachKindOpensWithItsCaptionViewsCommandsAndBuilds)
{
    // One row per kind of stored log. SelectedLog holds the kind number, then the key (1 interval,
    // 2 alarm trend, 3 history, 5 to 7 event logs, 9 bar hole); both view arrays are {Table,
    // Graph}, and calls lists the builder calls in order.
    const struct {
        const char *name;
        SelectedLog log;
        const char *caption;
        std::array<bool, 2> viewChecked;
        std::array<bool, 2> viewEnabled;
        std::array<bool, 4> commands;
        bool tableBoxes; // Event Only and Condensed enabled
        bool summary;
        Calls calls;
    } cases[] = {
        // The page starts with Graph chosen and the summary hidden.
        {"interval, five usable samples", {1, IntervalFive}, "Interval Trend", {false, true}, {true, true},
         {true, true, true, true}, true, false, {"table", "graph(0,0)"}},
        {"interval, four usable samples", {1, IntervalFour}, "Interval Trend", {true, false}, {true, false},
         {true, true, true, true}, true, false, {"table"}},
        {"interval, no samples", {1, IntervalEmpty}, "Interval Trend", {false, false}, {false, false},
         {true, true, true, true}, true, true, {"table"}},
        {"alarm trend of sampling 2, five rows", {2, AlarmSampling2}, "Interval Trend", {false, true},
         {true, true}, {true, true, true, true}, false, false, {"table", "graph(0,0)"}},
        {"alarm trend, four rows", {2, AlarmFour}, "Alarm Trend", {true, false}, {true, false},
         {true, true, true, true}, false, false, {"table"}},
        {"calibration history", {3, History}, "Calibration History", {true, false}, {true, false},
         {true, true, true, true}, false, false, {"table"}},
        {"alarm events", {5, AlarmEventLog}, "Alarm Events", {true, false}, {true, false},
         {true, true, true, true}, false, false, {"table"}},
        {"trouble events", {6, TroubleEventLog}, "Trouble Events", {true, false}, {true, false},
         {true, true, true, true}, false, false, {"table"}},
        {"power events", {7, PowerEventLog}, "Power Events", {true, false}, {true, false},
         {true, true, true, true}, false, false, {"table"}},
        {"bar hole trend", {9, BarHole}, "BarHole", {false, false}, {false, false}, {true, true, true, false},
         false, true, {"table"}},
    };
    // Each case gets a fresh harness, so builder calls, questions and the busy history start
    // empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataViewPageHarness h(dbPath());
        // Graph is checked and the views are marked built before the open, so the results show
        // that the open picks the view and clears ViewsBuilt itself.
        h.page.controls.viewChecked = {false, true};
        h.page.ViewsBuilt = true;
        // Five usable samples get Graph checked and built, four leave Table alone, and none leave
        // only the summary; the bar hole trend has its fourth command disabled.
        h.page.ShowDataView(c.log);
        const Controls &got = h.page.controls;
        EXPECT_EQ(got.caption, dataView(c.caption));
        EXPECT_EQ(got.viewChecked, c.viewChecked);
        EXPECT_EQ(got.viewEnabled, c.viewEnabled);
        EXPECT_EQ(got.commandEnabled, c.commands);
        EXPECT_EQ(got.eventOnlyEnabled, c.tableBoxes);
        EXPECT_EQ(got.condensedEnabled, c.tableBoxes);
        EXPECT_EQ(got.summaryVisible, c.summary);
        EXPECT_EQ(h.builders.calls, c.calls);
        EXPECT_FALSE(h.page.ViewsBuilt);
        // shown records the opened log, whatever its kind.
        EXPECT_EQ(h.page.shown, c.log);
        // A good open asks the user nothing.
        EXPECT_TRUE(h.dialogs.asked().isEmpty());
        // The hourglass shows while the page is built, and only then.
        EXPECT_EQ(h.dialogs.busyChanges(), (QList<bool>{true, false}));
    }
}

// The data count that decides between the table and the summary alone is the loaded head
// row's, whatever another page shows.
TEST_F(DataViewPageFixture, TheDataCountIsTheLoadedHeadRows)
{
    // The head row now says 0 samples while the value file still holds four, so the page follows
    // the head row and shows only the summary.
    exec(QStringLiteral("Update Log_head Set Dcount=0 Where SeqNo=?;"), {IntervalFour});
    DataViewPageHarness h(dbPath());
    h.page.ShowDataView({1, IntervalFour});
    EXPECT_EQ(h.page.controls.viewEnabled, (std::array<bool, 2>{false, false}));
    EXPECT_TRUE(h.page.controls.summaryVisible);
}

TEST_F(DataViewPageFixture, AHistoryAfterABarHoleTrendKeepsTheTableOptionDisabled)
{
    DataViewPageHarness h(dbPath());
    // The bar hole trend leaves both view options disabled; the history opened after it checks
    // Table but does not enable it again.
    h.page.ShowDataView({9, BarHole});
    h.page.ShowDataView({3, History});
    EXPECT_EQ(h.page.controls.viewChecked, (std::array<bool, 2>{true, false}));
    EXPECT_EQ(h.page.controls.viewEnabled, (std::array<bool, 2>{false, false}));
}

TEST_F(DataViewPageFixture, AnIntervalTrendKeepsEventOnlyAndShowsCondensed)
{
    for (const bool condensed : {false, true}) {
        DataViewPageHarness h(dbPath());
        *h.page.CondensedTable = condensed;
        // Event Only checked before the open must still be checked after it.
        h.page.controls.eventOnlyChecked = true;
        h.page.ShowDataView({1, IntervalFive});
        EXPECT_TRUE(h.page.controls.eventOnlyChecked);
        EXPECT_TRUE(h.page.controls.condensedEnabled);
        EXPECT_EQ(h.page.controls.condensedChecked, condensed);
    }
}

TEST_F(DataViewPageFixture, TheGasBoxesStartFromTheCurrentInstrument)
{
    DataViewPageHarness h(dbPath());
    // Gases 2 and 5 of the current instrument tick boxes 1 and 4; boxes 6 and 7 are no gas boxes
    // and stay clear.
    h.host.gasEnabled = {false, true, false, false, true, false};
    h.page.ShowDataView({3, History});
    EXPECT_EQ(h.page.controls.boxChecked, (std::array<bool, 8>{false, true, false, false, true, false, false, false}));
}

TEST_F(DataViewPageFixture, NoLogShowsTheMessageAndAnUnknownKindChangesNothing)
{
    DataViewPageHarness h(dbPath());
    h.page.ShowDataView({1, IntervalFive});
    // The builder calls of the first open are dropped so only the later ones count.
    h.builders.calls.clear();

    const Controls before = h.page.controls;
    // Kind 4 is no kind the page opens: the controls compare equal to before and nothing is built.
    h.page.ShowDataView({4, 1});
    EXPECT_EQ(h.page.controls, before);
    EXPECT_TRUE(h.builders.calls.isEmpty());

    // ScriptedDialogs answers only what was scripted, so the Ok for the message is queued before
    // the call.
    h.dialogs.answer(Dialogs::Answer::Ok);
    // Kind 0 means no selection: the message is shown and the page drops back to the no-log state.
    h.page.ShowDataView({0, 0});
    ASSERT_EQ(h.dialogs.asked().size(), 1);
    EXPECT_EQ(h.dialogs.asked()[0].text, QStringLiteral("No data selected. Select data to view."));
    EXPECT_EQ(h.dialogs.asked()[0].title, QStringLiteral("No view Data"));
    EXPECT_EQ(h.dialogs.asked()[0].icon, Dialogs::Icon::Information);
    expectNoLog(h.page.controls);
    EXPECT_TRUE(h.builders.calls.isEmpty());
}

// A log that cannot be read is shown as a message; the page is left without a log, as for
// no selection, and nothing is built.
TEST_F(DataViewPageFixture, ALogThatCannotBeReadIsReportedAndLeavesNoLog)
{
    // Three ways a log cannot be read: an alarm trend's key opened as an interval trend, a key
    // with no head row, and a database file overwritten with junk. An empty reason matches any
    // message.
    const struct {
        const char *name;
        SelectedLog log;
        bool damageDatabase;
        const char *reason;
    } cases[] = {
        {"a key of another kind", {1, AlarmFour}, false, "is no interval trend"},
        {"a key that is gone", {2, 9999}, false, "No stored log has the key 9999."},
        {"a damaged database", {3, History}, true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataViewPageHarness h(dbPath());
        // A good log is open first, so the checks show that the failure clears it.
        h.page.ShowDataView({1, IntervalFive});
        h.builders.calls.clear();
        if (c.damageDatabase) {
            QFile db(dbPath());
            // WriteOnly truncates the file, so the database becomes 4096 bytes of 'x'.
            ASSERT_TRUE(db.open(QIODevice::WriteOnly));
            db.write(QByteArray(4096, 'x'));
        }
        h.dialogs.answer(Dialogs::Answer::Ok);
        h.page.ShowDataView(c.log);
        ASSERT_EQ(h.dialogs.asked().size(), 1);
        // Every failure message starts with the same words and the key, then gives the reason.
        EXPECT_TRUE(h.dialogs.asked()[0].text.startsWith(
            QStringLiteral("The stored log %1 cannot be opened: ").arg(c.log.seqNo)));
        EXPECT_TRUE(h.dialogs.asked()[0].text.contains(QLatin1String(c.reason)));
        expectNoLog(h.page.controls);
        EXPECT_TRUE(h.builders.calls.isEmpty());
        // shown is cleared, and the hourglass is off again after the failure.
        EXPECT_TRUE(h.page.shown.isNone());
        EXPECT_FALSE(h.dialogs.busy());
    }
}

// A trend whose value file is missing, or cannot be read, opens with what is left of it (its
// head row and events) and a message that names the file; its export writes nothing and says
// why, rather than a table without the samples.
TEST_F(DataViewPageFixture, ATrendWhoseValueFileIsLostSaysSoAndIsNotExported)
{
    // With folder set, a directory stands at the file's path, so something exists there but cannot
    // be read; with ownName, the head row's ValueFile column names a file "~2" that is never
    // created.
    const struct {
        const char *name;
        SelectedLog log;
        const char *caption;
        bool folder; // a folder in the file's place: it cannot be read
        bool ownName; // the log's file has a name of its own ("~2"), which is named whole
    } cases[] = {
        {"interval trend, file missing", {1, IntervalFive}, "Data View(Interval Trend)", false, false},
        {"alarm trend, file missing", {2, AlarmSampling2}, "Data View(Interval Trend)", false, false},
        {"interval trend, file unreadable", {1, IntervalFour}, "Data View(Interval Trend)", true, false},
        {"alarm trend of its own file name", {2, AlarmFour}, "Data View(Alarm Trend)", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("T%1").arg(c.log.seqNo);
        QString path = StoredLogQuery::valueFileOf(c.log.kind, QStringLiteral("05/16"), name);
        // addTrend wrote this file in SetUp; its removal must succeed or the case would test
        // nothing.
        ASSERT_TRUE(QFile::remove(path));
        if (c.ownName) {
            exec(QStringLiteral("Update Log_head Set ValueFile = ? Where SeqNo = ?;"), {name + "~2", c.log.seqNo});
            // valueFileOf with the stored ValueFile name as its last argument gives the path the
            // message must name, not the default one.
            path = StoredLogQuery::valueFileOf(c.log.kind, QStringLiteral("05/16"), name, name + "~2");
        }
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        DataViewPageHarness h(dbPath());
        h.dialogs.answer(Dialogs::Answer::Ok);
        // The log still opens, with its head row and events and a single message.
        h.page.ShowDataView(c.log);
        ASSERT_EQ(h.dialogs.asked().size(), 1);
        EXPECT_TRUE(h.dialogs.asked()[0].text.contains(path)) << h.dialogs.asked()[0].text.toStdString();
        // A folder gives the "cannot be" wording, a missing file "is missing".
        EXPECT_TRUE(h.dialogs.asked()[0].text.contains(c.folder ? QStringLiteral("cannot be")
                                                                : QStringLiteral("is missing")))
            << h.dialogs.asked()[0].text.toStdString();
        EXPECT_EQ(h.dialogs.asked()[0].icon, Dialogs::Icon::Exclamation);
        // Titled as what it is, not as the message of no log selected.
        EXPECT_EQ(h.dialogs.asked()[0].title, QStringLiteral("Samples Missing"));
        // AlarmSampling2 is captioned as an interval trend and AlarmFour as an alarm trend, as in
        // the opening cases.
        EXPECT_EQ(h.page.controls.caption, QLatin1String(c.caption)) << "the log is shown";
        EXPECT_EQ(h.page.shown.seqNo, c.log.seqNo);

        // Export is refused before a file is chosen, with the reason, and writes nothing.
        h.dialogs.answer(Dialogs::Answer::Ok);
        h.page.controls.viewChecked = {true, false};
        // cmdBrowse_Click(2) is Export; with Table checked it would ask for a text file, but the
        // lost samples stop it before that.
        h.page.cmdBrowse_Click(2);
        ASSERT_EQ(h.dialogs.asked().size(), 2); // the message at the open, the refusal
        const ScriptedDialogs::Question &refusal = h.dialogs.asked()[1];
        EXPECT_EQ(refusal.kind, ScriptedDialogs::Kind::Message) << "no file was asked for";
        const QString prefix = QStringLiteral("Nothing was exported: ");
        ASSERT_TRUE(refusal.text.startsWith(prefix)) << refusal.text.toStdString();
        // The refusal repeats the reason given at the open: its text after the prefix is the start
        // of that message.
        EXPECT_TRUE(h.dialogs.asked()[0].text.startsWith(refusal.text.mid(prefix.size())))
            << "the reason said at the open: " << refusal.text.toStdString();
        EXPECT_TRUE(refusal.text.contains(path)) << refusal.text.toStdString();
        EXPECT_FALSE(refusal.text.contains(QStringLiteral("as it was before"))) << refusal.text.toStdString();
        EXPECT_EQ(refusal.icon, Dialogs::Icon::Exclamation);
        EXPECT_EQ(refusal.title, QStringLiteral("Export"));
        // No scripted answer is left over, so the two messages took both Oks and no file dialog
        // was shown.
        EXPECT_EQ(h.dialogs.unusedAnswers(), 0);
        EXPECT_TRUE(h.page.LastExportFile.isEmpty());
        // The export never starts: no progress window opens and no last file is remembered.
        EXPECT_EQ(h.progress.openCount(), 0);
        EXPECT_FALSE(h.dialogs.busy());
    }
}

// A trend whose value file is shorter than the whole file of the log's samples (emptied, or cut
// short by damage outside the program, be it only inside its last sample) is damaged: it opens
// with the samples the file holds whole, in its table and, from five samples, its graph, and a
// message that names the file with how many samples it holds; its print job carries that line
// for every printed page, and its export is refused with it before a file is chosen. Nothing
// of the file is written as if it were the whole log.
TEST_F(DataViewPageFixture, ATrendWhoseValueFileIsCutShortShowsTheSamplesItHoldsWithTheLine)
{
    // Eight samples, so a cut inside the sixth still leaves five whole ones, enough for a graph.
    constexpr int32_t IntervalEight = 14;
    addTrend(IntervalEight, LogDataType::IntervalTrend, 0, 8, 8);
    // Each value-file record is 32 bytes, and held is length / 32 rounded down: 5 x 32 + 4 = 164
    // bytes hold 5 samples, 5 x 32 - 4 = 156 hold 4.
    const struct {
        const char *name;
        SelectedLog log;
        int samples; // the log's
        int length;  // the bytes the file keeps of them
        int held;    // the whole samples among them
        Calls calls; // the views built
    } cases[] = {
        {"interval trend, file emptied", {1, IntervalFive}, 5, 0, 0, {"table"}},
        {"interval trend, file cut to two samples", {1, IntervalFive}, 5, 2 * 32, 2, {"table"}},
        {"interval trend, file cut 4 bytes into the sixth of eight samples", {1, IntervalEight}, 8,
         5 * 32 + 4, 5, {"table", "graph(0,0)"}},
        {"alarm trend, file emptied", {2, AlarmSampling2}, 5, 0, 0, {"table"}},
        {"alarm trend, file cut to two samples", {2, AlarmSampling2}, 5, 2 * 32, 2, {"table"}},
        {"alarm trend, file cut 4 bytes into its last sample", {2, AlarmSampling2}, 5, 5 * 32 - 4, 4,
         {"table"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = StoredLogQuery::valueFileOf(c.log.kind, QStringLiteral("05/16"),
                                                         QStringLiteral("T%1").arg(c.log.seqNo));
        // The whole file is kept to restore it at the end of the case; the next case asserts the
        // full size again.
        const QByteArray whole = readFile(path);
        ASSERT_EQ(whole.size(), c.samples * 32);
        // The file is cut to its first length bytes in place.
        writeFile(path, whole.left(c.length));
        // The one line naming the file with held and total counts, such as "holds 2 of its 5
        // samples"; the open message, the print job and the export refusal all carry it.
        const QString damaged =
            QStringLiteral("The value file \"%1\" of the stored log %2 is damaged: it holds %3 of its %4 "
                           "samples.")
                .arg(path)
                .arg(c.log.seqNo)
                .arg(c.held)
                .arg(c.samples);

        DataViewPageHarness h(dbPath());
        h.dialogs.answer(Dialogs::Answer::Ok);
        h.page.ShowDataView(c.log);
        ASSERT_EQ(h.dialogs.asked().size(), 1);
        EXPECT_EQ(h.dialogs.asked()[0].text,
                  damaged
                      + QStringLiteral("\r\nThe log is shown and printed with the samples the file holds, and it "
                                       "cannot be exported."));
        EXPECT_EQ(h.dialogs.asked()[0].icon, Dialogs::Icon::Exclamation);
        EXPECT_EQ(h.dialogs.asked()[0].title, QStringLiteral("Samples Missing"));
        EXPECT_EQ(h.page.shown, c.log) << "the log is shown";
        EXPECT_EQ(h.builders.calls, c.calls);
        // Graph is enabled only from five held samples, as for any log of that many samples.
        EXPECT_EQ(h.page.controls.viewEnabled[1], c.held >= 5) << "a graph of five samples or more";
        const int shownRows =
            c.log.kind == 1 ? h.page.LoadedInterval().DataCount() : h.page.LoadedAlarm().DataCount();
        // The loaded record holds exactly the held samples, not the head row's count.
        EXPECT_EQ(shownRows, c.held) << "the samples the file holds";
        if (c.held >= 5) {
            // The graph: a point for every sample held (each reads its own value), drawn up to
            // the last of them.
            DataViewRecord record;
            record.kind = c.log.kind;
            record.seqNo = c.log.seqNo;
            record.interval = &h.page.LoadedInterval();
            GraphViewOptions options;
            options.colours.fill(0x00FF00);
            options.colours[0] = 0x0000FF;
            ShowGraph(h.graph, record, options);
            // One point per held sample, and the bottom title ends at the fifth sample's time:
            // addTrend stamps sample r at 10:00 plus 10 x r seconds, so 10:00:50.
            EXPECT_EQ(h.graph.SampleCount(), c.held);
            EXPECT_TRUE(h.graph.TitleBottom().endsWith(QStringLiteral(" to 01-May-16 10:00:50")))
                << h.graph.TitleBottom().toStdString();
            RecordingSurface surface(12000, 8000);
            // GraphPass draws onto a recording surface of 12000 x 8000 so its line operations can
            // be counted.
            ASSERT_EQ(GraphPass::DrawOn(h.graph, surface, {0, 0, 12000, 8000}), GraphPass::Result::Drawn);
            int curve = 0;
            for (const SurfaceOp &op : surface.opsOf(SurfaceOp::Line))
                curve += op.color == 0x0000FF ? 1 : 0;
            // held points are joined by held - 1 segments: five samples give four.
            EXPECT_EQ(curve, c.held - 1) << "the first gas's curve joins the samples held";
        }

        // Print hands over a job that prints what the file holds with the line on every page.
        h.page.cmdBrowse_Click(0);
        ASSERT_EQ(h.printed.size(), 1u);
        EXPECT_EQ(h.printed[0].samplesLost(), QString()) << "nothing stops the print";
        EXPECT_EQ(h.printed[0].samplesCutShort(), damaged);

        // Export is refused before a file is chosen.
        h.dialogs.answer(Dialogs::Answer::Ok);
        h.page.controls.viewChecked = {true, false};
        h.page.cmdBrowse_Click(2);
        ASSERT_EQ(h.dialogs.asked().size(), 2);
        EXPECT_EQ(h.dialogs.asked()[1].kind, ScriptedDialogs::Kind::Message) << "no file was asked for";
        EXPECT_EQ(h.dialogs.asked()[1].text, QStringLiteral("Nothing was exported: ") + damaged);
        EXPECT_EQ(h.dialogs.asked()[1].title, QStringLiteral("Export"));
        EXPECT_EQ(h.dialogs.unusedAnswers(), 0);
        EXPECT_TRUE(h.page.LastExportFile.isEmpty());
        EXPECT_EQ(h.progress.openCount(), 0);
        EXPECT_FALSE(h.dialogs.busy());
        // Nor is its text written into a file or a device by the export's own entries.
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        // The export's own entries refuse too: writeExportText throws and writes nothing, and
        // saveExportText throws without creating the file.
        EXPECT_THROW(h.page.writeExportText(device, 1), std::runtime_error);
        EXPECT_TRUE(device.data().isEmpty());
        const QString refused = file(QStringLiteral("refused %1.csv").arg(QLatin1String(c.name)));
        EXPECT_THROW(h.page.saveExportText(refused, 1), std::runtime_error);
        EXPECT_FALSE(QFileInfo::exists(refused));

        // The whole file again: the log opens with its samples, prints and exports.
        writeFile(path, whole);
        // A fresh page opens the whole log without messages, prints with no fault and exports
        // through entry 1.
        DataViewPageHarness again(dbPath());
        again.page.ShowDataView(c.log);
        EXPECT_TRUE(again.dialogs.asked().isEmpty());
        again.page.cmdBrowse_Click(0);
        ASSERT_EQ(again.printed.size(), 1u);
        EXPECT_EQ(again.printed[0].samplesLost(), QString());
        EXPECT_EQ(again.printed[0].samplesCutShort(), QString());
        const QString out = file(QStringLiteral("%1.csv").arg(QLatin1String(c.name)));
        again.dialogs.answerFile(out, 1);
        again.page.controls.viewChecked = {true, false};
        again.page.cmdBrowse_Click(2);
        // A written export is remembered as the last exported file.
        EXPECT_EQ(again.page.LastExportFile, out) << again.page.LastExportFile.toStdString();
        EXPECT_FALSE(readFile(out).isEmpty());
    }
}

// ---------------------------------------------------------------- options

TEST_F(DataViewPageFixture, OnlyTheFirstViewSwitchAfterAnOpenRebuildsAndTheUnitsStayTheGraphs)
{
    DataViewPageHarness h(dbPath());
    // Table is checked at the open; GraphIrUnit still comes out Vol, a value only the recording
    // ShowGraph sets.
    h.page.controls.viewChecked = {true, false};
    h.page.ShowDataView({1, IntervalFive});
    EXPECT_EQ(h.page.GraphIrUnit, modGasCommon::CombustibleUnit::Vol); // the builder's choice
    h.builders.calls.clear();
    // Step 1 checks Graph, step 2 Table and step 3 Graph again. Only step 1 rebuilds the graph;
    // showing Graph asks the window to focus and lay out, showing Table only to lay out.
    const Calls expected[] = {{}, {"focus", "layout"}, {"layout"}, {"focus", "layout"}};
    const Calls rebuilt[] = {{}, {"graph(0,0)"}, {}, {}};
    for (int step = 1; step < 4; ++step) {
        h.builders.calls.clear();
        h.window.clear();
        h.page.controls.viewChecked = {step % 2 == 0, step % 2 == 1};
        h.page.optBrowse_Click();
        EXPECT_EQ(h.builders.calls, rebuilt[step]) << step;
        EXPECT_EQ(h.window, expected[step]) << step;
        // The IR unit is the graph's, as the buttons and a print see it.
        EXPECT_EQ(h.page.GraphIrUnit, modGasCommon::CombustibleUnit::Vol) << step;
        EXPECT_TRUE(h.page.ViewsBuilt);
    }
    // A later switch to Graph shows the boxes of the trend's own gases.
    EXPECT_EQ(h.page.controls.boxVisible, (std::array<bool, 8>{true, false, true, false, false, false, true, true}));
}

TEST_F(DataViewPageFixture, EventAndGasBoxesSetTheMarksOfTheTickedGasesAndTheCommonMarks)
{
    // No log is opened; the graph gets six series, G0 to G5, so their marks can be read back.
    DataViewPageHarness h(dbPath());
    for (int s = 0; s < 6; ++s)
        h.graph.AddSample(QStringLiteral("G%1").arg(s));
    h.page.controls.viewChecked = {false, true};
    // Every gas box but 2 is ticked, and series 2 already shows its event marks.
    for (int s = 0; s < 6; ++s)
        h.page.controls.boxChecked[size_t(s)] = s != 2;
    h.graph.setEventVisible(2, true);

    h.page.controls.boxChecked[6] = true;
    // Box 6 is Event: ticking it shows the marks of the ticked gases and the common marks (series
    // 1000), and series 2 keeps the marks it had.
    h.page.chkBrowse_Click(6);
    for (int s = 0; s < 6; ++s)
        EXPECT_TRUE(h.graph.EventVisible(s)) << s; // series 2 kept its own
    EXPECT_TRUE(h.graph.EventVisible(1000));
    // In the Graph view a change redraws the graph and then focuses it.
    EXPECT_EQ(h.window, (Calls{"refresh", "focus"}));

    h.page.controls.boxChecked[6] = false;
    // Unticking Event hides every series' marks, series 2's included, and the common ones.
    h.page.chkBrowse_Click(6);
    for (int s = 0; s < 6; ++s)
        EXPECT_FALSE(h.graph.EventVisible(s)) << s;
    EXPECT_FALSE(h.graph.EventVisible(1000));

    // A gas ticked while Event is not: its curve without marks.
    h.page.controls.boxChecked[2] = true;
    h.page.chkBrowse_Click(2);
    EXPECT_TRUE(h.graph.SampleVisible(2));
    EXPECT_FALSE(h.graph.EventVisible(2));
    h.page.controls.boxChecked[2] = false;
    h.page.chkBrowse_Click(2);
    EXPECT_FALSE(h.graph.SampleVisible(2));

    // In the Table view nothing is redrawn or focused.
    h.window.clear();
    // Back in the Table view, box 7 only shows the cursor and the zoom choice only sets the zoom;
    // the window is neither refreshed nor focused.
    h.page.controls.viewChecked = {true, false};
    h.page.controls.boxChecked[7] = true;
    h.page.chkBrowse_Click(7);
    h.page.cmbBrowse_Click(QStringLiteral("10"));
    EXPECT_EQ(h.window, (Calls{"cursor(1)", "zoom(10)"}));
}

TEST_F(DataViewPageFixture, UnitButtonsRebuildOnlyTheirViewAndNothingUnderTheGuard)
{
    using modGasCommon::CombustibleUnit;
    using Unit = std::optional<CombustibleUnit>;
    // Each unit is read through one optional type, so a single table covers the graph and table
    // units.
    const auto graphCat = [](const DataViewPage &p) { return p.GraphCatUnit; };
    const auto graphIr = [](const DataViewPage &p) { return p.GraphIrUnit; };
    const auto tableCat = [](const DataViewPage &p) { return Unit(p.TableCatUnit); };
    // Graph buttons rebuild only the graph and keep both units just chosen (graph(1,1)); the table
    // button rebuilds only the table. optHC_Click 1 and 2 give ppm and vol%, optIr_Click 1 and 0
    // give vol% and %LEL.
    const struct {
        const char *name;
        std::function<void(DataViewPage &)> click;
        std::function<Unit(const DataViewPage &)> unit;
        CombustibleUnit expected;
        Calls calls;
    } cases[] = {
        {"CAT ppm", [](DataViewPage &p) { p.optHC_Click(1); }, graphCat, CombustibleUnit::Ppm, {"graph(1,1)"}},
        {"CAT vol%", [](DataViewPage &p) { p.optHC_Click(2); }, graphCat, CombustibleUnit::Vol, {"graph(1,1)"}},
        {"IR vol%", [](DataViewPage &p) { p.optIr_Click(1); }, graphIr, CombustibleUnit::Vol, {"graph(1,1)"}},
        {"IR %LEL", [](DataViewPage &p) { p.optIr_Click(0); }, graphIr, CombustibleUnit::Lel, {"graph(1,1)"}},
        {"table ppm", [](DataViewPage &p) { p.optHCGrid_Click(1); }, tableCat, CombustibleUnit::Ppm, {"table"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataViewPageHarness h(dbPath());
        // Graph units start unset and the table's at %LEL, so every expected unit is a change.
        h.page.GraphCatUnit = h.page.GraphIrUnit = std::nullopt;
        h.page.TableCatUnit = CombustibleUnit::Lel;
        const Unit before = c.unit(h.page);
        // With UnitClickGuard set, a click changes no unit and builds nothing.
        h.page.UnitClickGuard = true;
        c.click(h.page);
        EXPECT_EQ(c.unit(h.page), before);
        EXPECT_TRUE(h.builders.calls.isEmpty());

        h.page.UnitClickGuard = false;
        c.click(h.page);
        EXPECT_EQ(c.unit(h.page), c.expected);
        EXPECT_EQ(h.builders.calls, c.calls);
    }
}

TEST_F(DataViewPageFixture, EventOnlyAndCondensed)
{
    DataViewPageHarness h(dbPath());
    h.page.ShowDataView({1, IntervalFive});
    h.builders.calls.clear();
    // Event Only ticked disables Condensed and unticked enables it again; each click rebuilds the
    // table.
    h.page.controls.eventOnlyChecked = true;
    h.page.chkEvent_Click();
    EXPECT_FALSE(h.page.controls.condensedEnabled);
    h.page.controls.eventOnlyChecked = false;
    h.page.chkEvent_Click();
    EXPECT_TRUE(h.page.controls.condensedEnabled);
    EXPECT_EQ(h.builders.calls, (Calls{"table", "table"}));

    // Condensed opens the log again; the chosen view stays.
    h.builders.calls.clear();
    h.window.clear();
    h.page.controls.viewChecked = {false, true};
    h.page.controls.condensedChecked = true;
    // Condensed opens the log again: the table and then the graph are rebuilt, Graph stays checked
    // and the window is only laid out.
    h.page.chkOutline_Click();
    EXPECT_TRUE(*h.page.CondensedTable);
    EXPECT_EQ(h.builders.calls, (Calls{"table", "graph(0,0)"}));
    EXPECT_EQ(h.page.controls.viewChecked, (std::array<bool, 2>{false, true}));
    EXPECT_TRUE(h.page.controls.condensedChecked);
    EXPECT_EQ(h.window, (Calls{"layout"}));
}

// ---------------------------------------------------------------- print

TEST_F(DataViewPageFixture, PrintHandsTheEngineTheViewTheKeyTheRecordAndTheUnits)
{
    // printType is -1 when the graph prints and 0 otherwise; window lists what the page asks of
    // the window before handing over the job.
    const struct {
        const char *name;
        SelectedLog log;
        std::array<bool, 2> view; // chosen after the open
        int16_t printType;
        bool interval;            // IntervalData handed over, else AlarmData
        Calls window;
    } cases[] = {
        {"alarm trend, table", {2, AlarmSampling2}, {true, false}, 0, false, {}},
        {"alarm trend, graph", {2, AlarmSampling2}, {false, true}, -1, false, {"refresh", "focus"}},
        {"interval trend, graph", {1, IntervalFive}, {false, true}, -1, true, {"refresh", "focus"}},
        {"bar hole trend, no view", {9, BarHole}, {false, false}, 0, true, {}},
        // Neither view shows: the table, not whatever the graph held.
        {"interval trend without samples", {1, IntervalEmpty}, {false, false}, 0, true, {}},
        {"calibration history", {3, History}, {true, false}, 0, false, {}},
        // A key above the 16-bit range prints as any other.
        {"alarm events of key 40000", {5, 40000}, {true, false}, 0, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataViewPageHarness h(dbPath());
        h.page.ShowDataView(c.log);
        h.page.controls.viewChecked = c.view;
        h.window.clear();
        // The recording host keeps each job instead of printing it.
        h.page.cmdBrowse_Click(0);
        ASSERT_EQ(h.printed.size(), 1u);
        const PrintJob &job = h.printed.front();
        EXPECT_EQ(job.PrintType, c.printType);
        EXPECT_EQ(job.DataType, c.log.kind);
        EXPECT_EQ(job.SeqNo, c.log.seqNo);
        // A page whose graph never chose its units hands on %LEL.
        EXPECT_EQ(job.CurrentGraphUnit, h.page.GraphCatUnit.value_or(modGasCommon::CombustibleUnit::Lel));
        EXPECT_EQ(job.CurrentGraphUnitIR, h.page.GraphIrUnit.value_or(modGasCommon::CombustibleUnit::Lel));
        // The job's grid is the host's table grid, here null.
        EXPECT_EQ(job.Grid, h.host.tableGrid());
        // IntervalData is set only for interval and bar hole trends.
        EXPECT_EQ(job.IntervalData, c.interval ? &h.page.LoadedInterval() : nullptr);
        if (c.log.kind == 2) {
            EXPECT_EQ(job.AlarmData, &h.page.LoadedAlarm());
        }
        EXPECT_EQ(h.window, c.window);
        EXPECT_TRUE(h.dialogs.asked().isEmpty());
        // The hourglass turns on once for the open and once for the print.
        EXPECT_EQ(h.dialogs.busyChanges(), (QList<bool>{true, false, true, false}));
    }
}

// A print job carries its own log's record and fault only: after an alarm trend whose value
// file is missing, a calibration history or an event log opened on the same page prints
// (the page keeps the trend's record loaded, and its fault with it).
TEST_F(DataViewPageFixture, APrintJobCarriesOnlyItsOwnLogsFault)
{
    // AlarmFour's value file, removed for every case below.
    const QString lostFile = StoredLogQuery::valueFileOf(2, QStringLiteral("05/16"), QStringLiteral("T22"));
    ASSERT_TRUE(QFile::remove(lostFile));
    const SelectedLog others[] = {{3, History}, {5, AlarmEventLog}, {6, TroubleEventLog}, {7, PowerEventLog}};
    for (const SelectedLog &other : others) {
        SCOPED_TRACE(other.kind);
        DataViewPageHarness h(dbPath());
        h.dialogs.answer(Dialogs::Answer::Ok);
        // The trend opens with its message, and its own print carries the lost file.
        h.page.ShowDataView({2, AlarmFour});
        ASSERT_EQ(h.dialogs.asked().size(), 1) << "the missing file is said";
        h.page.cmdBrowse_Click(0);
        ASSERT_EQ(h.printed.size(), 1u);
        EXPECT_TRUE(h.printed[0].samplesLost().contains(lostFile)) << "the trend itself is no print";

        h.page.ShowDataView(other);
        h.page.cmdBrowse_Click(0);
        ASSERT_EQ(h.printed.size(), 2u);
        const PrintJob &job = h.printed[1];
        EXPECT_EQ(job.DataType, other.kind);
        // The later job is of the other kind and carries no fault and no trend record, though the
        // page still holds the trend's.
        EXPECT_EQ(job.samplesLost(), QString()) << job.samplesLost().toStdString();
        EXPECT_EQ(job.AlarmData, nullptr);
        EXPECT_EQ(job.IntervalData, nullptr);
    }
    // A job handed a trend's record of another kind still carries only its own fault.
    DataViewPageHarness h(dbPath());
    h.dialogs.answer(Dialogs::Answer::Ok);
    h.page.ShowDataView({2, AlarmFour});
    // A job of kind 3 pointing at the faulted alarm record: the fault follows the job's kind, not
    // the record it is handed.
    PrintJob job;
    job.DataType = 3;
    job.AlarmData = &h.page.LoadedAlarm();
    EXPECT_EQ(job.samplesLost(), QString());
}

// ---------------------------------------------------------------- export

TEST(DataViewExportName, ProposalFromTheLastExportedFile)
{
    // last is the last exported file, and folder is used when there is none.
    const struct {
        const char *last;
        const char *folder;
        const char *extension;
        const char *proposed;
    } cases[] = {
        {"", "/home/u/data", "csv", "/home/u/data/Sample.csv"},
        {"", "/", "csv", "/Sample.csv"},
        {"", "/home/u/data", "bmp", "/home/u/data/Sample.bmp"},
        {"/x/out.txt", "/d", "csv", "/x/out.csv"},
        {"/x/out.txt", "/d", "bmp", "/x/out.bmp"},
        {"/x/OUT.CSV", "/d", "csv", "/x/OUT.CSV"},
        {"/x/out.bmp", "/d", "csv", "/x/out.csv"},
        {"/x/ab", "/d", "csv", "/xcsv"},
    };
    // With no last file the proposal is the folder, "Sample." and the extension, with no doubled
    // slash under "/". Otherwise the last file is reused: "/x/out.txt" for csv gives "/x/out.csv",
    // and a name already ending in the extension, in any case, is kept as it is.
    for (const auto &c : cases)
        EXPECT_EQ(DataViewPage::proposedName(QLatin1String(c.last), QLatin1String(c.folder),
                                             QLatin1String(c.extension)),
                  QLatin1String(c.proposed))
            << c.last << " " << c.extension;
}

TEST_F(DataViewPageFixture, TextExportAsksForTheKindsFileTypesAndWritesTheExportOfTheChosenEntry)
{
    // entries is how many file types the dialog offers for the kind, entry the one answered;
    // streamed kinds write their text with no extra line end.
    const struct {
        const char *name;
        SelectedLog log;
        int entries;
        int entry;
        bool streamed;
    } cases[] = {
        {"interval trend, tab", {1, IntervalFive}, 5, 2, true},
        {"interval trend, units apart", {1, IntervalFive}, 5, 5, true},
        {"alarm trend, %LEL apart", {2, AlarmSampling2}, 4, 4, false},
        {"calibration history", {3, History}, 3, 1, false},
        {"trouble events, tab", {6, TroubleEventLog}, 3, 2, false},
        {"bar hole trend", {9, BarHole}, 3, 3, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataViewPageHarness h(dbPath());
        // exportFolder is where the proposal goes when nothing was exported before.
        h.page.exportFolder = home();
        h.page.ShowDataView(c.log);
        // Table is checked, except for the bar hole trend, which has neither view.
        h.page.controls.viewChecked = {c.log.kind != 9, false};
        const QString path = file(QStringLiteral("%1.txt").arg(c.name));
        // The chosen file comes back with the entry index, which picks the export's options.
        h.dialogs.answerFile(path, c.entry);
        h.page.cmdBrowse_Click(2);

        ASSERT_EQ(h.dialogs.asked().size(), 1);
        const Dialogs::FileQuestion &asked = h.dialogs.asked()[0].file;
        // With nothing exported before, the proposal is Sample.csv in the export folder, with the
        // first entry preselected.
        EXPECT_EQ(asked.fileName, home() + QStringLiteral("/Sample.csv"));
        EXPECT_EQ(asked.filterIndex, 1);
        // The dialog does not confirm an overwrite; the page asks its own question, as
        // AnExistingFileIsReplacedOnlyAfterYes shows.
        EXPECT_FALSE(asked.confirmOverwrite);
        EXPECT_EQ(Dialogs::filterPairs(asked.filter).size(), c.entries);

        // The expected text is rebuilt from the page's loaded records with the same options:
        // trends as they stream, every other kind with one more CR LF.
        DataSampleText::Options options;
        options.separator = c.entry == 2 ? QStringLiteral("\t") : QStringLiteral(",");
        options.filterIndex = c.entry;
        DataSampleText::Source source;
        source.interval = &h.page.LoadedInterval();
        source.alarm = &h.page.LoadedAlarm();
        source.history = &h.page.LoadedHistory();
        source.seqNo = c.log.seqNo;
        source.databasePath = dbPath();
        const QString text =
            DataSampleText::MakeExportText(c.log.kind, source, options) + (c.streamed ? "" : "\r\n");
        EXPECT_EQ(readFile(path), RunTime::toLatin1(text));
        EXPECT_EQ(h.page.LastExportFile, path);
        EXPECT_EQ(h.progress.openCount(), 1);
        EXPECT_EQ(h.progress.closeCount(), 1);
        EXPECT_EQ(h.progress.labels(), QStringList{QStringLiteral("Now Writing")});
        EXPECT_FALSE(h.progress.cancelShown());
        EXPECT_EQ(h.progress.mode(), std::nullopt) << "the export's mode is not left for the next command";
        EXPECT_FALSE(h.dialogs.busy());
    }
}

// The progress window of the command after an export, written or failed, shows that command's
// texts: Instrument Information opens it in its own mode and it says "Now Downloading".
TEST_F(DataViewPageFixture, TheNextCommandsProgressWindowSaysNowDownloadingAfterAnExport)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed export" : "written export");
        DataViewPageHarness h(dbPath());
        h.page.ShowDataView({1, IntervalFive});
        h.page.controls.viewChecked = {true, false};
        if (fails)
            h.page.openExportFile = [](const QString &name) {
                return std::make_unique<FailingSaveFile>(name, 0);
            };
        h.dialogs.answerFile(file(QStringLiteral("trend %1.csv").arg(int(fails))));
        if (fails)
            h.dialogs.answer(Dialogs::Answer::Ok);
        h.page.cmdBrowse_Click(2);
        ASSERT_EQ(h.progress.labels(), QStringList{QStringLiteral("Now Writing")});
        // Only a written export is remembered.
        EXPECT_EQ(h.page.LastExportFile.isEmpty(), fails);

        EXPECT_FALSE(h.progress.isOpen()) << "the export's window is closed";
        EXPECT_EQ(h.progress.mode(), std::nullopt);
        // The next command opens the window in Download mode; its label must be that mode's own,
        // not the export's.
        const ProgressWindow::Opening next = h.progress.open(ProgressMode::Download);
        EXPECT_EQ(h.progress.label(), QStringLiteral("Now Downloading"));
        EXPECT_FALSE(h.progress.cancelShown());
    }
}

// The page's Export writes the text export's golden files: trends stream their lines, every
// other kind ends with one more CR LF.
TEST_F(DataViewPageFixture, TextExportWritesTheGoldenFiles)
{
    const struct {
        const char *golden;
        int16_t kind;
        int entry;
        bool condensed;
        const char *ending;
    } cases[] = {
        {"interval-1", 1, 1, false, ""},         {"interval-2-condensed", 1, 2, true, ""},
        {"interval-5", 1, 5, false, ""},         {"barhole-2", 9, 2, false, ""},
        {"alarm-1", 2, 1, false, "\r\n"},       {"alarm-4", 2, 4, false, "\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        DataViewPageHarness h(dbPath());
        // The page's records are filled directly and shown is set without an open, so the export
        // uses the same records as the kept files.
        ExportRecords::fillInterval(h.page.LoadedInterval());
        ExportRecords::fillAlarm(h.page.LoadedAlarm());
        h.page.shown = {c.kind, 1};
        *h.page.CondensedTable = c.condensed;
        h.page.controls.viewChecked = {c.kind != 9, false};
        const QString path = file(QStringLiteral("%1.csv").arg(QLatin1String(c.golden)));
        h.dialogs.answerFile(path, c.entry);
        h.page.cmdBrowse_Click(2);
        // The kept files of DataSampleTextGolden; alarm-1 and alarm-4 are its DataView layout, so
        // the page exports alarm trends in that layout.
        QFile golden(QStringLiteral(QUARDO_EXPORT_GOLDENS "/%1.txt").arg(QLatin1String(c.golden)));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        // Only the alarm export, written in one piece, adds a CR LF to the kept text.
        EXPECT_EQ(readFile(path), golden.readAll() + c.ending);
    }
}

TEST_F(DataViewPageFixture, AnExistingFileIsReplacedOnlyAfterYes)
{
    DataViewPageHarness h(dbPath());
    h.page.ShowDataView({5, AlarmEventLog});
    const QString path = file(QStringLiteral("events.csv"));
    writeFile(path, "previous");
    // A last exported file that must stay if the replace is refused.
    h.page.LastExportFile = file(QStringLiteral("before.csv"));

    h.dialogs.answerFile(path);
    // No to the replace question leaves the old file, the last exported file and the progress
    // window untouched.
    h.dialogs.answer(Dialogs::Answer::No);
    h.page.cmdBrowse_Click(2);
    ASSERT_EQ(h.dialogs.asked().size(), 2);
    EXPECT_EQ(h.dialogs.asked()[1].text, QStringLiteral("File Found. Over Write OK?"));
    EXPECT_EQ(h.dialogs.asked()[1].title, QStringLiteral("Override"));
    EXPECT_EQ(h.dialogs.asked()[1].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(h.dialogs.asked()[1].icon, Dialogs::Icon::Question);
    EXPECT_EQ(readFile(path), QByteArray("previous"));
    EXPECT_EQ(h.page.LastExportFile, file(QStringLiteral("before.csv")));
    EXPECT_EQ(h.progress.openCount(), 0);

    h.dialogs.answerFile(path);
    h.dialogs.answer(Dialogs::Answer::Yes);
    // Yes: the file is replaced by the export and becomes the last exported file.
    h.page.cmdBrowse_Click(2);
    EXPECT_TRUE(readFile(path).startsWith("QUARDO Data Sample"));
    EXPECT_EQ(h.page.LastExportFile, path);
}

// A cancelled file chooser, of the text export (Table view) and of the bitmap (Graph view), is
// told in a plain message box each time; nothing is written, no progress window shows and the
// next export proposes the name it proposed before.
TEST_F(DataViewPageFixture, ACancelledChooserIsToldAndWritesNothing)
{
    // proposed is the name offered each time: the last file, kept.csv, turned to bmp in the Graph
    // view.
    const struct {
        const char *view;
        bool graph;
        const char *proposed;
    } cases[] = {{"Table view", false, "kept.csv"}, {"Graph view", true, "kept.bmp"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        DataViewPageHarness h(dbPath());
        h.page.ShowDataView({1, IntervalFive});
        h.page.controls.viewChecked = {!c.graph, c.graph};
        h.page.LastExportFile = file(QStringLiteral("kept.csv"));
        // Two rounds, each a cancelled chooser followed by the message.
        for (int round = 0; round < 2; ++round) {
            h.dialogs.cancelFile();
            h.dialogs.answer(Dialogs::Answer::Ok);
            h.page.cmdBrowse_Click(2);
        }
        ASSERT_EQ(h.dialogs.asked().size(), 4);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            const ScriptedDialogs::Question &chooser = h.dialogs.asked()[2 * round];
            EXPECT_EQ(chooser.kind, ScriptedDialogs::Kind::SaveFile);
            EXPECT_EQ(chooser.file.fileName, file(QLatin1String(c.proposed)));
            const ScriptedDialogs::Question &told = h.dialogs.asked()[2 * round + 1];
            EXPECT_EQ(told.kind, ScriptedDialogs::Kind::Message);
            EXPECT_EQ(told.text, QStringLiteral("No file was chosen: the file dialog was cancelled."));
            EXPECT_EQ(told.buttons, Dialogs::Buttons::Ok);
            EXPECT_EQ(told.icon, Dialogs::Icon::None);
            EXPECT_TRUE(told.title.isEmpty());
        }
        // The cancel leaves the last file as it was, so the second chooser proposes the same name.
        EXPECT_EQ(h.page.LastExportFile, file(QStringLiteral("kept.csv")));
        EXPECT_EQ(h.progress.openCount(), 0);
        EXPECT_EQ(h.progress.mode(), std::nullopt);
        EXPECT_FALSE(h.dialogs.busy());
        EXPECT_EQ(h.dialogs.unusedAnswers(), 0);
        // Nothing was written into the test folder; only the database file is there.
        EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{QStringLiteral("QUARDO.mdb")});
    }
}

// A write that fails midway leaves the previous file as it was, and the message says so; to a
// name where no file was, the message says nothing of one (nothing is left there either). The
// failure is shown and the page is as before.
TEST_F(DataViewPageFixture, AFailedExportLeavesThePreviousFileByteForByte)
{
    // The sentence is added only when a file was at the path before.
    const QString before = QStringLiteral("\r\nA file of that name is as it was before.");
    for (const bool previousFile : {true, false}) {
        SCOPED_TRACE(previousFile ? "over a file" : "to a new name");
        const QByteArray previous("the previous export\r\n");
        DataViewPageHarness h(dbPath());
        h.page.ShowDataView({1, IntervalFive});
        h.page.controls.viewChecked = {true, false};
        const QString path = file(QStringLiteral("trend.csv"));
        // Clears the path so the new-name case starts with no file there.
        QFile::remove(path);
        if (previousFile)
            writeFile(path, previous);

        // Writes fail once 200 bytes have gone in, so the export fails partway.
        h.page.openExportFile = [](const QString &name) { return std::make_unique<FailingSaveFile>(name, 200); };
        h.dialogs.answerFile(path);
        // Over a file the replace question needs Yes; both cases then need an Ok for the failure
        // message.
        if (previousFile)
            h.dialogs.answer(Dialogs::Answer::Yes);
        h.dialogs.answer(Dialogs::Answer::Ok);
        h.page.cmdBrowse_Click(2);
        // A file that was there keeps its bytes, and a new name leaves no file at all.
        EXPECT_EQ(QFileInfo::exists(path), previousFile);
        EXPECT_EQ(readFile(path), previousFile ? previous : QByteArray());
        // Chooser, replace question and failure message, or chooser and failure message.
        ASSERT_EQ(h.dialogs.asked().size(), previousFile ? 3 : 2);
        const QString told = h.dialogs.asked().back().text;
        EXPECT_EQ(told, path + QStringLiteral(" was not written: The export could not be written: injected failure") + (previousFile ? before : QString()))
            << told.toStdString();
        EXPECT_EQ(h.dialogs.asked().back().icon, Dialogs::Icon::None);
        EXPECT_TRUE(h.page.LastExportFile.isEmpty());
        EXPECT_FALSE(h.progress.isOpen());
        EXPECT_FALSE(h.dialogs.busy());
        // The folder holds only the database and, if there was one, the old file: nothing partial
        // is left.
        const QStringList left = previousFile ? QStringList{QStringLiteral("QUARDO.mdb"), QStringLiteral("trend.csv")}
                                              : QStringList{QStringLiteral("QUARDO.mdb")};
        EXPECT_EQ(QDir(home()).entryList(QDir::Files), left);
    }
}

// A disk that fills up while an export is written (here a file-size limit, which the system
// reports as a full device reports itself, with a short write and then an error): the message
// names the file and the system's reason, and the previous file stays whole. The text written
// in one piece, the trend streamed row by row and the graph's picture alike.
TEST_F(DataViewPageFixture, AFullDiskNamesTheFileAndTheSystemsReason)
{
    const struct {
        const char *name;
        SelectedLog log;
        bool graph;
        const char *file;
    } cases[] = {
        {"text in one piece", {5, AlarmEventLog}, false, "events.csv"},
        {"streamed trend", {1, IntervalFive}, false, "trend.csv"},
        {"graph picture", {2, AlarmSampling2}, true, "graph.bmp"},
    };
    const QByteArray previous("the previous export\r\n");
    // The system's own message for a file too large, which the page's message must carry.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DataViewPageHarness h(dbPath());
        h.page.ShowDataView(c.log);
        h.page.controls.viewChecked = {!c.graph, c.graph};
        // The picture that the graph case saves as a bitmap.
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        h.host.picture = picture;
        const QString path = file(QString::fromLatin1(c.file));
        writeFile(path, previous);
        h.dialogs.answerFile(path);
        h.dialogs.answer(Dialogs::Answer::Yes);
        h.dialogs.answer(Dialogs::Answer::Ok);
        {
            // While this object lives, files may not grow beyond 21 bytes, the size of the
            // previous file; the braces end the limit before the checks and the next case.
            const FileSizeLimit full(previous.size());
            ASSERT_TRUE(full.ok());
            h.page.cmdBrowse_Click(2);
        }
        // The previous file is whole after the failed write.
        EXPECT_EQ(readFile(path), previous);
        EXPECT_EQ(h.dialogs.asked().size(), 3) << "the failure is told";
        const QString told = h.dialogs.asked().size() == 3 ? h.dialogs.asked()[2].text : QString();
        EXPECT_TRUE(told.startsWith(path + QStringLiteral(" was not written: "))) << told.toStdString();
        EXPECT_TRUE(told.contains(reason)) << told.toStdString();
        // The reason must be the system's, not a generic fallback.
        EXPECT_FALSE(told.contains(QStringLiteral("Unknown error"))) << told.toStdString();
        EXPECT_TRUE(h.page.LastExportFile.isEmpty());
        EXPECT_FALSE(h.progress.isOpen());
        // With the previous file removed, only the database is left, so no partial copy was made
        // beside it.
        QFile::remove(path);
        EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{QStringLiteral("QUARDO.mdb")})
            << "no partial copy is left beside it";
    }
}

TEST_F(DataViewPageFixture, AnUnwritableFolderLeavesThePreviousFile)
{
    const QString folder = file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/trend.bmp");
    writeFile(path, "previous");
    // Read and enter only, so the files inside cannot be replaced.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    // Where the user can still write there, the failure cannot be made: the folder is restored and
    // the test is skipped.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user writes into any folder";
    }
    DataViewPageHarness h(dbPath());
    h.page.ShowDataView({1, IntervalFive});
    h.page.controls.viewChecked = {false, true};
    h.dialogs.answerFile(path);
    h.dialogs.answer(Dialogs::Answer::Yes);
    h.dialogs.answer(Dialogs::Answer::Ok);
    h.page.cmdBrowse_Click(2);
    // Write permission is restored before the asserts, so a failing assert cannot leave the folder
    // locked.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readFile(path), QByteArray("previous"));
    ASSERT_EQ(h.dialogs.asked().size(), 3);
    // The third question is the failure message.
    EXPECT_TRUE(h.dialogs.asked()[2].text.contains(QLatin1String(" was not written: ")));
}

TEST_F(DataViewPageFixture, TheGraphExportIsABitmapOfTheGraphsPicture)
{
    DataViewPageHarness h(dbPath());
    h.page.ShowDataView({2, AlarmSampling2});
    h.page.controls.viewChecked = {false, true};
    // A 64 x 40 white picture with one red pixel, so a file that decodes to it proves both the
    // size and the pixels.
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(10, 20, qRgb(255, 0, 0));
    h.host.picture = picture;
    h.page.exportFolder = home();
    const QString path = file(QStringLiteral("graph.bmp"));
    h.dialogs.answerFile(path);
    h.page.cmdBrowse_Click(2);

    ASSERT_EQ(h.dialogs.asked().size(), 1);
    EXPECT_EQ(h.dialogs.asked()[0].file.fileName, home() + QStringLiteral("/Sample.bmp"));
    // The Graph view offers bitmap files only.
    EXPECT_EQ(h.dialogs.asked()[0].file.filter, QStringLiteral("Bitmap bmp (*.bmp)|*.bmp"));
    const QByteArray bytes = readFile(path);
    // Checks the BMP signature, the file size, the 40-byte information header and the 64 x 40
    // size.
    expectBitmapHeaders(bytes, picture.size());
    // The file decodes to the same picture once both are in the same format.
    EXPECT_EQ(QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(h.page.LastExportFile, path);
    // No progress window and no hourglass for a picture.
    EXPECT_EQ(h.progress.openCount(), 0);
    // The window is refreshed and focused for the picture and asked nothing more.
    EXPECT_EQ(h.window, (Calls{"refresh", "focus"}));
}

TEST_F(DataViewPageFixture, SummaryTogglesAndReturnGoesBackWithNothingAfter)
{
    DataViewPageHarness h(dbPath());
    h.page.ShowDataView({1, IntervalFive});
    h.page.controls.viewChecked = {false, true};
    h.window.clear();
    // cmdBrowse_Click(3) toggles the summary: shown, then hidden again.
    h.page.cmdBrowse_Click(3);
    EXPECT_TRUE(h.page.controls.summaryVisible);
    h.page.cmdBrowse_Click(3);
    EXPECT_FALSE(h.page.controls.summaryVisible);
    // In the Graph view each toggle lays out, redraws and focuses.
    EXPECT_EQ(h.window, (Calls{"layout", "refresh", "focus", "layout", "refresh", "focus"}));

    h.window.clear();
    // cmdBrowse_Click(4) returns to the data and asks nothing.
    h.page.cmdBrowse_Click(4);
    EXPECT_EQ(h.window, (Calls{"return"}));
    EXPECT_TRUE(h.dialogs.asked().isEmpty());
}

} // namespace
