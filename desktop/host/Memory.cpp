#include "desktop/host/Memory.h"

#include <malloc.h>

namespace desktop {
namespace {

constexpr int kLargeBlock = 128 * 1024;

}  // namespace

bool keepLargeBlocksOutOfTheHeap() {
    // Setting the threshold at all also ends its own adjustment.
    return mallopt(M_MMAP_THRESHOLD, kLargeBlock) == 1;
}

}  // namespace desktop
