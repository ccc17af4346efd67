/*
 * Keeps the PID table of both ranges in two grid models, with range 0 the high grid and range 1
 * the low grid as grid() chooses. fill shapes each grid, fills it from the record and keeps the
 * rows it filled in m_filled, and writeBack later hands PidEntry those rows together with the
 * grids' current texts. Validity rests only on red cells in the grids. Export refuses while either
 * grid has one. Import rewrites the user entry row of both grids and paints check marks on the
 * chosen range only.
 */
#include "PidTab.h"

#include "DetailFiles.h"
#include "GridModel.h"
#include "GridTexts.h"

namespace {

const QString kPidTableName = QStringLiteral("PID Sensor Settings");

} // namespace

PidTab::PidTab(GridModel &high, GridModel &low) : m_high(high), m_low(low) {}

PidEntry::Grids PidTab::texts() const
{
    // Reads PidEntry::Rows rows from grid row 1, below the caption row, of the high grid and then
    // the low grid, so index 0 of the result is the high range as in grid().
    return {GridTexts::rows(m_high, 1, PidEntry::Rows), GridTexts::rows(m_low, 1, PidEntry::Rows)};
}

bool PidTab::valid(int16_t range) const
{
    // Validity is read from the red marking already painted in the grid; the texts themselves are
    // not checked again here.
    return !GridTexts::anyRed(grid(range), 1, 1);
}

void PidTab::fill(const clsInstrument &record)
{
    // Range 0 is the high grid and range 1 the low grid, the same order that grid(), texts() and
    // grids() use.
    for (int16_t range = 0; range <= 1; ++range) {
        GridModel &g = grid(range);
        const QString captions =
            QStringLiteral("No|Name|Long Name|FullScale|Point|Unit|Digit|1st|2nd|STEL|TWA|AutoCal|Factor");
        const double widths[PidEntry::Columns] = {340, 600, 2700, 850, 650, 650, 500,
                                                  705, 705, 705, 705, 800, 100};
        // One more row than PidEntry::Rows: row 0 holds the captions and rows 1 to Rows hold the
        // entries.
        GridTexts::shape(g, captions, PidEntry::Rows + 1, widths);
        g.setCellAlignment(1, 1, PidEntry::Rows, 2, GridModel::Align::Left);
        // The filled rows are kept because writeBack passes them to PidEntry::writeBack next to
        // the edited texts.
        m_filled[size_t(range)] = PidEntry::fill(record, range);
        for (int i = 0; i < PidEntry::Rows; ++i)
            GridTexts::setRow(g, i + 1, m_filled[size_t(range)][size_t(i)]);
        GridTexts::paintFixed(g, 1, PidEntry::Rows - 1); // all but the user entry
    }
}

std::vector<GridModel *> PidTab::grids() const
{
    // The same high-then-low order as texts(), so a caller can pair the grids with ranges by
    // index.
    return {&m_high, &m_low};
}

QString PidTab::invalidGrid() const
{
    // Both ranges report under the one table name, so the caller learns that the PID table is
    // invalid but not which range.
    return valid(0) && valid(1) ? QString() : kPidTableName;
}

void PidTab::writeBack(clsInstrument &record) const
{
    PidEntry::writeBack(record, texts(), m_filled);
}

void PidTab::exportEntry(int16_t range, Dialogs &dialogs) const
{
    // Export is refused when either range has red cells, even the range not being exported.
    if (!invalidGrid().isEmpty()) {
        DetailFiles::improperData(dialogs, kPidTableName);
        return;
    }
    // A cancelled save dialog gives no path, and nothing is written. Grid row PidEntry::Rows is
    // the last one, the user entry, the same row that import writes.
    if (const std::optional<QString> path = DetailFiles::askSave(dialogs, PidEntry::fileName(range)))
        DetailFiles::write(dialogs, *path, PidEntry::exportBytes(grid(range).rowTexts(PidEntry::Rows)));
}

void PidTab::importEntry(int16_t range, Dialogs &dialogs, clsInstrument &working)
{
    const std::optional<QByteArray> bytes = DetailFiles::openCsv(dialogs);
    if (!bytes)
        return;
    // The import works on a copy of the grids' texts, so a failed import leaves the grids
    // untouched. It may also change `working`.
    PidEntry::Grids grids = texts();
    if (const std::optional<UserFileError> error = PidEntry::import(*bytes, grids, range, working)) {
        DetailFiles::improperFile(dialogs, *error);
        return;
    }
    // The name belongs to the entry: both grids show the imported one.
    for (int16_t k = 0; k <= 1; ++k)
        GridTexts::setRow(grid(k), PidEntry::Rows, grids[size_t(k)][PidEntry::UserRow]);
    // Only the chosen range's row is checked again and marked. The other grid shows the new row
    // with its earlier marks.
    PidEntry::Row &row = grids[size_t(range)][PidEntry::UserRow];
    const PidEntry::Marks marks = PidEntry::checkRow(row, range);
    GridModel &g = grid(range);
    GridTexts::setRow(g, PidEntry::Rows, row);
    GridTexts::paintMarks(g, PidEntry::Rows, marks);
}
