/*
 * Drives the "Conversion Table" tab's two grids from the working record and back. fill shapes both
 * grids and writes the pre-defined and user rows that ConversionTable produces, keeping them as
 * m_filledPre and m_filledUser. writeBack later hands the grid texts together with those kept rows
 * to ConversionTable, so fill must run before writeBack. importTable rewrites the user grid from a
 * CSV file and paints each cell by its row check. invalidGrid and exportTable test only the user
 * grid for red cells.
 */
#include "ConversionTab.h"

#include "DetailFiles.h"
#include "GridModel.h"
#include "GridTexts.h"

namespace {

const QString kConversionTableName = QStringLiteral("User Defined Conversion Table");

} // namespace

ConversionTab::ConversionTab(GridModel &preDefined, GridModel &user, std::function<void(const QString &)> showCount)
    : m_pre(preDefined), m_user(user), m_showCount(std::move(showCount))
{
}

void ConversionTab::shape(GridModel &grid, int rows)
{
    // Column widths in twips, one for each of the eight captions passed to GridTexts::shape.
    const double widths[ConversionTable::Columns] = {400, 900, 2970, 900, 900, 900, 900, 100};
    GridTexts::shape(grid, QStringLiteral("No|Name|Long Name|Factor|1st|2nd|Ratio|Volt"), rows, widths);
}

void ConversionTab::fill(const clsInstrument &record)
{
    // The extra row is the heading, so entry e is written to grid row e + 1.
    shape(m_pre, ConversionTable::PreDefinedRows + 1);
    m_filledPre = ConversionTable::fillPreDefined(record);
    // Each entry's row is made current as it is written, so the current row ends on the last.
    for (size_t e = 0; e < m_filledPre.size(); ++e) {
        m_pre.setCurrentCell(int(e) + 1, m_pre.currentCol());
        GridTexts::setRow(m_pre, int(e) + 1, m_filledPre[e]);
    }
    GridTexts::paintFixed(m_pre, 1, m_pre.rows() - 1);
    if (m_showCount)
        m_showCount(ConversionTable::availableCount(record));

    shape(m_user, ConversionTable::UserRows + 1);
    m_filledUser = ConversionTable::fillUser(record);
    for (size_t u = 0; u < m_filledUser.size(); ++u)
        GridTexts::setRow(m_user, int(u) + 1, m_filledUser[u]);
}

std::vector<GridModel *> ConversionTab::grids() const
{
    return {&m_pre, &m_user};
}

QString ConversionTab::invalidGrid() const
{
    // Rows from 0 and columns from 1 skip the number column. The pre-defined grid is never tested,
    // so only user cells can name the table.
    return GridTexts::anyRed(m_user, 0, 1) ? kConversionTableName : QString();
}

void ConversionTab::writeBack(clsInstrument &record) const
{
    ConversionTable::writeBackPreDefined(record, GridTexts::rows(m_pre, 1, ConversionTable::PreDefinedRows),
                                         m_filledPre);
    ConversionTable::writeBackUser(record, GridTexts::rows(m_user, 1, ConversionTable::UserRows), m_filledUser);
}

void ConversionTab::exportTable(Dialogs &dialogs) const
{
    // A table holding a red cell is refused before any file is asked for.
    if (!invalidGrid().isEmpty()) {
        DetailFiles::improperData(dialogs, kConversionTableName);
        return;
    }
    if (const std::optional<QString> path = DetailFiles::askSave(dialogs, ConversionTable::fileName()))
        DetailFiles::write(dialogs, *path,
                           ConversionTable::exportBytes(GridTexts::rows(m_user, 1, ConversionTable::UserRows)));
}

void ConversionTab::importTable(Dialogs &dialogs, clsInstrument &working)
{
    const std::optional<QByteArray> bytes = DetailFiles::openCsv(dialogs);
    if (!bytes)
        return;
    // The rows start as the grid's current user texts and ConversionTable::import changes them in
    // place. On an error they are dropped, so the grid stays as it was.
    std::vector<ConversionTable::Row> rows = GridTexts::rows(m_user, 1, ConversionTable::UserRows);
    if (const std::optional<UserFileError> error = ConversionTable::import(*bytes, rows, working)) {
        DetailFiles::improperFile(dialogs, *error);
        return;
    }
    // Each imported row is written, then painted white or red by checkRow's marks, so a later
    // invalidGrid or export finds the failed cells.
    for (size_t u = 0; u < rows.size(); ++u) {
        const ConversionTable::Marks marks = ConversionTable::checkRow(rows[u]);
        GridTexts::setRow(m_user, int(u) + 1, rows[u]);
        GridTexts::paintMarks(m_user, int(u) + 1, marks);
    }
}
