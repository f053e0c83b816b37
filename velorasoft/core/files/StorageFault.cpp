#include "velorasoft/core/files/StorageFault.h"

#include <cerrno>

#include "platform/engine/services/DataFolder.h"

namespace vl {

StorageFault storageFaultOf(int error) {
    // A file grown past the size that the system allows for one is short of room as well.
    return engine::files::WriteResult{error}.isNoRoom() || error == EFBIG ? StorageFault::NoRoom
                                                                          : StorageFault::NotWritable;
}

bool isRefusedByStorage(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
        case EROFS:
        case EACCES:
        case EPERM:
        case EIO:
            return true;
        default:
            return false;
    }
}

}  // namespace vl
