/*
 * Builds the Instrument Information page as plain data: the caption, the identity texts and two
 * GridFill grids. Build decides once whether instrument data is shown and hands that choice to
 * both grid builders. When it is not shown, channel rows give the default record's gas titles with
 * absent-value placeholders. When it is shown, they give the record's calibration readings, alarm
 * levels and due state, each numeric text followed by its channel's unit.
 */
#include "InstrumentInfoView.h"

#include "CalDueRules.h"
#include "CombustibleUnits.h"
#include "GasTitles.h"
#include "InstrumentGasTitle.h"
#include "InstrumentIdentity.h"
#include "InstrumentPageGrids.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsInstrument.h"

namespace {

using InstrumentPageGrids::FirstChannelRow;
using InstrumentPageGrids::SensorChannels;
// The derived ppm and vol% rows take their unit suffix from these channels.
constexpr int16_t PpmChannel = 7;
constexpr int16_t VolChannel = 8;
using InstrumentPageGrids::AbsentValueText;

// Loads each interface text in order, giving one header row.
QStringList texts(std::initializer_list<Text> names)
{
    QStringList out;
    for (Text t : names)
        out.append(modMain::LoadText(t));
    return out;
}

QString defaultTitle(const clsInstrument &defaults, int16_t c)
{
    return modGasCommon::GasTitleFS(defaults.GasName(c), defaults.GasUnit(c), defaults.GasFullScale(c),
                                    defaults.GasPoint(c));
}

// A numeric text gets the unit of unitChannel for value; placeholders and words stay bare.
QString withUnit(const clsInstrument &record, int16_t unitChannel, float value, const QString &text)
{
    // Non-numeric texts such as placeholders come back unchanged, so no unit is appended to them.
    if (!RunTime::isNumeric(text))
        return text;
    return text
        + modGasCommon::UnitSuffix(modGasCommon::CombustibleUnit::Lel, record.Ratio(unitChannel), value,
                                   record.GasFullScale(unitChannel), record.IR_Hi_Unit(unitChannel),
                                   record.GasUnit(unitChannel), false);
}

// A calibration reading: above the full scale in the channel's high range, else "OVER".
QString calibrationReading(const clsInstrument &record, int16_t c, float value)
{
    // The channel's decimals, full scale and high-range point and full scale go in, so ReadingText
    // can choose the over-range text.
    const QString text = modGasCommon::ReadingText(value, record.GasPoint(c), record.GasFullScale(c),
                                                   record.changeDenst(c), record.IR_Hi_Point(c),
                                                   record.IR_Hi_FullScale(c), record.GasName(c));
    return withUnit(record, c, value, text);
}

// A level: the channel's decimals, no over-range test.
QString level(const clsInstrument &record, int16_t unitChannel, float value, int16_t decimals)
{
    // This ReadingText call formats with the given decimals only.
    return withUnit(record, unitChannel, value, modGasCommon::ReadingText(value, decimals));
}

GridFill historyGrid(const clsInstrument &record, const clsInstrument &defaults, bool connected,
                     const QDateTime &now, int16_t limitDays)
{
    GridFill g(9, 6);
    g.mergedRows = {0};
    // Column 0 stays empty and padding repeats the title into columns 1 to 5. Row 0 is in
    // mergedRows, so those equal cells merge into one.
    g.setRow(0, 0, {QString(), modMain::LoadText(Text::CalibrationHistoryTitle)}, true);
    g.setRow(1, 0,
             texts({Text::Gas, Text::CalibrationDate, Text::Before, Text::After, Text::AutoCal,
                    Text::CalibrationDueDays}));
    for (int16_t c = 0; c < SensorChannels; ++c) {
        const int row = FirstChannelRow + c;
        // Not connected: the default title, an empty date, placeholders for the three readings and
        // an empty due cell.
        if (!connected) {
            g.setRow(row, 0,
                     {defaultTitle(defaults, c), QString(), AbsentValueText, AbsentValueText, AbsentValueText,
                      QString()});
            continue;
        }
        const QString title = modGasCommon::GasTitle(record, c, true, false);
        // A disabled channel shows its title, with the placeholder padded across every other
        // column.
        if (record.GasEnabled(c) == 0) {
            g.setRow(row, 0, {title, AbsentValueText}, true);
            continue;
        }
        const QDateTime date = record.CalibDate(c);
        g.setRow(row, 0, {title, CalDueRules::FormatCalDate(date), calibrationReading(record, c, record.CalibBefore(c)),
                          calibrationReading(record, c, record.CalibAfter(c)),
                          calibrationReading(record, c, record.AutoCalib(c))});
        GridCell &due = g.cell(row, 5);
        // DaysLeft uses the same date, CalLimit and now as the status, so the number matches the
        // colour chosen below.
        const int16_t days = CalDueRules::DaysLeft(date, record.CalLimit(), now);
        switch (CalDueRules::CalDueStatus(date, record.CalLimit(), limitDays, now)) {
        case CalDueRules::Overdue:
            due.text = modMain::LoadText(Text::DueNow);
            due.back = PageColours::Overdue;
            break;
        case CalDueRules::DueSoon:
            due.text = modMain::LoadText(Text::DueRemaining, days);
            due.back = PageColours::DueSoon;
            break;
        // Not due: the bare day count on the grid's own colour.
        default:
            due.text = QString::number(days);
            break;
        }
    }
    // The title and header rows are centred in every column. Channel rows are centred from column
    // 2, leaving the title and date as they are.
    for (int r = 0; r < g.rows(); ++r)
        for (int c = r < FirstChannelRow ? 0 : 2; c < g.cols(); ++c)
            g.cell(r, c).centred = true;
    return g;
}

GridFill sensorGrid(const clsInstrument &record, const clsInstrument &defaults, bool connected)
{
    // When connected, rows 9 and 10 are added below the channel rows for the derived values.
    GridFill g(connected ? 11 : 9, 5);
    g.mergedRows = {0};
    g.setRow(0, 0, {QString(), modMain::LoadText(Text::WarningAndAlarmPoint)}, true);
    g.setRow(1, 0, texts({Text::AlarmPointGas, Text::Warning, Text::Alarm, Text::Stel, Text::Twa}));
    for (int16_t c = 0; c < SensorChannels; ++c) {
        const int row = FirstChannelRow + c;
        if (!connected) {
            g.setRow(row, 0, {defaultTitle(defaults, c), AbsentValueText}, true);
            continue;
        }
        // All four levels of a channel use that channel's decimals.
        const int16_t d = record.GasPoint(c);
        g.setRow(row, 0, {modGasCommon::GasTitle(record, c, true, false), level(record, c, record.Warning(c), d),
                          level(record, c, record.Alarm(c), d), level(record, c, record.Stel(c), d),
                          level(record, c, record.Twa(c), d)});
    }
    if (connected) {
        const QString name = record.GasName(0);
        const float ratio = record.Ratio(0);
        // Example: a ratio of 5000 ppm gives 5000 / 1000000 x 100 = 0.5 vol%.
        const double volRatio = static_cast<double>(ratio) / 1000000.0 * 100.0;
        // Row 9 shows the two CATppm values as whole numbers in channel 7's unit. Its STEL and TWA
        // cells are placeholders.
        g.setRow(9, 0,
                 {name + "(" + RunTime::singleText(ratio) + "ppm)",
                  level(record, PpmChannel, static_cast<float>(record.CATppm1st()), 0),
                  level(record, PpmChannel, static_cast<float>(record.CATppm2nd()), 0), AbsentValueText,
                  AbsentValueText});
        // Row 10 shows the two CATvol values with two decimals in channel 8's unit.
        g.setRow(10, 0,
                 {name + "(" + RunTime::numberText(volRatio) + "vol%)",
                  level(record, VolChannel, record.CATvol1st(), 2),
                  level(record, VolChannel, record.CATvol2nd(), 2), AbsentValueText, AbsentValueText});
        g.cell(9, 0).fore = PageColours::DerivedTitle;
        g.cell(10, 0).fore = PageColours::DerivedTitle;
    }
    // Centred cells: row 0's title cell, row 1's first header, and every cell from column 1 in
    // rows 1 on.
    g.cell(0, 1).centred = true;
    g.cell(1, 0).centred = true;
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 1; c < g.cols(); ++c)
            g.cell(r, c).centred = true;
    return g;
}

} // namespace

InstrumentInfoView InstrumentInfoView::Build(const clsInstrument &record, const clsInstrument &defaults,
                                             int32_t linkStatus, const QDateTime &now, int16_t limitDays)
{
    InstrumentInfoView view;
    // Worked out once, so the caption, the identity boxes and both grids agree.
    view.connected = ShowsInstrumentData(linkStatus, record);
    view.caption =
        modMain::LoadText(view.connected ? Text::InstrumentConnected : Text::InstrumentNotConnected);
    // When not connected, the identity boxes keep their empty default texts.
    if (view.connected) {
        view.serialNo = record.SerialNo();
        view.stationId = record.StationID();
        view.userId = record.UserID();
    }
    view.history = historyGrid(record, defaults, view.connected, now, limitDays);
    view.sensors = sensorGrid(record, defaults, view.connected);
    return view;
}
