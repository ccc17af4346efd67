#include "PrintJob.h"

#include "clsAlarm.h"
#include "clsInterval.h"

#include <stdexcept>

bool PrintJob::printsGraph() const
{
    return (DataType == 1 || DataType == 2 || DataType == 9) && PrintType != 0;
}

float PrintJob::boundedWidth(float width)
{
    return width < 1 || width > 100 ? 1.0f : width;
}

QString PrintJob::samplesLost() const
{
    // The trend of the printed kind only: a record handed over besides is not what is printed.
    if ((DataType == 1 || DataType == 9) && IntervalData != nullptr)
        return IntervalData->ValueFileFault();
    if (DataType == 2 && AlarmData != nullptr)
        return AlarmData->ValueFileFault();
    return QString();
}

QString PrintJob::kindText() const
{
    switch (DataType) {
    case 1: return QStringLiteral("  (Interval Trend)");
    case 2:
        if (!AlarmData)
            throw std::logic_error("The alarm trend to print was not given.");
        return AlarmData->GasBaseInfo(LogHeadSource::IndexSampling).toInt() == 2 ? QStringLiteral("  (Interval Trend)")
                                                      : QStringLiteral("  (Alarm Trend)");
    case 3: return QStringLiteral("  (Calibration History)");
    case 4: return QStringLiteral("  (Last Calibration)");
    case 5: return QStringLiteral("  (Alarm Event)");
    case 6: return QStringLiteral("  (Trouble Event)");
    case 7: return QStringLiteral("  (Power Event)");
    case 8: return QStringLiteral("  (Sensor History)");
    case 9: return QStringLiteral("  (Bar Hole)");
    default: return QString();
    }
}
