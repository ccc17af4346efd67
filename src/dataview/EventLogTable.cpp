/*
 * Builds an event log's table in a grid model, and a summary for sensor changes. fill writes the
 * heading from EventRowCells, looks up the log's head row, reads the rows stored under the head's
 * key and writes each row's cells with its date as the row value. fillSensorSummary lays out a
 * four-row property and value grid from the head.
 */
#include "EventLogTable.h"

#include "EventLogSource.h"
#include "EventRowCells.h"
#include "GridModel.h"
#include "InterfaceTexts.h"
#include "RunTime.h"
#include "SetGridRow.h"

#include <stdexcept>

namespace EventLogTable {

namespace {

// The kind code of sensor change histories, the one kind whose summary needs the head row.
constexpr int16_t SensorChanges = 8;

QVariantList valuesOf(const QStringList &texts)
{
    QVariantList values;
    values.reserve(texts.size());
    for (const QString &t : texts)
        values << t;
    return values;
}

void fillSensorSummary(GridModel &summary, const EventLogSource::Head &head)
{
    summary.clear();
    summary.setCols(2);
    summary.setRows(4);
    const QVariantList rows[] = {
        {modMain::LoadText(Text::Property), modMain::LoadText(Text::Value)},
        {modMain::LoadText(Text::SerialNo), head.serialNo},
        {modMain::LoadText(Text::UserId), head.userId},
        {modMain::LoadText(Text::LastDownload), RunTime::generalDate(head.dates)},
    };
    int row = 0;
    for (const QVariantList &values : rows)
        SetGridRow(summary, row++, 0, true, values);
    // The heading row is centred across both columns; rows 1 to 3 are left-aligned.
    summary.setCellAlignment(0, 0, 0, 1, GridModel::Align::Centre);
    summary.setCellAlignment(1, 0, 3, 1, GridModel::Align::Left);
}

} // namespace

void fill(GridModel &browse, GridModel &summary, int16_t kind, int32_t seqNo, EventLogSource &source)
{
    const QStringList header = EventRowCells::header(kind);
    const int cols = int(header.size());
    // Down to the heading row: no row of an earlier table keeps its texts or colours.
    browse.clear();
    browse.setCols(cols);
    browse.setRows(1);
    SetGridRow(browse, 0, 0, false, valuesOf(header));

    const std::optional<EventLogSource::Head> head = source.head(seqNo);
    if (kind == SensorChanges) {
        if (!head)
            throw std::runtime_error("No stored log has the key " + std::to_string(seqNo) + ".");
        fillSensorSummary(summary, *head);
    }
    // The head's own key is passed on, not `seqNo`, so the rows read are the ones stored under
    // what the source returned.
    const std::vector<EventLogSource::Row> rows = source.rows(kind, head ? head->seqNo : 0);

    // Counted in 32 bits: a log of any length fits.
    browse.setRows(int(rows.size()) + 1);
    // `n` is raised before use, so the first event lands in row 1 below the heading and shows
    // number 1.
    int32_t n = 0;
    for (const EventLogSource::Row &row : rows) {
        ++n;
        SetGridRow(browse, n, 0, false, valuesOf(EventRowCells::cells(kind, n, row)));
        // A null date leaves the row value invalid rather than storing an empty date.
        browse.setRowValue(n, row.datesNull ? QVariant() : QVariant(row.dates));
    }

    browse.setAllColsAlignment(GridModel::Align::Left);
    for (int col : EventRowCells::centred(kind))
        browse.setColAlignment(col, GridModel::Align::Centre);
    // Applied last, so the heading stays centred over both the left-aligned and the centred
    // columns.
    browse.setCellAlignment(0, 0, 0, cols - 1, GridModel::Align::Centre);
}

} // namespace EventLogTable
