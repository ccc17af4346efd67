/*
 * Fills the grid with one alarm trend: a heading of gas titles, then one row per sample with its
 * date and six readings formatted by the gas rules taken once per gas. It then marks the alarm
 * sample red, centres the view on it and sets the alignments.
 */
#include "AlarmTrendTable.h"

#include "GasTitles.h"
#include "GridModel.h"
#include "InterfaceTexts.h"
#include "RunTime.h"
#include "SetGridRow.h"
#include "TrendCellRules.h"
#include "clsAlarm.h"

#include <array>

namespace AlarmTrendTable {

namespace {

constexpr int AlarmCols = 8;

} // namespace

void fill(GridModel &browse, const clsAlarm &record, modGasCommon::CombustibleUnit catUnit)
{
    const int32_t count = record.DataCount();
    browse.clear();
    browse.setCols(AlarmCols);
    // One heading row plus one per sample; a trend with no samples gives the heading alone.
    browse.setRows(count + 1);

    // The rules of each gas are read from the record once, before the sample loop, and reused for
    // every row.
    std::array<TrendCellRules::GasFields, clsAlarm::GasCount> gases;
    QVariantList header{modMain::LoadText(Text::Number), modMain::LoadText(Text::DateTime)};
    for (int16_t g = 0; g < clsAlarm::GasCount; ++g) {
        gases[size_t(g)] = TrendCellRules::GasFields::of(record, g);
        header << modGasCommon::GasTitle(record, g, true, false);
    }
    SetGridRow(browse, 0, 0, false, header);

    for (int32_t i = 0; i < count; ++i) {
        const QDateTime date = record.DateTimes(i);
        // Numbered from 1, so sample i sits in grid row i + 1 and shows the number i + 1.
        QVariantList values{i + 1, RunTime::generalDate(date)};
        for (int16_t g = 0; g < clsAlarm::GasCount; ++g)
            values << TrendCellRules::readingCell(gases[size_t(g)], record.Value(g, i), true,
                                                  TrendCellRules::GasName::Passed, catUnit);
        SetGridRow(browse, i + 1, 0, false, values);
        browse.setRowValue(i + 1, date);
    }

    // Only a table of at least 362 rows (361 samples) reaches row 361; a shorter one gets no red
    // row, though the centre row is still set.
    if (browse.rows() > AlarmRow)
        for (int c = 1; c < AlarmCols; ++c)
            browse.setBackColor(AlarmRow, c, AlarmRowColour);
    browse.setCentreRow(AlarmRow);

    browse.setAllColsAlignment(GridModel::Align::Centre);
    browse.setColAlignment(1, GridModel::Align::Left);
    // Column 1 was just set left for the whole column; this puts the heading row back to centred.
    browse.setCellAlignment(0, 0, 0, AlarmCols - 1, GridModel::Align::Centre);
}

} // namespace AlarmTrendTable
