#pragma once

#include <functional>

namespace rig {

/// How many allocations `work` makes that no library but the C and C++ runtimes has a part in, which leaves out the GL
/// driver's. Counted through the address sanitizer's allocator: where the build has none, a test skips.
int allocationsOf(const std::function<void()>& work);

}  // namespace rig
