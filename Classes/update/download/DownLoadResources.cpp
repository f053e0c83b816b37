/*
 * Brings the game's packages up to date at the start and mounts them. `initConfig` asks for the
 * version list, `httpComplete` keeps it, and `initDownload` turns it into a plan after removing
 * what the list does not know. `getNextScene`, which is to be polled, then either sends the player
 * to the download scene or mounts at once. Packages that come with the application are copied to
 * storage by a background task before the unpacking state, and `onMounted` finishes with texts,
 * sounds and the main script.
 */
#include "Classes/update/download/DownLoadResources.h"

#include <cerrno>

#include "Classes/app/Session.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "Classes/update/download/LocalFiles.h"
#include "Classes/update/download/VersionFile.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

using local_files::kResourceRoot;
using vl::FileControl;

constexpr const char* kCopyTask = "copying";
constexpr const char* kSoundList = "/sound/soundlist.txt";
constexpr const char* kMainScript = "luacode/Main.lua";

constexpr int kTransferTimeOut = 20;
constexpr float kListWaitSeconds = 60;
constexpr int kQuietListRepeats = 3;
constexpr int kPackageRepeats = 10;

/// What the host is told, since it must not touch the instance from its own thread.
std::atomic<bool> mountPending = false;

}  // namespace

DownLoadResources* DownLoadResources::getInstance(bool create) {
    if (!create) {
        return RunSession::existing<DownLoadResources>(RunStore::downloads);
    }
    return RunSession::hold<DownLoadResources>(
        RunStore::downloads, [] { return new DownLoadResources; }, nullptr,
        [](DownLoadResources* downloads) { delete downloads; });
}

// Kept in a store of their own, so the choices outlive `destroyInstance` and are there for the
// next instance's constructor.
DownLoadResources::Choices& DownLoadResources::choices() {
    return *RunSession::hold<Choices>(RunStore::updateChoices, [] { return new Choices; });
}

void DownLoadResources::destroyInstance() {
    RunSession::drop(RunStore::downloads);
}

// Gives -1 from the creation of the instance until its packages are mounted or it is destroyed,
// and 1 at all other times, also before there is an instance.
int DownLoadResources::getDownLoadState() {
    const int state = mountPending ? -1 : 1;
    engine::log("getDownLoadState: %d", state);
    return state;
}

DownLoadResources::DownLoadResources() : PackageDownloader(kDownloadFetched) {
    engine::log("init a");
    FileControl::cdUserDirectory(vl::eDirectoryLocation::Caches);
    makeFolder(kResourceRoot + getTextureDir());
    FileControl::addSkipBackupAttribute(kResourceRoot);
    engine::log("download add: %s", baseUrl_.c_str());
    engine::log("var Create Download !");
    mountPending = true;
    MyTexture2DManager::checkTinyResTarvoIII(choices().forceHDResFlag);
}

DownLoadResources::~DownLoadResources() {
    engine::log("var -----release download");
    // The work must stop here and not in the base's destructor: by then `run` would no longer
    // reach this class, and the copy list that the task walks through would be gone.
    stopWork();
    mountPending = false;
}

void DownLoadResources::setDownLoadEvent(kDownloadResEvent state) {
    engine::log("var setDownLoadEvent var = %d", state);
    // The base takes the new state first, because `initCopy` may at once move on to the unpacking
    // state, which would otherwise be overwritten by the copying one.
    PackageDownloader::setDownLoadEvent(state);
    if (state == kDownloadCopying) {
        initCopy();
    }
}

void DownLoadResources::initConfig(bool withWait) {
    // Set before the request goes out, since `httpComplete` tells by the state whether a reply is
    // the list or a package.
    state_ = withWait ? kDownloadAwaitingList : kDownloadAwaitingListQuietly;
    const std::string& address = choices().m_pVersionAddress;
    versionUrl_ = (address.empty() ? baseUrl_ : address) + getTextureDir() + kVersionFile;
    requestVersionFile();
    if (withWait) {
        TopMessage::getInstance()->setNetWaiting(0, false, nullptr, kListWaitSeconds);
    }
}

