/*
 * Runs the data view builders on the panel's graph and grids and copies what they return into the
 * panel's widgets. A graph state carries captions, colours, ticks, visibility, the zoom list and
 * the unit choices. The applier writes each into its control with that control's signals blocked.
 * Gas and unit handlers therefore see no change made from code. Graph builds go build, apply, then
 * draw. Table builds run under a scoped wait cursor, so the cursor comes back even when the build
 * throws.
 */
#include "DataViewApplier.h"

#include "DataViewPanel.h"
#include "FrameBox.h"
#include "Grid.h"
#include "PainterSurface.h"
#include "VyxGraphWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

namespace DataViewApplier {

namespace {

// A missing label is skipped. Otherwise its background takes the gas colour when gasColour is set,
// and the application's button colour when it is not.
void setMark(QWidget *mark, bool gasColour, OleColor colour)
{
    if (!mark)
        return;
    QPalette p = mark->palette();
    p.setColor(QPalette::Window, gasColour ? PainterSurface::toQColor(colour) : QApplication::palette().color(QPalette::Button));
    mark->setPalette(p);
}

// The "Tag" property is set along with visibility, so anything reading the tag sees the same shown
// state as the frame.
void setFrame(QWidget *frame, bool shown)
{
    frame->setVisible(shown);
    frame->setProperty("Tag", GraphViewState::tag(shown));
}

// An index outside 0..N-1, such as -1 or 3 for three buttons, leaves every button as it was.
template <size_t N>
void selectOption(const std::array<QRadioButton *, N> &options, int index)
{
    if (index >= 0 && index < int(N))
        options[size_t(index)]->setChecked(true);
}

// The wait cursor for the length of a build.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

// Boxes 0 to 5 are the gases, 6 is "Event" and 7 is "Cursor".
void readBoxes(const DataViewPanel &panel, GraphViewOptions &o)
{
    for (size_t g = 0; g < 6; ++g)
        o.gasTicked[g] = panel.chkBrowse[g]->isChecked();
    o.eventTicked = panel.chkBrowse[6]->isChecked();
    o.cursorTicked = panel.chkBrowse[7]->isChecked();
}

void applyGraph(const DataViewPanel &panel, const GraphViewState &s, bool &unitChoiceLock)
{
    panel.vyxGraph->setCursorVisible(s.cursorVisible);
    panel.vyxGraph->pictureSurface().setFontBold(true);
    setFrame(panel.fraUnit, s.unitFrameShown);
    setFrame(panel.fraIr, s.irFrameShown);
    // The boxes are set from code: their handlers must not drive the graph meanwhile.
    for (size_t k : {6, 7}) {
        QCheckBox *box = panel.chkBrowse[k];
        const QSignalBlocker block(box);
        box->setChecked(k == 6 ? s.eventTicked : s.cursorTicked);
        if (s.eventAndCursorShown)
            box->show();
    }
    // Without boxesSet the gas boxes keep their previous caption, colour, tick and visibility.
    if (s.boxesSet)
        for (size_t g = 0; g < 6; ++g) {
            const GraphViewState::GasBox &b = s.boxes[g];
            QCheckBox *box = panel.chkBrowse[g];
            const QSignalBlocker block(box);
            box->setText(b.caption);
            QPalette p = box->palette();
            p.setColor(QPalette::WindowText, PainterSurface::toQColor(b.colour));
            box->setPalette(p);
            box->setChecked(b.ticked);
            box->setVisible(b.visible);
            setMark(panel.lblCatCh[g], b.catMark, b.colour);
            setMark(panel.lblIrCh[g], b.irMark, b.colour);
        }
    {
        // The zoom list is replaced as a whole and its first entry is selected, with no change
        // signal emitted.
        QComboBox *zoom = panel.cmbBrowse;
        const QSignalBlocker block(zoom);
        zoom->clear();
        zoom->addItems(s.zoomList);
        zoom->setCurrentIndex(0);
    }
    // The lock is raised only around the button selection, so handlers that fire from setChecked
    // return at once.
    unitChoiceLock = true;
    selectOption(panel.optHC, s.catOption);
    selectOption(panel.optIr, s.irOption);
    unitChoiceLock = false;
}

GraphViewState showGraph(const DataViewPanel &panel, const DataViewRecord &record,
                         const GraphViewOptions &options, bool &unitChoiceLock)
{
    const GraphViewState state = ShowGraph(panel.vyxGraph->graph(), record, options);
    applyGraph(panel, state, unitChoiceLock);
    panel.vyxGraph->Refresh();
    return state;
}

TableViewOutcome showTable(const DataViewPanel &panel, const DataViewRecord &record,
                           const TableViewOptions &options)
{
    // The cursor is restored when this object is destroyed, on return or on an exception from
    // ShowTable.
    const WaitCursor wait;
    const TableViewOutcome outcome =
        ShowTable(panel.vfgSummary->model(), panel.vfgBrowse->model(), record, options);
    // The summary grid is only hidden here; showing it again is left to others.
    if (outcome.hideSummary)
        panel.vfgSummary->hide();
    return outcome;
}

} // namespace DataViewApplier
