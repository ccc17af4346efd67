// Live readings (DN), the latest calibration (SO), the logger directory (UA) and the text
// lines of a memory dump list (EF, ES).

#include "ResponseDecoder.h"

#include "CommandFrame.h"
#include "LinkEngine.h"
#include "LinkEvents.h"
#include "ReplyFields.h"
#include "RunTime.h"
#include "SettingsWords.h"
#include "WireValues.h"
#include "clsInstrument.h"

#include <cfloat>
#include <cmath>

namespace {

using SettingsWords::GasChannels;
// A DN field whose 32-bit hex value equals this word is not converted; the channel gets
// NotUsedReading instead.
constexpr int32_t NotUsedWord = 0xDDDD;
// Stored as the reading of a channel whose DN field is NotUsedWord.
constexpr float NotUsedReading = -121.0f;

// A date "YYMMDDhhnnss" of a calibration; nullopt when it is not a valid date and time.
std::optional<QDateTime> calibrationDate(const QString &field)
{
    // Exactly twelve characters, two for each of year, month, day, hour, minute and second; any
    // other length is not a date here.
    if (field.size() != 12)
        return std::nullopt;
    int parts[6];
    for (int k = 0; k < 6; ++k) {
        const QChar a = field.at(2 * k);
        const QChar b = field.at(2 * k + 1);
        // Only the ASCII digits '0' to '9' pass, so letters, signs and digits of other scripts all
        // give nullopt.
        if (a.unicode() < '0' || a.unicode() > '9' || b.unicode() < '0' || b.unicode() > '9')
            return std::nullopt;
        // Two digits make one part, e.g. "24" gives 2*10 + 4 = 24.
        parts[k] = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    }
    // The two-digit year becomes 2000 to 2099. QDate and QTime report out-of-range parts as
    // invalid, e.g. month 13 or hour 24.
    const QDate date(2000 + parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The parts are taken as UTC.
    return QDateTime(date, time, Qt::UTC);
}

// A reading of a catalytic channel as a percentage of the ratio (readings of 0 and the
// negative reading codes stay as they are).
float shareOfRatio(float reading, float ratio)
{
    // The test !(reading > 0) also catches NaN, so NaN, zero and the negative codes are returned
    // unchanged.
    if (!(reading > 0.0f))
        return reading;
    // The ratio is checked only for positive readings, so a zero ratio does no harm when the
    // reading is 0 or negative.
    if (ratio == 0.0f)
        throw ConversionFailed("division by a zero ratio");
    // E.g. a reading of 25 with a ratio of 50 gives 25*100/50 = 50.
    const float v = reading * 100.0f / ratio;
    // A result that overflows to infinity, as with a very small ratio, throws instead of being
    // stored.
    if (!std::isfinite(v))
        throw ConversionFailed("calibration reading out of range");
    return v;
}

} // namespace

// Registers the handlers of five reply heads: DN, SO, UA, and EF and ES, which share one handler.
// Each lambda gets the split fields of one reply and reports through accepted whether it took that
// reply.
void ResponseDecoder::addMeasurementBranches()
{
    // ---- live readings ----
    setBranch("DN,R", [this](const ReplyFields &r, bool &accepted) {
        // The reply must hold exactly one field per gas channel; any other count is a format error
        // and is not accepted.
        if (r.count() != GasChannels) {
            formatError();
            return;
        }
        // With no instrument attached, the reply is accepted, but nothing is stored and no Densty
        // event is raised.
        if (!m_instrument) {
            accepted = true;
            return;
        }
        clsInstrument &in = *m_instrument;
        for (int16_t ch = 0; ch < GasChannels; ++ch) {
            float reading;
            // The not-used test looks at the 32-bit value of the whole field, before it is split
            // into bytes.
            if (r.hex32(ch) == NotUsedWord) {
                reading = NotUsedReading;
            } else {
                // Only the first four characters of the field count, e.g. "01F4" gives 1*256 + 244
                // = 500.
                const QString f = r.text(ch);
                // Two bytes, high byte first: "FFFF" and "FEFE" are counts here like any other.
                const int32_t count = int32_t(ReplyFields::hexText(f.mid(0, 2))) * 256
                                      + ReplyFields::hexText(f.mid(2, 2));
                // A nonzero gas type scales the count by the channel's decimal point. Type 0 goes
                // through catalyticReading with the full scale and the ratio FL_(0).
                if (in.GasType(ch) != 0) {
                    reading = ReplyFields::scaledCount(count, in.GasPoint(ch));
                } else {
                    // On this path only, the count first passes through expand.
                    reading = ReplyFields::catalyticReading(in.GasFullScale(ch), in.FL_(0),
                                                            ReplyFields::expand(count), in.GasPoint(ch));
                }
            }
            // Each channel's reading is stored as its LimitValue, which the event below reads
            // back.
            in.setLimitValue(ch, reading);
        }
        // Fired once, after every channel is stored, with the values of channels 0 to 6.
        m_engine.events().Densty(in.LimitValue(0), in.LimitValue(1), in.LimitValue(2), in.LimitValue(3),
                                 in.LimitValue(4), in.LimitValue(5), in.LimitValue(6));
        accepted = true;
    });

    // ---- latest calibration: a date, a reading before and one after, per channel ----
    setBranch("SO,R", [this](const ReplyFields &r, bool &accepted) {
        // Any other count is dropped without a format error and accepted stays false. Field 0 is
        // n, and each channel then uses three fields, so 4 fields fit one channel and 22 fit
        // seven.
        if (r.count() != 22 && r.count() != 4)
            return;
        clsInstrument &in = instrument();
        const int16_t n = r.dec(0);
        // The fields of channel ch start at 3*ch + 1: date, reading before, reading after. E.g.
        // channel 2 reads fields 7, 8 and 9.
        const auto channel = [&](int16_t ch, bool dateRequired) {
            const int f = 3 * ch + 1;
            const std::optional<QDateTime> date = calibrationDate(r.text(f));
            // When all channels are read, a bad date keeps the old date and the readings are still
            // stored. When one channel was asked for, a bad date throws before any reading is
            // stored.
            if (date)
                in.setCalibDate(ch, *date);
            else if (dateRequired)
                throw ConversionFailed("calibration date is not a valid date");
            // Both readings are converted with the channel's own decimal point.
            in.setCalibBefore(ch, r.wire(f + 1, in.GasPoint(ch)));
            in.setCalibAfter(ch, r.wire(f + 2, in.GasPoint(ch)));
            // For gas type 0, the stored readings are replaced by their percentage of the FL_(0)
            // held at that moment.
            if (in.GasType(ch) == 0) {
                in.setCalibBefore(ch, shareOfRatio(in.CalibBefore(ch), in.FL_(0)));
                in.setCalibAfter(ch, shareOfRatio(in.CalibAfter(ch), in.FL_(0)));
            }
        };
        // n = 0 means every channel. Otherwise n is a 1-based channel number, checked against
        // 1..GasChannels and shifted down, e.g. n = 3 gives channel 2.
        if (n == 0) {
            for (int16_t ch = 0; ch < GasChannels; ++ch)
                channel(ch, false);
        } else {
            channel(int16_t(ReplyFields::index(n, 1, GasChannels, "calibration channel") - 1), true);
        }
        accepted = true;
    });

    // ---- logger directory ----
    setBranch("UA,R", [this](const ReplyFields &r, bool &accepted) {
        // A NAK reply is not accepted and no directory value changes.
        if (r.marker() == CommandFrame::NAK)
            return;
        clsInstrument &in = instrument();
        // Fields 0 to 13 sit at fixed positions, and each goes through the hex reader of its
        // setter's width.
        in.setui_logger_count(r.hex32(0));
        in.setui_power_count(r.hex32(1));
        in.setuc_interval_pnt(r.hex8(2));
        in.setui_interval_offset(r.hex32(3));
        in.setuc_alarm_head_page_pnt(r.hex8(4));
        in.setui_power_cnt(r.hex(5));
        in.setuc_calibration_cnt(r.hex8(6));
        in.setuc_alarm_event_cnt(r.hex8(7));
        in.setuc_trouble_cnt(r.hex8(8));
        in.setuc_over_write(r.hex8(9));
        in.setuc_power_sec_pnt(r.hex8(10));
        in.setuc_calibration_sec_pnt(r.hex8(11));
        in.setuc_alarm_event_sec_pnt(r.hex8(12));
        in.setuc_trouble_sec_pnt(r.hex8(13));
        accepted = true;
    });

    // ---- dump list: field 1 the block number, field 3 the block as hexadecimal text ----
    const Branch dumpText = [this](const ReplyFields &r, bool &accepted) {
        // accepted is set first, so a reply with no block text or a non-numeric block number is
        // still taken but adds no lines.
        accepted = true;
        if (r.text(3).isEmpty() || !r.numeric(1))
            return;
        // Block numbers start at 1 and each block covers 128 addresses, e.g. block 3 starts at (3
        // - 1)*128 = 256.
        const int64_t blockBase = (int64_t(r.decLong(1)) - 1) * 128;
        QString s = r.text(3);
        // The block text is cut into lines of 32 hex characters; a shorter tail is padded with 'F'
        // up to 32.
        for (int k = 0; !s.isEmpty(); ++k) {
            QString line;
            if (s.size() >= 32) {
                line = s.left(32);
                s.remove(0, 32);
            } else {
                line = s.leftJustified(32, QLatin1Char('F'));
                s.clear();
            }
            // Each line moves 16 addresses on, e.g. line k = 2 of block 3 is at 256 + 32 = 288.
            const int64_t address = blockBase + 16 * int64_t(k);
            if (address < INT32_MIN || address > INT32_MAX)
                throw ConversionFailed("dump line address out of range");
            // index checks that the running line count fits the slots 0..DumpLineSlots-1, and
            // throws when it does not.
            const int16_t slot = ReplyFields::index(m_dumpLineCount, 0, DumpLineSlots - 1, "dump line");
            m_dumpLines[size_t(slot)] = line;
            m_dumpLineAddress[size_t(slot)] = int32_t(address);
            // m_dumpLineCount persists across replies, so the lines of several blocks fill one
            // page.
            m_dumpLineCount = int16_t(slot + 1);
            // After sixteen stored lines, the print callback runs if one is set and the count
            // restarts at 0, so the next lines overwrite the slots from the start.
            if (m_dumpLineCount > 15) {
                if (m_printDumpPage)
                    m_printDumpPage();
                m_dumpLineCount = 0;
            }
        }
    };
    // EF and ES share this one handler, and with it one line buffer and one line count.
    setBranch("EF,R", dumpText);
    setBranch("ES,R", dumpText);
}