void DownLoadResources::requestVersionFile() {
    auto request = std::make_unique<vl::NHttpRequest>();
    request->parseURL(versionUrl_);
    // The list comes whole into memory before it is stored (`keepList`), so that a full disk or a kill cannot leave
    // part of it, and a disk that cannot take even the list still learns what the download needs.
    vl::NHttpClient::getInstance()->setConnectTimeout(kTransferTimeOut);
    vl::NHttpClient::getInstance()->setNoFlowTimeout(kTransferTimeOut);
    send(std::move(request));
}

// Allows that many repeats and then refuses once, which also resets the count. With 3 repeats and
// a count of 0, failures one to three give true, and the fourth gives false. The list and the
// packages share the counter.
bool DownLoadResources::mayRetry(int repeats) {
    retryCount_ = retryCount_ < repeats ? retryCount_ + 1 : 0;
    return retryCount_ != 0;
}

// A list that was asked for with a wait is only noted here, and `getNextScene` acts on it when it
// is next polled. A quiet one is planned right here, and after the fourth failure in a row it is
// not asked for again. In any other state the reply belongs to a package and goes to the base.
void DownLoadResources::httpComplete(vl::NHttpResponse* response) {
    const bool forList = state_ == kDownloadAwaitingList || state_ == kDownloadAwaitingListQuietly;
    if (forList && response->isSucceed()) {
        // The text is stored before the reply is announced, because `initDownload` reads it as
        // soon as `getNextScene` sees the announcement.
        keepList(response->getResponseData());
    }
    if (state_ == kDownloadAwaitingList) {
        listReply_ = response->isSucceed() ? ListReply::Arrived : ListReply::Failed;
    } else if (state_ != kDownloadAwaitingListQuietly) {
        PackageDownloader::httpComplete(response);
    } else if (response->isSucceed()) {
        retryCount_ = 0;
        initDownload();
    } else if (mayRetry(kQuietListRepeats)) {
        requestVersionFile();
    }
}

void DownLoadResources::keepList(const std::string& text) {
    // The copy in memory is what `initDownload` prefers, so a failed write does not hold up this
    // start.
    list_ = text;
    const std::string path = kResourceRoot + kVersionFile;
    local_files::clearUnlessFile(path);
    if (!local_files::write(path, text)) {
        engine::log("%s is kept in memory only", path.c_str());
    }
}

void DownLoadResources::onPackageFailed() {
    // Going back to the planned state lets the download begin again, up to ten times in a row; the
    // next failure is final.
    setDownLoadEvent(mayRetry(kPackageRepeats) ? kDownloadPlanned : kDownloadFailed);
}

int DownLoadResources::getNextScene() {
    // The exchange takes the reply and clears it in one step, so one reply leads to one plan or
    // one new request, even if another arrives meanwhile.
    if (const ListReply reply = listReply_.exchange(ListReply::None); reply != ListReply::None) {
        if (reply == ListReply::Arrived) {
            TopMessage::getInstance()->closeNetWaiting();
            initDownload();
        } else {
            // Asked again under the wait of the first request. A new wait for each repeat would spin for ever while
            // the list cannot be had; this one ends in its time-out, which tells the player, and the asking goes on.
            requestVersionFile();
        }
        return kUndecided;
    }
    if (state_ != kDownloadPlanned) {
        return kUndecided;
    }
    if (needsDownload_) {
        return kNeedsDownloadScene;
    }
    initFileSystem();
    return kMounted;
}

bool DownLoadResources::isWanted(const vl::DLoadData& package) const {
    return ResourceData::getInstnce()->IsNeedDownloadAll() || package.partName == ResourceData::kBasePart;
}

