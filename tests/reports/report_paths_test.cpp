// The printer path ("D") and the file path ("F") around the report, and the
// failures that keep the design and lead back to the output menu.
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "text/cp437.h"
#include "reports/printer_sinks.h"
#include "reports/report_screens.h"
#include "reports/report_support.h"
#include "reports/temp_dir.h"
#include "support/console_fixture.h"
#include "support/screen_case.h"

namespace zelbo::testing {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of the object.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

// Works in a directory for the life of the object.
struct ScopedCwd {
    explicit ScopedCwd(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
    ~ScopedCwd() { fs::current_path(old_); }
    fs::path old_;
};

std::string dump(const ConsoleFixture& f) {
    return dump_screen(f.console.screen, f.console.cursor) + "beeps: " + std::to_string(f.terminal.beeps()) + "\n";
}

void expect_report_golden(const fs::path& file, const std::string& name) {
    const std::string difference = compare_with_golden(readable_report(file_bytes(file)), golden_path(name));
    EXPECT_TRUE(difference.empty()) << difference;
}

constexpr const char* menu_prompt = " (D)rucken, (F)ile, (G)rafik oder (Q)uit ........... ?";

TEST(PrintReport, NoticeForTwoSecondsThenThePrinterVariantAndTheMenuAgain) {
    TempDir dir;
    const fs::path printer = dir.path / "printer.prn";
    const ScopedEnv env(printer_setting, printer.c_str());
    ConsoleFixture f("<wait 2000>");
    AntennaDesign d = single_slot_design();
    move_cursor(f.console, 24, 1);
    show_text(f.console, menu_prompt, LineEnd::no);
    EXPECT_EQ(print_report(f.console, d), Step::output_menu);
    EXPECT_EQ(f.terminal.elapsed_ms(), 2000);
    EXPECT_EQ(f.row(24), "");  // the notice is gone
    EXPECT_EQ(f.console.fg, 1);
    EXPECT_EQ(d.preface_printed, 1);
    EXPECT_EQ(f.console.printer.sink, nullptr);
    expect_report_golden(printer, "printer_first.txt");
}

TEST(PrintReport, AKeyDuringTheNoticeStartsPrintingAndAnswersTheMenu) {
    TempDir dir;
    const ScopedEnv env(printer_setting, (dir.path / "printer.prn").c_str());
    ConsoleFixture f("q");
    AntennaDesign d = single_slot_design();
    EXPECT_EQ(print_report(f.console, d), Step::output_menu);
    EXPECT_EQ(f.terminal.elapsed_ms(), 0);
    EXPECT_EQ(output_menu(f.console, d), Step::new_calculation);
    EXPECT_TRUE(fs::exists(dir.path / "printer.prn"));
}

TEST(PrintReport, APrinterThatFailsShowsItsMessageAndKeepsTheDesign) {
    struct Case {
        const char* printer;  // nullptr: the spooler
        const char* path;     // where lp is looked for
        const char* message;
    };
    const Case cases[] = {
        {"/dev/full", nullptr, " Papier zu Ende - weiter mit beliebiger Taste"},
        {"/dev/zelbo-no-such-printer", nullptr, " Gerät nicht verfügbar - weiter mit beliebiger Taste"},
        {nullptr, "/nonexistent", " Gerät nicht verfügbar - weiter mit beliebiger Taste"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ScopedEnv env(printer_setting, c.printer);
        const ScopedEnv path("PATH", c.path ? c.path : std::getenv("PATH"));
        ConsoleFixture f("<wait 2000>");
        AntennaDesign d = single_slot_design();
        const AntennaDesign before = d;
        EXPECT_THROW(print_report(f.console, d), ScriptEnded);  // waits for a key on the message
        EXPECT_EQ(f.row(24), c.message);
        EXPECT_EQ(f.console.screen.at(24, 2).fg, 4);
        EXPECT_EQ(f.terminal.beeps(), 1);
        EXPECT_EQ(d.preface_printed, 0);
        EXPECT_EQ(d.offset_x_mm, before.offset_x_mm);
        EXPECT_EQ(f.console.printer.sink, nullptr);
    }
    // After the key the row is cleared and the menu comes back.
    const ScopedEnv env(printer_setting, "/dev/full");
    ConsoleFixture f("<wait 2000>x");
    AntennaDesign d = single_slot_design();
    EXPECT_EQ(print_report(f.console, d), Step::output_menu);
    EXPECT_EQ(f.row(24), "");
    EXPECT_EQ(f.console.fg, 1);
}

TEST(FileReport, EmptyNamesAreRefusedThenTheFileIsWrittenAndTheQuestionAsked) {
    TempDir dir;
    const ScopedCwd cwd(dir.path);
    ConsoleFixture f("<Enter><Enter>ANT1<Enter>N");
    f.fill_rows();
    AntennaDesign d = single_slot_design();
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

TEST(FileReport, ASecondReportOfTheSameNameReplacesTheFirstWithoutThePreface) {
    TempDir dir;
    const ScopedCwd cwd(dir.path);
    ConsoleFixture f("A.B<Enter>A.B<Enter>");
    AntennaDesign d = single_slot_design();
    ASSERT_EQ(file_report(f.console, d), Step::file_question);
    const std::string first = file_bytes(dir.path / "A.B.Txt");
    ASSERT_EQ(file_report(f.console, d), Step::file_question);
    EXPECT_EQ(report_line_count(file_bytes(dir.path / "A.B.Txt")), report_line_count(first) - 8);
}

TEST(FileReport, NonAsciiLettersNameTheFileAsTheFileSystemShowsThem) {
    TempDir dir;
    const ScopedCwd cwd(dir.path);
    ConsoleFixture f("Größe<Enter>");
    AntennaDesign d = single_slot_design();
    ASSERT_EQ(file_report(f.console, d), Step::file_question);
    EXPECT_TRUE(fs::exists(dir.path / "Größe.Txt"));
    EXPECT_NE(file_bytes(dir.path / "Größe.Txt").find("Wandst\x84rke"), std::string::npos);  // contents in CP437
}

TEST(FileReport, AFileThatCannotBeWrittenShowsItsMessageAndLeadsToTheMenu) {
    TempDir dir;
    const ScopedCwd cwd(dir.path);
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
        ConsoleFixture f(std::string(c.name) + "<Enter>x");
        AntennaDesign d = single_slot_design();
        EXPECT_EQ(file_report(f.console, d), Step::output_menu);
        EXPECT_EQ(d.preface_filed, 0);
        EXPECT_EQ(f.console.file.sink, nullptr);
        EXPECT_EQ(f.row(24), "");
        EXPECT_EQ(f.terminal.beeps(), 1);
    }
    ConsoleFixture f("nodir/ANT1<Enter>");
    AntennaDesign d = single_slot_design();
    EXPECT_THROW(file_report(f.console, d), ScriptEnded);
    EXPECT_EQ(f.row(24), " Pfad nicht gefunden - weiter mit beliebiger Taste");
    for (int col = 1; col <= 80; ++col) EXPECT_EQ(f.console.screen.at(24, col).fg, 4) << col;
}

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
    EXPECT_EQ(f.row(22), " Neue Berechnung ......................... ( J / N ) ?");
    EXPECT_EQ(f.row(23), " Falsche Eingabe ............. !");
    EXPECT_EQ(f.row(24), "");
}

}  // namespace
}  // namespace zelbo::testing
