/*
 * Fetches a list of packages one zip after another, unpacks the zips into packs on a task, and
 * mounts the packs for the game. The state drives it: entering a stage through `setDownLoadEvent`
 * starts its work, while `doing` picks up the states that the task can only store. An inventory
 * comes first, since it drops damaged packs and sets the byte totals that the progress figures
 * divide by. The HTTP callbacks and the downloading loop share `current_`, which stays on one
 * package until its zip is accepted. The task shares the state, the counters and the noted faults
 * with the host's side, so `stopWork` has to wait for it.
 */
#include "Classes/update/download/PackageDownloader.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "Classes/update/download/LocalFiles.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/files/DataLoader.h"

namespace velora {
namespace {

using local_files::kResourceRoot;

constexpr const char* kUnzipTask = "unzip";
/// In seconds, while no speed is known.
constexpr int64_t kUnknownTimeLeft = 1860;
/// Keeps the divisor of the percentage above 0.
constexpr int64_t kUnzipTotalBase = 1024;

// Counts the tasks of all downloaders from their construction to their destruction, so one that is
// still queued counts as running.
std::atomic<int> liveTasks = 0;

}  // namespace

/// Runs a stage of the downloader, and says when it is over or will never run.
class PackageDownloader::Task : public vl::Runnable {
public:
    // The future is handed over before the task can be queued, so `waitForTask` has something to
    // wait for from the start.
    explicit Task(PackageDownloader& owner) : owner_(owner) {
        owner.task_ = over_.get_future();
        ++liveTasks;
    }
    // The promise is kept here and not at the end of `run`, so a task that is thrown away without
    // running releases its waiter too. The count falls first: whoever returns from `waitForTask`
    // no longer finds this task in it.
    ~Task() override {
        --liveTasks;
        over_.set_value();
    }

