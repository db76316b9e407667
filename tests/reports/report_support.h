// Helpers of the report tests: a sink that keeps what it is given, the
// readable form of report bytes and the two worked designs.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/byte_sink.h"
#include "design/antenna_design.h"

namespace zelbo::testing {

// Keeps the bytes in a string that the test owns; close() is counted.
class MemorySink : public ByteSink {
public:
    explicit MemorySink(std::string& bytes, int* closes = nullptr) : bytes_(bytes), closes_(closes) {}
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    void close() override {
        if (closes_) ++*closes_;
    }

private:
    std::string& bytes_;
    int* closes_;
};

// Report bytes as a golden file holds them: every line in UTF-8 closed by
// "|" (so trailing blanks show), the form feed as "␌".  A line end other
// than CR LF, or bytes after the last one, are marked "<bad line end>".
std::string readable_report(std::string_view cp437_bytes);

// Number of lines (CR LF) in report bytes.
int report_line_count(std::string_view bytes);

// A design entered as the entry page enters it, and calculated; the worked
// single-slot design (a format warning) and the foil design (no warnings).
AntennaDesign entered_design(float freq_ghz, float wall_mm, float outer_width_mm, float outer_height_mm, float foil_mm,
                             float foil_er, float bandwidth_mhz, const char* pattern, float slots);
AntennaDesign single_slot_design();
AntennaDesign foil_design();

std::string golden_path(const std::string& name);

}  // namespace zelbo::testing
