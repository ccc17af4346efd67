#include "PrintCalibrationHistory.h"

#include "CombustibleUnits.h"
#include "DrawSurface.h"
#include "InterfaceTexts.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsHistory.h"
#include "frmPrint.h"

#include <cmath>

namespace {

constexpr int16_t Channels = 6;

QString text(int number)
{
    return modMain::LoadText(int16_t(number));
}

QStringList tableHeader()
{
    return {text(5620), text(5621), QString(), QStringLiteral("Ch1"), QStringLiteral("Ch2"), QStringLiteral("Ch3"),
            QStringLiteral("Ch4"), QStringLiteral("Ch5"), QStringLiteral("Ch6")};
}

} // namespace

int16_t PrintCalibrationHistory::printedUnit(int16_t lunchBreak)
{
    return lunchBreak == 1 ? -174 : -173;
}

QString PrintCalibrationHistory::valueText(const clsHistory &h, int16_t g, int32_t i, float v, int16_t unitCode)
{
    if (h.GasName(g, i) == QLatin1String("---(---)"))
        return QStringLiteral("-----");
    const float ratio = h.Ratio(g, i);
    const float scale = modGasCommon::ValueIfPositive(h.FullScale(g, i), ratio);
    QString t = modGasCommon::ReadingText(v, h.point(g, i), scale, h.IR_Hi_Chg(g, i), h.IR_Hi_Point(g, i),
                                          h.IR_Hi_FullScale(g, i), QString(), false);
    t = modGasCommon::ConvertCatValue(unitCode, t, ratio, true).toString();
    t = modGasCommon::OverText(t, scale);
    if (RunTime::isNumeric(t))
        t += modGasCommon::UnitSuffix(unitCode, ratio, v, h.FullScale(g, i), h.IR_Hi_Unit(g, i), h.unit(g, i), false);
    return t;
}

void PrintCalibrationHistory::print(frmPrint &e, DrawSurface &t)
{
    clsHistory history(e.job().DatabasePath);
    history.setSeqNo(e.job().SeqNo);
    history.ReLoad();
    print(e, t, history);
}

void PrintCalibrationHistory::print(frmPrint &e, DrawSurface &t, const clsHistory &h)
{
    const double w = std::round(t.ScaleWidth());
    e.setColumns({0, 0.05, 0.19, 0.25, 0.37, 0.49, 0.61, 0.73, 0.85, 1}, w);
    e.setAllAlign(frmPrint::AlignLeft);
    t.setForeColor(0);
    t.setCurrentY(t.ScaleHeight() / 20);

    e.PrintRow(t, {text(5604), QString(), text(5605)});
    e.Rule(t);
    e.BlankRow(t);
    e.PrintRow(t, {text(5608), QString(), h.GasBaseInfo(5).toString()});
    e.PrintRow(t, {text(5609), QString(), h.GasBaseInfo(4).toString()});
    e.PrintRow(t, {text(5610), QString(), h.GasBaseInfo(3).toString()});
    e.PrintRow(t, {text(5668), QString(),
                   RunTime::generalDate(h.GasBaseInfo(2).toDateTime())});
    e.BlankRow(t);
    e.BlankRow(t);

    const QStringList header = tableHeader();
    e.setAllAlign(frmPrint::AlignCentre);
    e.PrintRow(t, header);
    e.Rule(t);
    e.BlankRow(t);
    e.Align[1] = e.Align[2] = frmPrint::AlignLeft;

    const int32_t rows = h.DataCount();
    for (int32_t i = 0; i < rows; ++i) {
        QStringList gas{QString::number(i + 1), RunTime::generalDate(h.Dates(i)),
                        text(5631)};
        QStringList before{QString(), QString(), text(5633)};
        QStringList after{QString(), QString(), text(5634)};
        for (int16_t g = 0; g < Channels; ++g) {
            const int16_t unit = printedUnit(h.LunchBreak(g, i));
            gas << h.GasName(g, i);
            before << valueText(h, g, i, h.Before(g, i), unit);
            after << valueText(h, g, i, h.After(g, i), unit);
        }
        e.PrintRow(t, gas);
        e.PrintRow(t, before);
        e.PrintRow(t, after);
        if (e.BreakPage(t, i == rows - 1)) {
            e.Align[1] = e.Align[2] = frmPrint::AlignCentre;
            e.PrintRow(t, header);
            e.Align[1] = e.Align[2] = frmPrint::AlignLeft;
            e.Rule(t);
        }
    }
    e.ThickRule(t, w);
}
