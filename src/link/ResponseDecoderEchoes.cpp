// Write replies that echo the fields sent: each is compared with the settings object, from
// which the write sequence built the frame (so the object holds what was sent), or, where
// the frame padded or cut a text or encoded a number otherwise than the read does, with
// the frame actually sent (WriteEcho).

#include "ResponseDecoder.h"

#include "CommandFrame.h"
#include "ReplyFields.h"
#include "RunTime.h"
#include "WireValues.h"
#include "WriteEcho.h"
#include "clsInstrument.h"

#include <cmath>

namespace {

using Getter16 = int16_t (clsInstrument::*)() const;
using GetterText = QString (clsInstrument::*)() const;

} // namespace

void ResponseDecoder::addEchoBranches()
{
    // Field 0 equals a text of the record exactly.
    const std::pair<const char *, GetterText> exactTexts[] = {
        {"AQ,W", &clsInstrument::Password},
        {"UJ,W", &clsInstrument::SpecType},
    };
    for (const auto &[head, get] : exactTexts) {
        setBranch(head, [this, get = get](const ReplyFields &r, bool &accepted) {
            accepted = r.text(0) == (instrument().*get)();
        });
    }

    // Compared with the frame sent: the serial numbers (padded or cut to 20 characters),
    // the station and user IDs (16), the gas names (3), the channel types and forced zeros,
    // the leak buzzer and the confirmation (written in decimal, read in hexadecimal) and the
    // resolutions (written with two digits, read with four).
    for (const QByteArray &head : WriteEcho::heads()) {
        setBranch(head, [this](const ReplyFields &r, bool &accepted) {
            // Entry numbers outside the lists are refused as in the read replies.
            if (r.head() == "XS,W")
                ReplyFields::index(r.hex(0), 1, 129, "station");
            else if (r.head() == "XZ,W")
                ReplyFields::index(r.hex(0), 1, 33, "user");
            switch (WriteEcho::judge(r, CommandFrame::commandText(lastFrame()))) {
            case WriteEcho::Verdict::Confirmed:
                accepted = true;
                break;
            case WriteEcho::Verdict::Mismatch:
                accepted = false;
                break;
            case WriteEcho::Verdict::WrongFieldCount:
                accepted = false;
                formatError();
                break;
            }
        });
    }
    setBranch("XV,W", [this](const ReplyFields &r, bool &accepted) {
        const clsInstrument &in = instrument();
        accepted = r.hex(0) == in.XV_(0) && r.hex(1) == in.XV_(1);
    });

    // Rows that start from accepted: every mismatch rejects, the other comparisons still run.
    setBranch("GP,W", [this](const ReplyFields &r, bool &accepted) {
        const clsInstrument &in = instrument();
        accepted = true;
        for (int16_t i = 0; i < 7; ++i) {
            const std::optional<double> v = RunTime::parseNumber(r.text(i));
            if (!v)
                throw ConversionFailed("GP echo field is not a number");
            if (*v != double(in.GasPoint(i)))
                accepted = false;
        }
    });
    setBranch("GU,W", [this](const ReplyFields &r, bool &accepted) {
        const clsInstrument &in = instrument();
        accepted = true;
        const int16_t channels[] = {0, 4, 5, 6};
        for (int k = 0; k < 4; ++k) {
            if (r.hex(k) != modGasCommon::UnitCode(in.GasUnit(channels[k])))
                accepted = false;
        }
    });
    setBranch("UG,W", [this](const ReplyFields &r, bool &accepted) {
        const clsInstrument &in = instrument();
        accepted = true;
        for (int16_t i = 0; i < 7; ++i) {
            const QString f = r.text(i);
            if (f.isEmpty())
                throw ConversionFailed("UG echo field is empty");
            if (f.at(0).unicode() - 48 != in.UG_(i))
                accepted = false;
        }
    });
    setBranch("LR,W", [this](const ReplyFields &r, bool &accepted) {
        if (r.text(0).size() != 1) {
            responseError();
            return;
        }
        const clsInstrument &in = instrument();
        int32_t sum = 0;
        for (int16_t i = 1; i <= 3; ++i)
            sum += int32_t(std::lround(std::pow(2.0, i))) * in.AltRng(i);
        accepted = r.hex(0) == sum;
    });
    setBranch("LP,W", [this](const ReplyFields &r, bool &accepted) {
        if (!r.numeric(0) || !r.numeric(1))
            return;
        const clsInstrument &in = instrument();
        accepted = r.dec(0) == in.HcMode() && r.dec(1) == in.CurrHc();
    });
    setBranch("UZ,W", [this](const ReplyFields &r, bool &accepted) {
        accepted = r.text(0).size() == 2;
        if (!accepted)
            responseError();
    });

    // One hexadecimal field.
    const std::pair<const char *, Getter16> hexFields[] = {
        {"UL,W", &clsInstrument::LcdContrast},
        {"XT,W", &clsInstrument::LcdBackLight},
        {"SC,W", &clsInstrument::CalLimit},
    };
    for (const auto &[head, get] : hexFields) {
        setBranch(head, [this, get = get](const ReplyFields &r, bool &accepted) {
            if (!r.hexNumeric(0))
                return;
            accepted = r.hex(0) == (instrument().*get)();
        });
    }
    // One decimal field.
    const std::pair<const char *, Getter16> decFields[] = {
        {"XW,W", &clsInstrument::LogOverWrite}, {"AP,W", &clsInstrument::AlarmMode},
        {"SM,W", &clsInstrument::CalCheck},     {"XL,W", &clsInstrument::LunchBreak},
        {"XA,W", &clsInstrument::AlarmSilence}, {"XC,W", &clsInstrument::LogaClear},
        {"AT,W", &clsInstrument::AlarmO2},
    };
    for (const auto &[head, get] : decFields) {
        setBranch(head, [this, get = get](const ReplyFields &r, bool &accepted) {
            if (!r.numeric(0))
                return;
            accepted = r.dec(0) == (instrument().*get)();
        });
    }
    setBranch("XP,W", [this](const ReplyFields &r, bool &accepted) {
        if (!r.hexNumeric(0))
            return;
        accepted = modGasCommon::CodeToInterval(r.dec(0)) == instrument().Intervals();
    });
    // On/off settings echoed as "1" or "0".
    const std::pair<const char *, Getter16> switches[] = {
        {"XI,W", &clsInstrument::DispID},  {"SD,W", &clsInstrument::DispCalLimit},
        {"HB,W", &clsInstrument::Battery}, {"SJ,W", &clsInstrument::AutoZero},
        {"LF,W", &clsInstrument::ConvFc},
    };
    for (const auto &[head, get] : switches) {
        setBranch(head, [this, get = get](const ReplyFields &r, bool &accepted) {
            if (!r.numeric(0))
                return;
            const bool on = (instrument().*get)() != 0;
            accepted = RunTime::trim(r.text(0)) == (on ? QLatin1String("1") : QLatin1String("0"));
        });
    }
}
