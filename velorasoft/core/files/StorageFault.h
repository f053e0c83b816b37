#pragma once

#include <cstdint>

namespace vl {

/// Why the writable root would not take a write or a removal. The player is told differently: room can be made, while
/// a store that refuses to be written (read-only, or not the game's) must be mended outside the game.
enum class StorageFault : uint8_t { None, NoRoom, NotWritable };

/// The one rule for an errno value, to be taken before anything is logged: the disk, the user's quota or the size
/// allowed for one file is full (room), the storage refuses to be written (read-only, not ours, or failing), or
/// neither, as for 0, a path that is wrong or a file that is missing, which are no fault of the storage.
StorageFault storageFaultOf(int error);

/// The same for a file that is there but could not be read (EIO, EACCES, one too large to read...): whatever the
/// errno, the storage fails the game, and a store that cannot be read is told as one that cannot be written.
StorageFault readFaultOf(int error);

/// The graver of two.
inline StorageFault graver(StorageFault first, StorageFault second) {
    return first > second ? first : second;
}

}  // namespace vl
