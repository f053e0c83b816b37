/*
 * Renames an entry within its own folder to the first free name of a numbered series, and tells
 * when a folder is another user's inside one of ours.
 */
#include "platform/engine/services/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/DataFolderInside.h"

// Setting aside what stands where the game keeps a file or a folder and cannot be removed: a folder of another user's.
namespace engine::files::inside {

int setAside(int folder, const std::string& name, const char* why, std::string* given) {
    for (int number = 1; number <= kMostSetAside; ++number) {
        const std::string aside = name + ".old" + (number == 1 ? std::string() : "." + std::to_string(number));
        // A taken name fails with EEXIST instead of being replaced, so for "save" the tries run
        // save.old, save.old.2, save.old.3.
        if (renameat2(folder, name.c_str(), folder, aside.c_str(), RENAME_NOREPLACE) == 0) {
            if (why) {
                log("%s %s: it is set aside as %s", name.c_str(), why, aside.c_str());
            }
            if (given) {
                *given = aside;
            }
            return syncFolder(folder);
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

bool isTheirsInOurs(int folder, const struct stat& status) {
    struct stat holder{};
    // A failed fstat counts as no, and clearFor then returns the removal's own error.
    return S_ISDIR(status.st_mode) && status.st_uid != geteuid() && fstat(folder, &holder) == 0 &&
           holder.st_uid == geteuid() && keepsOwners(folder);
}

}  // namespace engine::files::inside
