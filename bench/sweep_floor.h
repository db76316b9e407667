// The floor of the sweep benchmarks: a plain one-thread program that
// computes the same designs with the formulas of design/ and writes the same
// CSV bytes as `zelbo sweep` with std::to_chars, nothing else (no checks but
// those the rows of these sweeps meet: the slot limit and a missing offset).
// The benchmarks check that its bytes equal the program's before comparing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/entered_values.h"
#include "pinned_cpu.h"

namespace zelbo::bench {

// The worked single-slot guide (wall 1.27, broad side 25.4, height 12.7,
// 100 MHz, "H") over frequencies x slot counts, the last fastest.
struct FloorSweep {
    DesignInputs base;
    std::vector<float> frequencies;
    std::vector<float> slot_counts;
};

// --vary frequency=FROM:TO:STEP --vary slots=FROM:TO:STEP as the program
// reads them (each value the float nearest to its decimal text).
FloorSweep floor_sweep(double f_from, double f_to, double f_step, double n_from, double n_to, double n_step);

// The program's arguments for the same sweep.
std::vector<std::string> floor_sweep_arguments(double f_from, double f_to, double f_step, double n_from, double n_to,
                                               double n_step);

// Writes the CSV (header and rows) to the file descriptor in pieces of about
// 1 MiB; returns the number of bytes.
std::uint64_t write_floor_csv(const FloorSweep& s, int fd);

// The bytes the program writes for the arguments (run as ZELBO_PROGRAM,
// pinned to `cpu` when it is not negative); empty when it fails.
std::string program_output(const std::vector<std::string>& args, int cpu);

// Runs the program with its output to /dev/null, pinned to `cpu` with
// taskset (when it is not negative); false when it fails.
bool run_program_to_null(const std::vector<std::string>& args, int cpu);

}  // namespace zelbo::bench
