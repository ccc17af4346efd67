#pragma once

#include "DownloadCommands.h"

#include <functional>

// The Download page commands' steps as a test scripts them; a step left unscripted reads
// nothing, copies nothing, switches nothing off and is told of no command's end.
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
    void commandEnded() override
    {
        if (ended)
            ended();
    }

    std::function<bool()> readInfo;
    std::function<LogDataDownload::Outcome()> copy;
    std::function<void()> powerOff;
    std::function<void()> ended;
};
