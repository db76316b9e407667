// What the command line says when it cannot do what it is asked: a design
// the dialogue refuses (status 3, the value and the entry page's reason),
// bad usage (status 2), an output that cannot be written (status 1, and no
// file left behind).  Every message is one line on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "reports/temp_dir.h"

namespace zelbo {
namespace {

using testing::ProgramRun;
using testing::run_zelbo;
using testing::TempDir;
using testing::with_options;
using testing::worked_design_options;

// Puts the subcommand first, then the worked design with the given pairs laid over it: {"--slots",
// "51"} replaces the 16 in place, while a name the design lacks, such as "--foil" or "-o", goes to
// the end with its value. Options must come in pairs, since with_options drops a lone last one.
std::vector<std::string> command(const std::string& name, const std::vector<std::string>& options) {
    std::vector<std::string> args{name};
    for (const std::string& o : with_options(worked_design_options(), options)) args.push_back(o);
    return args;
}

void expect_one_line(const ProgramRun& run) {
    // Needed before the next check: on an empty text find gives npos and size() - 1 wraps round to
    // the same value, so silence would pass as one line. The assertion leaves only this helper;
    // the calling test goes on.
    ASSERT_FALSE(run.err.empty());
    // The first line end must also be the last byte, which rules out both a second line and a
    // missing line end.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.substr(0, 7), "zelbo: ") << run.err;
}

TEST(CommandLine, EveryRefusalOfTheEntryPageWithItsReason) {
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    // Each case changes only what its refusal needs. The limits can be followed by hand: at 10 GHz
    // half of Lambda0 is 15 mm, and a width of 17 with walls of 1 leaves 17 - 2 * 1 = 15, the
    // "gleich" case; a height of 2 less two walls of 1.27 is -0.54. Values such as 3e38 and 1e-40
    // lie at the edges of the float range and reach the "Rechenbereich" messages.
    const Case cases[] = {
        {{"--frequency", "0"}, "--frequency: Frequenz muß größer als 0 sein !"},
        {{"--frequency", "-3"}, "--frequency: Frequenz muß größer als 0 sein !"},
        {{"--frequency", "1e-40"}, "--frequency: Frequenz außerhalb des Rechenbereichs !"},
        {{"--wall", "0"}, "--wall: Wandstärke muß größer als 0 sein !"},
        {{"--width", "10"}, "--width: Innenmaß A des Hohlleiters kleiner Lambda0 /2 = 15 mm"},
        {{"--frequency", "9.5", "--width", "10"},
         "--width: Innenmaß A des Hohlleiters kleiner Lambda0 /2 = 15.78947 mm"},
        {{"--wall", "1", "--width", "17"}, "--width: Innenmaß A des Hohlleiters gleich Lambda0 /2 !"},
        {{"--wall", "3e38"}, "--width: Breitseite außerhalb des Rechenbereichs !"},
        {{"--height", "2"}, "--height: Innenhöhe des Hohlleiters muß größer als 0 sein !"},
        {{"--wall", "3e-38", "--height", "6.1e-38"}, "--height: Höhe außerhalb des Rechenbereichs !"},
        {{"--permittivity", "1e30", "--pattern", "R"}, "--foil: Abdeckfolie außerhalb des Rechenbereichs !"},
        {{"--foil", "-0.5"}, "--foil: Dicke der Abdeckfolie negativ !"},
        {{"--permittivity", "-1"}, "--permittivity: Dielektrizitätszahl der Folie negativ !"},
        {{"--foil", "0.1", "--permittivity", "0.5"}, "--permittivity: Dielektrizitätszahl der Folie kleiner 1 !"},
        {{"--bandwidth", "0"}, "--bandwidth: Bandbreite muß größer als 0 sein !"},
        {{"--bandwidth", "1e-40"}, "--bandwidth: Bandbreite außerhalb des Rechenbereichs !"},
        {{"--frequency", "25.4", "--pattern", "H"}, "--pattern: Hohlleiter zu breit für Einzelschlitze !"},
        {{"--slots", "0"}, "--slots: Anzahl der Schlitze muß größer als 0 sein !"},
        {{"--slots", "1e-40", "--pattern", "R"}, "--slots: Anzahl der Schlitze außerhalb des Rechenbereichs !"},
        {{"--frequency", "25.4", "--pattern", "R"}, "--slots: Anzahl der Schlitze erhöhen (kein Mittenversatz) !"},
        {{"--width", "3e38", "--pattern", "R"}, "--width: Breitseite außerhalb des Rechenbereichs !"},
        {{"--bandwidth", "1.6e-35", "--slots", "3e38"},
         "--slots: Ergebnis außerhalb des Rechenbereichs, Eingaben prüfen !"},
        {{"--slots", "51"},
         "--slots: Anzahl der Schlitze oder Bandbreite reduzieren ! Maximalanzahl der Schlitze = 50 bei 100.0 MHz "
         "Bandbreite"},
    };
    for (const Case& c : cases) {
        for (const char* name : {"calc", "report", "plot"}) {
            std::vector<std::string> args = command(name, c.options);
            // A plot without any output is bad usage, status 2, and would hide the refusal looked
            // for here; "-" sends the table to standard output, which must then stay empty.
            if (std::string(name) == "plot") args.insert(args.end(), {"--csv", "-"});
            const ProgramRun run = run_zelbo(args);
            SCOPED_TRACE(std::string(name) + " " + c.message);
            EXPECT_EQ(run.status, 3);
            // Compared whole, so the option named, the wording and the single line end must agree
            // in all three subcommands.
            EXPECT_EQ(run.err, std::string("zelbo: ") + c.message + "\n");
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST(CommandLine, BadUsageIsStatusTwoAndOneLineNamingTheProblem) {
    TempDir dir;
    auto toml = [&](const char* name, const char* text) {
        const std::string path = (dir.path / name).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before any run reads it.
        std::ofstream(path) << text;
        return path;
    };
    const std::string wrong_type = toml("wrong_type.toml", "frequency = \"ten\"\n");
    const std::string unknown_key = toml("unknown_key.toml", "frequency = 10\nlength = 3\n");
    const std::string not_toml = toml("not_toml.toml", "frequency = = 10\n");
    // Characters beyond ASCII outside strings and comments, which the TOML
    // reader must never see.
    const std::string umlaut_key = toml("umlaut_key.toml", "# Höhe in mm\nhöhe = 12.7\n");
    const std::string bare_value = toml("bare_value.toml", "pattern = \"H\"\nslots = \u045e\n");
    // Keys of so many dotted parts that the reader, which recurses once a
    // part, would overflow its stack.
    std::string parts = "a";
    for (int i = 0; i < 150000; ++i) parts += ".a";
    const std::string deep_key = toml("deep_key.toml", ("frequency = 10\n" + parts + " = 1\n").c_str());
    const std::string deep_header = toml("deep_header.toml", ("[" + parts + "]\n").c_str());
    const std::string infinite = toml("infinite.toml", "frequency = inf\n");
    const std::string minus_infinite = toml("minus_infinite.toml", "wall = -inf\n");
    struct Case {
        std::vector<std::string> args;
        const char* names;  // what the message must name
    };
    // Cases spelled out without command() are those it cannot build: an option lacking its value,
    // a design lacking its wall, or no subcommand with a design at all. The ranges after --vary
    // fail in turn for a missing step, a step of 0 and a start above the end. /dev/zero never
    // ends, so the program has to give up on it rather than read to the end. An empty argument
    // must show up as a quoted pair.
    const Case cases[] = {
        {command("calc", {"--foo", "1"}), "--foo"},
        {{"calc", "--frequency"}, "--frequency"},
        {command("calc", {"--slots", "abc"}), "--slots"},
        {command("calc", {"--frequency", ""}), "--frequency"},
        {command("calc", {"--frequency", "1e99"}), "--frequency"},
        {command("calc", {"--pattern", "X"}), "--pattern"},
        {{"calc", "--frequency", "10"}, "--wall"},
        {command("sweep", {"--vary", "slots=1:2"}), "slots=1:2"},
        {command("sweep", {"--vary", "slots=1:2:0"}), "slots=1:2:0"},
        {command("sweep", {"--vary", "slots=5:2:1"}), "slots=5:2:1"},
        {command("sweep", {"--vary", "length=1:2:1"}), "length"},
        {command("sweep", {"--vary", "pattern=1:2:1"}), "pattern"},
        {command("sweep", {}), "--vary"},
        {command("calc", {"--design", wrong_type}), "frequency"},
        {command("calc", {"--design", unknown_key}), "length"},
        {command("calc", {"--design", not_toml}), "not_toml.toml"},
        {command("calc", {"--design", umlaut_key}), "(line 2)"},
        {command("calc", {"--design", bare_value}), "(line 2)"},
        {command("calc", {"--design", deep_key}), "dotted key of more than 64 parts (line 2)"},
        {command("report", {"--design", deep_header}), "dotted key of more than 64 parts (line 1)"},
        {command("calc", {"--design", infinite}), "frequency = inf: infinite"},
        {command("calc", {"--design", minus_infinite}), "wall = -inf: infinite"},
        {command("calc", {"--design", "/dev/zero"}), "/dev/zero"},
        {command("calc", {"--design", (dir.path / "missing.toml").string()}), "missing.toml"},
        {command("plot", {"--depth", "deep", "--csv", "-"}), "--depth"},
        {command("plot", {"--colours", "16,7,7", "--csv", "-"}), "--colours"},
        {command("plot", {"--colours", "1,7", "--csv", "-"}), "--colours"},
        {command("plot", {"--scale", "0", "-o", "x.png"}), "--scale"},
        {command("plot", {}), "-o"},
        {command("calc", {"extra", "1"}), "extra"},
        {{"frobnicate"}, "frobnicate"},
        {{"-h"}, "-h"},
        {{""}, "\"\""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        // Run inside the temporary directory so that the relative x.png of the --scale case would
        // land there, where the check after the loop looks for it.
        const ProgramRun run = run_zelbo(c.args, dir.path.string());
        EXPECT_EQ(run.status, 2);
        expect_one_line(run);
        EXPECT_NE(run.err.find(c.names), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "x.png"));
}

TEST(CommandLine, DesignFileAndOptionsOverIt) {
    TempDir dir;
    const std::string path = (dir.path / "design.toml").string();
    // The file says "h" and 100.0 where the options say H and 100; the equal outputs below show
    // that both spellings mean the same design.
    std::ofstream(path) << "# the worked design\nfrequency = 10\nwall = 1.27\nwidth = 25.4\nheight = 12.7\n"
                           "bandwidth = 100.0\npattern = \"h\"\nslots = 16\n";
    const ProgramRun from_file = run_zelbo({"calc", "--design", path});
    ASSERT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(from_file.out, run_zelbo(command("calc", {})).out);

    // The file's 16 slots are accepted, so status 3 can only come from the 51 given as an option:
    // it wins over the file.
    const ProgramRun overridden = run_zelbo({"calc", "--design", path, "--slots", "51"});
    EXPECT_EQ(overridden.status, 3);
    EXPECT_NE(overridden.err.find("Maximalanzahl der Schlitze = 50"), std::string::npos);
}

TEST(CommandLine, AnOutputThatCannotBeWrittenIsStatusOneAndLeavesNoFile) {
    TempDir dir;
    const std::string missing = (dir.path / "no such folder" / "out").string();
    // Two ways to fail: the missing folder stops the file from being opened, while /dev/full opens
    // and then refuses the data with "no space left".
    const std::vector<std::vector<std::string>> cases = {
        command("report", {"-o", missing}),
        command("plot", {"-o", missing}),
        command("plot", {"--csv", missing}),
        command("report", {"-o", "/dev/full"}),
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        const ProgramRun run = run_zelbo(args, dir.path.string());
        EXPECT_EQ(run.status, 1);
        expect_one_line(run);
        EXPECT_EQ(run.out, "");
    }
    // The runs had this directory as their own, and run_zelbo keeps its capture files in another
    // one, so anything found here was left by the program.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));

    // Standard output on a full device.
    std::vector<std::string> json = command("calc", {});
    // Added by hand because --json takes no value and command() works in pairs.
    json.push_back("--json");
    // A write to a full device may fail only when buffered output is flushed, so a success status
    // would mean lost output went unnoticed. The sweep passes the 50 slots that calc allows at 100
    // MHz, yet the status expected is 1, not 3.
    for (const auto& a : {command("calc", {}), json, command("report", {}), command("plot", {"--csv", "-"}),
                          command("sweep", {"--vary", "slots=1:60:1"})}) {
        SCOPED_TRACE(a.front());
        const ProgramRun run = run_zelbo(a, dir.path.string(), "/dev/full");
        EXPECT_EQ(run.status, 1);
        expect_one_line(run);
    }
}

}  // namespace
}  // namespace zelbo
