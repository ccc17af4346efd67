/*
 * Lays a calibration history out in the grid as three rows per record, Gas, Before and After,
 * under one heading row. The combustible unit is worked out channel by channel through unitOf and
 * carried forward, so a channel whose LunchBreak names no unit reuses the unit found before it.
 * Only the Gas row of each record holds the record's date and the grey band.
 */
#include "CalibrationHistoryTable.h"

#include "CalibrationValueText.h"
#include "CombustibleUnits.h"
#include "GridModel.h"
#include "InterfaceTexts.h"
#include "LogHeadRow.h"
#include "RunTime.h"
#include "SetGridRow.h"
#include "clsHistory.h"

namespace CalibrationHistoryTable {

namespace {

constexpr int CalibrationCols = 9;

} // namespace

std::optional<modGasCommon::CombustibleUnit> unitOf(int16_t lunchBreak,
                                                    std::optional<modGasCommon::CombustibleUnit> previous)
{
    const std::optional<modGasCommon::CombustibleUnit> own = modGasCommon::CalibrationRowUnit(lunchBreak);
    // When the LunchBreak maps to no unit, the unit carried in is passed on unchanged, so an
    // unknown value never clears a unit already found.
    return own ? own : previous;
}

void fill(GridModel &browse, const clsHistory &h)
{
    // Counted in 32 bits: a history of any length fits.
    const int32_t count = h.DataCount();
    browse.clear();
    browse.setCols(CalibrationCols);
    // Example: 4 records give 13 rows; record i takes rows 3i + 1 to 3i + 3, so record 0 fills
    // rows 1 to 3 and record 1 rows 4 to 6.
    browse.setRows(3 * count + 1);
    SetGridRow(browse, 0, 0, false,
               {modMain::LoadText(Text::Number), modMain::LoadText(Text::DateTime), QString(),
                QStringLiteral("Ch1"), QStringLiteral("Ch2"), QStringLiteral("Ch3"), QStringLiteral("Ch4"),
                QStringLiteral("Ch5"), QStringLiteral("Ch6")});

    // Declared outside both loops and updated for each channel in turn, so the unit passes from
    // channel to channel and from one record to the next; it stays empty until some channel maps
    // to a unit.
    std::optional<modGasCommon::CombustibleUnit> unit;
    for (int32_t i = 0; i < count; ++i) {
        const int r = 3 * i + 1;
        QVariantList gas{i + 1, RunTime::generalDate(h.Dates(i)), modMain::LoadText(Text::Gas)};
        QVariantList before{QString(), QString(), modMain::LoadText(Text::Before)};
        QVariantList after{QString(), QString(), modMain::LoadText(Text::After)};
        for (int16_t g = 0; g < LogHeadRow::GasCount; ++g) {
            unit = unitOf(h.LunchBreak(g, i), unit);
            gas << h.GasName(g, i);
            before << CalibrationValueText::text(h, g, i, h.Before(g, i), unit);
            after << CalibrationValueText::text(h, g, i, h.After(g, i), unit);
        }
        SetGridRow(browse, r, 0, false, gas);
        SetGridRow(browse, r + 1, 0, false, before);
        SetGridRow(browse, r + 2, 0, false, after);
        // Only the Gas row of a record carries its date as row value; its Before and After rows
        // keep none.
        browse.setRowValue(r, h.Dates(i));
        // Column 0, the record number, is left out of the grey band.
        for (int c = 1; c < CalibrationCols; ++c)
            browse.setBackColor(r, c, GasBandColour);
    }

    browse.setAllColsAlignment(GridModel::Align::Centre);
    browse.setColAlignment(1, GridModel::Align::Left);
    browse.setColAlignment(2, GridModel::Align::Left);
    browse.setCellAlignment(0, 0, 0, CalibrationCols - 1, GridModel::Align::Centre);
    // Rows 1, 4, 7 and so on are the Gas rows: their channel names in columns 3 to 8 are
    // left-aligned, while the readings below them stay centred.
    for (int r = 1; r < browse.rows(); r += 3)
        browse.setCellAlignment(r, 3, r, CalibrationCols - 1, GridModel::Align::Left);
}

} // namespace CalibrationHistoryTable
