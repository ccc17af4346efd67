#include "TrendSearchFixture.h"

#include "DataFolder.h"
#include "DataSampleText.h"
#include "Grid.h"
#include "LogDataType.h"
#include "PrintDriver.h"
#include "PrintJob.h"
#include "PrinterList.h"
#include "StoredLogQuery.h"
#include "ProgramValues.h"
#include "TrendSearchWindow.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"
#include "clsAlarm.h"
#include "frmIntermittence.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <array>

#include <gtest/gtest.h>

namespace
{

// The window opened from a main window of 13500 x 9000 twips over the fixture's alarm
// trends: AlarmSampling2 (5 samples, sampling kind 2) and AlarmFour (4 samples).
class TrendSearchWindowTest : public TrendSearchFixture
{
protected:
    // Prints offer no printer and choose none; printersAsked counts how often a printer was
    // to be chosen.
    void countPrinterChoices()
    {
        window.printRunner().preparePrint = [this](PrintDriver &driver, const PrintJob &) {
            driver.printers = [] { return PrinterList::make({}, QString()); };
            driver.choosePrinter = [this](const PrinterList &) {
                ++printersAsked;
                return -1;
            };
        };
    }

    int printersAsked = 0;
};

TEST_F(TrendSearchWindowTest, OpensAtTheMainWindowsSizeAndLaysOut)
{
    EXPECT_TRUE(openAnd([](frmIntermittence &w) {
        EXPECT_TRUE(w.isModal());
        EXPECT_EQ(TwipsApplier::clientSize(&w), QSizeF(13500, 9000));
        EXPECT_TRUE(w.control("vfgSummary")->isHidden());
        EXPECT_FALSE(w.control("fraMenu")->isHidden());
        const TwipsRect frame = *TwipsApplier::placed(w.control("fraMenu"));
        EXPECT_DOUBLE_EQ(frame.width, 13500 - 0.12 * 13500 - 240);
        EXPECT_DOUBLE_EQ(TwipsApplier::placed(w.control("vfgBrowse"))->top, 612);

        // Summary shows the summary and moves the table below it; again hides it.
        w.control<QPushButton>("cmdBrowse_3")->click();
        EXPECT_FALSE(w.control("vfgSummary")->isHidden());
        EXPECT_DOUBLE_EQ(TwipsApplier::placed(w.control("vfgBrowse"))->top, 612 + 0.3 * frame.height + 120);
        w.control<QPushButton>("cmdBrowse_3")->click();
        EXPECT_TRUE(w.control("vfgSummary")->isHidden());
    }));
}

TEST_F(TrendSearchWindowTest, ViewFromTheDataViewAndTheTrendsSamples)
{
    struct Case {
        const char *what;
        int32_t seqNo;
        bool mainGraph;
        bool mainSummary;
        bool graph;          // the Graph view shown
        bool graphEnabled;
        const char *caption;
    };
    const Case cases[] = {
        {"5 samples from the Graph view with the summary", AlarmSampling2, true, true, true, true,
         "Data View(Interval Trend)"},
        {"5 samples from the Table view without summary", AlarmSampling2, false, false, false, true,
         "Data View(Interval Trend)"},
        {"4 samples: Table only", AlarmFour, true, true, false, false, "Data View(Alarm Trend)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        target(c.seqNo);
        mainView(c.mainGraph, c.mainSummary);
        EXPECT_TRUE(openAnd([&](frmIntermittence &w) {
            EXPECT_EQ(w.control<QGroupBox>("fraMenu")->title(), c.caption);
            EXPECT_EQ(w.control<QAbstractButton>("optBrowse_1")->isChecked(), c.graph);
            EXPECT_EQ(w.control("optBrowse_1")->isEnabled(), c.graphEnabled);
            EXPECT_EQ(w.control("vfgBrowse")->isHidden(), c.graph);
            EXPECT_EQ(w.control("vfgSummary")->isHidden(), !c.mainSummary);
            EXPECT_FALSE(w.control("chkEvent")->isEnabled());
            // The table is the data view's alarm table of the trend.
            EXPECT_EQ(w.dataView().vfgBrowse->model().rows(), c.seqNo == AlarmFour ? 5 : 6);
            if (c.graph) {
                // Event and Cursor shown, ticked as the Data View page's boxes are.
                for (const char *box : {"chkBrowse_6", "chkBrowse_7"}) {
                    EXPECT_FALSE(w.control(box)->isHidden()) << box;
                    EXPECT_EQ(w.control<QAbstractButton>(box)->isChecked(),
                              main.control<QAbstractButton>(box)->isChecked())
                        << box;
                }
            }
        }));
    }
}

TEST_F(TrendSearchWindowTest, SwitchingViewsBuildsNothingAgain)
{
    mainView(true, false);
    EXPECT_TRUE(openAnd([this](frmIntermittence &w) {
        // A mark on the built graph and table survives the switches, as no build runs.
        w.dataView().vyxGraph->graph().setTitleTop("kept");
        w.dataView().vfgBrowse->model().setText(1, 1, "kept");
        const auto irUnit = window.page().GraphIrUnit;
        w.control<QAbstractButton>("optBrowse_0")->click();
        EXPECT_FALSE(w.control("vfgBrowse")->isHidden());
        w.control<QAbstractButton>("optBrowse_1")->click();
        EXPECT_FALSE(w.control("vyxGraph")->isHidden());
        EXPECT_EQ(w.dataView().vyxGraph->graph().TitleTop(), "kept");
        EXPECT_EQ(w.dataView().vfgBrowse->model().text(1, 1), "kept");
        EXPECT_EQ(window.page().GraphIrUnit, irUnit);
    }));
}

TEST_F(TrendSearchWindowTest, ATrendThatCannotBeReadIsToldAndTheWindowStaysShut)
{
    target(999);
    dialogs.answer(Dialogs::Answer::Ok);
    EXPECT_FALSE(openAnd([](frmIntermittence &) {}));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].kind, ScriptedDialogs::Kind::Message);
}

