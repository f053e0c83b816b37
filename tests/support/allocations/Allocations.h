#pragma once

#include <functional>

namespace rig {

/// How many allocations `work` makes on this thread that no library but the C and C++ runtimes and the game's own has
/// a part in, which leaves out the GL driver's. Counted through the address sanitizer's allocator: where the build has
/// none, a test skips. Only the programs that tests/CMakeLists.txt names link it.
int allocationsOf(const std::function<void()>& work);

}  // namespace rig
