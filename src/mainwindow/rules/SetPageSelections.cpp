/*
 * Each selector checks the position first and then writes the 1-based selection number and the
 * matching list text into the record. A position out of range returns before anything is written.
 */
#include "SetPageSelections.h"

#include "SetPageView.h"
#include "clsInstrument.h"

namespace SetPageSelections {

void SelectStation(clsInstrument &record, int position)
{
    if (position < 0 || position >= SetPageView::StationCount)
        return;
    // XV_ slot 0 keeps the station number 1-based: entry 0 is stored as 1, which SetPageView's
    // selection() turns back into 0.
    record.setXV_(0, static_cast<int16_t>(position + 1));
    record.setStationID(record.XS_(static_cast<int16_t>(position)));
}

void SelectUser(clsInstrument &record, int position)
{
    if (position < 0 || position >= SetPageView::UserCount)
        return;
    record.setXV_(1, static_cast<int16_t>(position + 1));
    record.setUserID(record.XZ_(static_cast<int16_t>(position)));
}

void SelectInterval(clsInstrument &record, int position)
{
    const QStringList items = SetPageView::IntervalItems();
    if (position < 0 || position >= items.size())
        return;
    // The entry's text is the interval itself, so entry 5 writes 180.
    record.setIntervals(static_cast<int16_t>(items.at(position).toInt()));
}

} // namespace SetPageSelections
