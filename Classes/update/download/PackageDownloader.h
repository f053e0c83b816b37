#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Classes/update/download/ResourceData.h"
#include "velorasoft/core/archive/UnzipArchive.h"
#include "velorasoft/core/files/StorageFault.h"
#include "velorasoft/core/net/NHttpClient.h"
#include "velorasoft/core/thread/TaskManager.h"

namespace velora {

/// The states of a downloader.
enum kDownloadResEvent : int {
    kDownloadCreated = 0,
    kDownloadUnzipping = 2,
    kDownloadRunning = 4,
    /// The version file has been asked for, behind a network wait.
    kDownloadAwaitingList = 5,
    /// Everything is unpacked, and waits for the GL thread to mount it.
    kDownloadMounting = 6,
    kDownloadFailed = 7,
    /// What is missing is known, and the download can start or go on.
    kDownloadPlanned = 8,
    kDownloadReadyToUnzip = 9,
    kDownloadFetched = 10,
    kDownloadCopying = 11,
    kDownloadAwaitingListQuietly = 12,
};

/// Whether the storage can hold a download, in kilobytes.
struct StorageNeed {
    int64_t needed = 0;
    int64_t missing = 0;
    int64_t free = 0;
};

/// What the two downloaders share: fetching a list of packages with resume, unpacking them and mounting their packs
/// (docs/updates.md).
///
/// The owner drives it from the GL thread by its state. The state also says who may touch the list: the HTTP worker
/// while it is fetching, a task while it is copying or unpacking, and otherwise the owner.
class PackageDownloader : public vl::NHttpListener,
                          public vl::Runnable,
                          public vl::UnzipListener,
                          public engine::Watchable {
public:
    kDownloadResEvent getDownLoadEvent() const { return state_; }
    /// Entering the states of downloading, unpacking and mounting starts that work.
    virtual void setDownLoadEvent(kDownloadResEvent state);
    virtual void startDownloadRes() { setDownLoadEvent(kDownloadRunning); }
    /// Once a frame: starts a download that is planned, and mounts what has been unpacked.
    void doing(float seconds);
    bool isFileSystemReady() const { return fileSystemReady_; }

    StorageNeed getNeedDirMem();
    /// From 0 to 1.
    virtual float downloadPercent(float seconds);
    int64_t getTotalFileSize() const { return totalSize_; }
    int64_t getDownLoadFileSize() const { return doneBytes_ + currentBytes_; }
    int64_t getRemainingSize() const { return std::max<int64_t>(getTotalFileSize() - getDownLoadFileSize(), 0); }
    /// Bytes a second.
    double getDownloadSpeed() const { return vl::NHttpClient::getInstance()->getDownloadSpeed(); }
    /// In seconds.
    int64_t getTimeLeft() const;
    uint32_t getUnzipPercent() const { return unzipPercent_; }
    /// What the writable root last refused the downloader, if anything: the scenes tell that in place of a network
    /// fault or of damaged data. Any thread.
    vl::StorageFault getStorageFault() const { return storageFault_; }
    /// Whether a file that is there could not be read, which nothing may be done by until the player has been told.
    bool hasUnreadFile() const { return unread_; }
    /// The fault that an unpacking error tells of, if any.
    static vl::StorageFault faultOfUnzipError(int code);
    /// It hears of errors on the task's thread, and must outlive the downloader.
    void setUnzipListener(vl::UnzipListener* listener) { unzipListener_ = listener; }

    /// The folder of the packages for the present texture mode, ending in "/".
    static std::string getTextureDir();
    /// Whether any downloader is copying or unpacking.
    static bool isAnyTaskRunning();
    /// Whether "res/" + `path` is there in full, stored or packaged. A stored file that is too long is deleted.
    bool checkFile(const std::string& path, int64_t expected);

    void httpComplete(vl::NHttpResponse* response) override;
    void httpProgress(const std::string& url, double total, double now) override;
    void run(const std::string& name) override;
    void unZipData(vl::tCurUnzipInfo info) override;
    void unZipErro(int code) override;

protected:
    static constexpr const char* kVersionFile = "update_version.txt";

    /// `fetchedState` is entered when no package is left to download.
    explicit PackageDownloader(kDownloadResEvent fetchedState);

    /// Whether the package takes part in the download. Every package is mounted.
    virtual bool isWanted(const vl::DLoadData&) const { return true; }
    /// On the HTTP worker.
    virtual void onPackageFetched() {}
    virtual void onPackageFailed() = 0;
    /// A stored file has been found shorter than it should be.
    virtual void onShortFile(const std::string& /*path*/, int64_t /*expected*/) {}
    /// The last step of mounting.
    virtual void onMounted() {}

    /// Ends the requests and waits for the task. Both call overrides, so each subclass's destructor begins with this.
    void stopWork();
    void startTask(const std::string& name);
    void waitForTask();
    bool isStopping() const { return stopping_; }

    /// Deletes what is not listed from a part's folder. A pack's record of its checksum goes with the pack.
    void cleanFileIn(const std::string& part, std::string_view spared = {});
    /// Counts the bytes to fetch and those that are there, and goes back to the first package. A pack whose bytes have
    /// changed since it was installed counts as missing; with `readPacksWhole`, each is read whole to tell. True if a
    /// package is still to be downloaded or unpacked.
    bool takeInventory(bool readPacksWhole = false);
    void downLoadSource();
    void initFileSystem();
    void send(std::unique_ptr<vl::NHttpRequest> request);
    /// After a write or a removal under the writable root that failed, with its errno.
    void noteStorageFault(int error);
    /// After a file that is there could not be read, with its errno: the storage fails, whatever the reason.
    void noteReadFault(int error);
    /// Makes a folder of the downloads, and notes why it could not be made: the files in it could not be opened.
    void makeFolder(const std::string& path);

    std::string baseUrl_;
    std::atomic<kDownloadResEvent> state_ = kDownloadCreated;
    std::vector<vl::DLoadData> packages_;

private:
    class Task;
    class Unpacking;

    void noteFault(vl::StorageFault fault, int error);
    /// A damaged pack that could not be removed is not there either.
    bool hasPack(const vl::DLoadData& package);
    bool hasZip(const vl::DLoadData& package) { return checkFile(package.zipPath, package.zipSize); }
    bool countPackage(const vl::DLoadData& package);
    void downLoadFile(const std::string& path);
    bool acceptDownload(const vl::NHttpResponse& response);
    void unZipAllFiles();
    void initUnizipData();
    void doUnzip();
    /// Gives 0, or the error of the archive.
    int unpack(const vl::DLoadData& package);
    bool wasFetchedWhole(const vl::DLoadData& package);
    /// Deletes the stored packs that are damaged, with their records.
    void dropDamagedPacks(bool readWhole);
    void raiseUnzipPercent(int64_t unpackedBytes);

    const kDownloadResEvent fetchedState_;
    uint16_t port_ = 0;
    size_t current_ = 0;

    std::atomic<int64_t> totalSize_ = 0;
    /// Of the running request, and of everything before it.
    std::atomic<int64_t> currentBytes_ = 0;
    std::atomic<int64_t> doneBytes_ = 0;

    int64_t unzipTotal_ = 0;
    int64_t unzipDone_ = 0;
    std::atomic<uint32_t> unzipPercent_ = 0;
    std::atomic<vl::UnzipListener*> unzipListener_ = nullptr;

    /// The zips that one request fetched from their first byte.
    std::set<std::string> fetchedWhole_;
    std::mutex wholeMutex_;
    /// Those fetched again unasked, which the task alone touches.
    std::set<std::string> fetchedAgain_;

    std::atomic<vl::StorageFault> storageFault_ = vl::StorageFault::None;
    std::atomic<bool> unread_ = false;
    /// The damaged packs that stayed. The task's inventory adds to them while the owner asks what is missing.
    std::set<std::string> unremovable_;
    std::mutex unremovableMutex_;

    std::future<void> task_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> fileSystemReady_ = false;
};

}  // namespace velora