// A trend whose value file is missing, or cannot be read, opens in the window with what is
// left of it and a message that names the file, as View Data does; its print stops before a
// printer is chosen and says why, rather than printing a page without the samples.
TEST_F(TrendSearchWindowTest, ATrendWhoseValueFileIsLostSaysSoAndIsNotPrinted)
{
    struct Case {
        const char *name;
        bool folder; // a folder in the file's place: it cannot be read
        bool graph;  // the Data View's view (a trend without samples shows its table)
    };
    const Case cases[] = {
        {"file missing, from the graph", false, true},
        {"file missing, from the table", false, false},
        {"file unreadable, from the graph", true, true},
    };
    const QString path = StoredLogQuery::valueFileOf(LogDataType::AlarmTrend, QStringLiteral("05/16"),
                                                     QStringLiteral("T%1").arg(AlarmSampling2));
    ASSERT_TRUE(QFile::remove(path));
    countPrinterChoices();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        const qsizetype before = dialogs.asked().size();
        dialogs.answer(Dialogs::Answer::Ok);
        dialogs.answer(Dialogs::Answer::Ok);
        mainView(c.graph, false);
        EXPECT_TRUE(openAnd([&](frmIntermittence &w) {
            const QList<ScriptedDialogs::Question> asked = dialogs.asked().mid(before);
            ASSERT_EQ(asked.size(), 1) << "the trend opened without a word";
            EXPECT_TRUE(asked[0].text.contains(path)) << asked[0].text.toStdString();
            EXPECT_TRUE(asked[0].text.contains(c.folder ? QStringLiteral("cannot be") : QStringLiteral("is missing")))
                << asked[0].text.toStdString();
            EXPECT_TRUE(asked[0].text.endsWith(QStringLiteral("without its samples, and it cannot be printed or exported.")))
                << asked[0].text.toStdString();
            EXPECT_EQ(asked[0].icon, Dialogs::Icon::Exclamation);

            w.control<QPushButton>("cmdBrowse_0")->click();
            const QList<ScriptedDialogs::Question> then = dialogs.asked().mid(before);
            ASSERT_EQ(then.size(), 2) << "printed without a word";
            EXPECT_TRUE(then[1].text.startsWith(QStringLiteral("The printing stopped: "))) << then[1].text.toStdString();
            EXPECT_TRUE(then[1].text.contains(path)) << then[1].text.toStdString();
        }));
        EXPECT_EQ(printersAsked, 0) << "a printer was chosen for a page without the samples";
    }
}

