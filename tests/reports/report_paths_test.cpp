// The printer path ("D") and the file path ("F") around the report, and the
// failures that keep the design and lead back to the output menu.
#include <stdlib.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "text/cp437.h"
#include "console/file_descriptor.h"
#include "reports/printer_sinks.h"
#include "reports/report_screens.h"
#include "reports/report_support.h"
#include "reports/temp_dir.h"
#include "support/console_fixture.h"
#include "support/screen_case.h"

namespace zelbo::testing {
namespace {

namespace fs = std::filesystem;

// A console whose printer is the file or device given (empty: the
// spooler) and whose report files go to the folder given.
struct ReportFixture : ConsoleFixture {
    explicit ReportFixture(std::string_view keys, const std::string& printer = "", const fs::path& folder = {})
        : ConsoleFixture(keys) {
        // Settings are changed here and again in test bodies, after the base has built the
        // console, so they count from the moment a report opens its channel.
        console.settings.printer_path = printer;
        console.settings.report_folder = folder.string();
    }
};

// The beep count goes below the screen, so a golden file pins the sound as well as the cells and
// the cursor.
std::string dump(const ConsoleFixture& f) {
    return dump_screen(f.console.screen, f.console.cursor) + "beeps: " + std::to_string(f.terminal.beeps()) + "\n";
}

// Compares the readable form, not the raw bytes, so a mismatch prints as text. An empty difference
// means a match; EXPECT lets the rest of the test run on.
void expect_report_golden(const fs::path& file, const std::string& name) {
    const std::string difference = compare_with_golden(readable_report(file_bytes(file)), golden_path(name));
    EXPECT_TRUE(difference.empty()) << difference;
}

constexpr const char* menu_prompt = " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?";

// The script holds time and no key, so the notice has to end by itself, after exactly 2000 ms. A
// longer wait would run past the script and throw ScriptEnded.
TEST(PrintReport, NoticeForTwoSecondsThenThePrinterVariantAndTheMenuAgain) {
    TempDir dir;
    const fs::path printer = dir.path / "printer.prn";
    ReportFixture f("<wait 2000>", printer);
    AntennaDesign d = single_slot_design();
    move_cursor(f.console, 24, 1);
    // The menu's prompt stands on row 24 first, so the later check for an empty row covers the
    // prompt as well as the notice. LineEnd::no keeps the text there, since a line end on this row
    // scrolls the screen.
    show_text(f.console, menu_prompt, LineEnd::no);
    EXPECT_EQ(print_report(f.console, d), Step::output_menu);
    EXPECT_EQ(f.terminal.elapsed_ms(), 2000);
    EXPECT_EQ(f.row(24), "");  // the notice is gone
    EXPECT_EQ(f.console.fg, 1);
    EXPECT_EQ(d.preface_printed, 1);
    EXPECT_EQ(f.console.printer.sink, nullptr);
    expect_report_golden(printer, "printer_first.txt");
}

// The single q does two jobs: it cuts the notice short at 0 ms without being used up, and
// output_menu then reads the same q and returns new_calculation. If the notice consumed the key,
// output_menu would find the script empty.
TEST(PrintReport, AKeyDuringTheNoticeStartsPrintingAndAnswersTheMenu) {
    TempDir dir;
    ReportFixture f("q", dir.path / "printer.prn");
    AntennaDesign d = single_slot_design();
    EXPECT_EQ(print_report(f.console, d), Step::output_menu);
    EXPECT_EQ(f.terminal.elapsed_ms(), 0);
    EXPECT_EQ(output_menu(f.console, d), Step::new_calculation);
    EXPECT_TRUE(fs::exists(dir.path / "printer.prn"));
}

// Covers a device that opens but takes no bytes, a device that does not exist, and a spooler
// program that cannot be started. In each case the design must come through as it was, with
// preface_printed still 0, since the flag stands for a delivered printout.
TEST(PrintReport, APrinterThatFailsShowsItsMessageAndKeepsTheDesign) {
    struct Case {
        const char* printer;  // empty: the spooler
        const char* spooler;
        const char* message;
    };
    const Case cases[] = {
        {"/dev/full", "lp", " Papier zu Ende - weiter mit beliebiger Taste"},
        {"/dev/zelbo-no-such-printer", "lp", " Gerät nicht verfügbar - weiter mit beliebiger Taste"},
        {"", "/nonexistent/lp", " Gerät nicht verfügbar - weiter mit beliebiger Taste"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ReportFixture f("<wait 2000>", c.printer);
        f.console.settings.spooler_program = c.spooler;
        AntennaDesign d = single_slot_design();
        const AntennaDesign before = d;
        // The script is used up by the notice, so the wait for a key throws and freezes the screen
        // with the message still on it. The checks below depend on that.
        EXPECT_THROW(print_report(f.console, d), ScriptEnded);  // waits for a key on the message
        EXPECT_EQ(f.row(24), c.message);
        // The message starts with a blank, so column 2 holds its first visible letter.
        EXPECT_EQ(f.console.screen.at(24, 2).fg, 4);
        EXPECT_EQ(f.terminal.beeps(), 1);
        EXPECT_EQ(d.preface_printed, 0);
        EXPECT_EQ(d.offset_x_mm, before.offset_x_mm);
        EXPECT_EQ(f.console.printer.sink, nullptr);
    }
    // After the key the row is cleared and the menu comes back.
    ReportFixture f("<wait 2000><wait 10>x", "/dev/full");
    AntennaDesign d = single_slot_design();
    // The notice takes the 2000 ms, then 10 ms pass before x. That gap makes x a fresh key on the
    // message; without it x would count as typed ahead and be dropped.
    EXPECT_EQ(print_report(f.console, d), Step::output_menu);
    EXPECT_EQ(f.row(24), "");
    EXPECT_EQ(f.console.fg, 1);
}

// Every way to the printer gets the same lines: the report, then the line
// holding only the form feed, with its line end (the spooler in UTF-8).
TEST(PrintReport, DeviceFileAndSpoolerGetTheSameLinesEndingWithTheFormFeedLine) {
    TempDir dir;
    const fs::path fifo = dir.path / "lp0";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader has to be open before the report is printed, because a FIFO without one is
    // refused as an unavailable device. It is read after print_report has returned, so nothing
    // drains the pipe meanwhile.
    const FileDescriptor reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));  // the report fits into the pipe
    ASSERT_TRUE(reader.is_open());
    const fs::path lp = dir.path / "lp";
    std::ofstream(lp) << "#!/bin/sh\ncat > '" << (dir.path / "job").string() << "'\n";
    // The owner's execute bit lets the script be started as the spooler program.
    fs::permissions(lp, fs::perms::owner_all);
    struct Case {
        std::string printer;  // empty: the spooler
        // Called once the report is printed, since the file, the pipe's contents and the job do
        // not exist before. The spooler's job is turned back from UTF-8 to CP437 so that all three
        // can be compared byte for byte.
        std::function<std::string()> bytes;
    };
    const Case cases[] = {
        {(dir.path / "printer.prn").string(), [&] { return file_bytes(dir.path / "printer.prn"); }},
        {fifo.string(),
         [&] {
             std::string got(1 << 16, '\0');
             const ssize_t n = ::read(reader.get(), got.data(), got.size());
             // read returns -1 on an error, which as a size would be enormous; both that and 0
             // become an empty string, and the check on the job's ending then fails.
             got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
             return got;
         }},
        {"", [&] { return utf8_to_cp437(file_bytes(dir.path / "job")).value_or(""); }},
    };
    std::string first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer);
        ReportFixture f("q", c.printer);
        f.console.settings.spooler_program = lp.string();
        AntennaDesign d = single_slot_design();
        ASSERT_EQ(print_report(f.console, d), Step::output_menu);
        ASSERT_EQ(d.preface_printed, 1);
        const std::string job = c.bytes();
        EXPECT_TRUE(job.ends_with("\r\n\f\r\n")) << readable_report(job.substr(job.size() - 20));
        // The first case supplies the reference and so matches itself; the two that follow are
        // measured against it.
        if (first.empty()) first = job;
        EXPECT_EQ(job, first);
    }
}

