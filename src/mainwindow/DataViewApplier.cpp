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

QString item(const char *array, int k)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(k);
}

void setMark(QWidget *mark, bool gasColour, OleColor colour)
{
    if (!mark)
        return;
    QPalette p = mark->palette();
    p.setColor(QPalette::Window, gasColour ? PainterSurface::toQColor(colour) : QApplication::palette().color(QPalette::Button));
    mark->setPalette(p);
}

void setFrame(frmMain &w, const char *name, bool shown)
{
    if (QWidget *frame = w.control(QLatin1String(name))) {
        frame->setVisible(shown);
        frame->setProperty("Tag", GraphViewState::tag(shown));
    }
}

void selectOption(frmMain &w, const char *array, int index)
{
    if (auto *button = w.control<QAbstractButton>(item(array, index)))
        button->setChecked(true);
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

void readBoxes(frmMain &w, GraphViewOptions &o)
{
    for (int g = 0; g < 6; ++g)
        if (auto *box = w.control<QCheckBox>(item("chkBrowse", g)))
            o.gasTicked[size_t(g)] = box->isChecked();
    if (auto *box = w.control<QCheckBox>(item("chkBrowse", 6)))
        o.eventTicked = box->isChecked();
    if (auto *box = w.control<QCheckBox>(item("chkBrowse", 7)))
        o.cursorTicked = box->isChecked();
}

void applyGraph(frmMain &w, const GraphViewState &s, bool &unitChoiceLock)
{
    VyxGraphWidget *graph = w.graph();
    if (graph) {
        graph->setCursorVisible(s.cursorVisible);
        graph->pictureSurface().setFontBold(true);
    }
    setFrame(w, "fraUnit", s.unitFrameShown);
    setFrame(w, "fraIr", s.irFrameShown);
    // The boxes are set from code: their handlers must not drive the graph meanwhile.
    for (int k : {6, 7})
        if (auto *box = w.control<QCheckBox>(item("chkBrowse", k))) {
            const QSignalBlocker block(box);
            box->setChecked(k == 6 ? s.eventTicked : s.cursorTicked);
        }
    if (s.boxesSet)
        for (int g = 0; g < 6; ++g) {
            const GraphViewState::GasBox &b = s.boxes[size_t(g)];
            if (auto *box = w.control<QCheckBox>(item("chkBrowse", g))) {
                const QSignalBlocker block(box);
                box->setText(b.caption);
                QPalette p = box->palette();
                p.setColor(QPalette::WindowText, PainterSurface::toQColor(b.colour));
                box->setPalette(p);
                box->setChecked(b.ticked);
                box->setVisible(b.visible);
            }
            setMark(w.control(item("lblCatCh", g)), b.catMark, b.colour);
            setMark(w.control(item("lblIrCh", g)), b.irMark, b.colour);
        }
    if (auto *zoom = w.control<QComboBox>(QStringLiteral("cmbBrowse"))) {
        const QSignalBlocker block(zoom);
        zoom->clear();
        zoom->addItems(s.zoomList);
        zoom->setCurrentIndex(0);
    }
    unitChoiceLock = true;
    selectOption(w, "optHC", s.catOption);
    selectOption(w, "optIr", s.irOption);
    unitChoiceLock = false;
}

GraphViewState showGraph(frmMain &w, const DataViewRecord &record, const GraphViewOptions &options,
                         bool &unitChoiceLock)
{
    VyxGraphWidget *graph = w.graph();
    if (!graph)
        return {};
    const GraphViewState state = ShowGraph(graph->graph(), record, options);
    applyGraph(w, state, unitChoiceLock);
    graph->Refresh();
    return state;
}

TableViewOutcome showTable(frmMain &w, const DataViewRecord &record, const TableViewOptions &options)
{
    Grid *summary = w.grid(QStringLiteral("vfgSummary"));
    Grid *browse = w.grid(QStringLiteral("vfgBrowse"));
    if (!summary || !browse)
        return {};
    const WaitCursor wait;
    const TableViewOutcome outcome = ShowTable(summary->model(), browse->model(), record, options);
    if (outcome.hideSummary)
        summary->hide();
    return outcome;
}

} // namespace DataViewApplier
