/*
 * Puts graph and table views onto the main window's controls, finding each control by object name
 * through a ControlLookup. The frmMain overloads wrap the window in a lookup and forward to the
 * lookup versions. showGraph has ShowGraph build a GraphViewState on the graph widget's graph,
 * then applyGraph pushes that state onto the check boxes, frames, colour marks, zoom list and unit
 * option buttons before the graph is refreshed. showTable fills the summary and browse grids under
 * a wait cursor. A control the lookup cannot find is skipped, and the two show functions return an
 * empty result when their main widgets are absent.
 */
#include "DataViewApplier.h"

#include "Grid.h"
#include "PainterSurface.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace DataViewApplier {

namespace {

// Builds an indexed control name, for example "chkBrowse" and 3 give "chkBrowse_3".
QString item(const char *array, int k)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(k);
}

// Paints the mark in the gas colour when gasColour is set, else in the application's button
// colour; a null mark is ignored.
void setMark(QWidget *mark, bool gasColour, OleColor colour)
{
    if (!mark)
        return;
    QPalette p = mark->palette();
    p.setColor(QPalette::Window, gasColour ? PainterSurface::toQColor(colour) : QApplication::palette().color(QPalette::Button));
    mark->setPalette(p);
}

template <typename T>
T *find(const ControlLookup &control, const QString &name)
{
    // Null when the lookup finds nothing or the widget is not a T.
    return qobject_cast<T *>(control(name));
}

void setFrame(const ControlLookup &control, const char *name, bool shown)
{
    if (QWidget *frame = control(QLatin1String(name))) {
        frame->setVisible(shown);
        // The Tag property records the shown state alongside the visibility.
        frame->setProperty("Tag", GraphViewState::tag(shown));
    }
}

void selectOption(const ControlLookup &control, const char *array, int index)
{
    // Only checks the button at index; no other button is unchecked here.
    if (auto *button = find<QAbstractButton>(control, item(array, index)))
        button->setChecked(true);
}

// The wait cursor for the length of a build.
class WaitCursor
{
public:
    // Restored in the destructor, so every return path of a build gives the cursor back.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

ControlLookup lookupOf(frmMain &w)
{
    // Captures the window by reference, so the lookup must not outlive it.
    return [&w](const QString &name) { return w.control(name); };
}

void readBoxes(frmMain &w, GraphViewOptions &o)
{
    readBoxes(lookupOf(w), o);
}

void applyGraph(frmMain &w, const GraphViewState &s, bool &unitChoiceLock)
{
    applyGraph(lookupOf(w), s, unitChoiceLock);
}

GraphViewState showGraph(frmMain &w, const DataViewRecord &record, const GraphViewOptions &options,
                         bool &unitChoiceLock)
{
    return showGraph(lookupOf(w), record, options, unitChoiceLock);
}

TableViewOutcome showTable(frmMain &w, const DataViewRecord &record, const TableViewOptions &options)
{
    return showTable(lookupOf(w), record, options);
}

void readBoxes(const ControlLookup &control, GraphViewOptions &o)
{
    // Boxes 0 to 5 are the six gases, 6 the event box and 7 the cursor box; a missing box leaves
    // its option unchanged.
    for (int g = 0; g < 6; ++g)
        if (auto *box = find<QCheckBox>(control, item("chkBrowse", g)))
            o.gasTicked[size_t(g)] = box->isChecked();
    if (auto *box = find<QCheckBox>(control, item("chkBrowse", 6)))
        o.eventTicked = box->isChecked();
    if (auto *box = find<QCheckBox>(control, item("chkBrowse", 7)))
        o.cursorTicked = box->isChecked();
}

void applyGraph(const ControlLookup &control, const GraphViewState &s, bool &unitChoiceLock)
{
    auto *graph = find<VyxGraphWidget>(control, QStringLiteral("vyxGraph"));
    if (graph) {
        graph->setCursorVisible(s.cursorVisible);
        graph->pictureSurface().setFontBold(true);
    }
    setFrame(control, "fraUnit", s.unitFrameShown);
    setFrame(control, "fraIr", s.irFrameShown);
    // The boxes are set from code: their handlers must not drive the graph meanwhile.
    for (int k : {6, 7})
        if (auto *box = find<QCheckBox>(control, item("chkBrowse", k))) {
            const QSignalBlocker block(box);
            box->setChecked(k == 6 ? s.eventTicked : s.cursorTicked);
        }
    // Without boxesSet the gas boxes and their marks keep what they show.
    if (s.boxesSet)
        for (int g = 0; g < 6; ++g) {
            const GraphViewState::GasBox &b = s.boxes[size_t(g)];
            if (auto *box = find<QCheckBox>(control, item("chkBrowse", g))) {
                const QSignalBlocker block(box);
                box->setText(b.caption);
                QPalette p = box->palette();
                p.setColor(QPalette::WindowText, PainterSurface::toQColor(b.colour));
                box->setPalette(p);
                box->setChecked(b.ticked);
                box->setVisible(b.visible);
            }
            // Each gas has a catalyst and an IR mark; each takes the gas colour only when its flag
            // is set.
            setMark(control(item("lblCatCh", g)), b.catMark, b.colour);
            setMark(control(item("lblIrCh", g)), b.irMark, b.colour);
        }
    if (auto *zoom = find<QComboBox>(control, QStringLiteral("cmbBrowse"))) {
        const QSignalBlocker block(zoom);
        // The zoom list is replaced whole and its first entry selected, with the combo's signals
        // blocked.
        zoom->clear();
        zoom->addItems(s.zoomList);
        zoom->setCurrentIndex(0);
    }
    // The option buttons' signals are not blocked, so their handlers do run; the lock is raised
    // only for the length of these two selections.
    unitChoiceLock = true;
    selectOption(control, "optHC", s.catOption);
    selectOption(control, "optIr", s.irOption);
    unitChoiceLock = false;
}

GraphViewState showGraph(const ControlLookup &control, const DataViewRecord &record, const GraphViewOptions &options,
                         bool &unitChoiceLock)
{
    auto *graph = find<VyxGraphWidget>(control, QStringLiteral("vyxGraph"));
    if (!graph)
        return {};
    // The state is built first and then applied, so the controls always match what was drawn.
    const GraphViewState state = ShowGraph(graph->graph(), record, options);
    applyGraph(control, state, unitChoiceLock);
    graph->Refresh();
    return state;
}

TableViewOutcome showTable(const ControlLookup &control, const DataViewRecord &record, const TableViewOptions &options)
{
    auto *summary = find<Grid>(control, QStringLiteral("vfgSummary"));
    auto *browse = find<Grid>(control, QStringLiteral("vfgBrowse"));
    if (!summary || !browse)
        return {};
    const WaitCursor wait;
    const TableViewOutcome outcome = ShowTable(summary->model(), browse->model(), record, options);
    // Only hides the summary; nothing here shows it again.
    if (outcome.hideSummary)
        summary->hide();
    return outcome;
}

} // namespace DataViewApplier
