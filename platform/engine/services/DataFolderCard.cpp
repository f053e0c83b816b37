#include "platform/engine/services/DataFolder.h"

#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/base/Log.h"
#include "platform/engine/services/DataFolderInside.h"

// The folder that the host chose for the game's data (a card's), and the file systems that keep no owners, as a card's
// keeps none: which file of the game's can be trusted there.
namespace engine::files::inside {
namespace {

/// The bits that let anyone but the owner change a file.
constexpr mode_t kOthersWriteMode = 0022;

/// The types that statfs gives a memory card's file systems: FAT, exFAT, FUSE (exFAT as a phone may mount it) and the
/// bridge that a phone puts before its card. Only for one that cannot be asked by a file made in it.
constexpr long kCardFileSystems[] = {0x4d44, 0x2011bab0, 0x65735546, 0x5dca2df5};

/// What a test has said of every file system (see `setOwnersKept`): 1 that it keeps owners, 0 that it keeps none, -1
/// that each is asked.
std::atomic<int> setKept = -1;

/// What each file system that was asked showed, by its device and type: whether it keeps owners.
std::mutex askedMutex;
std::map<std::pair<dev_t, long>, bool> asked;
std::atomic<unsigned> probes = 0;

/// The folder that the host chose for the game's data, ending in "/" (see `setHostFolder`); empty for none.
std::mutex hostMutex;
std::string chosenFolder;

}  // namespace

std::string hostFolder() {
    const std::lock_guard lock(hostMutex);
    return chosenFolder;
}

bool isTrusted(const struct stat& status, bool ownersKept) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1 &&
           (!ownersKept || (status.st_uid == geteuid() && (status.st_mode & kOthersWriteMode) == 0));
}

bool isOwnedHere(const Place& place) {
    const std::optional<struct stat> status = statAt(place.folder.get(), place.name);
    return !status || status->st_uid == geteuid() || !keepsOwners(place.folder.get());
}

}  // namespace engine::files::inside

namespace engine::files {

using namespace inside;

void setHostFolder(const std::string& folder) {
    const std::lock_guard lock(hostMutex);
    chosenFolder = folder.empty() || folder.ends_with('/') ? folder : folder + "/";
}

void setOwnersKept(std::optional<bool> kept) {
    setKept = kept ? static_cast<int>(*kept) : -1;
    const std::lock_guard lock(askedMutex);
    asked.clear();
}

bool keepsOwners(int folder) {
    if (const int kept = setKept; kept >= 0) {
        return kept == 1;
    }
    struct stat status{};
    struct statfs system{};
    if (fstat(folder, &status) != 0 || !S_ISDIR(status.st_mode) || fstatfs(folder, &system) != 0) {
        return true;  // a file system that cannot be asked is taken to keep owners: the stricter rule
    }
    const std::pair key(status.st_dev, static_cast<long>(system.f_type));
    {
        const std::lock_guard lock(askedMutex);
        if (const auto found = asked.find(key); found != asked.end()) {
            return found->second;
        }
    }
    // A file made for this user alone, looked at and removed again: where it does not read back so, the file system
    // gives its files an owner and mode of its own. Named as a draft, so that a kill in between leaves nothing that a
    // start does not sweep.
    const std::string name =
        ".owners." + std::to_string(getpid()) + "." + std::to_string(probes++) + std::string(kDraftSuffix);
    Descriptor probe(openBeneath(folder, name, O_WRONLY | O_CREAT | O_EXCL, kOwnerOnlyMode));
    if (probe.get() < 0) {
        // A folder that takes no file now (full, or read-only) is asked again later. Till then it is judged by its
        // type, so that a full card does not have the game's folder and its files made afresh at the next start.
        return std::ranges::find(kCardFileSystems, static_cast<long>(system.f_type)) == std::end(kCardFileSystems);
    }
    struct stat made{};
    fchmod(probe.get(), kOwnerOnlyMode);  // whatever the umask; one that keeps no mode may say it did, or fail
    const bool kept =
        fstat(probe.get(), &made) != 0 || ((made.st_mode & 07777) == kOwnerOnlyMode && made.st_uid == geteuid());
    probe.reset();
    unlinkat(folder, name.c_str(), 0);
    if (!kept) {
        log("The data folder's file system gives every file an owner and mode of its own: its files are used as "
            "they stand");
    }
    const std::lock_guard lock(askedMutex);
    asked.emplace(key, kept);
    return kept;
}

}  // namespace engine::files
