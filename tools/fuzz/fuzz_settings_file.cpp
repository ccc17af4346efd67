// The settings file reader on any file content: every line is read over the current
// settings, with the default-value lines handed to the default instrument, as at start-up.

#include "AppSettings.h"
#include "DefaultValueLines.h"
#include "FuzzSupport.h"
#include "SettingsFile.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::InitDataFolder(false);
    modMain::InstallDefaultValuesHandler();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Input in = fuzz::Split(data, size);
    {
        QFile file(modMain::SettingsFilePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(in.bytes);
    }
    modMain::ResetSettings();
    modMain::ReadSettings();
    return 0;
}
