/*
 * Registers three named screenshots of the detail settings dialog, one per top-level tab. Each
 * factory builds a frmFsDialog on a shared sample record and a shared QtDialogs. It then activates
 * the dialog's frame so the tabs fill from that record, and selects the tab. The sample record is
 * built once, on first use, with its change flags lowered at the end.
 */
#include "DetailSettingsShots.h"

#include "QtDialogs.h"
#include "ShotRegistry.h"
#include "TwipsTabs.h"
#include "frmFsDialog.h"

#include <QWidget>

namespace {

// A record with a few IDs, conversion entries and PID entries to show.
clsInstrument &sampleRecord()
{
    // A function-local static, built on the first call and then shared by every shot.
    static clsInstrument record = [] {
        clsInstrument r;
        const char *stations[] = {"NORTH GATE", "PUMP HOUSE 2", "TANK FARM"};
        for (int16_t n = 0; n < 3; ++n)
            r.setXS_(n, QString::fromLatin1(stations[n]));
        r.setXZ_(0, QStringLiteral("J. SMITH"));
        r.setXZ_(1, QStringLiteral("OPERATOR 2"));
        r.setLN_(30);
        // Fills 30 entries. For example, e = 2 gives name G3, long name Gas 3, factor 110 and volt
        // 0; volt is 1 only for e = 0, 3, 6 and so on.
        for (int16_t e = 0; e < 30; ++e) {
            r.setLB_name(e, QStringLiteral("G%1").arg(e + 1));
            r.setLB_longname(e, QStringLiteral("Gas %1").arg(e + 1));
            r.setLB_fc(e, int16_t(100 + 5 * e));
            r.setLA_warn(e, 500.0f);
            r.setLA_alarm(e, 1000.0f);
            r.setLA_ratio(e, 50000.0f);
            r.setLA_volt(e, e % 3 == 0 ? 1.0f : 0.0f);
        }
        r.setLO_name(0, QStringLiteral("USR"));
        r.setLO_longname(0, QStringLiteral("User gas"));
        r.setLO_fc(0, 120);
        // Fills 17 entries, each with two value sets indexed by k. Entry 16 is the one given the
        // long name "User entry".
        for (int16_t i = 0; i < 17; ++i) {
            r.setPIDName(i, QStringLiteral("P%1").arg(i + 1));
            r.setPIDLongName(i, i == 16 ? QStringLiteral("User entry") : QStringLiteral("PID gas %1").arg(i + 1));
            for (int16_t k = 0; k < 2; ++k) {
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
        // With the flags lowered, the sample looks unedited, like a record that has just been
        // loaded.
        r.ClearChangeFlags();
        return r;
    }();
    return record;
}

std::unique_ptr<QWidget> makeDialog(int tab)
{
    // Kept static, so one QtDialogs serves every shot's dialog.
    static QtDialogs messages;
    auto dialog = std::make_unique<frmFsDialog>(sampleRecord(), messages);
    // Copies the sample into the working record and fills every tab, as a first showing would.
    dialog->frame().activate();
    dialog->tabs()->setCurrent(tab);
    // The conversion tab holds nested tabs, and the shot opens the first of them.
    if (tab == 1)
        dialog->conversionTabs()->setCurrent(0);
    return dialog;
}

} // namespace

void registerDetailSettingsShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("detail-settings-station-user"), [](const ShotContext &) { return makeDialog(0); });
    registry.add(QStringLiteral("detail-settings-conversion"), [](const ShotContext &) { return makeDialog(1); });
    registry.add(QStringLiteral("detail-settings-pid"), [](const ShotContext &) { return makeDialog(2); });
}
