#pragma once

// The block decoder of the alarm and trouble event areas on one block, as their walks use
// it: the header, its event count, then the event records up to the end mark.

#include "EventBlockDecoder.h"

#include <QByteArray>

#include <cstdint>
#include <exception>

namespace fuzz {

template <class Record>
void DecodeEventBlock(const QByteArray &block)
{
    Record record;
    try {
        if (EventBlockDecoder::HeaderLength(block, 0) >= 0) {
            int32_t st = 0;
            record.SetHeader(block, st);
            (void)EventBlockDecoder::CountEvents(block, st);
            while (st < block.size() && static_cast<uint8_t>(block.at(st)) != 0xFF) {
                const int32_t before = st;
                if (!record.SetData(block, st) || st <= before)
                    break;
            }
        }
    } catch (const std::exception &) {
    }
}

} // namespace fuzz
