/*
 * Prints the information block of a trend in seven columns: a label column a quarter of the width
 * wide and six gas columns. It chooses the interval record for kinds 1 and 9 and the alarm record
 * otherwise. Head values are read by index through GasBaseInfo and per-gas values through
 * GasListInfo, with GasFields gathered once per gas. The property rows print left-aligned. The gas
 * rows print their label on the left and their cells centred, and TrendCellRules decides each gas
 * cell's text.
 */
#include "PrintTrendInfo.h"

#include "DrawSurface.h"
#include "GasTitles.h"
#include "InterfaceTexts.h"
#include "PrintEngine.h"
#include "RunTime.h"
#include "TrendCellRules.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <array>
#include <functional>
#include <stdexcept>

using TrendCellRules::GasFields;

namespace {

constexpr int Gases = 6;

using modMain::LoadText;

// Head dates come as QVariant and are printed in the general date form.
QString generalDate(const QVariant &v)
{
    return RunTime::generalDate(v.toDateTime());
}

// A gas row: the label, then one cell per gas.
void gasRow(PrintEngine &e, DrawSurface &t, Text label, const std::function<QString(int16_t)> &cell)
{
    // The label fills cell 0 and gas g fills cell g + 1.
    QStringList cells{LoadText(label)};
    for (int16_t g = 0; g < Gases; ++g)
        cells << cell(g);
    e.PrintRow(t, cells);
}

} // namespace

void PrintTrendInfo::print(PrintEngine &e, DrawSurface &t)
{
    const PrintJob &job = e.job();
    const double w = t.ScaleWidth();
    // Gas 1 spans 0.25w to 0.37w and so on by 0.12w, while gas 6 spans 0.85w to w.
    e.setColumns({0, 0.25, 0.37, 0.49, 0.61, 0.73, 0.85, 1}, w);
    e.setAllAlign(PrintEngine::AlignLeft);
    t.setForeColor(0);
    t.setCurrentY(t.ScaleHeight() / 20);

    // Kind 9 reads the interval record too, so it also gets the sampling range and the reading
    // rows.
    const bool interval = job.DataType == 1 || job.DataType == 9;
    // Both records are seen through their common LogHeadSource base so that the rest of the
    // routine is the same for either.
    const LogHeadSource *record = interval ? static_cast<const LogHeadSource *>(job.IntervalData)
                                           : static_cast<const LogHeadSource *>(job.AlarmData);
    if (!record)
        throw std::logic_error("The trend to print was not given.");
    const auto head = [record](int index) { return record->GasBaseInfo(index); };
    std::array<GasFields, Gases> gas;
    for (int16_t g = 0; g < Gases; ++g)
        gas[size_t(g)] = GasFields::of(*record, g);

    e.PrintRow(t, {LoadText(Text::Property), LoadText(Text::Value)});
    e.Rule(t);
    e.BlankRow(t);
    e.PrintRow(t, {LoadText(Text::Name), head(0).toString()});
    if (interval) {
        // A non-zero head value 10 puts the after-lunch text, padded by a space on each side,
        // between the start date and the range text.
        const QString lunch = head(10).toInt() != 0
                                  ? QLatin1Char(' ') + LoadText(Text::AfterLunchBreak) + QLatin1Char(' ')
                                  : QString();
        QString sampling = generalDate(head(2)) + lunch + LoadText(Text::RangeTo);
        // Without an end date, the cell ends with the range text.
        if (!RunTime::isMissingDate(head(17).toDateTime()))
            sampling += generalDate(head(17));
        e.PrintRow(t, {LoadText(Text::SamplingDateTime), sampling});
    } else {
        // The label depends on head value 8 being 2, while the date is head value 2 either way.
        e.PrintRow(t, {LoadText(head(8).toInt() == 2 ? Text::SamplingDateTime : Text::AlarmDateTime),
                       generalDate(head(2))});
    }
    e.PrintRow(t, {LoadText(Text::SerialNo), head(5).toString()});
    e.PrintRow(t, {LoadText(Text::StationId), head(4).toString()});
    e.PrintRow(t, {LoadText(Text::UserId), head(3).toString()});
    // An alarm trend counts its data, kind 1 counts data plus events, and kind 9 prints dashes in
    // both cells.
    if (!interval)
        e.PrintRow(t, {LoadText(Text::DataCount), QString::number(job.AlarmData->DataCount())});
    else if (job.DataType == 1)
        e.PrintRow(t, {LoadText(Text::DataCount),
                       QString::number(job.IntervalData->DataCount() + job.IntervalData->EventCount())});
    else
        e.PrintRow(t, {QStringLiteral("-----"), QStringLiteral("-----")});
    e.PrintRow(t, {LoadText(Text::IntervalTime), head(7).toString()});
    // Only the interval block gets this extra rule, giving three rules against the alarm block's
    // two.
    if (interval)
        e.Rule(t);

    // Gas rows put the label on the left and centre the six gas cells.
    e.setAllAlign(PrintEngine::AlignCentre);
    e.Align[0] = PrintEngine::AlignLeft;
    e.BlankRow(t);
    gasRow(e, t, Text::GasFullScale,
           [&](int16_t g) { return modGasCommon::GasTitle(record, g, true, false); });
    gasRow(e, t, Text::RatioFullScale,
           [&](int16_t g) { return modGasCommon::GasTitle(record, g, true, true); });
    const auto info = [record](int16_t g, int index) { return record->GasListInfo(g, index); };
    if (interval) {
        // Values show for an enabled gas whose log has a maximum.
        const auto shown = [&](int16_t g) { return gas[size_t(g)].enabled && info(g, 5).toFloat() != -101.0f; };
        // Returns a cell function for one GasListInfo index. It captures the index by value and
        // the rest by reference, which holds because gasRow calls it before this routine returns.
        const auto reading = [&](int index) {
            return [&, index](int16_t g) {
                return TrendCellRules::readingCell(gas[size_t(g)], info(g, index).toFloat(), shown(g));
            };
        };
        // A time cell takes both the extreme's value and its date, so an extreme's time can follow
        // the value it belongs to.
        const auto time = [&](int extreme, int index) {
            return [&, extreme, index](int16_t g) {
                return TrendCellRules::timeCell(info(g, extreme).toFloat(), info(g, index).toDateTime(), shown(g));
            };
        };
        gasRow(e, t, Text::Average, reading(7));
        gasRow(e, t, Text::Maximum, reading(5));
        gasRow(e, t, Text::MaximumDateTime, time(5, 8));
        gasRow(e, t, Text::Minimum, reading(6));
        gasRow(e, t, Text::MinimumDateTime, time(6, 9));
    }
    // The four limit rows print for every kind, alarm trends included.
    for (const auto &[label, index] : {std::pair{Text::Warning, 11}, std::pair{Text::Alarm, 12},
                                       std::pair{Text::Stel, 13}, std::pair{Text::Twa, 14}})
        gasRow(e, t, label, [&, index](int16_t g) {
            return TrendCellRules::limitCell(gas[size_t(g)], info(g, index).toFloat(), gas[size_t(g)].enabled);
        });
    // Ends the block with a full-width thick rule.
    e.ThickRule(t, w);
}