// A trend whose value file holds fewer samples than it counts (emptied, or cut short) opens
// in the window with the samples the file holds, in its table, and a message that names the
// file damaged with how many it holds; its print goes on to the choice of a printer (the line
// is printed under the title of every page), and its export is refused with that line.
TEST_F(TrendSearchWindowTest, ATrendWhoseValueFileIsCutShortShowsTheSamplesItHoldsWithTheLine)
{
    const QString path = StoredLogQuery::valueFileOf(LogDataType::AlarmTrend, QStringLiteral("05/16"),
                                                     QStringLiteral("T%1").arg(AlarmSampling2));
    const QByteArray whole = readFile(path);
    ASSERT_EQ(whole.size(), 5 * 32);
    countPrinterChoices();
    mainView(false, false);
    for (const int held : {0, 2}) {
        SCOPED_TRACE(held);
        writeFile(path, whole.left(held * 32));
        const QString damaged = QStringLiteral("The value file \"%1\" of the stored log %2 is damaged: "
                                               "it holds %3 of its 5 samples.")
                                    .arg(path)
                                    .arg(AlarmSampling2)
                                    .arg(held);
        const qsizetype before = dialogs.asked().size();
        const int printersBefore = printersAsked;
        dialogs.answer(Dialogs::Answer::Ok);
        dialogs.answer(Dialogs::Answer::Ok);
        EXPECT_TRUE(openAnd([&](frmIntermittence &w) {
            const QList<ScriptedDialogs::Question> asked = dialogs.asked().mid(before);
            ASSERT_EQ(asked.size(), 1) << "the trend opened without a word";
            EXPECT_EQ(asked[0].text, damaged + QStringLiteral("\r\nThe log is shown and printed with the samples "
                                                              "the file holds, and it cannot be exported."));
            // The table: its heading row and the samples held.
            EXPECT_EQ(w.dataView().vfgBrowse->model().rows(), 1 + held);

            w.control<QPushButton>("cmdBrowse_0")->click();
            EXPECT_EQ(dialogs.asked().size(), before + 1) << "the print said nothing";
            EXPECT_EQ(printersAsked, printersBefore + 1) << "the print goes on to the printer";

            w.control<QPushButton>("cmdBrowse_2")->click();
            const QList<ScriptedDialogs::Question> then = dialogs.asked().mid(before);
            ASSERT_EQ(then.size(), 2) << "exported without a word";
            EXPECT_EQ(then[1].kind, ScriptedDialogs::Kind::Message) << "no file was asked for";
            EXPECT_EQ(then[1].text, QStringLiteral("Nothing was exported: ") + damaged);
        }));
    }

    // The whole file: no word at the open.
    writeFile(path, whole);
    const qsizetype before = dialogs.asked().size();
    EXPECT_TRUE(openAnd([](frmIntermittence &w) { w.control<QPushButton>("cmdBrowse_0")->click(); }));
    EXPECT_EQ(dialogs.asked().size(), before);
}

TEST_F(TrendSearchWindowTest, ExportWritesTheTrendSearchTextAndKeepsTheNameForTheRun)
{
    mainView(false, false);
    const QString path = file("trend.csv");
    dialogs.answerFile(path, 2);
    EXPECT_TRUE(openAnd([](frmIntermittence &w) { w.control<QPushButton>("cmdBrowse_2")->click(); }));
    ASSERT_GE(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].file.fileName, QDir(DataFolder::path()).filePath("Sample.csv"));

    DataSampleText::Options options;
    options.separator = "\t";
    options.filterIndex = 2;
    const QString expected = DataSampleText::alarmTrendText(window.page().LoadedAlarm(), options,
                                                            DataSampleText::AlarmLayout::TrendSearch) + "\r\n";
    EXPECT_EQ(readFile(path), RunTime::toLatin1(expected));

    // The next opening proposes the file written.
    dialogs.cancelFile();
    dialogs.answer(Dialogs::Answer::Ok); // the cancelled chooser's message, if any
    openAnd([](frmIntermittence &w) { w.control<QPushButton>("cmdBrowse_2")->click(); });
    ASSERT_GE(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].file.fileName, path);
}

TEST_F(TrendSearchWindowTest, RightPressOnTheSummaryShowsTheAlarmPointsOfTheTrendShown)
{
    exec("Update Log_head Set Gas1Ratio = 50000, LEL_lo = 10 Where SeqNo = ?;", {AlarmSampling2});
    dialogs.answerMenu(QString());
    EXPECT_TRUE(openAnd([](frmIntermittence &w) { w.dataView().vfgSummary->model().pressRight(-1, -1); }));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].menu.value(0).caption, ">>> CO <<<");
    EXPECT_EQ(dialogs.asked()[0].menu.value(2).caption, "LEL 1st         10");
}

