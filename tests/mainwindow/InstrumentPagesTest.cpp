// The instrument pages on the main window's widgets: what the fills put into the controls,
// the user's choices and the grid edits going through the widgets to the record.

#include "InstrumentPages.h"

#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "Grid.h"
#include "InfoBox.h"
#include "InterfaceTexts.h"
#include "Lamp.h"
#include "PageColours.h"
#include "PageRecords.h"
#include "TextPrinters.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

class InstrumentPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = modMain::AppDefaultInstrument;
        modMain::AppDefaultInstrument = PageRecords::Defaults();
        window.resize(900, 640);
        window.showPageFrame(0);
        window.show();
    }
    void TearDown() override
    {
        modMain::AppDefaultInstrument = saved;
        modMain::CsaLimitEnabled = savedCsa;
    }

    // The record of a successful settings read, shown on every page.
    void readRecord()
    {
        link.setStatus(6);
        window.currentInstrument() = PageRecords::ReadRecord();
        pages.RefreshInstViews();
    }

    Grid &grid(const char *name) { return *window.grid(QString::fromLatin1(name)); }
    QString label(const char *name) { return window.control<QLabel>(QString::fromLatin1(name))->text(); }

    // Opens the cell's editor as a double click would; the editor, or nullptr when refused.
    QLineEdit *openEditor(Grid &g, int row, int col)
    {
        const QModelIndex i = g.QTableView::model()->index(row, col);
        g.setCurrentIndex(i);
        g.edit(i);
        return qobject_cast<QLineEdit *>(g.indexWidget(i));
    }
    void type(QLineEdit *editor, const QString &text)
    {
        editor->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        QApplication::processEvents();
    }

    clsInstrument saved;
    int16_t savedCsa = modMain::CsaLimitEnabled;
    frmMain window;
    uclPlif link;
    InstrumentPages pages{window, link, QString()};
};

TEST_F(InstrumentPagesTest, EveryViewShowsTheReadRecordOnlyWhileTheLinkHasWorked)
{
    window.currentInstrument() = PageRecords::ReadRecord();
    link.setStatus(0); // the link was reset: the record's data is not shown
    pages.RefreshInstViews();
    EXPECT_EQ(label("lblStatus_5"), QString());
    EXPECT_EQ(window.pageFrame(1)->title(), modMain::LoadText(Text::InstrumentNotConnected));
    EXPECT_EQ(grid("vfgInstSensor").model().rows(), 9);
    EXPECT_EQ(grid("vfgOption").model().text(2, 0), QStringLiteral("CH4(100%LEL)"));
    EXPECT_EQ(grid("vfgCal").model().text(1, 2), QStringLiteral("-----"));
    EXPECT_EQ(window.control<QLineEdit>(QStringLiteral("txtOption_0"))->text(), QString());

    link.setStatus(6);
    pages.RefreshInstViews();
    EXPECT_EQ(label("lblStatus_5"), QStringLiteral("SN0001"));
    EXPECT_EQ(label("lblStatus_6"), QStringLiteral("ST-A"));
    EXPECT_EQ(label("lblInst_3"), QStringLiteral("SN0001"));
    EXPECT_EQ(window.pageFrame(1)->title(), modMain::LoadText(Text::InstrumentConnected));
    const GridModel &inst = grid("vfgInst").model();
    EXPECT_EQ(std::make_pair(inst.rows(), inst.cols()), std::make_pair(9, 6));
    EXPECT_EQ(std::make_pair(inst.fixedRows(), inst.fixedCols()), std::make_pair(2, 1));
    const GridModel &sensors = grid("vfgInstSensor").model();
    EXPECT_EQ(std::make_pair(sensors.rows(), sensors.cols()), std::make_pair(11, 5));
    EXPECT_EQ(sensors.foreColor(9, 0), PageColours::DerivedTitle);
    const GridModel &option = grid("vfgOption").model();
    EXPECT_EQ(option.rowTexts(2), (QStringList{"CH4(100%LEL)", "10 %LEL", "50 %LEL", "-----", "-----", "50 %LEL"}));
    EXPECT_EQ(option.shownBackColor(2, 3), option.fixedBackColor()); // no STEL on channel 0
    EXPECT_EQ(window.control<QLineEdit>(QStringLiteral("txtOption_0"))->text(), QStringLiteral("SN0001"));
    // Pages that were hidden stay hidden; the shown one stays shown.
    EXPECT_FALSE(window.pageFrame(1)->isVisible());
    EXPECT_FALSE(window.pageFrame(5)->isVisible());
    EXPECT_TRUE(window.pageFrame(0)->isVisible());
}

