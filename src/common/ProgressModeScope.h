#pragma once

#include <cstdint>

// The code of one long operation in modMain::ProgressMode while the operation runs, and 0 again
// when it ends, whichever way it ends (a return, a cancel, a failure thrown out of it): the
// progress window of the next operation reads the code when it opens, and a code left behind
// would give that window this operation's texts and button.
class ProgressModeScope
{
public:
    explicit ProgressModeScope(int32_t mode);
    ~ProgressModeScope();
    ProgressModeScope(const ProgressModeScope &) = delete;
    ProgressModeScope &operator=(const ProgressModeScope &) = delete;
};
