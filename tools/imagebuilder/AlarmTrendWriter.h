#pragma once

#include "LogHeaderWriter.h"
#include "PresetOptions.h"
#include "SectorRing.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>
#include <optional>

class MemoryImage;

// One 16-byte sample of an alarm trend: the raw words of gas slots 0 to 5 (wire counts, or
// the markers 0xDDDD, 0xFEFE, 0xFFFF) and the two words around them that the program does
// not read.
struct AlarmSampleData
{
    uint16_t lead = 0;
    std::array<uint16_t, 6> words{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    uint16_t trail = 0;
};

// One alarm trend: its header (whose DumpDate is the alarm moment) and its 720 samples,
// 360 before the alarm moment and 360 from it on.
struct AlarmTrendData
{
    LogHeaderData header;
    QList<AlarmSampleData> samples; // exactly 720
    // The alarm page (0 to 9) that holds the samples; the header word names it. Unset: the
    // page of the header itself. A page outside 0 to 9 is written into the header word as
    // given and no samples are written (a damaged header).
    std::optional<int> samplePage;
};

// Writes alarm trends into the alarm trend area (ten 64 KiB pages from 0x310000) as the
// instrument does: each trend opens a page of its own with its header; its samples lie
// from offset 0x6980 of the page its header word names. The pages are used as a ring:
// writing a trend enters the next page and erases the page after it, so one page always
// stays erased and a tenth trend overwrites the oldest.
//
// Refused with std::invalid_argument: a trend without exactly 720 samples, and samples or
// a header that hold a stray EE EE pair (a ring scan could take it for a header).
class AlarmTrendWriter
{
public:
    static constexpr qint32 AreaFirst = 0x310000;
    static constexpr int PageCount = 10;
    static constexpr qint32 SampleOffset = 0x6980;
    static constexpr int SampleCount = 720;
    static constexpr int SampleSize = 16;

    explicit AlarmTrendWriter(MemoryImage &image);

    // Move the cursor (ring().setCursor) before the first write to start elsewhere.
    SectorRing &ring() { return m_ring; }
    // Writes one trend into the next page of the ring and answers the page's address.
    qint32 write(const AlarmTrendData &trend);

    static QByteArray EncodeSample(const AlarmSampleData &sample);
    static QByteArray EncodeSamples(const QList<AlarmSampleData> &samples);
    // 720 samples whose readings of slot 0 follow `words` (the last word repeated); the
    // other slots read "no value" (FF FF).
    static QList<AlarmSampleData> Samples(const QList<uint16_t> &slot0Words);
    // The word of a reading (LogHeaderWriter::Word).
    static uint16_t Word(double value, int point) { return LogHeaderWriter::Word(value, point); }

    // The alarm trend part of the presets (an ImagePresets part): "small" three trends on
    // the first pages; "full" twelve trends, so that the ring has wrapped and holds the
    // newest nine. Each trend has four to six gases whose first one rises through its alarm
    // point at the alarm moment.
    static void FillPreset(MemoryImage &image, const PresetOptions &options);

private:
    MemoryImage &m_image;
    SectorRing m_ring;
    bool m_started = false;
};