TEST_F(InstrumentPagesTest, FillingTheListsWritesNothingAUsersChoiceWrites)
{
    readRecord();
    auto *station = window.control<QComboBox>(QStringLiteral("cmbStation"));
    auto *interval = window.control<QComboBox>(QStringLiteral("cmbInterval"));
    EXPECT_EQ(station->currentIndex(), 2); // XV_(0) 3
    EXPECT_EQ(interval->currentText(), QStringLiteral("60"));
    EXPECT_EQ(window.currentInstrument(), PageRecords::ReadRecord()); // no value, no change flag

    window.currentInstrument().setIntervals(15); // not a list value
    window.currentInstrument().ClearChangeFlags();
    pages.setPage().SetOptionPage();
    EXPECT_EQ(interval->currentText(), QStringLiteral("5"));
    EXPECT_EQ(window.currentInstrument().Intervals(), 15);
    EXPECT_EQ(window.currentInstrument().Change_Interval(), 0);

    station->activated(5); // the user picks an entry
    interval->activated(3);
    EXPECT_EQ(window.currentInstrument().XV_(0), 6);
    EXPECT_EQ(window.currentInstrument().StationID(), QStringLiteral("STATION 5"));
    EXPECT_EQ(window.currentInstrument().Change_StationID(), -1);
    EXPECT_EQ(window.currentInstrument().Intervals(), 30);
    EXPECT_EQ(window.currentInstrument().Change_Interval(), -1);
}

TEST_F(InstrumentPagesTest, ARefusedAlarmPointKeepsItsEditorOpenAndStoresNothing)
{
    modMain::CsaLimitEnabled = -1; // channel 0's warning and alarm at most 60
    readRecord();
    Grid &g = grid("vfgOption");
    QLineEdit *editor = openEditor(g, 2, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("10")); // the unit is taken off for the edit

    type(editor, QStringLiteral("61"));
    EXPECT_TRUE(g.model().editing());
    EXPECT_EQ(g.indexWidget(g.QTableView::model()->index(2, 1)), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("61"));
    EXPECT_EQ(window.currentInstrument().Warning(0), 10.0f);
    EXPECT_EQ(window.currentInstrument().Change_Warn(0), 0);
    EXPECT_FALSE(pages.setPage().SetPageBusy);

    type(editor, QStringLiteral("60"));
    EXPECT_FALSE(g.model().editing());
    EXPECT_EQ(g.model().text(2, 1), QStringLiteral("60 %LEL"));
    EXPECT_EQ(window.currentInstrument().Warning(0), 60.0f);
    EXPECT_EQ(window.currentInstrument().Change_Warn(0), -1);
    // Warning 60 above alarm 50: both marked.
    EXPECT_EQ(g.model().backColor(2, 1), PageColours::Overdue);
    EXPECT_EQ(g.model().backColor(2, 2), PageColours::Overdue);

    EXPECT_EQ(openEditor(g, 2, 3), nullptr); // a cell in the fixed colour
    EXPECT_EQ(openEditor(g, 1, 1), nullptr); // a heading
}

// The editor shows a level without its unit; Esc, also after a refused entry, gives the cell
// back as it stood, unit and all, and a cell whose edit is refused keeps its text.
TEST_F(InstrumentPagesTest, EscGivesAnAlarmPointBackWithItsUnit)
{
    modMain::CsaLimitEnabled = -1; // channel 0's warning and alarm at most 60
    readRecord();
    Grid &g = grid("vfgOption");
    const auto esc = [](QLineEdit *editor) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(editor, &press);
        QApplication::processEvents();
    };
    const QString held = g.model().text(2, 1);
    ASSERT_EQ(held, QStringLiteral("10 %LEL"));
    for (const QString &typed : {QString(), QStringLiteral("61")}) {
        QLineEdit *editor = openEditor(g, 2, 1);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("10"));
        if (!typed.isEmpty()) {
            type(editor, typed);
            ASSERT_TRUE(g.model().entryRefused());
        }
        esc(editor);
        EXPECT_FALSE(g.model().editing()) << typed.toStdString();
        EXPECT_EQ(g.model().text(2, 1), held) << typed.toStdString();
    }
    EXPECT_EQ(window.currentInstrument().Warning(0), 10.0f);
    EXPECT_EQ(window.currentInstrument().Change_Warn(0), 0);

    const QString fixed = g.model().text(2, 3);
    EXPECT_EQ(openEditor(g, 2, 3), nullptr);
    EXPECT_EQ(g.model().text(2, 3), fixed);
}

