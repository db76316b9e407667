/*
 * Finds the drawing module near the program, loads it, has it draw one cut plan and returns the
 * bytes. The module is open only for the length of one call, so whatever it hands back must be
 * copied before the function returns or throws.
 */
#include "cli/drawing_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "cli/output_writing.h"
#include "cli/usage_error.h"
#include "drawing/drawing_plugin.h"

namespace zelbo {

namespace {

struct ModuleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};

// A path without a slash gives ".", so the search then starts in the current folder.
std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> draw_through_module(const std::string& executable, const AntennaDesign& d,
                                               DrawingFormat format, const DrawingOptions& options) {
    // Beside the program in the build folder, in lib/zelbo/ when installed.
    const std::string folder = folder_of(executable);
    std::string path;
    // The first candidate that exists is taken, even if it then fails to load; the second is not
    // tried after that.
    for (const std::string& candidate : {folder + "/" + drawing_module_file, folder + "/" + drawing_module_installed}) {
        if (access(candidate.c_str(), F_OK) == 0) {
            path = candidate;
            break;
        }
    }
    if (path.empty()) return std::nullopt;
    // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a drawing.
    std::unique_ptr<void, ModuleCloser> module(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!module) {
        const char* why = dlerror();
        throw UsageError{"the drawing module cannot be loaded: " + std::string(why ? why : path)};
    }
    const auto draw = reinterpret_cast<ZelboDrawCutPlan>(dlsym(module.get(), drawing_module_symbol));
    if (!draw) throw UsageError{"the drawing module " + path + " has no " + drawing_module_symbol};
    ZelboDrawingResult result;
    const int status = draw(&d, static_cast<int>(format), static_cast<int>(options.ends),
                            static_cast<int>(options.paper), options.date.c_str(), &result);
    // Status 1 comes with the size in the result, any other nonzero status with a message.
    if (status == 1) throw DrawingTooLarge{result.width_mm, result.height_mm};
    if (status != 0) throw OutputFailure{std::string("the drawing failed: ") + result.message};
    std::string bytes(result.bytes, result.size);
    // The buffer belongs to the caller after a success and is released with free, so the module
    // must allocate it with malloc.
    std::free(result.bytes);
    return bytes;
}

}  // namespace zelbo
