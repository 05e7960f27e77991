#pragma once
// What /proc says about a running program, for the start-up bench: its memory
// and the CPU and wake-ups it spends, summed over all of its threads.

#include <sys/types.h>

namespace zimbalo::bench {

struct ProcessActivity {
    double cpuMs = 0; // user and system time
    long wakeups = 0; // voluntary context switches: times a thread went to sleep
};

// Peak resident memory (VmHWM) in KiB, or -1.
long PeakKib(pid_t pid);
// Memory no other process shares (Private_Clean + Private_Dirty) in KiB, or -1.
long PrivateKib(pid_t pid);
// CPU time and wake-ups so far, over every thread of the process.
ProcessActivity ActivityOf(pid_t pid);

} // namespace zimbalo::bench
