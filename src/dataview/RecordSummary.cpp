#include "RecordSummary.h"

#include "DataViewTexts.h"
#include "GridModel.h"
#include "InterfaceTexts.h"
#include "LogHeadSource.h"
#include "RunTime.h"
#include "SetGridRow.h"

namespace {

using DataViewTexts::TextProperty;
using DataViewTexts::TextValue;
using DataViewTexts::TextSerialNo;
using DataViewTexts::TextStationId;
using DataViewTexts::TextUserId;
using DataViewTexts::TextLastDownload;

} // namespace

void fillRecordSummary(GridModel &grid, const LogHeadSource &record)
{
    grid.clear();
    grid.setCols(2);
    grid.setRows(5);
    const QVariantList rows[] = {
        {modMain::LoadText(TextProperty), modMain::LoadText(TextValue)},
        {modMain::LoadText(TextSerialNo), record.GasBaseInfo(LogHeadSource::IndexSerialNo).toString()},
        {modMain::LoadText(TextStationId), record.GasBaseInfo(LogHeadSource::IndexStationID).toString()},
        {modMain::LoadText(TextUserId), record.GasBaseInfo(LogHeadSource::IndexUserID).toString()},
        {modMain::LoadText(TextLastDownload), RunTime::generalDate(record.GasBaseInfo(LogHeadSource::IndexDates).toDateTime())},
    };
    int row = 0;
    for (const QVariantList &values : rows)
        SetGridRow(grid, row++, 0, true, values);
    grid.setCellAlignment(0, 0, 0, 1, GridModel::Align::Centre);
    grid.setCellAlignment(1, 0, 3, 1, GridModel::Align::Left);
}
