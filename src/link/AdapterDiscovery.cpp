/*
 * Copies the adapter's port settings into the program-wide settings and searches ports for the
 * adapter with a given hardware id, reporting how many matched and the path of a single match.
 */
#include "AdapterDiscovery.h"

#include "AppSettings.h"

namespace modAddLib {

void SetIrdaCommSettings()
{
    modMain::CommSettings = AdapterCommSettings;
}

AdapterSearch FindAdapterPort(const QString &hardwareId, const QList<AdapterPortFinder::Port> &ports)
{
    AdapterSearch search;
    const std::optional<AdapterPortFinder::Ids> ids = AdapterPortFinder::parseHardwareId(hardwareId);
    if (!ids)
        return search;
    // The finder's count and path pass through unchanged.
    const AdapterPortFinder::Result r = AdapterPortFinder::find(ports, ids->vendorId, ids->productId);
    search.count = r.count;
    search.path = r.path;
    return search;
}

AdapterSearch FindAdapterPort(const QString &hardwareId)
{
    return FindAdapterPort(hardwareId, AdapterPortFinder::systemPorts());
}

} // namespace modAddLib
