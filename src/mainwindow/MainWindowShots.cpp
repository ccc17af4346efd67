/*
 * Registers named screenshots of the main window with a ShotRegistry. Each maker builds a new
 * frmMain for the shot's edition, loads its captions and shows one page frame. It may then run a
 * setup that sets widgets directly, with no page logic run. The setups fake a state by ticking
 * options, showing or hiding controls and sizing grids; the grids' cells stay empty.
 */
#include "MainWindowShots.h"

#include "Grid.h"
#include "ShotRegistry.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QWidget>

namespace {

using Setup = std::function<void(frmMain &)>;

// The window after its captions were loaded, showing page frame `frame`, in the state that
// `setup` leaves (nothing: as a first start leaves it).
ShotRegistry::Maker page(int frame, Setup setup = {})
{
    // Each call builds a new window, owned by the caller through the returned pointer; frame and
    // setup are captured by value.
    return [frame, setup](const ShotContext &context) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<frmMain>();
        window->editionOverride = context.edition;
        // The edition is set before the captions load, so the loading can see it.
        window->SetLanguageText();
        window->showPageFrame(frame);
        if (setup)
            setup(*window);
        return window;
    };
}

void check(frmMain &w, const char *name)
{
    // Sets the button checked directly, with no click handler run.
    w.control<QAbstractButton>(QString::fromLatin1(name))->setChecked(true);
}

void show(frmMain &w, const QString &name, bool on)
{
    w.control(name)->setVisible(on);
}

// A graph of an interval trend with four gases, its unit frame shown.
void graphView(frmMain &w)
{
    check(w, "optBrowse_1");
    show(w, QStringLiteral("vfgSummary"), false);
    // Boxes 0 to 3 stand for the four gases and 6 and 7 for the event and cursor boxes; boxes 4
    // and 5 keep the window's initial visibility.
    for (int k : {0, 1, 2, 3, 6, 7})
        show(w, QStringLiteral("chkBrowse_%1").arg(k), true);
    w.control(QStringLiteral("fraUnit"))->setProperty("Tag", QStringLiteral("True"));
    w.control(QStringLiteral("fraIr"))->setProperty("Tag", QStringLiteral("False"));
}

// An interval trend's table under its summary.
void summaryView(frmMain &w)
{
    check(w, "optBrowse_0");
    // Only the grids' sizes are set; every cell is left empty.
    w.grid(QStringLiteral("vfgBrowse"))->model().setCols(8);
    w.grid(QStringLiteral("vfgBrowse"))->model().setRows(20);
    w.grid(QStringLiteral("vfgSummary"))->model().setCols(7);
    w.grid(QStringLiteral("vfgSummary"))->model().setRows(8);
}

// The Set page's calibration view.
void calibrationView(frmMain &w)
{
    show(w, QStringLiteral("fraOption_1"), false);
    show(w, QStringLiteral("fraOption_2"), true);
    for (int k = 0; k < 4; ++k)
        show(w, QStringLiteral("cmdOption_%1").arg(k), false);
    w.grid(QStringLiteral("vfgOption"))->model().setCols(6);
}

} // namespace

void registerMainWindowShots(ShotRegistry &registry)
{
    // "main" and "download" both show frame 0 as a first start leaves it; "download-debug" also
    // shows CmdInportDat.
    registry.add(QStringLiteral("main"), page(0));
    registry.add(QStringLiteral("download"), page(0));
    registry.add(QStringLiteral("instrument-information"), page(1));
    registry.add(QStringLiteral("data"), page(2));
    registry.add(QStringLiteral("data-view"), page(3));
    registry.add(QStringLiteral("last-calibration"), page(4));
    registry.add(QStringLiteral("set"), page(5));
    registry.add(QStringLiteral("data-view-graph"), page(3, graphView));
    registry.add(QStringLiteral("data-view-summary"), page(3, summaryView));
    // Sets only the summary grid's column count on page frame 3, with no option ticked.
    registry.add(QStringLiteral("data-view-summary-only"), page(3, [](frmMain &w) {
                     w.grid(QStringLiteral("vfgSummary"))->model().setCols(2);
                 }));
    registry.add(QStringLiteral("set-calibration"), page(5, calibrationView));
    registry.add(QStringLiteral("download-debug"), page(0, [](frmMain &w) {
                     show(w, QStringLiteral("CmdInportDat"), true);
                 }));
}
