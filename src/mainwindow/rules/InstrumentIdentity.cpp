/*
 * Decides whether instrument data is shown, and gives the Download page's identity texts from the
 * record, or empty ones when it is not.
 */
#include "InstrumentIdentity.h"

#include "clsInstrument.h"

bool ShowsInstrumentData(int32_t linkStatus, const clsInstrument &record)
{
    return linkStatus != 0 && record.CommFlags() != 0;
}

InstrumentIdentity InstrumentIdentity::Of(int32_t linkStatus, const clsInstrument &record)
{
    if (!ShowsInstrumentData(linkStatus, record))
        return {};
    return {record.SerialNo(), record.StationID(), record.UserID()};
}