// A printer or file failure stays on row 24 until a key pressed after it
// came up: keys typed before (during the printer notice, while the spooler
// was waited for, behind the file name) are dropped with the beep.
TEST(OutputFailure, KeysTypedAheadDoNotTakeTheMessageAway) {
    // Each script has keys waiting before the failure, then 100 ms, then y. For the printer, x
    // cuts the notice short at 0 ms and is still queued with Q when the message comes up. For the
    // file, J and Q follow the Enter that ends the name. The y alone may take the message away.
    TempDir dir;
    struct Case {
        const char* name;
        const char* printer;
        const char* spooler;
        const char* keys;  // "y" is the key pressed once the message stands
        // print_report and file_report share this signature, so one loop drives both.
        Step (*screen)(Console&, AntennaDesign&);
        const char* message;
    };
    const Case cases[] = {
        {"full printer", "/dev/full", "lp", "xQ<wait 100>y", print_report,
         " Papier zu Ende - weiter mit beliebiger Taste"},
        {"refusing spooler", "", "/bin/false", "xQ<wait 100>y", print_report,
         " Laufzeitfehler am Gerät - weiter mit beliebiger Taste"},
        {"missing folder", "", "lp", "nodir/x<Enter>JQ<wait 100>y", file_report,
         " Pfad nicht gefunden - weiter mit beliebiger Taste"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFixture f(c.keys, c.printer, dir.path);
        f.console.settings.spooler_program = c.spooler;
        std::string row_at_key;
        long waited_ms = -1;
        // Every call overwrites the two values, so after the screen returns they describe the last
        // key taken. If x or Q had dismissed the message, waited_ms would be 0 and the check for
        // 100 would fail.
        f.terminal.before_key = [&](const ScriptedTerminal& t) {
            row_at_key = f.row(24);
            waited_ms = t.elapsed_ms();
        };
        AntennaDesign d = single_slot_design();
        EXPECT_EQ(c.screen(f.console, d), Step::output_menu);
        EXPECT_EQ(row_at_key, c.message);
        EXPECT_GE(waited_ms, 100);  // the key taken is the one after the wait
        EXPECT_EQ(f.terminal.keys_left(), 0u);
        EXPECT_TRUE(f.console.typeahead.empty());
        // One beep, the same number as for a failure with no keys typed ahead: dropping two keys
        // adds none.
        EXPECT_EQ(f.terminal.beeps(), 1);
        EXPECT_EQ(f.row(24), "");
    }
}

// The first two Enters each give an empty name and one beep, then ANT1 is accepted. The N stays in
// the script for file_question, which is called separately and returns finished.
TEST(FileReport, EmptyNamesAreRefusedThenTheFileIsWrittenAndTheQuestionAsked) {
    TempDir dir;
    ReportFixture f("<Enter><Enter>ANT1<Enter>N", "", dir.path);
    f.fill_rows();
    AntennaDesign d = single_slot_design();
    // Printer and file have a flag each. This one is set while preface_filed is still 0, so the
    // test shows the file report going by its own flag.
    d.preface_printed = 1;  // a printout came first
    EXPECT_EQ(file_report(f.console, d), Step::file_question);
    EXPECT_EQ(f.terminal.beeps(), 2);
    EXPECT_EQ(d.preface_filed, 1);
    EXPECT_EQ(f.console.file.sink, nullptr);
    expect_report_golden(dir.path / "ANT1.Txt", "file_first_after_printout.txt");
    EXPECT_EQ(file_question(f.console, d), Step::finished);
    // The farewell's line end scrolls: question on row 22, farewell on row 23.
    EXPECT_EQ(f.row(22), " Neue Berechnung ......................... ( J / N ) ?");
    EXPECT_EQ(f.row(23), " Vielen Dank für die Benutzung von ZELBO");
    EXPECT_EQ(f.row(24), "");
    const std::string difference = compare_with_golden(dump(f), golden_path("file_path_screen.txt"));
    EXPECT_TRUE(difference.empty()) << difference;
}

// Both calls share one design, so the preface_filed set by the first makes the second leave out
// the 8 preface lines. The count also proves replacement: if the first report had 60 lines, the
// second file must have 52, where appending would give 112.
TEST(FileReport, ASecondReportOfTheSameNameReplacesTheFirstWithoutThePreface) {
    TempDir dir;
    ReportFixture f("A.B<Enter>A.B<Enter>", "", dir.path);
    AntennaDesign d = single_slot_design();
    ASSERT_EQ(file_report(f.console, d), Step::file_question);
    const std::string first = file_bytes(dir.path / "A.B.Txt");
    ASSERT_EQ(file_report(f.console, d), Step::file_question);
    EXPECT_EQ(report_line_count(file_bytes(dir.path / "A.B.Txt")), report_line_count(first) - 8);
}

// Name and contents use different encodings: the file name is UTF-8, while the text inside keeps
// CP437, where ä is the byte 0x84.
TEST(FileReport, NonAsciiLettersNameTheFileAsTheFileSystemShowsThem) {
    TempDir dir;
    ReportFixture f("Größe<Enter>", "", dir.path);
    AntennaDesign d = single_slot_design();
    ASSERT_EQ(file_report(f.console, d), Step::file_question);
    EXPECT_TRUE(fs::exists(dir.path / "Größe.Txt"));
    EXPECT_NE(file_bytes(dir.path / "Größe.Txt").find("Wandst\x84rke"), std::string::npos);  // contents in CP437
}

// The folder part of the name is missing in one case and is an ordinary file in the other; both
// give the same message. preface_filed stays 0, as nothing was filed.
TEST(FileReport, AFileThatCannotBeWrittenShowsItsMessageAndLeadsToTheMenu) {
    TempDir dir;
    std::ofstream(dir.path / "plain") << "x";
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"nodir/ANT1", " Pfad nicht gefunden - weiter mit beliebiger Taste"},
        {"plain/ANT1", " Pfad nicht gefunden - weiter mit beliebiger Taste"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFixture f(std::string(c.name) + "<Enter><wait 10>x", "", dir.path);
        AntennaDesign d = single_slot_design();
        EXPECT_EQ(file_report(f.console, d), Step::output_menu);
        EXPECT_EQ(d.preface_filed, 0);
        EXPECT_EQ(f.console.file.sink, nullptr);
        EXPECT_EQ(f.row(24), "");
        EXPECT_EQ(f.terminal.beeps(), 1);
    }
    ReportFixture f("nodir/ANT1<Enter>", "", dir.path);
    AntennaDesign d = single_slot_design();
    // With no key after the name the script ends on the message, which leaves it there to be
    // examined. All 80 cells must have colour 4, including those beyond the text.
    EXPECT_THROW(file_report(f.console, d), ScriptEnded);
    EXPECT_EQ(f.row(24), " Pfad nicht gefunden - weiter mit beliebiger Taste");
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(f.console.screen.at(24, col).fg, 4) << col;
}

// J in either case leads to the change menu. Any other key such as x is not asked again: it beeps,
// shows the error and goes on to a new calculation once the 1000 ms in the script have passed.
TEST(FileQuestion, ChangeMenuOrTheWrongEntryAndTheRow24Question) {
    for (const char* key : {"J", "j"}) {
        ConsoleFixture f(key);
        AntennaDesign d;
        EXPECT_EQ(file_question(f.console, d), Step::change_menu);
    }
    ConsoleFixture f("x<wait 1000>");
    AntennaDesign d;
    f.fill_rows();
    EXPECT_EQ(file_question(f.console, d), Step::new_calculation);
    EXPECT_EQ(f.terminal.beeps(), 1);
    // The question was asked on row 24 and has scrolled up two rows, with the error line below it.
    EXPECT_EQ(f.row(22), " Neue Berechnung ......................... ( J / N ) ?");
    EXPECT_EQ(f.row(23), " Falsche Eingabe ............. !");
    EXPECT_EQ(f.row(24), "");
}

}  // namespace
}  // namespace zelbo::testing