void DownLoadResources::initDownload() {
    // A running task may still use the package list, and `copyList_` points into it, so the task
    // must end before the list is replaced.
    waitForTask();
    StoredLines lines = list_ ? StoredLines{trimmedLines(*list_)} : loadStoredLines(kResourceRoot + kVersionFile);
    if (lines.failed()) {
        // The stored list says what is installed: read as empty, it would have every pack removed. Nothing is touched,
        // and the download scene, which tells the storage's fault before anything else, is where the start goes.
        engine::logError("The stored version file cannot be read (%d)", lines.error);
        noteReadFault(lines.error);
        packages_.clear();
        needsDownload_ = true;
        setDownLoadEvent(kDownloadPlanned);
        return;
    }
    const std::string folder = kResourceRoot + getTextureDir();
    makeFolder(folder);
    packages_ = parseVersionFile(lines.lines);
    for (const vl::DLoadData& package : packages_) {
        makeFolder(folder + package.partName + "/");
    }
    cleanFile();
    initDownLoadFile();
    setDownLoadEvent(kDownloadPlanned);
}

// In the root, folders other than the current texture folder are removed, while plain files such
// as the version file stay. Inside the texture folder, an entry survives only if it bears the name
// of a listed part, and its contents are then checked in turn. The package list must therefore be
// filled before this runs.
void DownLoadResources::cleanFile() {
    engine::log("do clean");
    const std::string folder = getTextureDir();
    for (const std::string& name : local_files::entriesOf(kResourceRoot)) {
        // With the slash, a plain file is not found.
        if (const std::string entry = name + "/"; entry != folder && local_files::isStored(kResourceRoot + entry)) {
            local_files::removeTree(kResourceRoot + name);
        }
    }
    for (const std::string& name : local_files::entriesOf(kResourceRoot + folder)) {
        if (std::ranges::find(packages_, name, &vl::DLoadData::partName) != packages_.end()) {
            cleanFileIn(name);
        } else {
            local_files::removeEntry(kResourceRoot + folder + name);
        }
    }
}

void DownLoadResources::initDownLoadFile() {
    engine::log("do init");
    const auto awaitsCopy = [this](const vl::DLoadData& package) {
        return isWanted(package) && isNeedCopy(kResourceRoot + package.mpqPath, package.mpqSize);
    };
    const bool doubted = local_files::arePacksDoubted();
    // A pack that could not be read is neither mounted nor fetched again: the download scene tells the player first.
    needsDownload_ = takeInventory(doubted) || std::ranges::any_of(packages_, awaitsCopy) || hasUnreadFile();
    if (doubted) {
        // The doubt is lifted only after the inventory has taken it into account.
        local_files::trustPacks();
    }
}

// This also clears the way: a stored file of the wrong size is removed at once. For a listed size
// of 500, a stored 500 needs no copy, while a stored 300 is deleted and copied anew. A size that
// cannot be had is an empty optional, which differs from any number and so calls for a copy.
bool DownLoadResources::isNeedCopy(const std::string& path, int64_t size) {
    if (!local_files::isPackaged(path)) {
        return false;
    }
    const std::optional<int64_t> stored = local_files::storedSize(path);
    if (stored && stored != size) {
        local_files::removeEntry(path);
    }
    return stored != size;
}

void DownLoadResources::initCopy() {
    copyList_.clear();
    copyDone_ = copyTotal_ = 0;
    std::string paths;
    for (const vl::DLoadData& package : packages_) {
        if (const std::string path = kResourceRoot + package.mpqPath; isNeedCopy(path, package.mpqSize)) {
            engine::log("need copy %s", path.c_str());
            paths += (paths.empty() ? "" : "|") + path;
            // The pointers lead into `packages_`, which must stay unchanged until the task is
            // done.
            copyList_.push_back(&package);
            copyTotal_ += package.mpqSize;
        }
    }
    if (copyList_.empty()) {
        engine::log("don't need copy");
        setDownLoadEvent(kDownloadReadyToUnzip);
        return;
    }
    // The total is in bytes and is divided to compare kilobytes: 3145728 bytes need 3072. If there
    // is too little room, no task starts, and the state stays at copying with the flag set.
    noSpaceForCopy_ = vl::PlatformHelper::getDirFreeMemory() < copyTotal_ / 1024;
    if (!noSpaceForCopy_) {
        engine::log("copy string %s", paths.c_str());
        startTask(kCopyTask);
    }
}

