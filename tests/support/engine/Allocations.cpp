/*
 * Counts allocations through a sanitizer hook that, once installed, stays, and acts only on a
 * thread that is running the measured work.
 */
#include "tests/support/engine/Allocations.h"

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

void countAllocation(const volatile void*, size_t) {
    // Off while the hook works, since backtrace and dladdr may allocate and would enter it again.
    if (!std::exchange(counting, false)) {
        return;
    }
    std::array<void*, 12> callers{};
    const int depth = backtrace(callers.data(), callers.size());
    // Adds 1 or 0: a single frame in, say, libGL.so leaves the allocation out; a frame that dladdr
    // cannot place does not.
    allocations += std::none_of(callers.begin(), callers.begin() + depth, [](void* caller) {
        Dl_info library{};
        const std::string_view name = dladdr(caller, &library) ? library.dli_fname : "";
        return name.find(".so") != name.npos && name.find("libstdc++") == name.npos && name.find("libc.") == name.npos;
    });
    counting = true;
}

}  // namespace

int allocationsOf(const std::function<void()>& work) {
    // Static, so that later calls do not add the hooks again and count each allocation twice.
    [[maybe_unused]] static const int installed =
        __sanitizer_install_malloc_and_free_hooks(countAllocation, [](const volatile void*) {});
    allocations = 0;
    counting = true;
    work();
    counting = false;
    return allocations;
}

}  // namespace rig
