/*
 * Builds the single ordered table of upload steps from the rows of the three area files and hands
 * out its rows by number. all() builds the table on its first call. It sorts the rows by number
 * and throws std::logic_error unless the numbers run exactly from 1 to Count. single and listed
 * are the row builders the area files use.
 */
#include "SettingsWriteSteps.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace
{

// The last entry of every single step, so the upload loop runs from entry 0 to entry 0.
int16_t onlyEntry(const clsInstrument &)
{
    return 0;
}

QList<SettingsWriteStep> assemble()
{
    QList<SettingsWriteStep> steps = SettingsWriteSteps::generalSteps();
    steps += SettingsWriteSteps::channelSteps();
    steps += SettingsWriteSteps::tableSteps();
    // Sorting makes the upload order independent of the order in which the area files list their
    // rows.
    std::sort(steps.begin(), steps.end(),
              [](const SettingsWriteStep &a, const SettingsWriteStep &b) { return a.number < b.number; });
    // One row for every number from 1 to Count, nothing else.
    if (steps.size() != SettingsWriteSteps::Count)
        throw std::logic_error("settings upload: " + std::to_string(steps.size()) + " steps");
    // After sorting, a duplicate shows up as a gap. Example: with numbers 1, 2, 2, 4, the index 2
    // holds 2 instead of 3, and the message reports step 3 missing.
    for (int i = 0; i < steps.size(); ++i) {
        if (steps[i].number != i + 1)
            throw std::logic_error("settings upload: step " + std::to_string(i + 1) + " missing");
    }
    return steps;
}

} // namespace

const QList<SettingsWriteStep> &SettingsWriteSteps::all()
{
    // A function-local static, built on the first call; if assemble throws, the exception reaches
    // the caller and the next call tries to build it again.
    static const QList<SettingsWriteStep> steps = assemble();
    return steps;
}

const SettingsWriteStep &SettingsWriteSteps::step(int number)
{
    if (number < 1 || number > Count)
        throw std::out_of_range("settings upload: no step " + std::to_string(number));
    // number - 1 is a valid index because all() holds exactly Count rows numbered from 1 in order.
    return all()[number - 1];
}

SettingsWriteStep SettingsWriteSteps::single(int number, const char *code, Watched watched, Lower lower,
                                             Frame frame, PassedOver passedOver)
{
    // list false and first 0 with onlyEntry: one frame per step, built for entry 0.
    return SettingsWriteStep{number, code, false, 0, onlyEntry, passedOver, watched, lower, frame};
}

SettingsWriteStep SettingsWriteSteps::listed(int number, const char *code, int16_t first,
                                             int16_t (*last)(const clsInstrument &), Watched watched,
                                             Lower lower, Frame frame, PassedOver passedOver)
{
    return SettingsWriteStep{number, code, true, first, last, passedOver, watched, lower, frame};
}
