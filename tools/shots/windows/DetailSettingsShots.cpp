/*
 * Registers five shots of the detail settings dialog, each opened on a given tab and, for the
 * conversion and PID tabs, a given inner tab. Every shot builds a new frmFsDialog on the same
 * sample record and the same QtDialogs instance. Both are function-local statics, made on first
 * use and kept for the rest of the run. The record is built once by an immediately invoked lambda,
 * which fills IDs, 30 pre-defined and 3 user conversion entries, and 17 PID entries with two
 * ranges each. It then clears the change flags. The shot context is ignored, so the dialog keeps
 * its own size.
 */
#include "DetailSettingsShots.h"

#include "QtDialogs.h"
#include "ShotRegistry.h"
#include "TwipsTabs.h"
#include "frmFsDialog.h"

#include <QWidget>

namespace {

// A record with a few IDs, pre-defined and user conversion entries and PID entries of both
// ranges to show.
clsInstrument &sampleRecord()
{
    // The lambda runs only on the first call; later calls return the same record.
    static clsInstrument record = [] {
        clsInstrument r;
        const char *stations[] = {"NORTH GATE", "PUMP HOUSE 2", "TANK FARM"};
        for (int16_t n = 0; n < 3; ++n)
            r.setXS_(n, QString::fromLatin1(stations[n]));
        r.setXZ_(0, QStringLiteral("J. SMITH"));
        r.setXZ_(1, QStringLiteral("OPERATOR 2"));
        // The entry count is set to 30, which matches the loop below.
        r.setLN_(30);
        for (int16_t e = 0; e < 30; ++e) {
            r.setLB_name(e, QStringLiteral("G%1").arg(e + 1));
            r.setLB_longname(e, QStringLiteral("Gas %1").arg(e + 1));
            // The full scale rises by 5 per entry, from 100 for G1 to 245 for G30.
            r.setLB_fc(e, int16_t(100 + 5 * e));
            r.setLA_warn(e, 500.0f);
            r.setLA_alarm(e, 1000.0f);
            r.setLA_ratio(e, 50000.0f);
            // Entries whose index is divisible by 3 get 1.0, which is 10 of the 30 (indices 0, 3,
            // … 27).
            r.setLA_volt(e, e % 3 == 0 ? 1.0f : 0.0f);
        }
        // Three of the five user entries, whose alarm points follow the pre-defined ones.
        const char *userGases[][2] = {{"IPA", "Isopropanol"}, {"TOL", "Toluene"}, {"MEK", "Methyl ethyl ketone"}};
        for (int16_t u = 0; u < 3; ++u) {
            // For the user entries, u = 0..2 maps to LA_ indices 30..32. For u = 2, that gives
            // full scale 190, warning 600, alarm 1200 and ratio 22000.
            const auto e = int16_t(30 + u);
            r.setLO_name(u, QString::fromLatin1(userGases[u][0]));
            r.setLO_longname(u, QString::fromLatin1(userGases[u][1]));
            r.setLO_fc(u, int16_t(120 + 35 * u));
            r.setLA_warn(e, 400.0f + 100.0f * u);
            r.setLA_alarm(e, 800.0f + 200.0f * u);
            r.setLA_ratio(e, 20000.0f + 1000.0f * u);
            r.setLA_volt(e, u == 1 ? 1.0f : 0.0f);
        }
        for (int16_t i = 0; i < 17; ++i) {
            r.setPIDName(i, QStringLiteral("P%1").arg(i + 1));
            // Index 16, the last of the 17, is the one with a different long name.
            r.setPIDLongName(i, i == 16 ? QStringLiteral("User entry") : QStringLiteral("PID gas %1").arg(i + 1));
            for (int16_t k = 0; k < 2; ++k) {
                // The two ranges differ throughout. Range 0 has point 0, full scale 1000 and digit
                // 1; range 1 has point 2, full scale 10 and digit 0.01. Only the STEL value is the
                // same in both.
                r.setPIDPoint(i, k, k == 0 ? 0 : 2);
                r.setPIDFullScale(i, k, k == 0 ? 1000.0f : 10.0f);
                r.setPIDUnit(i, k, QStringLiteral("ppm"));
                r.setPIDDigit(i, k, k == 0 ? 1.0f : 0.01f);
                r.setPIDWarn(i, k, k == 0 ? 50.0f : 1.0f);
                r.setPIDAlarm(i, k, k == 0 ? 100.0f : 2.0f);
                r.setPIDStel(i, k, -121.0f);
                r.setPIDTwa(i, k, k == 0 ? 25.0f : 0.5f);
                r.setPIDAutoCal(i, k, k == 0 ? 100.0f : 5.0f);
                r.setPIDFactor(i, k, k == 0 ? 50.0f : 20.0f);
            }
        }
        // Called after every setter, so the values set above do not count as changes.
        r.ClearChangeFlags();
        return r;
    }();
    return record;
}

// The dialog on tab `tab`, its conversion or PID tab on `subTab`.
std::unique_ptr<QWidget> makeDialog(int tab, int subTab = 0)
{
    // A single static instance outlives every dialog made from it.
    static QtDialogs messages;
    auto dialog = std::make_unique<frmFsDialog>(sampleRecord(), messages);
    // The frame is activated before the tabs are chosen.
    dialog->frame().activate();
    dialog->tabs()->setCurrent(tab);
    // The inner tab applies only on tabs 1 and 2; for tab 0 it is ignored.
    if (tab == 1)
        dialog->conversionTabs()->setCurrent(subTab);
    if (tab == 2)
        dialog->pidTabs()->setCurrent(subTab);
    return dialog;
}

} // namespace

void registerDetailSettingsShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("detail-settings-station-user"), [](const ShotContext &) { return makeDialog(0); });
    registry.add(QStringLiteral("detail-settings-conversion"), [](const ShotContext &) { return makeDialog(1); });
    registry.add(QStringLiteral("detail-settings-conversion-user"),
                 [](const ShotContext &) { return makeDialog(1, 1); });
    registry.add(QStringLiteral("detail-settings-pid"), [](const ShotContext &) { return makeDialog(2); });
    registry.add(QStringLiteral("detail-settings-pid-low"), [](const ShotContext &) { return makeDialog(2, 1); });
}
