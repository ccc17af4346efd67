// Replies that carry one field per gas channel, the station and user lists with their
// selection, the other command lists and the PID sensor entries.

#include "ResponseDecoder.h"

#include "CommandFrame.h"
#include "ReplyFields.h"
#include "SettingsWords.h"
#include "WireValues.h"
#include "clsInstrument.h"

namespace {

using SettingsWords::False;
using SettingsWords::True;
using SettingsWords::GasChannels;

// Slots of the lists that replies name by entry number.
constexpr int LastStation = 128; // XS_(0..128)
// Entry numbers and selections are checked against these last slots: users 0..32, G1 entries 0..6,
// PID entries 0..16.
constexpr int LastUser = 32;     // XZ_(0..32)
constexpr int LastG1 = 6;        // G1_(0..6)
constexpr int LastPidEntry = 16; // PID entries 0..16

// The fields of one PID range (LI: the low range 1, LJ: the high range 0), in the order
// they are stored; the decimals are stored first and then used for the readings.
void storePidRange(clsInstrument &in, const ReplyFields &r, int16_t e, int16_t range)
{
    // Field 2 holds the decimal count, and every later numeric field of the range is converted
    // with it, so it is stored and read back before them. Field 1 is full scale, field 3 a unit
    // code, and fields 4 to 9 the remaining values.
    in.setPIDPoint(e, range, r.dec(2));
    const int16_t d = in.PIDPoint(e, range);
    in.setPIDFullScale(e, range, r.wire(1, d));
    in.setPIDUnit(e, range, modGasCommon::UnitName(r.dec(3)));
    in.setPIDDigit(e, range, r.wire(4, d));
    in.setPIDWarn(e, range, r.wire(5, d));
    in.setPIDAlarm(e, range, r.wire(6, d));
    in.setPIDStel(e, range, r.wire(7, d));
    in.setPIDTwa(e, range, r.wire(8, d));
    in.setPIDAutoCal(e, range, r.wire(9, d));
}

} // namespace

