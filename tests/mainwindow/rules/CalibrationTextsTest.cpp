// The span command text and the zero and span result lists.

#include "CalibrationTexts.h"

#include "TextPrinters.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using CalibrationTexts::SpanCommand;
using Refusal = CalibrationTexts::SpanCommand::Refusal;

namespace {

// Seven channels, channel 2 with one decimal, every other whole numbers; no catalytic one.
clsInstrument sevenGases()
{
    // Every channel is named, enabled with -1, of type 16, and has full scale 100. Only channel 2
    // has one decimal. Cases that set type 0 on channel 1 make it the catalytic channel.
    clsInstrument r;
    const char *names[] = {"HC", "CH4", "OXY", "H2S", "CO", "NH3", "CL2"};
    for (int16_t c = 0; c < 7; ++c) {
        r.setGasName(c, QString::fromLatin1(names[c]));
        r.setGasEnabled(c, -1);
        r.setGasPoint(c, c == 2 ? 1 : 0);
        r.setGasType(c, 16);
        r.setGasFullScale(c, 100.0f);
    }
    // The %LEL value the catalytic conversion divides by. CatalyticWithoutLelValue sets it to 0
    // and expects BadValue for that channel.
    r.setFL_(0, 50.0f);
    return r;
}

// record is an optional change applied on top of sevenGases(). channel is the index of the refused
// channel, or -1 when nothing is refused.
struct SpanCase {
    const char *name;
    std::function<void(clsInstrument &)> record;
    std::array<bool, 7> selected;
    std::array<const char *, 7> cal;
    QString text;
    Refusal refusal;
    int16_t channel;
};

class SpanCommands : public ::testing::TestWithParam<SpanCase> {};

TEST_P(SpanCommands, TextOrRefusal)
{
    const SpanCase &c = GetParam();
    clsInstrument record = sevenGases();
    // nullptr means the case uses the unchanged seven-gas record.
    if (c.record)
        c.record(record);
    CalibrationTexts::SpanSelection selection;
    selection.selected = c.selected;
    for (size_t i = 0; i < 7; ++i)
        selection.calText[i] = QString::fromLatin1(c.cal[i]);

    const SpanCommand command = CalibrationTexts::BuildSpanCommand(record, selection);

    EXPECT_EQ(command.text, c.text);
    EXPECT_EQ(command.refusal, c.refusal);
    EXPECT_EQ(command.channel, c.channel);
    // A sent command has 7 selection flags, then seven groups of a comma and four hex digits: 7 +
    // 7 × 5 = 42 characters.
    if (command.ok()) {
        EXPECT_EQ(command.text.size(), 42);
    }
}

constexpr bool Y = true;
constexpr bool N = false;

// In EvenChannels, "50" with no decimals becomes the count 50 (0032), and "25.0" with one decimal
// becomes 250 (00FA). "100" becomes 0064 and "5" becomes 0005. Unselected cells, even "-----" or
// "7", send 0000. Counts over 50000 use a compressed four-digit form. OneStepSent's 0.06 with one
// decimal rounds to the count 1, while BelowTheStep's 0.04 rounds to 0 and is refused as
// ZeroValue.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpanCommands,
    ::testing::Values(
        // Unselected channels send four zero digits whatever their cell holds.
        SpanCase{"EvenChannels", nullptr, {Y, N, Y, N, Y, N, Y}, {"50", "-----", "25.0", "7", "100", "", "5"},
                 "1010101,0032,0000,00FA,0000,0064,0000,0005", Refusal::None, -1},
        SpanCase{"CountAbove50000IsCompressed", nullptr, {Y, N, N, N, N, N, N}, {"60000", "", "", "", "", "", ""},
                 "1000000,D064,0000,0000,0000,0000,0000,0000", Refusal::None, -1},
        // 50 %LEL of a channel whose full scale 100 is 50 %LEL to FL_(0): 25 in the channel's unit.
        SpanCase{"CatalyticChannelConverted", [](clsInstrument &r) { r.setGasType(1, 0); },
                 {N, Y, N, N, N, N, N}, {"", "50", "", "", "", "", ""},
                 "0100000,0000,0019,0000,0000,0000,0000,0000", Refusal::None, -1},
        SpanCase{"NothingSelected", nullptr, {N, N, N, N, N, N, N}, {"1", "2", "3", "4", "5", "6", "7"}, "",
                 Refusal::NoSelection, -1},
        SpanCase{"CellHoldsNoNumber", nullptr, {Y, N, N, Y, N, N, N}, {"50", "", "", "abc", "", "", ""}, "",
                 Refusal::BadValue, 3},
        // A span value of 0 on the wire is no span: dashes and an empty cell read as 0, as the
        // table reads them, and a value below the channel's step is 0 too.
        SpanCase{"CellOfDashes", nullptr, {Y, N, N, Y, N, N, N}, {"50", "", "", "-----", "", "", ""}, "",
                 Refusal::ZeroValue, 3},
        SpanCase{"EmptyCell", nullptr, {N, N, N, N, N, Y, N}, {"", "", "", "", "", "", ""}, "",
                 Refusal::ZeroValue, 5},
        SpanCase{"Zero", nullptr, {Y, Y, Y, N, N, N, N}, {"50", "20", "0.0", "", "", "", ""}, "",
                 Refusal::ZeroValue, 2},
        SpanCase{"BelowTheStep", nullptr, {N, N, Y, N, N, N, N}, {"", "", "0.04", "", "", "", ""}, "",
                 Refusal::ZeroValue, 2},
        SpanCase{"OneStepSent", nullptr, {N, N, Y, N, N, N, N}, {"", "", "0.06", "", "", "", ""},
                 "0010000,0000,0000,0001,0000,0000,0000,0000", Refusal::None, -1},
        // 1 %LEL of a channel whose full scale 100 is 50 %LEL: 0.5, below its step of 1.
        SpanCase{"CatalyticBelowTheStep", [](clsInstrument &r) { r.setGasType(1, 0); },
                 {N, Y, N, N, N, N, N}, {"", "1", "", "", "", "", ""}, "", Refusal::ZeroValue, 1},
        SpanCase{"NegativeValue", nullptr, {N, N, N, N, Y, N, N}, {"", "", "", "", "-5", "", ""}, "",
                 Refusal::BadValue, 4},
        SpanCase{"CatalyticWithoutFullScale",
                 [](clsInstrument &r) {
                     // With no full scale there is nothing to convert %LEL against, so the channel
                     // is refused as BadValue rather than sent.
                     r.setGasType(1, 0);
                     r.setGasFullScale(1, 0.0f);
                 },
                 {N, Y, N, N, N, N, N}, {"", "50", "", "", "", "", ""}, "", Refusal::BadValue, 1},
        SpanCase{"CatalyticWithoutLelValue",
                 [](clsInstrument &r) {
                     r.setGasType(1, 0);
                     r.setFL_(0, 0.0f);
                 },
                 {N, Y, N, N, N, N, N}, {"", "50", "", "", "", "", ""}, "", Refusal::BadValue, 1},
        // 200000.0 with one decimal is the count 2000000: more than four digits hold, even
        // compressed.
        SpanCase{"ValueTooLargeForTheWire", nullptr, {N, N, Y, N, N, N, N}, {"", "", "200000.0", "", "", "", ""},
                 "", Refusal::BadValue, 2}),
    [](const auto &info) { return std::string(info.param.name); });

