/*
 * Connects the Set page's lists and two grids to the rule functions and copies their results into
 * the widgets. SetOptionPage builds a SetPageView from the current record, the default instrument
 * and the link status. It applies that view to the lists, texts and both grids under SetPageBusy,
 * with the page frame hidden and its earlier visibility restored afterwards. Each grid edit
 * callback passes the cell to AlarmPointEdit or CalibrationTable and writes back the text, refusal
 * or Select untick it returns. The alarm grid starts and checks no edit while SetPageBusy is set.
 * List choices reach the record through SetPageSelections only on activated, which a programmatic
 * fill does not raise.
 */
#include "SetPage.h"

#include "AlarmPointEdit.h"
#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "CalibrationTable.h"
#include "Grid.h"
#include "GridFillApplier.h"
#include "PageColours.h"
#include "SetPageSelections.h"
#include "SetPageView.h"
#include "clsInstrument.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The fixed-cell colour of the page's grids, kept apart from the light grey of a disabled
// Select box, which may still be clicked.
constexpr int32_t FixedBack = PageColours::Rgb(212, 208, 200);

// The number of header rows at the top of each grid. It is passed to every Apply, and
// MarkOptionCells starts its scan below them.
constexpr int OptionFixedRows = 2;
constexpr int CalFixedRows = 1;

// Keeps a flag set for a scope, also when a step throws.
class Busy
{
public:
    // The destructor sets the flag to false rather than to its earlier value. The alarm grid
    // handlers test the flag before taking it, so they never open a second Busy inside a first
    // one.
    explicit Busy(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Busy() { m_flag = false; }
    // Not copyable, so exactly one object clears the flag.
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;

private:
    bool &m_flag;
};

void fillCombo(QComboBox *box, const QStringList &items, int index)
{
    if (box == nullptr)
        return;
    // Blocks the box's signals while it is cleared and refilled. An index outside the item range
    // selects nothing: index 5 with three items gives -1 and an empty display.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(index >= 0 && index < items.size() ? index : -1);
}

} // namespace

SetPage::SetPage(frmMain &window, const uclPlif &link)
    : m_window(window), m_link(link), m_serialBox(window)
{
    // Only a choice of the user writes the record: activated() is not raised by the fill.
    const SetPanel &panel = m_window.setPanel();
    // Each list is paired with its handler; activated(int) hands over the chosen position.
    const std::pair<QComboBox *, void (SetPage::*)(int)> lists[] = {
        {panel.cmbStation, &SetPage::cmbStation_Click},
        {panel.cmbUser, &SetPage::cmbUser_Click},
        {panel.cmbInterval, &SetPage::cmbInterval_Click},
    };
    for (const auto &[box, handler] : lists)
        connect(box, &QComboBox::activated, this, handler);
    // The interval list is filled once with no entry selected, until SetOptionPage picks the
    // record's interval.
    fillCombo(panel.cmbInterval, SetPageView::IntervalItems(), -1);
    // The station and user identifiers are shown in the lists; the record's own texts stand
    // under them, read-only, and out of the Tab order (a box the user cannot see must not
    // take the keyboard).
    for (QLineEdit *text : {panel.txtOption[1], panel.txtOption[2]}) {
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
        text->lower();
    }

    // The layout narrows their last columns; the grids give them the rest of their width.
    for (Grid *grid : {panel.vfgOption, panel.vfgCal})
        grid->setExtendLastCol(true);
    // Both grids get the same fixed-cell colour and are editable. Their callbacks capture this, so
    // the page must outlive the grid models.
    GridModel &option = vfgOption();
    option.setFixedBackColor(FixedBack);
    option.setEditable(true);
    option.beforeEdit = [this](int r, int c, bool &cancel) { vfgOption_BeforeEdit(r, c, cancel); };
    option.validateEdit = [this](int r, int c, QString &t, bool &cancel) { vfgOption_ValidateEdit(r, c, t, cancel); };
    option.afterEdit = [this](int r, int c) { vfgOption_AfterEdit(r, c); };

    GridModel &cal = vfgCal();
    cal.setFixedBackColor(FixedBack);
    cal.setEditable(true);
    cal.beforeEdit = [this](int r, int c, bool &cancel) { vfgCal_BeforeEdit(r, c, cancel); };
    cal.validateEdit = [this](int r, int c, QString &t, bool &cancel) { vfgCal_ValidateEdit(r, c, t, cancel); };
    cal.afterEdit = [this](int r, int c) { vfgCal_AfterEdit(r, c); };
}

GridModel &SetPage::vfgOption() const
{
    return m_window.setPanel().vfgOption->model();
}

GridModel &SetPage::vfgCal() const
{
    return m_window.setPanel().vfgCal->model();
}

clsInstrument &SetPage::record() const
{
    return m_window.currentInstrument();
}

void SetPage::SetOptionPage()
{
    QGroupBox *frame = m_window.pageFrame(5);
    const bool wasHidden = frame->isHidden(); // also while the window is not shown yet
    frame->hide();
    {
        // The flag covers the whole fill, including both grid Applies. Any alarm grid edit
        // callback raised during it is refused or passes unchecked.
        Busy busy(SetPageBusy);
        const SetPageView view = SetPageView::Fill(record(), modMain::AppDefaultInstrument, m_link.Status());
        const SetPanel &panel = m_window.setPanel();
        fillCombo(panel.cmbStation, view.stations, view.stationIndex);
        fillCombo(panel.cmbUser, view.users, view.userIndex);
        fillCombo(panel.cmbInterval, SetPageView::IntervalItems(), view.intervalIndex);
        panel.vfgOption->setVisible(true);
        // Element 7 is always shown but only ever enabled here. A button that was enabled before
        // stays enabled when dataLook is false.
        QWidget *detail = panel.cmdOptionDisp[7];
        detail->setVisible(true);
        if (view.dataLook)
            detail->setEnabled(true);
        const QString texts[] = {view.serialNo, view.stationId, view.userId};
        // setText raises textChanged, so the serial box refreshes its counter. It does not go
        // through KeyPress, so the record is not written.
        for (size_t k = 0; k < 3; ++k)
            panel.txtOption[k]->setText(texts[k]);
        GridFillApplier::Apply(view.alarmPoints, vfgOption(), OptionFixedRows, 1);
        GridFillApplier::Apply(view.calibration, vfgCal(), CalFixedRows, 1);
    }
    frame->setHidden(wasHidden);
}

