#pragma once

// The memory of this process.
class ProcessMemory
{
public:
    // The most resident memory this process has used so far, in megabytes (MiB), counted from
    // the start of its program: the peak of its own memory since it was loaded (VmHWM), not
    // the maximum the kernel keeps across exec, which also holds the memory of the process
    // that started it. 0 when the system does not tell.
    static double PeakMegabytes();
};
