// Any entered line: the number reading never crashes, and an accepted value
// is a finite float.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/line_reading.h"
#include "console/number_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const zelbo::NumberReading reading = zelbo::read_number_line(line);
    if (reading.status == zelbo::NumberReading::Status::ok && !std::isfinite(reading.value)) std::abort();
    (void)zelbo::read_text_line(line);
    return 0;
}
