/*
 * Builds the alarm-trend fixtures. SetUp readies the database home and sets ROM number 815 on the
 * instrument. Moment steps whole hours from one fixed moment. Trend fills a two-gas header and
 * SampleCount samples; slot 1 holds 209, which O2's one decimal reads as 20.9.
 */
#include "AlarmTestSupport.h"

#include "RunTime.h"

void AlarmDbFixture::SetUp()
{
    DatabaseHome::SetUp();
    instrument.setRomNumber(815);
}

QDateTime AlarmDbFixture::Moment(int n)
{
    // The qint64 cast keeps n * 3600 from overflowing int for a large n.
    return RunTime::makeDate(2016, 5, 30, 14, 7, 9).addSecs(qint64(n) * 3600);
}

AlarmTrendData AlarmDbFixture::Trend(const QDateTime &moment)
{
    AlarmTrendData t;
    t.header.userId = QStringLiteral("USER01");
    t.header.stationId = QStringLiteral("ST-1");
    t.header.serialNo = QStringLiteral("1234");
    t.header.interval = 1;
    t.header.gases = {LogHeaderWriter::Gas(0, QStringLiteral("CH4"), 100, 0, 1, 10, 20),
                      LogHeaderWriter::Gas(1, QStringLiteral("O2"), 25.0, 1, 0, 19.5, 23.5)};
    t.header.dumpDate = LogHeaderWriter::DateBytes(moment);
    QList<uint16_t> counts;
    for (int k = 0; k < AlarmTrendWriter::SampleCount; ++k)
        counts.append(uint16_t(k));
    t.samples = AlarmTrendWriter::Samples(counts);
    for (AlarmSampleData &s : t.samples)
        s.words[1] = 209;
    return t;
}
