/*
 * Fills a five-row property and value grid from a stored log head: serial number, station ID, user
 * ID and last download date, each read through GasBaseInfo.
 */
#include "RecordSummary.h"

#include "GridModel.h"
#include "InterfaceTexts.h"
#include "LogHeadSource.h"
#include "RunTime.h"
#include "SetGridRow.h"

void fillRecordSummary(GridModel &grid, const LogHeadSource &record)
{
    grid.clear();
    grid.setCols(2);
    grid.setRows(5);
    const QVariantList rows[] = {
        {modMain::LoadText(Text::Property), modMain::LoadText(Text::Value)},
        {modMain::LoadText(Text::SerialNo), record.GasBaseInfo(LogHeadSource::IndexSerialNo).toString()},
        {modMain::LoadText(Text::StationId), record.GasBaseInfo(LogHeadSource::IndexStationID).toString()},
        {modMain::LoadText(Text::UserId), record.GasBaseInfo(LogHeadSource::IndexUserID).toString()},
        {modMain::LoadText(Text::LastDownload),
         RunTime::generalDate(record.GasBaseInfo(LogHeadSource::IndexDates).toDateTime())},
    };
    int row = 0;
    for (const QVariantList &values : rows)
        SetGridRow(grid, row++, 0, true, values);
    // Row 0 is centred; the left alignment covers rows 1 to 3, so row 4 keeps the grid's default
    // alignment.
    grid.setCellAlignment(0, 0, 0, 1, GridModel::Align::Centre);
    grid.setCellAlignment(1, 0, 3, 1, GridModel::Align::Left);
}
