#include "AlarmTrendWriter.h"

#include "MemoryImage.h"

#include <stdexcept>

namespace {

void appendWord(QByteArray &out, uint16_t word)
{
    out.append(char(word >> 8));
    out.append(char(word & 0xFF));
}

} // namespace

AlarmTrendWriter::AlarmTrendWriter(MemoryImage &image) : m_image(image), m_ring(image, AreaFirst, PageCount) {}

QByteArray AlarmTrendWriter::EncodeSample(const AlarmSampleData &sample)
{
    QByteArray out;
    out.reserve(SampleSize);
    appendWord(out, sample.lead);
    for (uint16_t w : sample.words)
        appendWord(out, w);
    appendWord(out, sample.trail);
    return out;
}

QByteArray AlarmTrendWriter::EncodeSamples(const QList<AlarmSampleData> &samples)
{
    if (samples.size() != SampleCount)
        throw std::invalid_argument("an alarm trend has exactly 720 samples");
    QByteArray out;
    out.reserve(SampleCount * SampleSize);
    for (const AlarmSampleData &s : samples)
        out.append(EncodeSample(s));
    MemoryImage::CheckUnit(out, false);
    return out;
}

QList<AlarmSampleData> AlarmTrendWriter::Samples(const QList<uint16_t> &slot0Words)
{
    QList<AlarmSampleData> samples;
    samples.reserve(SampleCount);
    for (int k = 0; k < SampleCount; ++k) {
        AlarmSampleData s;
        if (!slot0Words.isEmpty())
            s.words[0] = slot0Words.at(qMin<qsizetype>(k, slot0Words.size() - 1));
        samples.append(s);
    }
    return samples;
}

qint32 AlarmTrendWriter::write(const AlarmTrendData &trend)
{
    if (m_started)
        m_ring.nextSector();
    m_started = true;
    const qint32 page = m_ring.cursor() - m_ring.cursor() % MemoryImage::SectorSize;
    const int pageIndex = (page - AreaFirst) / MemoryImage::SectorSize;

    LogHeaderData header = trend.header;
    const int samplePage = trend.samplePage.value_or(pageIndex);
    header.headerWord = uint16_t(samplePage);
    const QByteArray head = LogHeaderWriter::Encode(header);
    MemoryImage::CheckUnit(head, true);
    if (head.size() > SampleOffset)
        throw std::invalid_argument("an alarm trend header runs into its samples");
    const QByteArray samples = EncodeSamples(trend.samples);

    m_image.putRaw(page, head);
    if (samplePage >= 0 && samplePage < PageCount)
        m_image.putRaw(AreaFirst + samplePage * MemoryImage::SectorSize + SampleOffset, samples);
    return page;
}
