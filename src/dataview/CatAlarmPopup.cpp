/*
 * Builds the eight-line information menu of a trend log's combustible gas. CatAlarmCaptions reads
 * the log's head row by key, takes the first gas slot with a set ratio and formats its name, ratio
 * and alarm points into fixed-width captions. MenuItems pairs the captions with ItemKeys in order,
 * and ShowCatAlarm joins the two and turns a DatabaseError into a message box instead of a menu.
 */
#include "CatAlarmPopup.h"

#include "ColumnReader.h"
#include "DatabaseError.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "StoredLogQuery.h"

namespace CatAlarmPopup {

const std::array<QString, 8> &ItemKeys()
{
    // Built once on first call; the order must match the caption order of CatAlarmCaptions, which
    // MenuItems pairs by index.
    static const std::array<QString, 8> keys = {
        QStringLiteral("CATName"), QStringLiteral("CATRatio"), QStringLiteral("lel1st"), QStringLiteral("lel2nd"),
        QStringLiteral("ppm1st"),  QStringLiteral("ppm2nd"),   QStringLiteral("vol1st"), QStringLiteral("vol2nd")};
    return keys;
}

QString Field10(const QString &text)
{
    // Example: "12.5" becomes six blanks and "12.5"; the eleven characters "12345678901" become
    // "2345678901".
    return text.size() >= 10 ? text.right(10) : QString(10 - text.size(), QLatin1Char(' ')) + text;
}

namespace {

bool isUnset(const QVariant &v)
{
    // A value counts as unset when it is null or invalid, cannot be read as a number, or holds
    // ReadingCode::NotUsed or ReadingCode::NoValue.
    if (RunTime::isNull(v) || !v.isValid())
        return true;
    const std::optional<double> d = RunTime::toDouble(v);
    return !d || *d == modGasCommon::ReadingCode::NotUsed || *d == modGasCommon::ReadingCode::NoValue;
}

// An alarm point: "#0", or "#0.00" of hundredths for vol%.
QString pointText(const QVariant &v, bool hundredths)
{
    if (isUnset(v))
        return QStringLiteral("*****");
    // isUnset has already shown that the value converts, so the dereference has a value.
    const double d = *RunTime::toDouble(v);
    // Example: a vol% point stored as 250 shows "2.50"; an %LEL point of 50 shows "50".
    return hundredths ? RunTime::formatNumber(d / 100.0, QStringLiteral("#0.00"))
                      : RunTime::formatNumber(d, QStringLiteral("#0"));
}

bool isTrendKind(int kind)
{
    return kind == LogDataType::IntervalTrend || kind == LogDataType::AlarmTrend || kind == LogDataType::BarHoleTrend;
}

} // namespace

std::optional<Captions> CatAlarmCaptions(const StoredLogQuery &logs, int kind, int32_t seqNo)
{
    // Checked before any query, so other kinds never touch the database.
    if (!isTrendKind(kind))
        return std::nullopt;
    const Recordset row = logs.logByKey(seqNo);
    if (row.eof())
        return std::nullopt;
    // Slots are tried 1 to 6 in order and the first with a set ratio gives the menu; any later gas
    // is ignored.
    for (int n = 1; n <= 6; ++n) {
        const QVariant ratio = row.field(ColumnReader::gasColumn(n, "Ratio"));
        if (isUnset(ratio))
            continue;
        Captions c;
        c[0] = QStringLiteral(">>> ") + RunTime::toText(row.field(ColumnReader::gasColumn(n, "Name"))) +
               QStringLiteral(" <<<");
        c[1] = QStringLiteral("Ratio ") + Field10(RunTime::numberText(*RunTime::toDouble(ratio)));
        // The alarm point columns carry no slot number, so the same six fields are read whichever
        // slot gave the ratio.
        static const std::array<std::pair<const char *, const char *>, 6> points = {{
            {"LEL 1st ", "LEL_lo"},
            {"LEL 2nd ", "LEL_hi"},
            {"ppm 1st ", "ppm_lo"},
            {"ppm 2nd ", "ppm_hi"},
            {"vol 1st ", "vol_lo"},
            {"vol 2nd ", "vol_hi"},
        }};
        for (size_t i = 0; i < points.size(); ++i) {
            const QVariant v = row.field(QString::fromLatin1(points[i].second));
            // Points fill captions 2 to 7; entries 4 and 5 (the vol points) are the ones shown in
            // hundredths.
            c[i + 2] = QString::fromLatin1(points[i].first) + Field10(pointText(v, i >= 4));
        }
        return c;
    }
    return std::nullopt;
}

QList<Dialogs::MenuItem> MenuItems(const Captions &captions)
{
    QList<Dialogs::MenuItem> items;
    // Captions and ItemKeys both hold eight entries, so each index has a key.
    for (size_t i = 0; i < captions.size(); ++i)
        items.append({ItemKeys()[i], captions[i]});
    return items;
}

void ShowCatAlarm(Dialogs &dialogs, const StoredLogQuery &logs, int kind, int32_t seqNo)
{
    std::optional<Captions> captions;
    // Only DatabaseError is caught; any other exception leaves this function.
    try {
        captions = CatAlarmCaptions(logs, kind, seqNo);
    } catch (const DatabaseError &e) {
        dialogs.message(modMain::LoadText(Text::StoredLogsUnreadable, e.message()), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Exclamation, modMain::LoadText(Text::ProgramTitle));
        return;
    }
    if (captions)
        dialogs.popupMenu(MenuItems(*captions));
}

} // namespace CatAlarmPopup