// The digit chosen per channel picks the line. 1 gives "  Adjustment Complete.", 0 gives the
// reading in brackets with the channel's decimals plus "Failed", and 2 gives the no-action text.
// OXY has one decimal, so 20.9 shows as "20.9". Each line ends in CRLF, and the exact spacing is
// part of the expectation.
TEST(CalibrationResultText, ZeroDigitsGiveOneLinePerEnabledChannel)
{
    const clsInstrument record = sevenGases();
    const int16_t digits[] = {1, 1, 0, 2, 1, 1, 1};
    const std::array<float, 7> readings{0, 0, 20.9f, 0, 0, 0, 0};
    std::array<bool, 7> all{};
    all.fill(true);

    const QString text = CalibrationTexts::ResultText(
        record, all, [&](int16_t c) { return digits[c]; }, readings, QStringLiteral("No Action"));

    EXPECT_EQ(text, QStringLiteral("HC  Adjustment Complete.\r\n"
                                   "CH4  Adjustment Complete.\r\n"
                                   "OXY(20.9) Failed\r\n"
                                   "H2S No Action\r\n"
                                   "CO  Adjustment Complete.\r\n"
                                   "NH3  Adjustment Complete.\r\n"
                                   "CL2  Adjustment Complete.\r\n"));
}

// Digits 9 and -1 give no line, and neither do channels whose selection flag is false, even with
// digit 1. A reading of -101 prints as "-----" inside the failure brackets.
TEST(CalibrationResultText, ChannelsLeftOutAndUnknownDigitsGiveNoLine)
{
    const clsInstrument record = sevenGases();
    const int16_t digits[] = {9, 0, 1, -1, 1, 1, 1};
    const std::array<float, 7> readings{0, -101.0f, 0, 0, 0, 0, 0};
    const std::array<bool, 7> some{true, true, true, true, false, false, false};

    const QString text = CalibrationTexts::ResultText(
        record, some, [&](int16_t c) { return digits[c]; }, readings, QStringLiteral("No Action"));

    EXPECT_EQ(text, QStringLiteral("CH4(-----) Failed\r\nOXY  Adjustment Complete.\r\n"));
}

} // namespace
