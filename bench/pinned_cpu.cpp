/*
 * Finds the lowest-numbered CPU open to the calling thread, and confines that thread to one CPU
 * for an object's lifetime, the destructor putting the earlier mask back.
 */
#include "pinned_cpu.h"

namespace zelbo::bench {

int first_allowed_cpu() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) return cpu;
    return 0;
}

PinnedToCpu::PinnedToCpu(int cpu) {
    CPU_ZERO(&before_);
    // Must come before the mask is narrowed, or the destructor would restore the single CPU.
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

PinnedToCpu::~PinnedToCpu() { sched_setaffinity(0, sizeof before_, &before_); }

}  // namespace zelbo::bench
