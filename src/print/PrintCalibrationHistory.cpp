/*
 * Prints a calibration history: a property table of the log head, then a nine-column table with
 * three rows per calibration. Column edges are fractions of the rounded page width. BreakPage is
 * asked only after all three rows of a calibration are printed, so a page break falls only between
 * calibrations. After each break the table header is printed again.
 */
#include "PrintCalibrationHistory.h"

#include "CalibrationValueText.h"
#include "DrawSurface.h"
#include "InterfaceTexts.h"
#include "PrintEngine.h"
#include "RunTime.h"
#include "clsHistory.h"

#include <cmath>

namespace {

constexpr int16_t Channels = 6;

using modMain::LoadText;

QStringList tableHeader()
{
    return {LoadText(Text::Number), LoadText(Text::DateTime), QString(),
            QStringLiteral("Ch1"),  QStringLiteral("Ch2"),    QStringLiteral("Ch3"),
            QStringLiteral("Ch4"),  QStringLiteral("Ch5"),    QStringLiteral("Ch6")};
}

} // namespace

modGasCommon::CombustibleUnit PrintCalibrationHistory::printedUnit(int16_t lunchBreak)
{
    // LunchBreak 1 prints ppm; any other value prints %LEL.
    return lunchBreak == 1 ? modGasCommon::CombustibleUnit::Ppm : modGasCommon::CombustibleUnit::Lel;
}

void PrintCalibrationHistory::print(PrintEngine &e, DrawSurface &t)
{
    clsHistory history(e.job().DatabasePath);
    history.setSeqNo(e.job().SeqNo);
    history.ReLoad();
    print(e, t, history);
}

void PrintCalibrationHistory::print(PrintEngine &e, DrawSurface &t, const clsHistory &h)
{
    const double w = std::round(t.ScaleWidth());
    // Ten edges give nine columns; the last edge, the full width, is the right edge that the sixth
    // channel's column centres against.
    e.setColumns({0, 0.05, 0.19, 0.25, 0.37, 0.49, 0.61, 0.73, 0.85, 1}, w);
    e.setAllAlign(PrintEngine::AlignLeft);
    t.setForeColor(0);
    t.setCurrentY(t.ScaleHeight() / 20);

    // The middle cell is empty, so a long label runs on into that column.
    e.PrintRow(t, {LoadText(Text::Property), QString(), LoadText(Text::Value)});
    e.Rule(t);
    e.BlankRow(t);
    e.PrintRow(t,
               {LoadText(Text::SerialNo), QString(), h.GasBaseInfo(LogHeadSource::IndexSerialNo).toString()});
    e.PrintRow(
        t, {LoadText(Text::StationId), QString(), h.GasBaseInfo(LogHeadSource::IndexStationID).toString()});
    e.PrintRow(t, {LoadText(Text::UserId), QString(), h.GasBaseInfo(LogHeadSource::IndexUserID).toString()});
    e.PrintRow(t, {LoadText(Text::LastDownload), QString(),
                   RunTime::generalDate(h.GasBaseInfo(LogHeadSource::IndexDates).toDateTime())});
    e.BlankRow(t);
    e.BlankRow(t);

    const QStringList header = tableHeader();
    e.setAllAlign(PrintEngine::AlignCentre);
    e.PrintRow(t, header);
    e.Rule(t);
    e.BlankRow(t);
    // In the rows the date and label columns (1 and 2) are left-aligned, while the header keeps
    // them centred, so each reprinted header switches them back.
    e.Align[1] = e.Align[2] = PrintEngine::AlignLeft;

    const int32_t rows = h.DataCount();
    for (int32_t i = 0; i < rows; ++i) {
        QStringList gas{QString::number(i + 1), RunTime::generalDate(h.Dates(i)), LoadText(Text::Gas)};
        QStringList before{QString(), QString(), LoadText(Text::Before)};
        QStringList after{QString(), QString(), LoadText(Text::After)};
        for (int16_t g = 0; g < Channels; ++g) {
            // The unit is chosen for each channel and calibration, so one row can mix ppm and %LEL
            // readings.
            const modGasCommon::CombustibleUnit unit = printedUnit(h.LunchBreak(g, i));
            gas << h.GasName(g, i);
            before << CalibrationValueText::text(h, g, i, h.Before(g, i), unit);
            after << CalibrationValueText::text(h, g, i, h.After(g, i), unit);
        }
        e.PrintRow(t, gas);
        e.PrintRow(t, before);
        e.PrintRow(t, after);
        // On the last calibration BreakPage never breaks, so the print does not end on a page that
        // holds only a header.
        if (e.BreakPage(t, i == rows - 1)) {
            e.Align[1] = e.Align[2] = PrintEngine::AlignCentre;
            e.PrintRow(t, header);
            e.Align[1] = e.Align[2] = PrintEngine::AlignLeft;
            e.Rule(t);
        }
    }
    e.ThickRule(t, w);
}
