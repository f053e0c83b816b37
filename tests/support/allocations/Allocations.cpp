#include "tests/support/allocations/Allocations.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace rig {
namespace {

thread_local bool counting = false;
int allocations = 0;

/// Whether the call comes from a shared library other than the C and C++ runtimes and the game's own, as the GL
/// driver's: what such a library allocates inside its calls is its own affair.
bool inAnotherLibrary(void* caller) {
    Dl_info library{};
    const std::string_view path = dladdr(caller, &library) && library.dli_fname ? library.dli_fname : "";
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return name.find(".so") != name.npos && !name.starts_with("libstdc++") && !name.starts_with("libc.") &&
           !name.starts_with("libvelora");
}

void countAllocation(const volatile void*, size_t) {
    if (!std::exchange(counting, false)) {
        return;
    }
    std::array<void*, 12> callers{};
    const int depth = backtrace(callers.data(), callers.size());
    allocations += std::none_of(callers.begin(), callers.begin() + depth, inAnotherLibrary);
    counting = true;
}

}  // namespace

int allocationsOf(const std::function<void()>& work) {
    [[maybe_unused]] static const int installed =
        __sanitizer_install_malloc_and_free_hooks(countAllocation, [](const volatile void*) {});
    allocations = 0;
    counting = true;
    work();
    counting = false;
    return allocations;
}

}  // namespace rig
