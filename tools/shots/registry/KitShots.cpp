/*
 * Builds the "kit" shot, a client widget that carries one grid, keyed tree, report list, info box
 * and lamp, each with an object name and a little content. Every widget is positioned in twips
 * through TwipsApplier. The grid, tree, list and info box share a two-by-two layout that is
 * computed from the context's width and height, and the lamp sits at the bottom right beside the
 * info box. The object names are what let ShotWriter describe these widgets in the shot's JSON.
 * registerKitShots adds the maker under the name "kit".
 */
#include "ShotRegistry.h"

#include "Grid.h"
#include "InfoBox.h"
#include "KeyedTree.h"
#include "KitValues.h"
#include "Lamp.h"
#include "ReportList.h"
#include "SetGridRow.h"
#include "TwipsApplier.h"

#include <QWidget>

namespace {

// Every kit widget with a little content, laid out in two columns of the client area.
std::unique_ptr<QWidget> makeKit(const ShotContext &context)
{
    auto client = std::make_unique<QWidget>();
    client->setObjectName(QStringLiteral("kit"));
    // In the font of the windows the widgets are placed on.
    client->setFont(KitValues::formFont());
    const double w = context.width;
    const double h = context.height;
    // Each quarter is half a column wide with 120-twip margins. At the default 12555 by 8250, half
    // is 6097.5, so the left column spans 120 to 6217.5 and the right column starts at w/2 + 60 =
    // 6337.5 and ends at 12435, 120 short of w. Rows work the same way: height 3945, the top row
    // from 120 to 4065, the bottom row from 4185 to 8130.
    const double half = w / 2 - 180;

    auto *grid = new Grid(client.get());
    grid->setObjectName(QStringLiteral("vfgKit"));
    GridModel &m = grid->model();
    m.setRows(6);
    m.setCols(4);
    m.setFixedRows(1);
    m.setFixedCols(1);
    // The header row is marked for merging before any row is filled; the fixed first row and
    // column hold the captions.
    m.setMergeRow(0, true);
    SetGridRow(m, 0, 0, true, {QString(), QStringLiteral("Value")});
    SetGridRow(m, 1, 0, false, {QStringLiteral("Gas"), QStringLiteral("CH4"), QStringLiteral("OXY"), QStringLiteral("CO")});
    SetGridRow(m, 2, 0, false, {QStringLiteral("Full scale"), 100, 25, 500});
    // The orange background and the checked and unchecked boxes in row 3 give the shot every cell
    // decoration the grid draws.
    m.setBackColor(2, 2, KitValues::rgb(255, 128, 0));
    m.setCheck(3, 1, GridModel::Check::Checked);
    m.setCheck(3, 2, GridModel::Check::Unchecked);
    m.setAllColsAlignment(GridModel::Align::Centre);
    TwipsApplier::place(grid, {120, 120, half, h / 2 - 180});
    // Four columns at 0.24 each use 96% of the width `half`. At the default width that is about
    // 1463 twips per column, which leaves a little room for the grid's border.
    for (int c = 0; c < 4; ++c)
        m.setColWidthFraction(c, 0.24, half);

    auto *tree = new KeyedTree(client.get());
    tree->setObjectName(QStringLiteral("tvwKit"));
    tree->addNode(QString(), QStringLiteral("R"), QStringLiteral("QUARDO"));
    tree->addNode(QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("SERIAL 0001"));
    tree->setExpanded(QStringLiteral("R"), true);
    TwipsApplier::place(tree, {w / 2 + 60, 120, half, h / 2 - 180});

    auto *list = new ReportList(client.get());
    list->setObjectName(QStringLiteral("lvwKit"));
    list->addColumn(QStringLiteral("date"), QStringLiteral("Date"), 0.5);
    list->addColumn(QStringLiteral("kind"), QStringLiteral("Kind"), 0.45);
    list->addItem(QStringLiteral("K1"), {QStringLiteral("2026/12/12 10:00:00"), QStringLiteral("Interval Trend")});
    TwipsApplier::place(list, {120, h / 2 + 60, half, h / 2 - 180});

    auto *info = new InfoBox(client.get());
    info->setObjectName(QStringLiteral("rtbKit"));
    info->addLine(QStringLiteral("Serial Port Standby."), KitValues::rgb(0, 0, 255));
    info->addLine(QStringLiteral("Download Complete."), KitValues::rgb(0, 192, 0));
    info->addLine(QStringLiteral("No answer."), KitValues::rgb(255, 0, 0));
    // The info box is 600 twips narrower than its quarter so the lamp fits to its right. At the
    // default width it ends at 11835, and the lamp starts 240 twips later at w - 480 = 12075.
    TwipsApplier::place(info, {w / 2 + 60, h / 2 + 60, half - 600, h / 2 - 180});

    auto *lamp = new Lamp(client.get());
    lamp->setObjectName(QStringLiteral("shpKit"));
    lamp->setColors(KitValues::rgb(0, 255, 0), KitValues::rgb(0, 128, 0));
    // The lamp is 360 wide, so it ends at w - 120, the same right margin as the tree.
    TwipsApplier::place(lamp, {w - 480, h / 2 + 60, 360, 200});
    return client;
}

} // namespace

void registerKitShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("kit"), makeKit);
}