void SetPage::SetCalGrid()
{
    GridFillApplier::Apply(CalibrationTable::Fill(record(), modMain::AppDefaultInstrument, m_link.Status()), vfgCal(),
                           CalFixedRows, 1);
}

void SetPage::SetCalReading()
{
    GridModel &cal = vfgCal();
    // Writes nothing unless the grid has exactly the table's shape, so a table of any other size
    // is left as it is.
    if (cal.rows() != CalibrationTable::Rows || cal.cols() != CalibrationTable::Cols)
        return;
    // Reads the shown grid and lets CalibrationTable put the readings into that copy. Only the
    // reading column of rows 1 and below is written back, so every other cell keeps its current
    // text.
    GridFill shown = GridFillApplier::Read(cal);
    CalibrationTable::SetReadings(shown, record(), LiveReadings);
    for (int r = 1; r < CalibrationTable::Rows; ++r)
        cal.setText(r, CalibrationTable::ReadingCol, shown.text(r, CalibrationTable::ReadingCol));
}

void SetPage::MarkOptionCells()
{
    GridModel &grid = vfgOption();
    // Same pattern: the cells are marked in a copy. Only the back colours of columns 1, 2 and 5
    // below the fixed rows are copied back, skipping columns past the grid's width and cells
    // marked fixed.
    GridFill shown = GridFillApplier::Read(grid);
    ::MarkOptionCells(record(), shown);
    for (int r = OptionFixedRows; r < grid.rows(); ++r) {
        for (int c : {1, 2, 5}) {
            if (c < grid.cols() && !shown.cell(r, c).fixedBack)
                grid.setBackColor(r, c, shown.cell(r, c).back);
        }
    }
}

void SetPage::cmbStation_Click(int position)
{
    SetPageSelections::SelectStation(record(), position);
}

void SetPage::cmbUser_Click(int position)
{
    SetPageSelections::SelectUser(record(), position);
}

void SetPage::cmbInterval_Click(int position)
{
    SetPageSelections::SelectInterval(record(), position);
}

// ---------------------------------------------------------------- alarm point grid

void SetPage::vfgOption_BeforeEdit(int row, int col, bool &cancel)
{
    // While the page fills or another entry is checked, no edit starts.
    if (SetPageBusy) {
        cancel = true;
        return;
    }
    Busy busy(SetPageBusy);
    GridModel &grid = vfgOption();
    grid.setCurrentCell(row, col);
    // AlarmPointEdit returns the text the cell shows when the editor opens, and whether the edit
    // is refused.
    const AlarmPointEdit::Start start = AlarmPointEdit::BeforeEdit(row, GridFillApplier::Shown(grid, row, col));
    grid.setText(row, col, start.cellText);
    cancel = start.refused;
}

void SetPage::vfgOption_ValidateEdit(int row, int col, QString &editText, bool &cancel)
{
    // While busy the typed text is accepted unchanged and nothing is re-coloured.
    if (SetPageBusy)
        return;
    {
        Busy busy(SetPageBusy);
        // The CSA limit flag counts as on for any non-zero value.
        const AlarmPointEdit::Check check = AlarmPointEdit::ValidateEdit(
            record(), row, col, editText, vfgOption().text(row, col), modMain::CsaLimitEnabled != 0);
        editText = check.editText;
        cancel = check.refused;
    }
    // Runs after the Busy scope ends and even when the entry was refused, so the colours always
    // follow the record's current levels.
    MarkOptionCells();
}

void SetPage::vfgOption_AfterEdit(int row, int col)
{
    GridModel &grid = vfgOption();
    grid.setCurrentCell(row, col);
    // The cell ends with the text AlarmPointEdit derives from the record and the text the editor
    // left.
    grid.setText(row, col, AlarmPointEdit::AfterEdit(record(), row, grid.text(row, col)));
}

// ---------------------------------------------------------------- calibration table

void SetPage::vfgCal_BeforeEdit(int row, int col, bool &cancel)
{
    // The calibration table does not look at SetPageBusy, so its edits may start during a fill.
    cancel = CalibrationTable::RefusesEdit(row, col, GridFillApplier::Shown(vfgCal(), row, col));
}

void SetPage::vfgCal_ValidateEdit(int row, int col, QString &editText, bool &cancel)
{
    // Also keeps the alarm grid from starting or checking an edit while a calibration cell is
    // being checked.
    Busy busy(SetPageBusy);
    const CalibrationTable::Check check = CalibrationTable::ValidateEdit(record(), row, col, editText);
    editText = check.editText;
    cancel = check.refused;
    // An entry the rules reject for that channel also clears its row's Select box.
    if (check.untick)
        vfgCal().setCheck(row, CalibrationTable::SelectCol, GridModel::Check::Unchecked);
}

void SetPage::vfgCal_AfterEdit(int row, int col)
{
    // After the record has taken the value, TakesTickBack decides whether the row's Select box is
    // cleared.
    if (CalibrationTable::TakesTickBack(record(), row, col))
        vfgCal().setCheck(row, CalibrationTable::SelectCol, GridModel::Check::Unchecked);
}