    void run(const std::string& name) override { owner_.run(name); }

private:
    PackageDownloader& owner_;
    std::promise<void> over_;
};

// `fetchedState` is the state that `downLoadSource` enters once no zip is left to fetch.
PackageDownloader::PackageDownloader(kDownloadResEvent fetchedState) : fetchedState_(fetchedState) {
    if (const vl::IniSimpleToolA* config = GlobalConfig::addConfig("res://system.ini")) {
        baseUrl_ = config->GetString("Http", "urlB", "");
        port_ = static_cast<uint16_t>(config->GetLongValue("Http", "portB", 0));
    }
}

bool PackageDownloader::isAnyTaskRunning() {
    return liveTasks > 0;
}

// The flag is raised first, so that the task ends before its next package instead of going through
// the whole list; a package already being unpacked is still finished. A derived class has to call
// this while its own members exist, because the task calls the virtual `run`.
void PackageDownloader::stopWork() {
    stopping_ = true;
    vl::NHttpClient::removeListener(this);
    vl::NHttpClient::destroyInstanceIfIdle();
    waitForTask();
}

// Waits for the earlier task first, because making a new one replaces `task_`, and the end of the
// old one could then no longer be waited for. If no thread is to be had, the whole stage runs
// inside this call.
void PackageDownloader::startTask(const std::string& name) {
    waitForTask();
    if (vl::TaskManager::getInstance()->executeTask(std::make_unique<Task>(*this), name, 0).id == 0) {
        run(name);  // The host has no thread for it.
    }
}

// Taking the result empties the future, so a second call returns at once. The task itself must not
// come here, as it would wait for its own end.
void PackageDownloader::waitForTask() {
    if (task_.valid()) {
        task_.get();
    }
}

std::string PackageDownloader::getTextureDir() {
    return MyTexture2DManager::getDownloadResourceDir();
}

// The state is stored before its stage starts, and the stage may enter another one: with nothing
// to fetch, `downLoadSource` goes straight on to `fetchedState_`. The tests therefore look at the
// argument, and `state_` may already differ from it on return.
void PackageDownloader::setDownLoadEvent(kDownloadResEvent state) {
    state_ = state;
    if (state == kDownloadRunning) {
        downLoadSource();
    } else if (state == kDownloadUnzipping) {
        unZipAllFiles();
    } else if (state == kDownloadMounting) {
        initFileSystem();
    }
}

// Carries on from the states that `doUnzip` stores without acting on them, so that planning the
// next download and mounting happen on the caller's thread and not on the task's.
void PackageDownloader::doing(float /*seconds*/) {
    if (const kDownloadResEvent state = state_; state == kDownloadPlanned) {
        startDownloadRes();
    } else if (state == kDownloadMounting) {
        initFileSystem();
    }
}

// True if the file is stored with exactly the expected size, or is not stored and comes with the
// application. With 1000 expected, a stored 1000 is accepted, 1200 is deleted and the application
// is asked, and 400 goes to `onShortFile`, which decides whether it stays. A stored file that
// cannot be opened gives false.
bool PackageDownloader::checkFile(const std::string& path, int64_t expected) {
    const std::string file = kResourceRoot + path;
    if (local_files::isStored(file) && !local_files::isFile(file)) {
        // A folder where the file belongs would keep it from ever being written.
        local_files::clear(file);
    }
    if (local_files::isStored(file)) {
        const std::optional<int64_t> size = local_files::storedSize(file);
        if (!size || *size == expected) {
            return size.has_value();
        }
        if (*size < expected) {
            onShortFile(file, expected);
            // A copy out of the application cut short has just been removed, and is there again in the
            // application; a partial download stays, to be resumed.
            return !local_files::isStored(file) && local_files::isPackaged(file);
        }
        local_files::removeEntry(file);
        currentBytes_ = 0;
    }
    return local_files::isPackaged(file);
}

// Deletes what no package of this part lists. A zip, a pack and the checksum record beside a pack
// are kept, and so is the one name in `spared`. The record has to be among them, or every pack
// would be read whole again at its next check.
void PackageDownloader::cleanFileIn(const std::string& part, std::string_view spared) {
    const std::string folder = getTextureDir() + part;
    for (const std::string& name : local_files::entriesOf(kResourceRoot + folder)) {
        const std::string path = folder + "/" + name;
        const auto lists = [&](const vl::DLoadData& package) {
            return package.partName == part && (package.zipPath == path || package.mpqPath == path ||
                                                local_files::checksumPath(package.mpqPath) == path);
        };
        if (name != spared && std::ranges::none_of(packages_, lists)) {
            local_files::removeEntry(kResourceRoot + path);
        }
    }
}

// Looks only at packs of the listed size, since `checkFile` deals with the others. It has to run
// before packages are counted, so that a pack deleted here is counted as missing.
void PackageDownloader::dropDamagedPacks(bool readWhole) {
    for (const vl::DLoadData& package : packages_) {
        const std::string pack = kResourceRoot + package.mpqPath;
        int readError = 0;
        if (local_files::isFile(pack) && local_files::storedSize(pack) == package.mpqSize &&
            !local_files::isIntact(pack, readWhole, &readError)) {
            if (readError) {
                // Not known to be damaged: deleted and fetched again, it would cost the download, and the storage
                // would fail again; the player is told that it fails instead.
                noteReadFault(readError);
                continue;
            }
            // The pack goes before its record. If the pack cannot be deleted, its size would still
            // be right, so its path is remembered for `hasPack` to refuse.
            if (const engine::files::WriteResult removed = local_files::removeEntry(pack); !removed) {
                // Left in place it would pass for whole, and be mounted.
                noteStorageFault(removed.error);
                const std::scoped_lock lock(unremovableMutex_);
                unremovable_.insert(package.mpqPath);
            }
            local_files::clear(local_files::checksumPath(pack));
        }
    }
}

// The right size is not enough: a damaged pack that could not be deleted counts as missing.
bool PackageDownloader::hasPack(const vl::DLoadData& package) {
    if (!checkFile(package.mpqPath, package.mpqSize)) {
        return false;
    }
    const std::scoped_lock lock(unremovableMutex_);
    return !unremovable_.contains(package.mpqPath);
}

void PackageDownloader::makeFolder(const std::string& path) {
    if (const engine::files::WriteResult made = local_files::makeFolder(path); !made) {
        noteStorageFault(made.error);
    }
}

void PackageDownloader::noteReadFault(int error) {
    unread_ = true;
    noteFault(vl::readFaultOf(error), error);
}

void PackageDownloader::noteStorageFault(int error) {
    noteFault(vl::storageFaultOf(error), error);
}

// Keeps the gravest fault noted so far. If another thread changes the value in between, the failed
// exchange reloads `noted`, and the two are compared again, so a graver fault is not overwritten
// by a lesser one.
void PackageDownloader::noteFault(vl::StorageFault fault, int error) {
    engine::logWarning("The storage refuses the download (%d)", error);
    for (vl::StorageFault noted = storageFault_;
         !storageFault_.compare_exchange_weak(noted, vl::graver(noted, fault));) {
    }
}

vl::StorageFault PackageDownloader::faultOfUnzipError(int code) {
    return code == vl::UnzipArchive::kStoringFailed   ? vl::StorageFault::NoRoom
           : code == vl::UnzipArchive::kWritingFailed ? vl::StorageFault::NotWritable
                                                      : vl::StorageFault::None;
}

// Sets the totals anew and tells whether work is left. `|=` does not short-circuit, which matters
// here: `countPackage` has to run for each wanted package, because it also adds to `doneBytes_`.
bool PackageDownloader::takeInventory(bool readPacksWhole) {
    dropDamagedPacks(readPacksWhole);
    current_ = 0;
    totalSize_ = doneBytes_ = currentBytes_ = 0;
    bool workLeft = false;
    for (const vl::DLoadData& package : packages_) {
        if (isWanted(package)) {
            totalSize_ += package.zipSize;
            workLeft |= countPackage(package);
        }
    }
    return workLeft;
}

// Adds what is already there of one package, measured in bytes of its zip. With a listed zip of
// 1000 bytes, a finished pack adds 1000, a partial zip of 400 adds 400 and is resumed later, and a
// zip of 1200 is deleted and adds nothing.
bool PackageDownloader::countPackage(const vl::DLoadData& package) {
    const std::string zip = kResourceRoot + package.zipPath;
    engine::log("%s", zip.c_str());
    if (hasPack(package)) {
        doneBytes_ += package.zipSize;
        // A zip left beside its unpacked pack goes; the one that unpacking removed is not looked for at every start.
        if (local_files::isStored(zip)) {
            local_files::removeEntry(zip);
        }
        return false;
    }
    if (!local_files::isStored(zip)) {
        const bool packaged = local_files::isPackaged(zip);
        doneBytes_ += packaged ? package.zipSize : 0;
        return !packaged;
    }
    if (const std::optional<int64_t> size = local_files::storedSize(zip)) {
        engine::log("%s file size is %d", zip.c_str(), static_cast<int>(*size));
        if (*size > package.zipSize) {
            local_files::removeEntry(zip);
        } else {
            doneBytes_ += *size;
        }
    }
    return true;
}

// A zip still to be fetched needs room beside its pack, because it is deleted only after
// unpacking. The sum is turned into units of 1024 bytes: a pack of 3000000 and a zip of 1000000
// need 3906, so with 3000 free 906 are lacking, and with 5000 free none.
StorageNeed PackageDownloader::getNeedDirMem() {
    int64_t bytes = 0;
    for (const vl::DLoadData& package : packages_) {
        if (!hasPack(package) && isWanted(package)) {
            bytes += package.mpqSize + (hasZip(package) ? 0 : package.zipSize);
        }
    }
    const int free = vl::PlatformHelper::getDirFreeMemory();
    engine::log("----------freesize=%d,need size=%d", free, static_cast<int>(bytes));
    const int64_t needed = bytes / 1024;
    return {needed, std::max<int64_t>(needed - free, 0), free};
}

// A fraction from 0 to 1 despite the name: 250 bytes of 1000 give 0.25. An empty total counts as
// finished, which also avoids dividing by zero.
float PackageDownloader::downloadPercent(float /*seconds*/) {
    if (const kDownloadResEvent state = state_; state != kDownloadRunning && state != kDownloadFailed) {
        return state == kDownloadUnzipping ? 1 : 0;
    }
    return totalSize_ == 0 ? 1 : static_cast<float>(getDownLoadFileSize()) / static_cast<float>(totalSize_);
}

int64_t PackageDownloader::getTimeLeft() const {
    const double speed = getDownloadSpeed();
    return speed > 0 ? static_cast<int64_t>(static_cast<double>(getRemainingSize()) / speed) : kUnknownTimeLeft;
}

// Sends at most one request and returns; `httpComplete` calls it again for the next package.
// `current_` is left on the package being fetched, because the answer is matched to it by that
// index alone.
void PackageDownloader::downLoadSource() {
    engine::log("start downloading....");
    for (; current_ < packages_.size(); ++current_) {
        if (const vl::DLoadData& package = packages_[current_];
            isWanted(package) && !hasPack(package) && !hasZip(package)) {
            downLoadFile(package.zipPath);
            return;
        }
    }
    setDownLoadEvent(fetchedState_);
}

// The answer is appended to what is stored, so a partial zip is continued instead of being fetched
// from its first byte.
void PackageDownloader::downLoadFile(const std::string& path) {
    engine::log("HttpRequest download ====================================== %s", path.c_str());
    auto request = std::make_unique<vl::NHttpRequest>();
    request->setUrl(baseUrl_ + path);
    local_files::clearUnlessFile(kResourceRoot + path);  // a link would have the download written where it leads
    request->setResponseSavedFile(kResourceRoot + path, /*append*/ true, /*open*/ true);
    send(std::move(request));
}

void PackageDownloader::send(std::unique_ptr<vl::NHttpRequest> request) {
    request->setRequestType(vl::NHttpRequest::HttpRequestType::Get);
    request->setRequestPort(port_);
    vl::NHttpClient::getInstance()->send(std::move(request), this);
}

void PackageDownloader::httpProgress(const std::string&, double total, double now) {
    if (state_ == kDownloadRunning && total > 0) {
        currentBytes_ = static_cast<int64_t>(now);
    }
}

// An answer that comes after the state has changed is ignored. A failed request leaves its bytes
// counted, because the partial zip stays and is resumed.
void PackageDownloader::httpComplete(vl::NHttpResponse* response) {
    if (state_ != kDownloadRunning) {
        return;
    }
    // The bytes move from the running count to the finished one, and the exchange keeps them from
    // being counted in both.
    const int64_t received = currentBytes_.exchange(0);
    doneBytes_ += received;
    if (acceptDownload(*response)) {
        onPackageFetched();
        ++current_;
        downLoadSource();
        return;
    }
    if (response->isSucceed()) {
        // The complete answer had the wrong size and its zip is deleted, so the bytes from before
        // the request have to go as well. If 400 were stored and 700 came, 1100 are taken off
        // again.
        doneBytes_ -= received + response->getHttpRequest()->getRequestRange();
    } else if (const engine::files::WriteResult opened = response->getHttpRequest()->getWriteFileResult(); !opened) {
        noteStorageFault(opened.error);  // the zip could not even be opened to be added to
    }
    onPackageFailed();
}

/// A file that has come to its end with another size than the listed one cannot be resumed, and is thrown away.
bool PackageDownloader::acceptDownload(const vl::NHttpResponse& response) {
    if (!response.isSucceed()) {
        return false;
    }
    const vl::DLoadData& package = packages_[current_];
    const std::string zip = kResourceRoot + package.zipPath;
    // A zip that cannot be opened has no size, which never equals the listed one, so it is refused
    // too.
    if (local_files::storedSize(zip) == package.zipSize) {
        // A range starting at 0 means that no older bytes are in the file. `doUnzip` reads this
        // set on the task, hence the lock.
        if (response.getHttpRequest()->getRequestRange() == 0) {
            std::scoped_lock lock(wholeMutex_);
            fetchedWhole_.insert(package.zipPath);
        }
        return true;
    }
    engine::log("%s has not the listed size", zip.c_str());
    local_files::removeEntry(zip);
    return false;
}

// The wait comes before the counters are reset, because a task still unpacking would be changing
// them.
void PackageDownloader::unZipAllFiles() {
    waitForTask();
    initUnizipData();
    startTask(kUnzipTask);
}

void PackageDownloader::initUnizipData() {
    unzipTotal_ = kUnzipTotalBase;
    unzipDone_ = 0;
    unzipPercent_ = 0;  // A retry counts again from the packs that are there.
    for (const vl::DLoadData& package : packages_) {
        unzipTotal_ += package.mpqSize;
        unzipDone_ += hasPack(package) ? package.mpqSize : 0;
    }
}

void PackageDownloader::run(const std::string& name) {
    if (name == kUnzipTask) {
        doUnzip();
    }
}

// Unpacks in list order and stops at the first failure. Packs finished before it stay, and a retry
// counts them as done.
void PackageDownloader::doUnzip() {
    for (const vl::DLoadData& package : packages_) {
        if (stopping_) {
            return;
        }
        if (!hasZip(package)) {
            continue;
        }
        // Part of a download that was resumed may have been damaged while it waited: the whole package is fetched
        // again before the player is troubled, once.
        const bool resumed = local_files::isStored(kResourceRoot + package.zipPath) && !wasFetchedWhole(package);
        // `resumed` had to be worked out before this call, as `unpack` deletes the zip.
        if (const int error = unpack(package); error != 0) {
            // Only damaged data is worth another download. The insertion succeeds once for each
            // zip, so a second failure is reported instead of going round again.
            if (resumed && error == vl::UnzipArchive::kExtractionFailed &&
                fetchedAgain_.insert(package.zipPath).second) {
                engine::log("%s is fetched again whole", package.zipPath.c_str());
                // The totals are made anew before the state changes, because `doing` may start the
                // download as soon as it sees the planned state.
                takeInventory();
                state_ = kDownloadPlanned;
            } else {
                unZipErro(error);
            }
            return;
        }
        unzipDone_ += package.mpqSize;
        raiseUnzipPercent(unzipDone_);
    }
    // Stored directly, since `setDownLoadEvent` would mount the packs on the task's thread.
    state_ = kDownloadMounting;
}

bool PackageDownloader::wasFetchedWhole(const vl::DLoadData& package) {
    std::scoped_lock lock(wholeMutex_);
    return fetchedWhole_.contains(package.zipPath);
}

/// Hears of one archive's extraction for the downloader, and keeps its error and the checksum of the pack.
class PackageDownloader::Unpacking : public vl::UnzipListener {
public:
    /// The archive's entries go into `folder`.
    Unpacking(PackageDownloader& owner, const std::string& folder, const std::string& pack)
        : owner_(owner), folder_(folder), pack_(pack) {}