void DownLoadResources::run(const std::string& name) {
    if (name == kCopyTask) {
        copyFiles();
    } else {
        PackageDownloader::run(name);
    }
}

void DownLoadResources::copyFiles() {
    for (const vl::DLoadData* package : copyList_) {
        // A stop takes effect between two files and leaves the state as it is, so no unpacking
        // follows from a partial copy.
        if (isStopping()) {
            return;
        }
        const std::string path = kResourceRoot + package->mpqPath;
        engine::log("copying %s", path.c_str());
        if (const engine::files::WriteResult copied = local_files::copyFromPackage(path); !copied) {
            // Going on would mount the others without it, and no one would be told.
            noteStorageFault(copied.error);
            engine::log("%s could not be copied", path.c_str());
            local_files::removeEntry(path);
            setDownLoadEvent(kDownloadFailed);
            return;
        }
        if (const std::optional<uint32_t> checksum = local_files::checksumOf(path)) {
            local_files::recordChecksum(path, *checksum);
        }
        // Cleared before the whole file is added, since `getCopyingPercent` sums both and would
        // otherwise count this file twice for a moment.
        vl::UnzipArchive::m_pUnzipSize = 0;
        copyDone_ += package->mpqSize;
    }
    setDownLoadEvent(kDownloadReadyToUnzip);
}

// With 100 of 400 bytes done and 50 of the current file, this gives 37. The cap keeps the result
// at 100 or below, and an empty total gives 0 instead of a division by zero.
int DownLoadResources::getCopyingPercent() const {
    const int64_t copied = copyDone_ + vl::UnzipArchive::m_pUnzipSize;
    return copyTotal_ == 0 ? 0 : static_cast<int>(std::min(copied, copyTotal_) * 100 / copyTotal_);
}

void DownLoadResources::onMounted() {
    PublicConst::getInstance()->initText();
    processSoundFile();
    LuaCodeExecutor::run(kMainScript);
    // Cleared last, so the host is told 1 only after the texts, the sounds and the main script
    // have had their turn.
    mountPending = false;
}

void DownLoadResources::processSoundFile() {
    for (const std::string& line : loadTrimmedLines(kSoundList).lines) {
        // Lines that do not end in ".mp3", or that cannot be parsed, are passed over.
        const std::optional<ListedFile> sound = line.ends_with(".mp3") ? ListedFile::parse(line) : std::nullopt;
        if (sound && isNeedCopySound(sound->path, sound->size)) {
            copySoundData(sound->path);
        }
    }
}

// A stored file decides first: for a listed size of 900, a stored 900 needs nothing, and a stored
// 800 is removed and replaced. If its size cannot be read, it is left alone. Without a stored
// file, a packaged one of the listed size will do, and a sound found in neither place is copied.
bool DownLoadResources::isNeedCopySound(const std::string& path, int64_t size) {
    if (local_files::isStored(path) && !local_files::isFile(path)) {
        local_files::clear(path);  // a folder there would keep the sound from ever being copied
    }
    if (local_files::isStored(path)) {
        const std::optional<int64_t> stored = local_files::storedSize(path);
        const bool outdated = stored && stored != size;
        if (outdated) {
            local_files::removeEntry(path);
        }
        return outdated;
    }
    if (local_files::isPackaged(path)) {
        const auto packaged = FileControl::createFileControl(path, "rb", FileControl::kPackage);
        return packaged && static_cast<int64_t>(packaged->getFileSize()) != size;
    }
    return true;
}

void DownLoadResources::copySoundData(const std::string& path) {
    // A listed "sound\a.mp3" becomes "/sound/a.mp3", the form used both for the lookup in the
    // packs and for the stored file. A sound that the packs do not hold changes nothing in
    // storage.
    std::string name = vl::stringReplace(path, "\\", "/");
    if (!name.starts_with('/')) {
        name.insert(0, "/");
    }
    if (const vl::FileData sound = vl::loadFromMPQ(name)) {
        local_files::clearUnlessFile(name);
        local_files::write(name, {reinterpret_cast<const char*>(sound.data()), sound.size()});
    }
}

}  // namespace velora
