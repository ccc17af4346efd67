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
        result.reason = modMain::LoadText(Text::PortNotOpened, openFailure(result.path, link.PortErrorText()));
    return result;
}

namespace {

// True when the character at `at` goes on a device's path that reaches it (a full stop only
// before more of the path): the path found in a text ends where none follows.
bool continuesDevicePath(const QString &text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return false;
    const QChar c = text.at(at);
    if (c == QLatin1Char('.'))
        return at + 1 < text.size() && text.at(at + 1).isLetterOrNumber();
    return c.isLetterOrNumber() || c == QLatin1Char('/') || c == QLatin1Char('_') || c == QLatin1Char('-')
           || c == QLatin1Char('+');
}

// True when the text names the device's path as a whole (not /dev/pts/1 inside /dev/pts/10).
bool namesDevicePath(const QString &text, const QString &path)
{
    for (qsizetype at = text.indexOf(path); at >= 0; at = text.indexOf(path, at + 1)) {
        if (!continuesDevicePath(text, at - 1) && !continuesDevicePath(text, at + path.size()))
            return true;
    }
    return false;
}

} // namespace

QString CommPortOpening::openFailure(const QString &path, const QString &errorText)
{
    const QString error = errorText.trimmed();
    if (error.isEmpty())
        return path;
    if (path.isEmpty() || namesDevicePath(error, path))
        return error;
    return path + QStringLiteral(": ") + error;
}
