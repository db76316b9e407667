// One core for a comparison: the program pinned with taskset, the floor or
// the in-process benchmark pinned to the same core.
#pragma once

#include <sched.h>

namespace zelbo::bench {

// The first CPU this process may run on.
int first_allowed_cpu();

// Keeps the calling thread on one CPU (as taskset keeps a process) while it
// lives.
class PinnedToCpu {
public:
    explicit PinnedToCpu(int cpu);
    ~PinnedToCpu();
    PinnedToCpu(const PinnedToCpu&) = delete;
    PinnedToCpu& operator=(const PinnedToCpu&) = delete;

private:
    cpu_set_t before_;
};

}  // namespace zelbo::bench
