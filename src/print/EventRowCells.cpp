/*
 * Builds the header, row cells and centred column indexes of the printed event lists for list
 * kinds 5 to 8, and empty lists for any other kind. A kind's header, cells and centred indexes
 * match column for column, so a change to one kind's column in one switch must be made in all
 * three.
 */
#include "EventRowCells.h"

#include "InterfaceTexts.h"
#include "ReadingCodes.h"
#include "RunTime.h"

namespace EventRowCells {

namespace {

// The gas number of a row for the body rather than a channel; kind 6 prints it as a dash.
constexpr int32_t InstrumentBody = 15;

} // namespace

QStringList header(int32_t kind)
{
    const QStringList first{modMain::LoadText(5620), modMain::LoadText(5621)};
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
    const QString number = QString::number(n);
    switch (kind) {
    case 5:
        // Gas numbers are held from 0 and printed from 1: gasNo 0 prints as channel 1.
        return {number, RunTime::generalDate(row.dates), QString::number(row.gasNo + 1), row.gasName,
                modGasCommon::EventCodeText(row.code)};
    case 6:
        return {number, RunTime::generalDate(row.dates),
                row.gasNo == InstrumentBody ? QStringLiteral("-") : QString::number(row.gasNo + 1), row.gasName,
                modGasCommon::EventCodeText(row.code)};
    case 7:
        // A power row can have no date; its date cell is then left empty.
        return {number, RunTime::isMissingDate(row.dates) ? QString() : RunTime::generalDate(row.dates),
                row.powerOn ? QStringLiteral("ON") : QStringLiteral("OFF")};
    case 8:
        return {number, RunTime::generalDate(row.dates), row.sensorNo.toString(), row.gasName, row.fullScale.toString()};
    default: return {};
    }
}

QList<int> centred(int32_t kind)
{
    switch (kind) {
    case 5:
    case 6: return {0, 2};
    case 7: return {0};
    case 8: return {0, 4};
    default: return {};
    }
}

} // namespace EventRowCells
