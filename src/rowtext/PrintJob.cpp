/*
 * Answers what the printing code asks of a print job. It says whether a trend prints as its graph,
 * bounds a pen width, gives the title's kind text and gives the value file fault of the printed
 * trend. That fault is split into a lost-samples text and a cut-short text, and it is read only
 * from the record that matches DataType.
 */
#include "PrintJob.h"

#include "clsAlarm.h"
#include "clsInterval.h"

#include <stdexcept>

bool PrintJob::printsGraph() const
{
    // The graph needs both a trend kind (1, 2 or 9) and a PrintType other than 0; every other kind
    // prints as a table.
    return (DataType == LogDataType::IntervalTrend || DataType == LogDataType::AlarmTrend
            || DataType == LogDataType::BarHoleTrend)
           && PrintType != 0;
}

float PrintJob::boundedWidth(float width)
{
    // For example, 0.5 and 150 both give 1, while 2.5 stays 2.5.
    return width < 1 || width > 100 ? 1.0f : width;
}

PrintJob::ValueFileFault PrintJob::valueFileFault() const
{
    // The trend of the printed kind only: a record handed over besides is not what is printed.
    if ((DataType == LogDataType::IntervalTrend || DataType == LogDataType::BarHoleTrend)
        && IntervalData != nullptr)
        return {IntervalData->ValueFileFault(), IntervalData->ValueFileCutShort()};
    if (DataType == LogDataType::AlarmTrend && AlarmData != nullptr)
        return {AlarmData->ValueFileFault(), AlarmData->ValueFileCutShort()};
    return {};
}

QString PrintJob::samplesLost() const
{
    const ValueFileFault fault = valueFileFault();
    // A fault text goes to exactly one of samplesLost and samplesCutShort, chosen by cutShort;
    // with no fault, both are empty.
    return fault.cutShort ? QString() : fault.text;
}

QString PrintJob::samplesCutShort() const
{
    const ValueFileFault fault = valueFileFault();
    return fault.cutShort ? fault.text : QString();
}

QString PrintJob::kindText() const
{
    switch (DataType) {
    case LogDataType::IntervalTrend: return QStringLiteral("  (Interval Trend)");
    case LogDataType::AlarmTrend:
        // The alarm trend's title depends on its record, so the kind cannot be titled without it.
        if (!AlarmData)
            throw std::logic_error("The alarm trend to print was not given.");
        // Sampling kind 2 is titled as an interval trend even though the log is an alarm trend.
        return AlarmData->GasBaseInfo(LogHeadSource::IndexSampling).toInt() == 2 ? QStringLiteral("  (Interval Trend)")
                                                      : QStringLiteral("  (Alarm Trend)");
    case LogDataType::CalibrationHistory: return QStringLiteral("  (Calibration History)");
    case LogDataType::LatestCalibrationList: return QStringLiteral("  (Last Calibration)");
    case LogDataType::AlarmEvents: return QStringLiteral("  (Alarm Event)");
    case LogDataType::TroubleEvents: return QStringLiteral("  (Trouble Event)");
    case LogDataType::PowerEvents: return QStringLiteral("  (Power Event)");
    case LogDataType::SensorChangeHistory: return QStringLiteral("  (Sensor History)");
    case LogDataType::BarHoleTrend: return QStringLiteral("  (Bar Hole)");
    default: return QString();
    }
}
