// The loadable module of the drawings (see drawing_plugin.h).
#include "drawing/drawing_plugin.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "drawing/cut_drawing.h"

namespace {

void set_message(ZelboDrawingResult* result, const char* text) {
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
    std::strncpy(result->message, text, sizeof result->message - 1);
    result->message[sizeof result->message - 1] = '\0';
}

}  // namespace

// Returns 0 with bytes and size set, 1 with the measures of a sheet that is too large, or 2 with a
// message. A C interface cannot pass on a C++ exception, so those of the drawing end in the
// handlers here. design and result must not be null; a null date leaves the title block's date
// empty.
extern "C" __attribute__((visibility("default"))) int zelbo_draw_cut_plan(const zelbo::AntennaDesign* design,
                                                                           int format, int ends, int paper,
                                                                           const char* date,
                                                                           ZelboDrawingResult* result) {
    using namespace zelbo;
    try {
        // The record copied with this module's own C++ runtime.
        AntennaDesign d = *design;
        DrawingOptions options;
        options.ends = static_cast<SlotEnds>(ends);
        options.paper = static_cast<PaperSize>(paper);
        options.date = date ? date : "";
        const std::string bytes = cut_drawing(d, static_cast<DrawingFormat>(format), options);
        // malloc(0) may return null, which would look like a lack of memory. The buffer passes to
        // the caller as malloc memory.
        result->bytes = static_cast<char*>(std::malloc(bytes.size() ? bytes.size() : 1));
        if (!result->bytes) {
            set_message(result, "out of memory");
            return 2;
        }
        std::memcpy(result->bytes, bytes.data(), bytes.size());
        result->size = bytes.size();
        return 0;
    } catch (const DrawingTooLarge& size) {
        result->width_mm = size.width_mm;
        result->height_mm = size.height_mm;
        return 1;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its handler has to come first.
        set_message(result, "out of memory");
    } catch (const std::exception& e) {
        set_message(result, e.what());
    } catch (...) {
        set_message(result, "the drawing failed");
    }
    return 2;
}
