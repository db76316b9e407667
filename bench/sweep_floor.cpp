/*
 * Computes a sweep of designs on one thread and writes it as CSV, and runs the real program on the
 * same sweep so that bytes and times can be compared. floor_sweep and floor_sweep_arguments must
 * be given the same six numbers: one turns them into value lists, the other into the program's
 * options. write_floor_csv then goes through the lists with the slot count fastest, building rows
 * in one buffer that it flushes in pieces. The program's side goes through run_program, which
 * waits for the child before its output is used.
 */
#include "sweep_floor.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "design/design_conditions.h"
#include "design/geometry.h"
#include "design/performance.h"
#include "design/record_fields.h"
#include "design/shown_values.h"

extern char** environ;

namespace zelbo::bench {

namespace {

std::vector<float> range_values(double from, double to, double step) {
    std::vector<float> values;
    // The two small tolerances keep the end value when the division lands just under a whole
    // number: 9 to 11 by 0.002 gives 1000 steps and so 1001 values. An end below the start gives
    // no values.
    const double count = std::floor((to - from) / step * (1 + 1e-12) + 1e-9) + 1;
    for (long long i = 0; i < static_cast<long long>(count); ++i) {
        char text[40];
        // Each value is computed from its index, so rounding errors do not add up along the range.
        // Going through the shortest decimal text rounds to float from the decimal, as when a
        // typed number is read.
        const auto end = std::to_chars(text, text + sizeof text, from + static_cast<double>(i) * step).ptr;
        float x = 0;
        std::from_chars(text, end, x);
        values.push_back(x);
    }
    return values;
}

std::string number_text(double x) {
    char text[40];
    return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

void put(std::string& out, float x) {
    char text[32];
    // The float overload of to_chars gives the shortest text that reads back as the same float:
    // 1.27f becomes 1.27, where widening to double first would give 1.2699999809265137.
    out.append(text, std::to_chars(text, text + sizeof text, x).ptr);
}

void put(std::string& out, std::string_view text) { out.append(text); }

// The CSV header, the names as the program writes them.
std::string header() {
    std::string out = "freq_ghz,wall_mm,outer_width_mm,outer_height_mm,foil_mm,foil_er,bandwidth_mhz,pattern_kind,slot_count";
    for (const RecordField& f : derived_fields()) {
        out += ',';
        out += f.name;
        // The slot kind is text and so is added by hand after bandwidth_ghz; the accepted rows in
        // write_floor_csv put theirs at the same place.
        if (std::string_view(f.name) == "bandwidth_ghz") out += ",slot_kind";
    }
    for (const ShownValue& v : shown_values()) {
        out += ',';
        out += v.name;
    }
    out += ",width_warning,format_warning,refused,reason\r\n";
    return out;
}

// The slot limit's reason as the entry page gives it: max_slots in "##",
// rounded half away from zero, and the bandwidth in "###.#".
void put_slot_limit_reason(std::string& out, float max_slots, float bandwidth_mhz) {
    out += "Anzahl der Schlitze oder Bandbreite reduzieren ! Maximalanzahl der Schlitze = ";
    double whole = std::floor(static_cast<double>(max_slots));
    // For example, 12.5 becomes 13 and 12.4 becomes 12.
    if (static_cast<double>(max_slots) - whole >= 0.5) whole += 1;
    char text[40];
    out.append(text, std::to_chars(text, text + sizeof text, static_cast<long long>(whole)).ptr);
    out += " bei ";
    out.append(text, std::to_chars(text, text + sizeof text, static_cast<double>(bandwidth_mhz),
                                   std::chars_format::fixed, 1).ptr);
    out += " MHz Bandbreite";
}

}  // namespace

FloorSweep floor_sweep(double f_from, double f_to, double f_step, double n_from, double n_to, double n_step) {
    return FloorSweep{DesignInputs{0, 1.27f, 25.4f, 12.7f, 0, 1, 100, "H", 0}, range_values(f_from, f_to, f_step),
                      range_values(n_from, n_to, n_step)};
}

std::vector<std::string> floor_sweep_arguments(double f_from, double f_to, double f_step, double n_from, double n_to,
                                               double n_step) {
    auto range = [](const char* name, double from, double to, double step) {
        return std::string(name) + "=" + number_text(from) + ":" + number_text(to) + ":" + number_text(step);
    };
    return {"sweep",     "--wall", "1.27",
            "--width",   "25.4",   "--height",
            "12.7",      "--bandwidth", "100",
            "--pattern", "H",      "--vary",
            range("frequency", f_from, f_to, f_step), "--vary", range("slots", n_from, n_to, n_step)};
}

std::uint64_t write_floor_csv(const FloorSweep& s, int fd) {
    std::string out = header();
    std::uint64_t written = 0;
    auto flush = [&] {
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped.
        // The buffer is counted and emptied only once all of it has gone out.
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
        written += out.size();
        out.clear();
    };
    const DesignInputs& in = s.base;
    for (const float f : s.frequencies) {
        // The steps of the guide and the bandwidth, once per frequency.
        AntennaDesign g;
        g.freq_ghz = f;
        g.wall_mm = in.wall_mm;
        g.outer_width_mm = in.outer_width_mm;
        g.outer_height_mm = in.outer_height_mm;
        g.foil_mm = in.foil_mm;
        g.foil_er = in.foil_er;
        g.bandwidth_mhz = in.bandwidth_mhz;
        g.pattern_kind = in.pattern_kind;
        compute_entry_geometry(g);
        compute_inner_height(g);
        compute_bandwidth_ghz(g);
        choose_slot_kind(g);
        for (const float n : s.slot_counts) {
            // A fresh copy for each row keeps the results of one slot count out of the next.
            AntennaDesign d = g;
            d.slot_count = n;
            put(out, f);
            for (const float x : {in.wall_mm, in.outer_width_mm, in.outer_height_mm, in.foil_mm, in.foil_er,
                                  in.bandwidth_mhz}) {
                out += ',';
                put(out, x);
            }
            // The pattern is a literal here, so the rows fit only a base whose pattern is "H".
            out += ",H,";
            put(out, n);
            compute_max_slots(d);
            if (d.slot_count > d.max_slots) {
                // The commas leave every cell from the first derived field to the warnings empty.
                // Their number is fixed while the header grows with derived_fields and
                // shown_values, so a new entry there means changing this string and the one for
                // the missing offset.
                out += ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,slots,";
                put_slot_limit_reason(out, d.max_slots, d.bandwidth_mhz);
                out += "\r\n";
            } else {
                compute_guide_wavelength(d);
                run_design_calculation(d);
                // Written as a negation so that a NaN is refused as well as a sine of 1 or more.
                if (!(d.offset_sine < 1)) {
                    out += ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,slots,Anzahl der Schlitze erhöhen (kein Mittenversatz) !\r\n";
                } else {
                    for (const RecordField& field : derived_fields()) {
                        out += ',';
                        put(out, d.*field.field);
                        if (field.field == &AntennaDesign::bandwidth_ghz) {
                            out += ',';
                            put(out, std::string_view("Einzelschlitze"));
                        }
                    }
                    for (const ShownValue& v : shown_values()) {
                        out += ',';
                        put(out, v.value(d));
                    }
                    out += width_warning(d) ? ",true" : ",false";
                    out += format_warning(d) ? ",true" : ",false";
                    // Accepted rows end with empty refused and reason cells.
                    out += ",,\r\n";
                }
            }
            // Tested after a whole row, so the buffer can pass 1 MiB by part of a row; the flush
            // after the loops sends the rest.
            if (out.size() > (1u << 20)) flush();
        }
    }
    flush();
    return written;
}

namespace {

// Starts the program with standard output to `out_fd`; its exit status.
int run_program(std::vector<std::string> args, int cpu, int out_fd) {
    // taskset sets the affinity and then becomes the program in the same process, so the status
    // waited for is the program's own. It is found on PATH, hence posix_spawnp below.
    if (cpu >= 0) args.insert(args.begin(), {"taskset", "-c", std::to_string(cpu), ZELBO_PROGRAM});
    else args.insert(args.begin(), ZELBO_PROGRAM);
    std::vector<char*> argv;
    // The pointers refer into the strings of args, which must not change from here until the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gives -1, like one that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string program_output(const std::vector<std::string>& args, int cpu) {
    char path[] = "/tmp/zelbo-floor-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    // The file loses its name at once but lives until the descriptor is closed, so nothing is left
    // behind on any path.
    unlink(path);
    std::string bytes;
    if (run_program(args, cpu, fd) == 0) {
        // The child wrote through a duplicate of this descriptor, which shares its file position,
        // so reading must first go back to the start.
        lseek(fd, 0, SEEK_SET);
        char buffer[1 << 16];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return bytes;
}

bool run_program_to_null(const std::vector<std::string>& args, int cpu) {
    const int fd = open("/dev/null", O_WRONLY);
    const bool done = run_program(args, cpu, fd) == 0;
    close(fd);
    return done;
}

}  // namespace zelbo::bench
