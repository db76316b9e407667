// Placeholder until the number forms are built.
#include "console/number_forms.h"

#include <cstdio>
#include <cstdlib>

namespace zelbo {

std::string free_number_text(float x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%c%.7g ", x < 0 ? '-' : ' ', x < 0 ? -x : x);
    return buf;
}

std::string picture_text(std::string_view picture, std::span<const float>) { return std::string(picture); }

NumberReading read_number_line(std::string_view line) {
    std::string s(line);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    return {NumberReading::Status::ok, v};
}

std::optional<std::string> read_text_line(std::string_view line) { return std::string(line); }

}  // namespace zelbo
