// Any design file: it is read or refused with a usage message, never a
// crash; a design it gives is entered in the dialogue's order, and one the
// dialogue accepts has only finite values in its JSON and 13 result lines,
// one it refuses a reason.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/design_options.h"
#include "script/record_text.h"
#include "script/refusal_reason.h"
#include "script/script_outputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelbo;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DesignInputs in;
    try {
        in = design_inputs(design_file_texts(text, "fuzz"));
    } catch (const UsageError& e) {
        if (e.message.empty() || e.message.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const EnteredDesign e = enter_design(in);
    if (e.refusal) {
        if (refusal_text(e).reason.empty()) std::abort();
        return 0;
    }
    std::string json;
    append_json_design(json, in, e, nullptr);
    if (json.find("null") != std::string::npos) std::abort();
    if (result_lines(e.design).size() != 13) std::abort();
    return 0;
}