void ResponseDecoder::addChannelAndListBranches()
{
    // ---- one field per channel; a wrong count is a format error ----
    using ChannelStore = void (*)(clsInstrument &, const ReplyFields &, int16_t);
    // Each row only says how to store channel i from field i. The shared branch below checks the
    // count and runs the loop.
    const std::pair<const char *, ChannelStore> channelRows[] = {
        {"US,R",
         [](clsInstrument &in, const ReplyFields &r, int16_t i) {
             // A field of "@" stands for 16; any other field is read as hexadecimal.
             in.setZeroForce(i, r.text(i) == QLatin1String("@") ? int16_t(16) : r.hex(i));
             in.setChange_ZeroForce(i, False);
         }},
        {"IT,R",
         [](clsInstrument &in, const ReplyFields &r, int16_t i) {
             in.setGasType(i, r.text(i) == QLatin1String("@") ? int16_t(16) : r.hex(i));
         }},
        {"GP,R",
         [](clsInstrument &in, const ReplyFields &r, int16_t i) {
             in.setGasPoint(i, r.hex(i));
             in.setChange_GasPoint(i, False);
         }},
        {"GF,R",
         [](clsInstrument &in, const ReplyFields &r, int16_t i) {
             // The conversion uses whatever decimal count GasPoint holds for the channel, so a
             // GP,R read beforehand gives the current decimals.
             in.setGasFullScale(i, r.wire(i, in.GasPoint(i)));
             in.setChange_GasFullScale(i, False);
         }},
        {"GD,R",
         [](clsInstrument &in, const ReplyFields &r, int16_t i) {
             in.setGasDesit(i, r.wire(i, in.GasPoint(i)));
             in.setChange_GasDesit(i, False);
         }},
        {"GU,R",
         [](clsInstrument &in, const ReplyFields &r, int16_t i) {
             in.setGasUnit(i, modGasCommon::UnitName(r.hex(i)));
             in.setChange_GasUnit(i, False);
         }},
    };
    for (const auto &[head, store] : channelRows) {
        // Whether the row is IT,R is worked out once while registering, not on each reply.
        setBranch(head, [this, store = store, it = QByteArray(head) == "IT,R"](const ReplyFields &r,
                                                                                 bool &accepted) {
            // A wrong count logs a format error and rejects before anything is stored.
            if (r.count() != GasChannels) {
                formatError();
                return;
            }
            clsInstrument &in = instrument();
            for (int16_t i = 0; i < GasChannels; ++i)
                store(in, r, i);
            // GasType's change flag has no channel index, so it is lowered once after all channels
            // are stored.
            if (it)
                in.setChange_GasType(False);
            accepted = true;
        });
    }
    // Unlike the rows above, a wrong count here rejects without a log line.
    setBranch("UG,R", [this](const ReplyFields &r, bool &accepted) {
        if (r.count() != GasChannels)
            return;
        clsInstrument &in = instrument();
        for (int16_t i = 0; i < GasChannels; ++i) {
            const QString f = r.text(i);
            if (f.isEmpty())
                throw ConversionFailed("UG field is empty");
            // The first character's code minus 48 gives the value: a field starting with "3"
            // stores 3. Later characters are not read.
            in.setUG_(i, int16_t(f.at(0).unicode() - 48));
            in.setChange_UG_(i, False);
            // A channel is marked enabled whenever its stored UG value is nonzero.
            in.setGasEnabled(i, in.UG_(i) != 0 ? True : False);
            in.setChange_GasEnable(i, False);
        }
        accepted = true;
    });

    // ---- alarm points: a wrong count is rejected without a log line ----
    using AlarmSetter = void (clsInstrument::*)(int16_t, float);
    using FlagSetter = void (clsInstrument::*)(int16_t, int16_t);
    const std::tuple<const char *, AlarmSetter, FlagSetter> alarmRows[] = {
        {"A1,R", &clsInstrument::setWarning, &clsInstrument::setChange_Warn},
        {"A2,R", &clsInstrument::setAlarm, &clsInstrument::setChange_Alarm},
        {"AS,R", &clsInstrument::setStel, &clsInstrument::setChange_Stel},
        {"AW,R", &clsInstrument::setTwa, &clsInstrument::setChange_Twa},
    };
    for (const auto &[head, set, lower] : alarmRows) {
        setBranch(head, [this, set = set, lower = lower](const ReplyFields &r, bool &accepted) {
            if (r.count() != GasChannels)
                return;
            // Set before the loop, so a conversion failure on a later channel keeps the channels
            // already stored and still accepts the reply.
            accepted = true;
            clsInstrument &in = instrument();
            for (int16_t i = 0; i < GasChannels; ++i) {
                (in.*set)(i, r.wire(i, in.GasPoint(i)));
                (in.*lower)(i, False);
            }
        });
    }
    // Auto-calibration levels. A catalytic channel (type 0) travels as a share of the
    // ratio FL_(0).
    setBranch("SA,R", [this](const ReplyFields &r, bool &accepted) {
        if (r.count() != GasChannels)
            return;
        accepted = true;
        clsInstrument &in = instrument();
        for (int16_t i = 0; i < GasChannels; ++i) {
            if (!r.hexNumeric(i)) {
                // Rejected (and resent), but the other channels are still stored.
                accepted = false;
                continue;
            }
            float level;
            // Non-catalytic channels use the ordinary conversion with their decimals. Type 0
            // expands the 32-bit field and converts it against full scale, FL_(0) and decimals.
            if (in.GasType(i) != 0) {
                level = r.wire(i, in.GasPoint(i));
            } else {
                const int32_t n = ReplyFields::expand(r.hex32(i));
                level = ReplyFields::catalyticReading(in.GasFullScale(i), in.FL_(0), n, in.GasPoint(i));
            }
            in.setAutoCalib(i, level);
            in.setChange_AutoCal(i, False);
        }
    });
    setBranch("UZ,R", [this](const ReplyFields &r, bool &accepted) {
        if (r.count() != 1) {
            formatError();
            return;
        }
        accepted = true;
        clsInstrument &in = instrument();
        // Bit i of the single hexadecimal field gives channel i. For example, 5 (binary 101) sets
        // channels 0 and 2 to 1 and every other channel to 0.
        const int16_t bits = r.hex(0);
        for (int16_t i = 0; i < GasChannels; ++i) {
            in.setZero(i, (bits & (1 << i)) ? 1 : 0);
            in.setChange_Zero(i, False);
        }
    });

    // ---- station and user lists, and their selection ----
    setBranch("XS,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        const int16_t n = r.hex(0);
        const auto store = [&in, &r](int16_t slot, int field) {
            in.setXS_(slot, r.text(field));
            in.setChange_XS_(slot, False);
        };
        // n from 1 to 254 names one entry, stored in slot n-1 from field 1; index ends the branch
        // unless n-1 lies in 0..128, so n = 3 fills slot 2 while n = 200 is rejected. n = 255
        // carries fields 1..64 for slots 64..127, and any other n carries slots 0..63.
        if (n >= 1 && n <= 254) {
            store(ReplyFields::index(n - 1, 0, LastStation, "station"), 1);
        } else if (n == 255) {
            for (int16_t k = 0; k < 64; ++k)
                store(int16_t(64 + k), k + 1);
        } else {
            for (int16_t k = 0; k < 64; ++k)
                store(k, k + 1);
        }
        accepted = true;
    });
    setBranch("XZ,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        const int16_t n = r.hex(0);
        const auto store = [&in, &r](int16_t slot, int field) {
            in.setXZ_(slot, r.text(field));
            in.setChange_XZ_(slot, False);
        };
        // Any n of 1 or more names one entry (n = 5 fills slot 4 from field 1), checked against
        // 0..32. Zero or a negative n carries 32 entries into slots 0..31.
        if (n >= 1) {
            store(ReplyFields::index(n - 1, 0, LastUser, "user"), 1);
        } else {
            for (int16_t k = 0; k < 32; ++k)
                store(k, k + 1);
        }
        accepted = true;
    });
    // The selected station and user (1-based; 0 means the first). The names come from the
    // lists, which a full read fetches first.
    setBranch("XV,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        // Selections are 1-based, with 0 read as 1. index refuses values outside 1..129 before
        // anything is stored, so station - 1 always names a slot of the list.
        int16_t station = r.hex(0);
        if (station == 0)
            station = 1;
        ReplyFields::index(station, 1, LastStation + 1, "station selection");
        in.setXV_(0, station);
        // The name is copied from the list as it stands now, so the lists must be read first for
        // the name to be current.
        in.setStationID(in.XS_(int16_t(station - 1)));
        in.setChange_XV_(0, False);
        in.setChange_StationID(False);
        int16_t user = r.hex(1);
        if (user == 0)
            user = 1;
        ReplyFields::index(user, 1, LastUser + 1, "user selection");
        in.setXV_(1, user);
        in.setUserID(in.XZ_(int16_t(user - 1)));
        in.setChange_XV_(1, False);
        in.setChange_UserID(False);
        accepted = true;
    });

    // ---- other lists ----
    setBranch("G1,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        // A NAK marks the G1 list invalid and still counts as accepted, with no fields read.
        // instrument() is called before this test, so with no object attached even a NAK is
        // rejected.
        if (r.marker() == CommandFrame::NAK) {
            in.setinvalidG1(True);
            accepted = true;
            return;
        }
        if (r.count() != 2) {
            formatError();
            return;
        }
        // Field 0 is the entry number; one outside 0..6 ends the branch before anything is stored.
        const int16_t e = ReplyFields::index(r.hex(0), 0, LastG1, "G1 entry");
        in.setG1_(e, r.text(1));
        in.setinvalidG1(False);
        in.setChange_G1_(e, False);
        accepted = true;
    });
    using ListSetter = void (clsInstrument::*)(int16_t, int16_t);
    // One row per hexadecimal list: field k goes to slot k, and first to last bounds the field
    // count allowed.
    struct HexList {
        const char *head;
        int first; // field counts allowed
        int last;
        ListSetter set;
        ListSetter lower; // nullptr: the list has no change flags
    };
    const HexList hexLists[] = {
        {"HH,R", 2, 2, &clsInstrument::setHH_, &clsInstrument::setChange_HH_},
        {"HE,R", 2, 3, &clsInstrument::setHE_, &clsInstrument::setChange_HE_},
        {"RP,R", 2, 2, &clsInstrument::setRP_, &clsInstrument::setChange_RP_},
        {"SI,R", 4, 4, &clsInstrument::setSI_, &clsInstrument::setChange_SI_},
        {"SZ,R", 9, 9, &clsInstrument::setSZ_, nullptr},
        {"S1,R", 7, 7, &clsInstrument::setS1_, nullptr},
    };
    for (const HexList &list : hexLists) {
        setBranch(list.head, [this, list](const ReplyFields &r, bool &accepted) {
            // A count outside the row's range logs a format error and rejects before storing. For
            // HE,R, both 2 and 3 fields pass.
            if (r.count() < list.first || r.count() > list.last) {
                formatError();
                return;
            }
            clsInstrument &in = instrument();
            for (int16_t k = 0; k < r.count(); ++k) {
                (in.*list.set)(k, r.hex(k));
                if (list.lower)
                    (in.*list.lower)(k, False);
            }
            // Only HE,R has a short form, and its field count decides the invalid flag.
            if (QByteArray(list.head) == "HE,R") {
                // The short form: no third value; it reads as 170 and is never written.
                if (r.count() == 2) {
                    in.setinvalidHE_(True);
                    in.setHE_(2, 170);
                    in.setChange_HE_(2, False);
                } else {
                    in.setinvalidHE_(False);
                }
            }
            accepted = true;
        });
    }

    // ---- PID sensor entries ----
    setBranch("LS,R", [this](const ReplyFields &r, bool &accepted) {
        if (r.count() != 3) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        const int16_t e = ReplyFields::index(r.hex(0), 0, LastPidEntry, "PID entry");
        in.setPIDLongName(e, r.text(1));
        // The short name is stored uppercased and the long name as received; only the short name
        // has its change flag lowered.
        in.setPIDName(e, r.text(2).toUpper());
        in.setChange_PIDName(e, False);
        accepted = true;
    });
    setBranch("LI,R", [this](const ReplyFields &r, bool &accepted) {
        // Ten fields carry one range; an eleventh adds the range's factor. When the factor is
        // missing, LI is marked invalid instead of the reply being rejected.
        if (r.count() != 10 && r.count() != 11) {
            formatError();
            return;
        }
        clsInstrument &in = instrument();
        const int16_t e = ReplyFields::index(r.hex(0), 0, LastPidEntry, "PID entry");
        storePidRange(in, r, e, 1);
        if (r.count() == 11) {
            // The factor is the 32-bit hexadecimal value turned into a float, without the decimal
            // conversion used for the other range fields.
            in.setPIDFactor(e, 1, float(r.hex32(10)));
            in.setinvalidLI(False);
        } else {
            in.setinvalidLI(True);
        }
        in.setChange_PIDSpec(e, 1, False);
        accepted = true;
    });
    setBranch("LJ,R", [this](const ReplyFields &r, bool &accepted) {
        clsInstrument &in = instrument();
        // As with G1, a NAK marks LJ invalid and is accepted without reading fields.
        if (r.marker() == CommandFrame::NAK) {
            in.setinvalidLJ(True);
            accepted = true;
            return;
        }
        const int16_t e = ReplyFields::index(r.hex(0), 0, LastPidEntry, "PID entry");
        storePidRange(in, r, e, 0);
        // The factor for range 0 is always read from field 10, so this branch has no short form.
        in.setPIDFactor(e, 0, float(r.hex32(10)));
        in.setinvalidLJ(False);
        in.setChange_PIDSpec(e, 0, False);
        accepted = true;
    });
}