TEST_F(InstrumentPagesTest, CalibrationTableEditsThroughTheGrid)
{
    readRecord();
    Grid &g = grid("vfgCal");
    GridModel &m = g.model();
    QLineEdit *editor = openEditor(g, 3, 2); // H2S, resolution 0.5, one decimal
    ASSERT_NE(editor, nullptr);
    type(editor, QStringLiteral("abc"));
    EXPECT_TRUE(m.editing());
    EXPECT_EQ(editor->text(), QStringLiteral("0.0")); // refused: the editor shows 0
    // Dashes are the value 0, shown with the channel's decimal; the box stays ticked.
    ASSERT_EQ(m.check(3, 1), GridModel::Check::Checked);
    type(editor, QStringLiteral("--"));
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(3, 2), QStringLiteral("0.0"));
    EXPECT_EQ(m.check(3, 1), GridModel::Check::Checked);
    // An emptied cell shows "0" and unticks the row.
    editor = openEditor(g, 3, 2);
    ASSERT_NE(editor, nullptr);
    type(editor, QString());
    EXPECT_FALSE(m.editing());
    EXPECT_EQ(m.text(3, 2), QStringLiteral("0"));
    EXPECT_EQ(m.check(3, 1), GridModel::Check::Unchecked);

    // A disabled channel's box (CO, row 4) may be clicked in the data look, but the tick is
    // taken back; in the empty look it cannot be clicked.
    EXPECT_TRUE(m.toggleCheck(4, 1));
    EXPECT_EQ(m.check(4, 1), GridModel::Check::Unchecked);
    EXPECT_TRUE(m.toggleCheck(1, 1));
    EXPECT_EQ(m.check(1, 1), GridModel::Check::Unchecked);
    link.setStatus(0);
    pages.setPage().SetCalGrid();
    EXPECT_FALSE(m.toggleCheck(4, 1));
    EXPECT_EQ(openEditor(g, 1, 2), nullptr); // "-----" in the fixed colour
    EXPECT_EQ(window.currentInstrument(), PageRecords::ReadRecord()); // the table writes no record value
}

TEST_F(InstrumentPagesTest, LiveReadingsInTheCalibrationTable)
{
    readRecord();
    pages.setPage().LiveReadings = {12.0f, -101.0f, 150.0f, 3.0f, 0.0f, 1.25f, 7.0f};
    pages.setPage().SetCalReading();
    const GridModel &m = grid("vfgCal").model();
    QStringList readings;
    for (int r = 1; r <= 7; ++r)
        readings.append(m.text(r, 3));
    EXPECT_EQ(readings, (QStringList{"12", "-----", "OVER", "3", "0", "1.25", "7"}));
}

TEST_F(InstrumentPagesTest, LampsAndInformationLines)
{
    pages.setLamps(LampMoment::Connected);
    auto *connect = window.control<Lamp>(QStringLiteral("shpStatus_1"));
    EXPECT_EQ(connect->backColor(), PageColours::Rgb(0, 255, 0));
    pages.setLamps(LampMoment::IrdaError);
    EXPECT_EQ(window.control<Lamp>(QStringLiteral("shpStatus_0"))->backColor(), PageColours::Rgb(254, 0, 0));
    EXPECT_EQ(connect->backColor(), PageColours::Rgb(160, 160, 160));

    pages.AddInfoLog(modMain::LoadText(Text::InfoInstrumentDownloadComplete),
                     PageColours::InfoProgress); // ends in "~c"
    pages.AddInfoLog(QStringLiteral("next"), PageColours::InfoFailure);
    auto *box = window.control<InfoBox>(QStringLiteral("rtbLog"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("QUARDO Instrument Information Download Complete.\n\nnext"));
}

TEST_F(InstrumentPagesTest, TheRecordIsTheLinksTargetAndThePagesPrepareTheirFrames)
{
    EXPECT_EQ(link.Instrument(), &window.currentInstrument());
    link.setStatus(6);
    window.currentInstrument() = PageRecords::ReadRecord();
    window.cmdInst_Click(4); // Set
    EXPECT_EQ(grid("vfgOption").model().rows(), 11);
    window.cmdInst_Click(1); // Instrument Information
    EXPECT_EQ(window.pageFrame(1)->title(), modMain::LoadText(Text::InstrumentConnected));
    EXPECT_TRUE(window.pageFrame(1)->isVisible());
    window.cmdInst_Click(0);
    EXPECT_EQ(label("lblStatus_7"), QStringLiteral("USER B"));

    // Pages that go detach their record: no live reading writes into a window that is gone.
    frmMain other;
    {
        InstrumentPages more(other, link, QString());
        EXPECT_EQ(link.Instrument(), &other.currentInstrument());
    }
    EXPECT_EQ(link.Instrument(), nullptr);
    other.cmdInst_Click(4); // prepared by no page that is gone
    EXPECT_TRUE(other.pageFrame(5)->isVisibleTo(&other));
}

} // namespace
