#pragma once

#include <cstdint>

namespace vl {

/// Why the writable root would not take a write or a removal. The player is told differently: room can be made, while
/// a store that refuses to be written (read-only, or not the game's) must be mended outside the game.
enum class StorageFault : uint8_t { None, NoRoom, NotWritable };

/// Of an errno value, as `engine::files::WriteResult` tells room; a limit on the size of files counts as lack of room
/// too, and an unknown cause as a refusal.
StorageFault storageFaultOf(int error);

/// Whether an errno says that the storage itself refused (it is full, read-only, not ours to write, or failing),
/// rather than that the path was wrong, such as a file where a folder should be.
bool isRefusedByStorage(int error);

/// The graver of two.
inline StorageFault graver(StorageFault first, StorageFault second) {
    return first > second ? first : second;
}

}  // namespace vl
