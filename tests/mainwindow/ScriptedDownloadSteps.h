#pragma once

#include "DownloadCommands.h"

#include <functional>

// The Download page commands' steps as a test scripts them; a step left unscripted reads
// nothing, copies nothing and switches nothing off.
class ScriptedDownloadSteps : public DownloadCommands::Steps
{
public:
    bool downloadInstInfo() override { return readInfo && readInfo(); }
    LogDataDownload::Outcome downloadLogData() override { return copy ? copy() : LogDataDownload::Outcome{}; }
    void powerOffAndReinit() override
    {
        if (powerOff)
            powerOff();
    }

    std::function<bool()> readInfo;
    std::function<LogDataDownload::Outcome()> copy;
    std::function<void()> powerOff;
};
