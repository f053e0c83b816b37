/*
 * Allocation calls that charge each block to the innermost budget living on the calling thread,
 * and pass straight through when there is none. An allocation asks `mayTake`, then the C library,
 * then records the block with `took`; a release goes through `gives` first.
 */
#include "velorasoft/core/archive/ArchiveMemory.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace vl {
namespace {

thread_local ArchiveMemoryBudget* current = nullptr;

}  // namespace

/// The library's memory calls, counted by the budget of the thread if there is one.
struct ArchiveMemory {
    static bool mayTake(size_t bytes) {
        ArchiveMemoryBudget* budget = current;
        // With a limit of 100 and 70 held, 30 more passes and 31 is refused. The `std::min` keeps
        // the unsigned subtraction from wrapping.
        if (!budget || bytes <= budget->limit_ - std::min(budget->held_, budget->limit_)) {
            return true;
        }
        budget->largestRefused_ = std::max(budget->largestRefused_, bytes);
        errno = ENOMEM;
        return false;
    }
    static void took(void* block, size_t bytes) {
        if (ArchiveMemoryBudget* budget = current; budget && block) {
            budget->blocks_[block] = bytes;
            budget->held_ += bytes;
        }
    }
    /// The size that was counted for the block, or 0.
    static size_t gives(void* block) {
        ArchiveMemoryBudget* budget = current;
        if (!budget || !block) {
            return 0;
        }
        const auto found = budget->blocks_.find(block);
        if (found == budget->blocks_.end()) {
            return 0;
        }
        const size_t bytes = found->second;
        budget->held_ -= bytes;
        budget->blocks_.erase(found);
        return bytes;
    }
};

ArchiveMemoryBudget::ArchiveMemoryBudget(size_t bytes) : limit_(bytes), previous_(std::exchange(current, this)) {}

ArchiveMemoryBudget::~ArchiveMemoryBudget() {
    // Budgets on a thread nest, so they must end in the reverse order of their making.
    current = previous_;
}

}  // namespace vl

extern "C" {

void* vl_archive_malloc(size_t bytes) {
    void* block = vl::ArchiveMemory::mayTake(bytes) ? std::malloc(bytes) : nullptr;
    vl::ArchiveMemory::took(block, bytes);
    return block;
}

void* vl_archive_calloc(size_t count, size_t size) {
    // A wrapped product would look small enough to pass the budget.
    if (size != 0 && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    void* block = vl::ArchiveMemory::mayTake(count * size) ? std::calloc(count, size) : nullptr;
    vl::ArchiveMemory::took(block, count * size);
    return block;
}

void vl_archive_free(void* block) {
    vl::ArchiveMemory::gives(block);
    std::free(block);
}

void* vl_archive_realloc(void* block, size_t bytes) {
    if (block && bytes == 0) {
        vl_archive_free(block);
        return nullptr;
    }
    // The old size is given back first, so only the new one counts: with a limit of 100, a lone
    // block of 60 may grow to 90.
    const size_t before = vl::ArchiveMemory::gives(block);
    if (!vl::ArchiveMemory::mayTake(bytes)) {
        // A `before` of 0 passes null, which `took` ignores, so an uncounted block stays
        // uncounted.
        vl::ArchiveMemory::took(before != 0 ? block : nullptr, before);
        return nullptr;  // the old block stays, as the library expects of a failed realloc
    }
    void* moved = std::realloc(block, bytes);
    if (moved) {
        vl::ArchiveMemory::took(moved, bytes);
    } else if (before != 0) {
        vl::ArchiveMemory::took(block, before);
    }
    return moved;
}

char* vl_archive_strdup(const char* text) {
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(vl_archive_malloc(size));
    return copy ? static_cast<char*>(std::memcpy(copy, text, size)) : nullptr;
}
}
