/*
 * Builds the span command from the table's selection and formats the calibration results.
 * BuildSpanCommand walks the seven channels once, adding a mask digit and a wire value for each.
 * It stops at the first selected channel whose value spanValue cannot give or whose wire text is
 * 0000. ResultText turns each channel's result digit into a line of text.
 */
#include "CalibrationTexts.h"

#include "InterfaceTexts.h"
#include "ReadingCodes.h"
#include "WireValues.h"
#include "clsInstrument.h"

#include <cmath>
#include <optional>

namespace CalibrationTexts {

namespace {

const QString NoWireValue = QStringLiteral("0000");

// The span value of a selected channel, or nothing when it cannot be sent. An empty cell and
// one of dashes read as 0, as the table's own check reads them.
std::optional<float> spanValue(const clsInstrument &record, int16_t c, const QString &cell)
{
    // Tested before parsing, so a blank cell or one with "--" gives 0, which BuildSpanCommand
    // refuses when it encodes to 0000.
    if (cell.trimmed().isEmpty() || cell.contains(QLatin1String("--")))
        return 0.0f;
    bool number = false;
    const double typed = cell.trimmed().toDouble(&number);
    if (!number || !std::isfinite(typed) || typed < 0.0)
        return std::nullopt;
    // Only GasType 0 is converted; other types send the typed number as it stands.
    if (record.GasType(c) != 0)
        return static_cast<float>(typed);
    const double fullScale = record.GasFullScale(c);
    const double lel = record.FL_(0);
    if (fullScale == 0.0 || lel == 0.0)
        return std::nullopt;
    // From %LEL to the channel's unit; e.g. full scale 100 and FL_(0) 50 turn a typed 50 into 50 /
    // 2 = 25.
    const double converted = typed / (fullScale / lel);
    if (!std::isfinite(converted) || converted < 0.0)
        return std::nullopt;
    return static_cast<float>(converted);
}

} // namespace

SpanCommand BuildSpanCommand(const clsInstrument &record, const SpanSelection &selection)
{
    QString mask;
    QString values;
    for (int16_t c = 0; c < Channels; ++c) {
        const bool selected = selection.selected[static_cast<size_t>(c)];
        mask += selected ? u'1' : u'0';
        // Mask and values grow in step: the mask gets one digit per channel, the values a comma
        // and then four digits.
        values += u',';
        if (!selected) {
            values += NoWireValue;
            continue;
        }
        const std::optional<float> value = spanValue(record, c, selection.calText[static_cast<size_t>(c)]);
        const modGasCommon::WireText wire =
            value ? modGasCommon::EncodeWireValue(*value, record.GasPoint(c)) : modGasCommon::WireText{};
        // The loop stops at the first selected channel that fails; later channels are not checked,
        // and channel names the one that failed.
        if (!value || !wire.ok())
            return SpanCommand{{}, SpanCommand::Refusal::BadValue, c};
        if (wire.text == NoWireValue)
            return SpanCommand{{}, SpanCommand::Refusal::ZeroValue, c};
        values += wire.text;
    }
    // Reached with no '1' only when nothing was selected, since a selected channel either refused
    // or added a '1'.
    if (!mask.contains(u'1'))
        return SpanCommand{{}, SpanCommand::Refusal::NoSelection, -1};
    return SpanCommand{mask + values, SpanCommand::Refusal::None, -1};
}

QString ResultText(const clsInstrument &record, const std::array<bool, Channels> &channels,
                   const std::function<int16_t(int16_t)> &result, const std::array<float, Channels> &readings,
                   const QString &noActionText)
{
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    for (int16_t c = 0; c < Channels; ++c) {
        if (!channels[static_cast<size_t>(c)])
            continue;
        const QString name = record.GasName(c);
        // Digits other than 1, 0 and 2 add nothing; the failed line formats its reading without a
        // full scale, unlike the table.
        switch (result(c)) {
        case 1:
            text += name + QStringLiteral("  ") + modMain::LoadText(Text::AdjustmentComplete) + lineEnd;
            break;
        case 0:
            text += name + u'(' + modGasCommon::ReadingText(readings[static_cast<size_t>(c)], record.GasPoint(c)) +
                    QStringLiteral(") Failed") + lineEnd;
            break;
        case 2:
            text += name + u' ' + noActionText + lineEnd;
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace CalibrationTexts
