/*
 * Keeps the dialog's control rectangles in twips as a table keyed by control name. rects rebuilds
 * the same fixed table on each call. csvButtons takes that table, keeps only the csv Export and
 * Import buttons, and enlarges each one by clamped amounts. It shifts each button's top and left
 * so the button grows in the direction its pair has room for.
 */
#include "DetailSettingsLayout.h"

#include <algorithm>

QHash<QString, TwipsRect> DetailSettingsLayout::rects()
{
    return {
        {QStringLiteral("sstUser"), {240, 240, 11355, 7335}},
        // Station & User
        {QStringLiteral("lblStation"), {240, 840, 3615, 315}},
        {QStringLiteral("vfgStation"), {240, 1140, 3615, 5955}},
        {QStringLiteral("cmdStationExport"), {4020, 5760, 915, 555}},
        {QStringLiteral("cmdStationImport"), {4020, 6540, 915, 555}},
        {QStringLiteral("lblUser"), {5640, 840, 3615, 315}},
        {QStringLiteral("vfgUser"), {5640, 1140, 3615, 5955}},
        {QStringLiteral("cmdUserExport"), {9420, 5760, 915, 555}},
        {QStringLiteral("cmdUserImport"), {9420, 6540, 915, 555}},
        // Conversion Table
        {QStringLiteral("SSTab2"), {840, 960, 9615, 5715}},
        // "Available Count" sized to its text, right-aligned against the count.
        {QStringLiteral("Label6"), {7140, 480, 1680, 285}},
        {QStringLiteral("txtCount"), {8880, 480, 480, 285}},
        {QStringLiteral("vfgPreConv"), {180, 780, 9255, 4815}},
        {QStringLiteral("vfgUserConv"), {180, 1500, 9255, 2115}},
        {QStringLiteral("cmdConvExport"), {7680, 3960, 1095, 555}},
        {QStringLiteral("cmdConvImport"), {7680, 4620, 1095, 555}},
        // PID Sensor
        {QStringLiteral("SSTab3"), {240, 480, 10935, 6540}},
        {QStringLiteral("vfgPID_0"), {120, 480, 10755, 5055}},
        {QStringLiteral("cmdPIDExport_0"), {8400, 5760, 1095, 555}},
        {QStringLiteral("cmdPIDImport_0"), {9540, 5760, 1095, 555}},
        {QStringLiteral("vfgPID_1"), {120, 480, 10755, 5055}},
        {QStringLiteral("cmdPIDExport_1"), {8400, 5760, 1095, 555}},
        {QStringLiteral("cmdPIDImport_1"), {9540, 5760, 1095, 555}},
        // Below the tabs
        {QStringLiteral("cmdLoad"), {240, 7710, 2415, 405}},
        {QStringLiteral("cmdOK"), {8580, 7710, 1455, 405}},
        {QStringLiteral("cmdCancel"), {10140, 7710, 1455, 405}},
    };
}

QHash<QString, TwipsRect> DetailSettingsLayout::csvButtons(double taller, double wider)
{
    // Negative amounts become 0 and larger ones stop at the Most limits; for example, taller 300
    // gives h = 225.
    const double h = std::clamp(taller, 0.0, MostTaller);
    const double w = std::clamp(wider, 0.0, MostWider);
    const QHash<QString, TwipsRect> form = rects();
    QHash<QString, TwipsRect> out;
    // The top moves up by `up` and the left edge by `left`, while height and width grow by h and
    // w. The bottom edge therefore moves by h - up and the right edge by w - left.
    const auto grown = [&](const QString &name, double up, double left) {
        TwipsRect r = form.value(name);
        r.top -= up;
        r.left -= left;
        r.height += h;
        r.width += w;
        out.insert(name, r);
    };
    for (const QString &list : {QStringLiteral("Station"), QStringLiteral("User")}) {
        // With h = 225, Export goes from 5760..6315 to 5310..6090 and Import from 6540..7095 to
        // 6315..7095. Import's bottom stays and the 225-twip gap between the pair is kept.
        grown(QStringLiteral("cmd%1Export").arg(list), 2 * h, 0);
        grown(QStringLiteral("cmd%1Import").arg(list), h, 0);
    }
    grown(QStringLiteral("cmdConvExport"), 0, 0);
    // Export keeps its top and grows down by h. Import moves down by h and also grows by h, so
    // their 105-twip gap stays.
    grown(QStringLiteral("cmdConvImport"), -h, 0);
    for (int range = 0; range <= 1; ++range) {
        // Both buttons move up h/2 and grow h, so they stay centred on their old middle. Import
        // moves left by w and grows by w, so its right edge stays; Export moves left 2w, keeping
        // its 45-twip gap to Import. With w = 480, Import spans 9060..10635 and Export spans
        // 7440..9015.
        grown(QStringLiteral("cmdPIDExport_%1").arg(range), h / 2, 2 * w);
        grown(QStringLiteral("cmdPIDImport_%1").arg(range), h / 2, w);
    }
    return out;
}
