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
        {modMain::LoadText(5604), modMain::LoadText(5605)},
        {modMain::LoadText(5608), record.GasBaseInfo(5).toString()},
        {modMain::LoadText(5609), record.GasBaseInfo(4).toString()},
        {modMain::LoadText(5610), record.GasBaseInfo(3).toString()},
        {modMain::LoadText(5668), RunTime::generalDate(record.GasBaseInfo(2).toDateTime())},
    };
    int row = 0;
    for (const QVariantList &values : rows)
        SetGridRow(grid, row++, 0, true, values);
    grid.setCellAlignment(0, 0, 0, 1, GridModel::Align::Centre);
    grid.setCellAlignment(1, 0, 3, 1, GridModel::Align::Left);
}
