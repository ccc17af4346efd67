#pragma once

#include "WriteFields.h"

#include <QList>

#include <cstdint>

class clsInstrument;

// One step of the settings upload: one write command, the change flags that take it, the
// command form flag that leaves it out, the flags it lowers once the instrument accepted
// its frame, and how its frame is built from the settings object.
//
// A single step has the one entry 0. A list step (station and user lists, gas names,
// conversion tables, PID entries) walks its entries from `first` to last(inst) and sends
// one frame per entry whose own flag is raised.
struct SettingsWriteStep {
    int number;       // 1 to 63, the order of the upload
    const char *code; // "XZ"
    bool list;
    int16_t first;
    int16_t (*last)(const clsInstrument &inst);
    // True while the instrument does not take this command in the form sent (a command
    // form flag such as invalidWB): nothing is sent and the flags keep their state.
    bool (*passedOver)(const clsInstrument &inst);
    // True when one of the flags the step (or the list entry) watches is raised.
    bool (*watched)(const clsInstrument &inst, int16_t entry);
    // Lowers the step's (or the list entry's) flags.
    void (*lower)(clsInstrument &inst, int16_t entry);
    // The frame of the step (or the list entry), from the values the object holds now.
    WriteFrame (*frame)(const clsInstrument &inst, int16_t entry);
};

// The 63 steps of the settings upload in their fixed order. Rows are kept by area, one
// source file each (identity and general settings, channel lists, lists and tables).
class SettingsWriteSteps
{
public:
    static constexpr int Count = 63;

    // Every step, ordered by number.
    static const QList<SettingsWriteStep> &all();
    // Step 1 to 63; std::out_of_range for any other number.
    static const SettingsWriteStep &step(int number);

    // The rows of each area (any order; all() sorts and checks them).
    static QList<SettingsWriteStep> generalSteps();
    static QList<SettingsWriteStep> channelSteps();
    static QList<SettingsWriteStep> tableSteps();

    // Row helpers for the area files.
    using Watched = bool (*)(const clsInstrument &, int16_t);
    using Lower = void (*)(clsInstrument &, int16_t);
    using Frame = WriteFrame (*)(const clsInstrument &, int16_t);
    using PassedOver = bool (*)(const clsInstrument &);
    static SettingsWriteStep single(int number, const char *code, Watched watched, Lower lower, Frame frame,
                                    PassedOver passedOver = never);
    static SettingsWriteStep listed(int number, const char *code, int16_t first,
                                    int16_t (*last)(const clsInstrument &), Watched watched, Lower lower,
                                    Frame frame, PassedOver passedOver = never);
    static bool never(const clsInstrument &) { return false; }
};
