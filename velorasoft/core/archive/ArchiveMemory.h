#pragma once

#include <cstddef>
#include <unordered_map>

namespace vl {

/// Bounds what the 7z reader's library holds at once while it reads an archive, on this thread, for as long as this
/// lives. The library believes the counts that an archive declares, and would reserve gigabytes for a few bytes of
/// header; its memory calls are ours (cmake/Dependencies.cmake), and past the budget they fail as on a full memory.
class ArchiveMemoryBudget {
public:
    explicit ArchiveMemoryBudget(size_t bytes);
    ~ArchiveMemoryBudget();
    ArchiveMemoryBudget(const ArchiveMemoryBudget&) = delete;
    ArchiveMemoryBudget& operator=(const ArchiveMemoryBudget&) = delete;

    /// The largest request that was refused, or 0.
    size_t largestRefused() const { return largestRefused_; }

private:
    friend struct ArchiveMemory;

    size_t limit_;
    size_t held_ = 0;
    size_t largestRefused_ = 0;
    /// What it has counted, by block: a block taken before the budget gives nothing back.
    std::unordered_map<void*, size_t> blocks_;
    ArchiveMemoryBudget* previous_;
};

}  // namespace vl

/// The archive library's memory calls, under the names that its copy calls them by.
extern "C" {
void* vl_archive_malloc(size_t bytes);
void* vl_archive_calloc(size_t count, size_t size);
void* vl_archive_realloc(void* block, size_t bytes);
void vl_archive_free(void* block);
char* vl_archive_strdup(const char* text);
}
