#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

// What a preset image is made of.
struct PresetOptions
{
    enum class Size { Empty, Small, Full };

    Size size = Size::Small;
    uint64_t seed = 1;
    QString serialNo = QStringLiteral("QD-0001");
    QString userId = QStringLiteral("USER01");
    QString stationId = QStringLiteral("STATION-A");
    // The start of the oldest log; later logs follow it in time.
    QDateTime firstStart = QDateTime(QDate(2016, 5, 30), QTime(8, 0, 0), Qt::UTC);
    // When above 0: one more interval trend after the others, of one gas at a 10 s interval
    // with this many samples (a week is 60480, past the 54000 a log stores).
    int longLogSamples = 0;
};
