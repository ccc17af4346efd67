#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class clsInstrument;

// The texts of calibration mode: the span command sent to the instrument and the result
// lists shown after a zero or span calibration.
namespace CalibrationTexts {

constexpr int16_t Channels = 7;

// What the calibration table holds for a span: per channel whether its Select box is
// ticked, the text of its Cal. cell and the channel's title in the Gas column.
struct SpanSelection {
    std::array<bool, Channels> selected{};
    std::array<QString, Channels> calText;
    std::array<QString, Channels> title;
};

struct SpanCommand {
    enum class Refusal { None, NoSelection, BadValue, ZeroValue };
    // The 42 characters after "S2,W,": the selection mask, then per channel a comma and
    // four hexadecimal digits (0000 for a channel not selected). Empty when refused.
    QString text;
    Refusal refusal = Refusal::None;
    // The first channel whose value cannot be sent (BadValue) or is 0 (ZeroValue), -1
    // otherwise.
    int16_t channel = -1;
    bool ok() const { return refusal == Refusal::None; }
};

// The span command for the selected channels. The span value is the number in the Cal.
// cell; a catalytic channel (GasType 0) takes it in %LEL and sends it in the channel's own
// unit: value / (GasFullScale / FL_(0)). A selected channel whose cell holds no number
// (or a negative one), whose conversion would divide by zero, or whose value does not fit
// a wire value refuses the whole command (BadValue): a span with a wrong gas value would
// spoil the sensor's calibration. So does a selected channel whose span value is 0 on the
// wire, at the channel's decimals (ZeroValue): an empty cell or one of dashes, as the table
// reads them, a 0, or a value too small for the channel's step; a span to a gas without the
// gas is no calibration.
SpanCommand BuildSpanCommand(const clsInstrument &record, const SpanSelection &selection);

// The result list of a zero or span calibration: one line (ending in CR LF) per channel in
// `channels`, by the channel's result digit: 1 complete, 0 failed with the last live reading,
// 2 no action (the name, a blank and noActionText); any other digit gives no line.
QString ResultText(const clsInstrument &record, const std::array<bool, Channels> &channels,
                   const std::function<int16_t(int16_t)> &result, const std::array<float, Channels> &readings,
                   const QString &noActionText);

} // namespace CalibrationTexts
