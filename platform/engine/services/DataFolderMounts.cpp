#include "platform/engine/services/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/DataFolderInside.h"

// Keeping a file or a folder beside a mount point at its name, and bringing it back to the name once nothing is mounted
// there, so that it has one place at a time.
namespace engine::files::inside {
namespace {

/// The mount points that have been said, each once in a run.
std::mutex toldMutex;
std::set<std::string> toldMounts;

/// The name that `besideMounts` tries as its `number`th for the file `name`: the name itself first, then `NAME.2`,
/// `NAME.3`... with `suffix` after it.
std::string besideName(const std::string& name, int number, std::string_view suffix = {}) {
    return (number == 1 ? name : name + "." + std::to_string(number)) + std::string(suffix);
}

/// Whether the file that `newer` describes was changed after the one that `older` describes.
bool isNewer(const struct stat& newer, const struct stat& older) {
    return std::pair(newer.st_mtim.tv_sec, newer.st_mtim.tv_nsec) >
           std::pair(older.st_mtim.tv_sec, older.st_mtim.tv_nsec);
}

/// Moves the folder `copy` of `folder`, one that the game kept beside a mount point at `place`, back onto `place` now
/// that nothing is mounted there: the copy is where the game was played last, since the game keeps one there only
/// while the name is mounted, and what lay under the mount is older. That goes, or stays set aside where it cannot.
/// Gives the name at which the game's folder now lies: `place`, or the copy where it cannot be moved.
std::string foldFolder(int folder, const std::string& place, const std::string& copy) {
    // The older is set aside first, under a name that no start takes for a copy, then the copy takes its place, and
    // only then does the older go: a stop at any step loses neither, nor leaves the older at the copy's name, where the
    // next start would move it back in place of the newer.
    std::string aside;
    int error = statAt(folder, place) ? setAside(folder, place, nullptr, &aside) : 0;
    if (error == EINVAL || error == ENOSYS) {
        // A file system or a kernel without the rename that replaces nothing: the older goes first, where it stands,
        // and the copy, untouched till then, is moved at the next start where a stop comes between.
        error = removeAt(folder, place);
    }
    error = error ? error : errorOr(renameat(folder, copy.c_str(), folder, place.c_str()) == 0);
    if (error) {
        log("Cannot move %s, kept beside a mount point, back onto %s (%s): the game keeps its folder there still",
            copy.c_str(), place.c_str(), std::strerror(error));
        return copy;
    }
    log("%s is no longer a mount point: the folder %s, where the game was played last, is moved onto it", place.c_str(),
        copy.c_str());
    if (!aside.empty() && removeAt(folder, aside) != 0) {
        log("%s holds the older of the game's folders and cannot be removed: it is set aside as %s", place.c_str(),
            aside.c_str());
    }
    syncFolder(folder);
    return place;
}

}  // namespace

bool isMountPoint(int folder, const std::string& name) {
    const Descriptor entry(openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    return entry.get() >= 0 && !isOnSameMount(folder, entry.get());
}

bool isFirstTold(const std::string& name) {
    const std::lock_guard lock(toldMutex);
    return toldMounts.insert(name).second;
}

std::string besideMounts(int folder, const std::string& name, std::string_view suffix, bool tell) {
    if (suffix.empty() && name.size() > kDraftSuffix.size() && name.ends_with(kDraftSuffix)) {
        // A draft beside a mount point keeps the draft's mark at its end, so that a start sweeps it as any other.
        return besideMounts(folder, name.substr(0, name.size() - kDraftSuffix.size()), kDraftSuffix, tell);
    }
    int number = 1;
    while (isMountPoint(folder, besideName(name, number, suffix)) && number < kMostSetAside) {
        ++number;
    }
    const std::string beside = besideName(name, number, suffix);
    if (tell && number > 1 && isFirstTold(besideName(name, 1, suffix))) {
        log("%s%s is a mount point, which is left with all that it holds: the game keeps its file as %s", name.c_str(),
            std::string(suffix).c_str(), beside.c_str());
    }
    return beside;
}

std::vector<std::string> copiesAfter(int folder, const std::string& name, const std::string& place, bool folders) {
    if (name.ends_with(kDraftSuffix)) {
        return {};  // a draft is swept, never kept
    }
    int number = 1;
    while (besideName(name, number) != place && number < kMostSetAside) {
        ++number;
    }
    std::vector<std::string> copies;
    for (++number; number <= kMostSetAside; ++number) {
        const std::string copy = besideName(name, number);
        const std::optional<struct stat> status = statAt(folder, copy);
        if (!status) {
            break;
        }
        const bool copied = folders ? S_ISDIR(status->st_mode) && (status->st_uid == geteuid() || !keepsOwners(folder))
                                    : isTrusted(*status, keepsOwners(folder));
        if (copied && !isMountPoint(folder, copy)) {
            copies.push_back(copy);
        }
    }
    return copies;
}

int foldCopies(int folder, const std::string& name, const std::string& place) {
    const std::vector<std::string> copies = copiesAfter(folder, name, place);
    int error = 0;
    // The last first: a stop part of the way leaves the copies that remain at the first names after the place, where
    // the next look finds them, never one past a name left free, which none would look at again.
    for (const std::string& copy : std::views::reverse(copies)) {
        const std::optional<struct stat> kept = statAt(folder, place);
        const std::optional<struct stat> beside = statAt(folder, copy);
        if (!beside) {
            continue;  // gone meanwhile
        }
        const bool own = kept && isTrusted(*kept, keepsOwners(folder));
        // On a tie the copy is taken: nothing but the game writes it, and only while the name was mounted.
        if (own && isNewer(*kept, *beside)) {
            log("%s is no longer kept beside a mount point: it is newer than the copy %s, which is removed",
                place.c_str(), copy.c_str());
            error = error ? error : errorOr(unlinkat(folder, copy.c_str(), 0) == 0 || errno == ENOENT);
            continue;
        }
        // What stands at the place and is no file of the game's own is made afresh, as a write would.
        int failed = own ? 0 : removeAt(folder, place);
        failed = failed ? failed : errorOr(renameat(folder, copy.c_str(), folder, place.c_str()) == 0);
        if (failed) {
            log("Cannot move %s, kept beside a mount point, back onto %s: %s", copy.c_str(), place.c_str(),
                std::strerror(failed));
        } else {
            log("%s is no longer kept beside a mount point: the copy %s, the newer, is moved onto it", place.c_str(),
                copy.c_str());
        }
        error = error ? error : failed;
    }
    return error || copies.empty() ? error : syncFolder(folder);
}

}  // namespace engine::files::inside

namespace engine::files {

using namespace inside;

std::string keptPath(const std::string& root, const std::string& relative) {
    const std::optional<std::vector<std::string>> names = namesOf(relative);
    const Place place = names ? filePlaceOf(root, relative, false, Reach::Read) : refused(EINVAL);
    if (place.error || place.name == names->back()) {
        return relative;
    }
    // Only the last name is kept under another, as it is written: a separator after it stays.
    const size_t last = relative.rfind(names->back());
    return relative.substr(0, last) + place.name + relative.substr(last + names->back().size());
}

std::string keptFolder(const std::string& root, const std::string& relative) {
    const std::optional<std::vector<std::string>> names = namesOf(relative);
    const Place place = names ? placeOf(root, relative, true) : refused(EINVAL);
    if (place.error) {
        log("Cannot make %s: %s", relative.c_str(), std::strerror(place.error));
        return {};
    }
    const int folder = place.folder.get();
    std::string kept = besideMounts(folder, place.name);
    for (const std::string& copy : copiesAfter(folder, place.name, kept, true)) {
        kept = foldFolder(folder, kept, copy);
    }
    int error = 0;
    enter(folder, kept, true, error);
    if (error) {
        log("Cannot make %s: %s", relative.c_str(), std::strerror(error));
        return {};
    }
    if (kept != place.name && isFirstTold(root + relative)) {
        log("%s is a mount point, which is left with all that it holds: the game keeps its folder as %s",
            place.name.c_str(), kept.c_str());
    }
    const size_t last = relative.rfind(names->back());
    return relative.substr(0, last) + kept + relative.substr(last + names->back().size());
}

}  // namespace engine::files
