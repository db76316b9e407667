// Any float in any template: the number forms never crash and never write
// "nan" or "inf".
#include <cctype>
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
    // Letters of the template are copied as they are; only a template
    // without letters shows what the fields made of the values.
    bool template_has_letters = false;
    for (const char ch : picture) template_has_letters |= std::isalpha(static_cast<unsigned char>(ch)) != 0;
    for (const std::string* text : {&free_text, &filled}) {
        if (text == &filled && template_has_letters) continue;
        if (text->find("nan") != std::string::npos || text->find("inf") != std::string::npos) std::abort();
    }
    return 0;
}
