#pragma once

#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "LogHeaderWriter.h"
#include "clsInterval.h"

// Decodes a log as the area walk does: up to `records` of its records (all when -1), with its
// summary block unless `withTrailer` is false.
inline void decodeIntervalLog(clsInterval &record, const IntervalLogData &log, const clsInstrument *instrument,
                              qsizetype records = -1, bool withTrailer = true)
{
    record.ClearDatas();
    record.setInstrument(instrument);
    int32_t st = 0;
    record.SetHeader(LogHeaderWriter::Encode(log.header), st);
    const qsizetype n = records < 0 ? log.records.size() : records;
    for (qsizetype i = 0; i < n; ++i) {
        st = 0;
        record.SetData(IntervalTrendWriter::EncodeRecord(log.records.at(i)), st);
    }
    if (withTrailer && log.trailer) {
        st = 0;
        record.SetTrailer(IntervalTrendWriter::EncodeTrailer(*log.trailer), st);
    }
}
