/*
 * Connects the station and user ID grids to the record through IdList. Each grid has a fixed
 * number column and an ID column, with no heading row. fill keeps each kind's list in m_filled by
 * slot, and writeBack passes the current column-1 texts with that kept list to IdList::writeBack.
 * importList replaces column 1 from a CSV file and paints each ID white or red by IdList::check,
 * which invalidGrid then finds.
 */
#include "IdListsTab.h"

#include "DetailFiles.h"
#include "GridModel.h"
#include "GridTexts.h"

#include <algorithm>

namespace {

size_t slot(IdList::Kind kind)
{
    // Indexes m_filled: 0 for Station and 1 for any other kind.
    return kind == IdList::Kind::Station ? 0 : 1;
}

} // namespace

IdListsTab::IdListsTab(GridModel &station, GridModel &user) : m_station(station), m_user(user) {}

GridModel &IdListsTab::grid(IdList::Kind kind) const
{
    return kind == IdList::Kind::Station ? m_station : m_user;
}

QStringList IdListsTab::ids(IdList::Kind kind) const
{
    QStringList out;
    const GridModel &g = grid(kind);
    // Reads column 1 of every row; with no fixed rows, row 0 holds the first ID.
    for (int r = 0; r < g.rows(); ++r)
        out.append(g.text(r, 1));
    return out;
}

void IdListsTab::fill(const clsInstrument &record)
{
    for (IdList::Kind kind : {IdList::Kind::Station, IdList::Kind::User}) {
        GridModel &g = grid(kind);
        g.clear();
        g.setEditable(false);
        g.setCols(2);
        g.setRows(IdList::size(kind));
        g.setFixedRows(0);
        g.setFixedCols(1);
        g.setColWidth(0, 600);
        // The ID column reaches the grid's right edge (the grid widget stretches its last
        // column); this is its least width, left of the vertical scroll bar.
        g.setColWidth(1, 2700);
        const QStringList list = IdList::fill(record, kind);
        for (int n = 0; n < list.size(); ++n) {
            // The number column counts from 1. Rows past the list, if IdList::fill returns fewer
            // than IdList::size(kind), get no texts set.
            g.setText(n, 0, QString::number(n + 1));
            g.setText(n, 1, list[n]);
        }
        m_filled[slot(kind)] = list;
    }
}

std::vector<GridModel *> IdListsTab::grids() const
{
    return {&m_station, &m_user};
}

QString IdListsTab::invalidGrid() const
{
    // The station list is tested first, so when both lists have red cells it is the one named.
    for (IdList::Kind kind : {IdList::Kind::Station, IdList::Kind::User})
        if (GridTexts::anyRed(grid(kind), 0, 1))
            return kind == IdList::Kind::Station ? QStringLiteral("Station List") : QStringLiteral("User List");
    return QString();
}

void IdListsTab::writeBack(clsInstrument &record) const
{
    for (IdList::Kind kind : {IdList::Kind::Station, IdList::Kind::User})
        IdList::writeBack(record, kind, ids(kind), m_filled[slot(kind)]);
}

void IdListsTab::exportList(IdList::Kind kind, Dialogs &dialogs) const
{
    // The list is written as its grid shows it, without a red-cell test first.
    if (const std::optional<QString> path = DetailFiles::askSave(dialogs, IdList::fileName(kind)))
        DetailFiles::write(dialogs, *path, IdList::exportBytes(ids(kind)));
}

void IdListsTab::importList(IdList::Kind kind, Dialogs &dialogs, clsInstrument &working)
{
    const std::optional<QByteArray> bytes = DetailFiles::openCsv(dialogs);
    if (!bytes)
        return;
    // The IDs start as the grid's texts and IdList::import changes them in place. On an error they
    // are dropped, so the grid stays as it was.
    QStringList list = ids(kind);
    if (const std::optional<UserFileError> error = IdList::import(*bytes, list, working, kind)) {
        DetailFiles::improperFile(dialogs, *error);
        return;
    }
    GridModel &g = grid(kind);
    for (int n = 0; n < list.size(); ++n) {
        g.setText(n, 1, list[n]);
        g.setBackColor(n, 1, IdList::check(list[n]) ? DetailFiles::White : DetailFiles::Red);
    }
    // The column fits its longest ID, less 100 twips (it still reaches the grid's edge).
    if (cellWidth) {
        double widest = 0;
        for (const QString &id : list)
            widest = std::max(widest, cellWidth(id));
        // For example, a widest ID measuring 2900 twips sets the column to 2800.
        g.setColWidth(1, widest - 100);
    }
}
