#include "CommPortOpening.h"

#include "AdapterDiscovery.h"
#include "AppSettings.h"
#include "InterfaceTexts.h"
#include "uclPlif.h"

CommPortOpening::Result CommPortOpening::open(uclPlif &link, const QList<AdapterPortFinder::Port> &ports)
{
    Result result;
    const modAddLib::AdapterSearch search = modAddLib::FindAdapterPort(modAddLib::AdapterHardwareId, ports);
    result.tooManyAdapters = search.tooMany();
    result.adapter = search.found();
    modMain::IrCommNum = result.adapter ? 1 : 0;
    result.path = result.adapter ? search.path : modMain::CommDevice.trimmed();

    // A port opened before (the re-initialisation after the instrument switched itself off)
    // is closed first, so that a device plugged in meanwhile is taken.
    link.setPortOpen(false);
    if (result.path.isEmpty()) {
        link.setSerialComm(false);
        result.reason = modMain::LoadText(Text::NoSerialPort);
        return result;
    }
    link.setSerialComm(true);
    link.setCommPort(result.path);
    link.setRTSEnable(true);
    link.setDTREnable(true);
    link.setHandshaking(2);
    link.setSettings(modMain::CommSettings);
    result.open = link.setPortOpen(true);
    if (!result.open)
        result.reason = modMain::LoadText(Text::PortNotOpened, link.PortErrorText());
    return result;
}
