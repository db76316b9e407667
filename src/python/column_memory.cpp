#include "python/column_memory.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <vector>

namespace py = pybind11;

namespace zelbo {

namespace {

// Below this a column stays with NumPy (a few pages are no cost to fault).
constexpr std::size_t own_mapping_from_bytes = std::size_t{1} << 20;

struct Mapping {
    void* start;
    std::size_t bytes;
};

}  // namespace

py::array new_column(const py::dtype& dtype, std::size_t count) {
    const auto item = static_cast<std::size_t>(dtype.itemsize());
    const std::size_t wanted = count * item;
    if (wanted < own_mapping_from_bytes) {
        py::array small(dtype, std::vector<py::ssize_t>{static_cast<py::ssize_t>(count)}, std::vector<py::ssize_t>{});
        std::memset(small.mutable_data(), 0, wanted);
        return small;
    }
    // No transparent huge pages asked for: where the system compacts memory
    // for them on demand (defrag "madvise", Debian's default) a first call
    // took 2.7 s instead of 0.7 s, and stalls of 1.6 s came back now and then.
    void* start = mmap(nullptr, wanted, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    auto* owner = new Mapping{start, wanted};
    py::capsule keep(owner, [](void* p) {
        auto* m = static_cast<Mapping*>(p);
        munmap(m->start, m->bytes);
        delete m;
    });
    return py::array(dtype, std::vector<py::ssize_t>{static_cast<py::ssize_t>(count)},
                     std::vector<py::ssize_t>{static_cast<py::ssize_t>(item)}, start, keep);
}

}  // namespace zelbo
