// Write replies that echo the fields sent: each is compared with the settings object, from
// which the write sequence built the frame (so the object holds what was sent).

#include "ResponseDecoder.h"

#include "ReplyFields.h"
#include "RunTime.h"
#include "WireValues.h"
#include "clsInstrument.h"

#include <cmath>

namespace {

using Getter16 = int16_t (clsInstrument::*)() const;
using GetterText = QString (clsInstrument::*)() const;

bool sameTrimmed(const QString &a, const QString &b)
{
    return RunTime::trim(a) == RunTime::trim(b);
}

} // namespace

void ResponseDecoder::addEchoBranches()
{
    // Field 0 equals a text of the record exactly.
    const std::pair<const char *, GetterText> exactTexts[] = {
        {"IN,W", &clsInstrument::SerialNo},
        {"HN,W", &clsInstrument::DummySerial},
        {"AQ,W", &clsInstrument::Password},
        {"UJ,W", &clsInstrument::SpecType},
    };
    for (const auto &[head, get] : exactTexts) {
        setBranch(head, [this, get = get](const ReplyFields &r, bool &accepted) {
            accepted = r.text(0) == (instrument().*get)();
        });
    }

    // Station and user names: the trimmed name of the entry the reply names.
    setBranch("XS,W", [this](const ReplyFields &r, bool &accepted) {
        const int16_t n = ReplyFields::index(r.hex(0), 1, 129, "station");
        accepted = sameTrimmed(r.text(1), instrument().XS_(int16_t(n - 1)));
    });
    setBranch("XZ,W", [this](const ReplyFields &r, bool &accepted) {
        const int16_t n = ReplyFields::index(r.hex(0), 1, 33, "user");
        accepted = sameTrimmed(r.text(1), instrument().XZ_(int16_t(n - 1)));
    });
    setBranch("XV,W", [this](const ReplyFields &r, bool &accepted) {
        const clsInstrument &in = instrument();
        accepted = r.hex(0) == in.XV_(0) && r.hex(1) == in.XV_(1);
    });

    // Rows that start from accepted: every mismatch rejects, the other comparisons still run.
    setBranch("GN,W", [this](const ReplyFields &r, bool &accepted) {
        if (r.count() != 6) {
            formatError();
            return;
        }
        const clsInstrument &in = instrument();
        accepted = true;
        const QString expected[] = {in.GasName(0), in.CATOther(), in.GasName(4),
                                    in.GasName(5), in.GasName(6), in.TCOther()};
        for (int i = 0; i < 6; ++i) {
            if (!sameTrimmed(r.text(i), expected[i]))
                accepted = false;
        }
    });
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
    // Channel types and forced zeros: "@" (no channel) is skipped.
    const std::pair<const char *, int16_t (clsInstrument::*)(int16_t) const> channelHex[] = {
        {"US,W", &clsInstrument::ZeroForce},
        {"IT,W", &clsInstrument::GasType},
    };
    for (const auto &[head, get] : channelHex) {
        setBranch(head, [this, get = get](const ReplyFields &r, bool &accepted) {
            const clsInstrument &in = instrument();
            accepted = true;
            for (int16_t i = 0; i < 7; ++i) {
                if (r.text(i) == QLatin1String("@"))
                    continue;
                if (r.hex(i) != (in.*get)(i))
                    accepted = false;
            }
        });
    }
    setBranch("WB,W", [this](const ReplyFields &r, bool &accepted) {
        const clsInstrument &in = instrument();
        accepted = true;
        if (r.numeric(0) && r.hex(0) != in.LBMode())
            accepted = false;
        if (r.numeric(1) && r.hex(1) != in.BarHoleTime())
            accepted = false;
        if (r.numeric(2) && r.dec(2) != in.LeakBeep())
            accepted = false;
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
        {"XB,W", &clsInstrument::Confermation},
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
