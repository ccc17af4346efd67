/*
 * Builds the header texts, the cells of one row and the centred cell indexes of an event list for
 * kinds 5 to 8; any other kind gets empty lists. The three functions must agree column for column,
 * because centred names indexes into the layout that header and cells give.
 */
#include "EventRowCells.h"

#include "InterfaceTexts.h"
#include "ReadingCodes.h"
#include "RunTime.h"

namespace EventRowCells {

namespace {

constexpr int32_t InstrumentBody = 15;

} // namespace

QStringList header(int32_t kind)
{
    const QStringList first{modMain::LoadText(Text::Number), modMain::LoadText(Text::DateTime)};
    switch (kind) {
    case 5: return first + QStringList{QStringLiteral("Ch"), QStringLiteral("Gas"), QStringLiteral("Event")};
    case 6: return first + QStringList{QStringLiteral("Ch"), QStringLiteral("Gas/Body"), QStringLiteral("Event")};
    case 7: return first + QStringList{QStringLiteral("Power")};
    case 8: return first + QStringList{QStringLiteral("SensorNO"), QStringLiteral("Gas"), QStringLiteral("FullScale")};
    default: return {};
    }
}

QStringList cells(int32_t kind, int32_t n, const EventLogSource::Row &row)
{
    // A column that holds no value shows empty; the rest of the row still shows.
    const auto unlessNull = [](bool null, const QString &text) { return null ? QString() : text; };
    const QString number = QString::number(n);
    const QString date = unlessNull(row.datesNull, RunTime::generalDate(row.dates));
    const QString gasName = unlessNull(row.gasNameNull, row.gasName);
    const QString event = unlessNull(row.codeNull, modGasCommon::EventCodeText(row.code));
    switch (kind) {
    case 5:
        // Stored channels count from 0 and shown ones from 1; for example, gasNo 2 shows as "3".
        return {number, date, unlessNull(row.gasNoNull, QString::number(row.gasNo + 1)), gasName, event};
    case 6:
        return {number, date,
                unlessNull(row.gasNoNull, row.gasNo == InstrumentBody ? QStringLiteral("-") : QString::number(row.gasNo + 1)),
                gasName, event};
    case 7:
        // A power row whose date is the missing date shows an empty date even when its date field
        // is not Null.
        return {number, RunTime::isMissingDate(row.dates) ? QString() : date,
                unlessNull(row.powerNull, row.powerOn ? QStringLiteral("ON") : QStringLiteral("OFF"))};
    case 8:
        // Sensor number and full scale carry no Null flag; they show as their stored values
        // convert to text.
        return {number, date, RunTime::toText(row.sensorNo), gasName, RunTime::toText(row.fullScale)};
    default: return {};
    }
}

QList<int> centred(int32_t kind)
{
    switch (kind) {
    case 5:
    // The number and the channel are centred.
    case 6: return {0, 2};
    case 7: return {0};
    // The number and the full scale are centred.
    case 8: return {0, 4};
    default: return {};
    }
}

} // namespace EventRowCells
