/*
 * Sets modMain::ProgressMode for the scope's lifetime, then resets it to 0.
 */
#include "ProgressModeScope.h"

#include "ProgramValues.h"

ProgressModeScope::ProgressModeScope(int32_t mode)
{
    modMain::ProgressMode = mode;
}

ProgressModeScope::~ProgressModeScope()
{
    modMain::ProgressMode = 0;
}
