#include "velorasoft/core/files/StorageFault.h"

#include <cerrno>

#include "platform/engine/services/DataFolder.h"

namespace vl {

StorageFault storageFaultOf(int error) {
    // A file grown past the size that the system allows for one is short of room as well.
    if (engine::files::WriteResult{error}.isNoRoom() || error == EFBIG) {
        return StorageFault::NoRoom;
    }
    switch (error) {
        case EROFS:
        case EACCES:
        case EPERM:
        case EIO:
        // A file system mounted in the data folder, which the game never changes through, nor removes.
        case EXDEV:
        case EBUSY:
            return StorageFault::NotWritable;
        default:
            return StorageFault::None;
    }
}

StorageFault readFaultOf(int error) {
    return error == 0 ? StorageFault::None : StorageFault::NotWritable;
}

}  // namespace vl