// The smallest size is the whole window's, its frame included: a window dragged smaller
// springs back to 12555 x 8250 twips outside. A minimized window is not laid out.
TEST_F(TrendSearchWindowTest, KeepsItsSmallestOuterSizeAndLeavesAMinimizedWindowAlone)
{
    frmIntermittence w;
    w.show();
    QApplication::processEvents();
    w.resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(w.frameGeometry().size(), QSize(Twips::toPixels(12555), Twips::toPixels(8250)));

    TwipsApplier::setClientSize(&w, 13500, 9000);
    const TwipsRect laidOut = *TwipsApplier::placed(w.control("fraMenu"));
    w.setWindowState(Qt::WindowMinimized);
    w.resize(1000, 700);
    const TwipsRect minimized = *TwipsApplier::placed(w.control("fraMenu"));
    EXPECT_DOUBLE_EQ(minimized.width, laidOut.width);
    EXPECT_DOUBLE_EQ(minimized.height, laidOut.height);
    // Restored, it is laid out at the size it has.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1000, 700);
    EXPECT_DOUBLE_EQ(TwipsApplier::placed(w.control("fraMenu"))->width, 15000 - 0.12 * 15000 - 240);
}

// The window starts from the Data View page's eight boxes; the opening unticks the gas boxes
// and the graph build ticks the enabled gases, leaving Event and Cursor as the page had them:
// the cursor shows exactly while Cursor is ticked, and the Graph view shows both boxes. The
// Table view shows the picture of the trend's sampling as the window's icon: IntervalG for
// sampling 2, else AlarmG.
TEST_F(TrendSearchWindowTest, BoxesAndIconFromTheDataView)
{
    auto picture = [](Qt::GlobalColor colour) {
        QPixmap p(32, 32);
        p.fill(colour);
        return p;
    };
    main.control<QLabel>("IntervalG")->setPixmap(picture(Qt::red));
    main.control<QLabel>("AlarmG")->setPixmap(picture(Qt::blue));
    auto iconColour = [](const frmIntermittence &w) {
        const QPixmap p = w.windowIcon().pixmap(QSize(32, 32));
        return p.isNull() ? QColor() : p.toImage().pixelColor(16, 16);
    };
    const struct
    {
        const char *what;
        int32_t seqNo;
        bool graph;
        std::array<bool, 8> mainBoxes;
        std::array<bool, 8> boxes;
        QColor icon; // invalid: no icon
    } cases[] = {
        {"4 samples, sampling 0: the main window's Event and Cursor", AlarmFour, false,
         {true, true, true, true, true, true, true, false}, {false, false, false, false, false, false, true, false},
         QColor(Qt::blue)},
        {"5 samples, sampling 2, Table", AlarmSampling2, false, {}, {true, false, true, false, false, false, false, false},
         QColor(Qt::red)},
        {"5 samples, Table, the main window's Event", AlarmSampling2, false,
         {false, false, false, false, false, false, true, false},
         {true, false, true, false, false, false, true, false}, QColor(Qt::red)},
        {"5 samples, Graph: no icon set", AlarmSampling2, true, {}, {true, false, true, false, false, false, false, false},
         QColor()},
        {"5 samples, Graph, the main window's Cursor", AlarmSampling2, true,
         {false, false, false, false, false, false, false, true},
         {true, false, true, false, false, false, false, true}, QColor()},
        {"5 samples, Graph, both", AlarmSampling2, true, {false, false, false, false, false, false, true, true},
         {true, false, true, false, false, false, true, true}, QColor()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        target(c.seqNo);
        mainView(c.graph, false);
        for (int k = 0; k < 8; ++k)
            main.control<QAbstractButton>(QStringLiteral("chkBrowse_%1").arg(k))->setChecked(c.mainBoxes[size_t(k)]);
        frmIntermittence *form = &window.form();
        form->setWindowIcon(QIcon());
        EXPECT_TRUE(openAnd([&](frmIntermittence &w) {
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(w.control<QAbstractButton>(QStringLiteral("chkBrowse_%1").arg(k))->isChecked(),
                          c.boxes[size_t(k)])
                    << k;
            EXPECT_EQ(iconColour(w), c.icon);
            if (c.seqNo != AlarmFour) { // a trend of 4 samples has no graph
                EXPECT_EQ(w.dataView().vyxGraph->CursorVisible(), c.boxes[7]);
            }
            for (int k : {6, 7})
                EXPECT_EQ(w.control(QStringLiteral("chkBrowse_%1").arg(k))->isHidden(), !c.graph) << k;
        }));
    }
}

TEST_F(TrendSearchWindowTest, DraggedSmallerItSpringsBack)
{
    frmIntermittence w;
    w.resize(100, 100);
    EXPECT_GE(w.width(), Twips::toPixels(12555));
    EXPECT_GE(w.height(), Twips::toPixels(8250));
}

} // namespace
