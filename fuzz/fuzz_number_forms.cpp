// Any float in any template: the number forms never crash and never write
// "nan" or "inf".
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/number_forms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    float x;
    std::memcpy(&x, data, 4);
    const std::string_view picture(reinterpret_cast<const char*>(data + 4), size - 4);
    const float values[] = {x, -x, x * 0.5f};
    const std::string free_text = zelbo::free_number_text(x);
    const std::string filled = zelbo::picture_text(picture, values);
    for (const std::string* text : {&free_text, &filled})
        if (text->find("nan") != std::string::npos || text->find("inf") != std::string::npos) std::abort();
    return 0;
}