    // An archive may hold other entries, so only the one whose full path is that of the pack gives
    // its checksum. The name is read before `info` is moved on.
    void unZipData(vl::tCurUnzipInfo info) override {
        if (folder_ + info.name == pack_) {
            checksum = info.crc;
        }
        owner_.unZipData(std::move(info));
    }
    // Kept and not passed on, so that `doUnzip` can choose to fetch the package again before the
    // listener hears of a failure.
    void unZipErro(int code) override { error = code; }

    int error = 0;
    std::optional<uint32_t> checksum;

private:
    PackageDownloader& owner_;
    const std::string& folder_;
    const std::string& pack_;
};

// Returns 0, or the archive's error code. Success means that the pack has its listed size, not
// merely that the extraction ended well.
int PackageDownloader::unpack(const vl::DLoadData& package) {
    const std::string zip = kResourceRoot + package.zipPath;
    const std::string pack = kResourceRoot + package.mpqPath;
    const std::string folder = kResourceRoot + getTextureDir() + package.partName + "/";
    // Whatever stands where the pack goes is cleared first, so that the pack is written there and nowhere else.
    local_files::clear(pack);
    local_files::clear(local_files::checksumPath(pack));
    // Declared before the archive, which holds its address, so that it is destroyed after it.
    Unpacking heard(*this, folder, pack);
    vl::UnzipArchive archive;
    archive.setUnzipListener(&heard);
    // A zip that came with the application is copied out first; a store that will not take it is not damaged data.
    const engine::files::WriteResult copied =
        local_files::isStored(zip) ? engine::files::WriteResult{} : local_files::copyFromPackage(zip);
    if (!copied) {
        noteStorageFault(copied.error);
    }
    const bool opened = copied && archive.openZipArchive(zip);
    const bool extracted = opened && archive.unzipAllFileFromZipArchive(folder);
    archive.closeZipArchive();
    // The zip goes after a failure too. A new download then starts at byte 0 and is noted as
    // fetched whole.
    local_files::removeEntry(zip);
    if (extracted && local_files::storedSize(pack) == package.mpqSize) {
        // The archive has just checked the bytes against this checksum, so it is theirs.
        if (const std::optional<uint32_t> checksum = heard.checksum ? heard.checksum : local_files::checksumOf(pack);
            !checksum || !local_files::recordChecksum(pack, *checksum)) {
            // Not a failure of the package: `isIntact` writes a missing record after reading the
            // pack whole.
            engine::log("%s has no record of its checksum", pack.c_str());
        }
        return 0;
    }

    engine::log("%s does not unpack to %s", zip.c_str(), pack.c_str());
    // A pack cut short is removed, so that nothing half written stays under its name.
    local_files::removeEntry(pack);
    // The archive has told of its own failures.
    return heard.error != 0 ? heard.error : vl::UnzipArchive::kExtractionFailed;
}

// The percentage only rises, even if a later report is lower. The extra bytes in the total keep it
// below 100: with packs of 1000000 bytes in all, everything unpacked gives 100000000 / 1001024,
// which is 99.
void PackageDownloader::raiseUnzipPercent(int64_t unpackedBytes) {
    if (const int64_t percent = unpackedBytes * 100 / unzipTotal_; percent > unzipPercent_ && percent <= 100) {
        unzipPercent_ = static_cast<uint32_t>(percent);
    }
}

void PackageDownloader::unZipData(vl::tCurUnzipInfo info) {
    raiseUnzipPercent(unzipDone_ + info.written);
}

void PackageDownloader::unZipErro(int code) {
    if (vl::UnzipListener* listener = unzipListener_; listener && code != 0) {
        listener->unZipErro(code);
    }
}

// Reached both on entering the state and from each `doing` while it lasts, so the flag lets the
// mounting happen once.
void PackageDownloader::initFileSystem() {
    if (fileSystemReady_) {
        return;
    }
    engine::log("begin loading FileSystem");
    for (const vl::DLoadData& package : packages_) {
        engine::log("Loading FileSystem %s", package.mpqPath.c_str());
        ResourceData::getInstnce()->addResourceData(package, vl::loadFileSystem(kResourceRoot + package.mpqPath));
    }
    // Follows the loop, so that the refresh and the scene list after it find all the packs added.
    ResourceData::getInstnce()->refreshData();
    engine::log("End loading FileSystem");

    MyResourceManager::getInstance(true)->loadSceneList();
    MainController::getInstance()->closeConnect();
    onMounted();
    // Raised last, so that the flag does not show before `onMounted` has returned.
    fileSystemReady_ = true;
}

}  // namespace velora
