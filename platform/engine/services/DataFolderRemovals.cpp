#include "platform/engine/services/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/DataFolderInside.h"

// Clearing and removing what stands at a path of the data folder, and walking a tree for it through one descriptor at a
// time, within its file system.
namespace engine::files::inside {
namespace {

/// To climb back to a folder already entered, which is then checked to be the one that was left.
constexpr int kParentFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

/// The names in the folder that `folder` holds, "." and ".." left out, listed through that very folder, not one
/// opened again by its name. Null when it cannot be listed.
std::optional<std::vector<std::string>> namesIn(int folder) {
    const int copy = dup(folder);
    DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
    if (!listing) {
        if (copy >= 0) {
            ::close(copy);
        }
        return std::nullopt;
    }
    rewinddir(listing);  // the copy shares the position of the folder's descriptor
    std::vector<std::string> names;
    while (const dirent* entry = readdir(listing)) {
        if (const std::string_view entryName = entry->d_name; entryName != "." && entryName != "..") {
            names.emplace_back(entryName);
        }
    }
    closedir(listing);
    return names;
}

/// What a walk does with each entry that is not a folder, given the folder that holds it: 0, or the errno that ends the
/// walk.
using EntryAction = int (*)(int folder, const std::string& name, const struct stat& status);

/// One folder of a walk: its name in the folder above, which it is, and the folders in it still to be walked.
struct Level {
    std::string name;
    FolderId id;
    std::vector<std::string> folders;
};

/// Walks the folder `name` of `folder` and all under it, following no link, with `act` on every entry that is not a
/// folder. With `removing`, each folder is removed once walked, and the first failure ends the walk; without, a folder
/// that cannot be walked is left and the walk goes on, to give the first failure at its end. However deep the tree,
/// one folder is held open at a time: a folder is listed and changed through the one descriptor that it was entered
/// with, and the way back up goes through "..", which must be the folder that was entered, or the walk ends (EBUSY):
/// the tree was moved while it was walked, and what is above is no longer what was asked for. A folder of another file
/// system than the one that holds `name` (a card), or one bound there from elsewhere, is never entered: it is left with
/// all that it holds, and ends the walk (EXDEV) as any failure does, since what it holds is not the data folder's.
int walkTree(int folder, const std::string& name, bool removing, EntryAction act) {
    const std::optional<FolderId> holder = idOf(folder);
    Descriptor current(openBeneath(folder, name, kFolderFlags));
    if (!holder || current.get() < 0) {
        if (errno == EXDEV) {
            log("%s is another file system mounted in the data folder, and is left with all that it holds",
                name.c_str());
        }
        return errno;
    }
    std::vector<Level> levels;
    int error = 0;
    const auto enter = [&](std::string levelName) {
        const std::optional<FolderId> id = idOf(current.get());
        const std::optional<std::vector<std::string>> names = id ? namesIn(current.get()) : std::nullopt;
        if (!names) {
            return errno ? errno : EIO;
        }
        Level level{std::move(levelName), *id, {}};
        for (const std::string& entryName : *names) {
            const std::optional<struct stat> status = statAt(current.get(), entryName);
            int failed = !status && errno != ENOENT ? errno : 0;
            if (status && S_ISDIR(status->st_mode)) {
                level.folders.push_back(entryName);
            } else if (status) {
                failed = act(current.get(), entryName, *status);
            }
            if (failed && removing) {
                return failed;
            }
            error = error ? error : failed;
        }
        levels.push_back(std::move(level));
        return 0;
    };
    int failed = enter(name);
    while (!failed && !levels.empty()) {
        if (Level& level = levels.back(); !level.folders.empty()) {
            std::string inner = std::move(level.folders.back());
            level.folders.pop_back();
            Descriptor next(openBeneath(current.get(), inner, kFolderFlags));
            if (next.get() < 0) {
                failed = errno == ENOENT ? 0 : errno;
                if (failed == EXDEV) {
                    log("%s is another file system mounted in the data folder, and is left with all that it holds",
                        inner.c_str());
                }
            } else {
                std::swap(current, next);
                failed = enter(std::move(inner));
                if (failed && !removing) {
                    std::swap(current, next);  // back to the folder that holds the one that could not be walked
                }
                next.reset();
            }
            if (failed && !removing) {
                error = error ? error : failed;
                failed = 0;
            }
            continue;
        }
        const std::string walked = std::move(levels.back().name);
        levels.pop_back();
        if (levels.empty()) {
            break;
        }
        current.reset(openat(current.get(), "..", kParentFlags));
        if (current.get() < 0 || idOf(current.get()) != levels.back().id) {
            failed = EBUSY;
        } else if (removing && unlinkat(current.get(), walked.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
            failed = errno;
        }
    }
    current.reset();
    if (!failed && removing && unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
        failed = errno;
    }
    return failed ? failed : error;
}

int unlinkEntry(int folder, const std::string& name, const struct stat&) {
    return unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno;
}

/// Removes a draft of the game's that a stop left. A draft is only ever made as a plain file, so a folder whose name
/// ends as a draft's does is no draft: it may be one that an archive unpacked, and what it holds is kept (and
/// searched). A link so named goes, without following it.
int removeDraft(int folder, const std::string& name, const struct stat& status) {
    if (!(S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) || !name.ends_with(kDraftSuffix)) {
        return 0;
    }
    if (isMountPoint(folder, name)) {
        return 0;  // a file bound there from elsewhere, which is left as it is: the game drafts beside it
    }
    log("Removed the draft %s that a stop left", name.c_str());
    return unlinkEntry(folder, name, status);
}

WriteResult clearing(const std::string& root, const std::string& relative, bool keepFile) {
    Place place = placeOf(root, relative, false);
    if (place.error) {
        // A path that leads nowhere inside the root has nothing of it to clear.
        return {place.error == ENOENT || place.error == ENOTDIR || place.error == ELOOP ? 0 : place.error};
    }
    // Every copy of the file kept beside a mount point goes with it, the one that the game reads and any older one:
    // a cleared file is never read back from there. A mount is then left as any (EXDEV).
    const std::string name = place.name;
    const std::string beside = besideMounts(place.folder.get(), name);
    std::vector<std::string> places = copiesAfter(place.folder.get(), name, beside);
    if (beside != name) {
        places.insert(places.begin(), beside);
    }
    int error = 0;
    // The last first, as a fold goes, so that a stop part of the way leaves no copy past a name left free.
    for (const std::string& copy : std::views::reverse(places)) {
        place.name = copy;
        const int failed = clearFor(place, keepFile, false);
        error = error ? error : failed;
    }
    place.name = name;
    const int failed = clearFor(place, keepFile, false);
    return {error ? error : failed};
}

}  // namespace

int removeAt(int folder, const std::string& name) {
    const std::optional<struct stat> status = statAt(folder, name);
    if (!status) {
        return errno == ENOENT ? 0 : errno;
    }
    if (!S_ISDIR(status->st_mode)) {
        return unlinkEntry(folder, name, *status);
    }
    const int error = walkTree(folder, name, true, unlinkEntry);
    return error == ENOENT ? 0 : error;
}

int clearFor(const Place& place, bool keepFile, bool trusted) {
    const std::optional<struct stat> status = statAt(place.folder.get(), place.name);
    const bool kept = status && keepFile && S_ISREG(status->st_mode) &&
                      (!trusted || isTrusted(*status, keepsOwners(place.folder.get())));
    if (!status || kept) {
        return !status && errno != ENOENT ? errno : 0;
    }
    log("%s is in the way of a file of its own, or is not this user's alone, and is made afresh", place.name.c_str());
    const int error = removeAt(place.folder.get(), place.name);
    if ((error == EACCES || error == EPERM) && isTheirsInOurs(place.folder.get(), *status)) {
        return setAside(place.folder.get(), place.name);
    }
    return error;
}

}  // namespace engine::files::inside

namespace engine::files {

using namespace inside;

WriteResult clearPath(const std::string& root, const std::string& relative) {
    return clearing(root, relative, false);
}

WriteResult removeTree(const std::string& root, const std::string& relative) {
    const Place place = placeOf(root, relative, false);
    if (place.error) {
        return {place.error};
    }
    const std::optional<struct stat> status = statAt(place.folder.get(), place.name);
    if (!status || !S_ISDIR(status->st_mode)) {
        return {status ? ENOTDIR : errno};
    }
    // Only plain files are removed: a link, or anything else, ends the walk.
    const auto removeFile = [](int folder, const std::string& name, const struct stat& entry) {
        return S_ISREG(entry.st_mode) ? unlinkEntry(folder, name, entry) : ELOOP;
    };
    return {walkTree(place.folder.get(), place.name, true, removeFile)};
}

WriteResult removeEmptyFolder(const std::string& root, const std::string& relative) {
    const Place place = placeOf(root, relative, false);
    if (place.error) {
        return {place.error};
    }
    return {errorOr(unlinkat(place.folder.get(), place.name.c_str(), AT_REMOVEDIR) == 0)};
}

WriteResult clearUnlessFile(const std::string& root, const std::string& relative) {
    return clearing(root, relative, true);
}

WriteResult removeDrafts(const std::string& root) {
    int error = 0;
    const Descriptor folder = enterRoot(root, Reach::Change, false, error);
    if (error) {
        // A root where something else is mounted holds no draft of the game's either.
        return {error == ENOENT || error == EXDEV ? 0 : error};
    }
    const std::lock_guard lock(draftMutex);
    // A file system mounted inside holds no draft of the game's.
    error = walkTree(folder.get(), ".", false, removeDraft);
    return {isNothingThere(error) || error == EXDEV ? 0 : error};
}

}  // namespace engine::files
