#pragma once

#include "Classes/update/download/PackageDownloader.h"

namespace velora {

/// Brings the device up to date with the update service's version file, mounts the packs and starts the scripts.
class DownLoadResources : public PackageDownloader {
public:
    /// What `getNextScene` answers. The others are game states.
    static constexpr int kUndecided = -1;
    static constexpr int kMounted = 1;
    static constexpr int kNeedsDownloadScene = 4;

    /// Null if there is none and `create` is false. Making one selects the texture mode by `forceHDResFlag` of the
    /// `choices`.
    static DownLoadResources* getInstance(bool create);
    /// Drops its requests and waits for its task. Does nothing if there is none.
    static void destroyInstance();
    /// For the host, on any thread: -1 while a downloader has not mounted its packs yet, and otherwise 1.
    static int getDownLoadState();

    /// What the update scene chose at this start from the update service's answer: held by the run.
    struct Choices {
        /// Where the version file is, if not on the download server.
        std::string m_pVersionAddress;
        bool forceHDResFlag = false;
    };
    static Choices& choices();
    static void setVersionAddress(std::string address) { choices().m_pVersionAddress = std::move(address); }

    /// Asks for the version file. With the wait, `getNextScene` takes it from there and never gives up. Without, the
    /// answer shows in `isNeedDownloadRes`, unless four requests fail.
    void initConfig(bool withWait);
    /// To be asked until it has decided. If nothing is missing it mounts the packs.
    int getNextScene();
    bool isNeedDownloadRes() const { return needsDownload_; }
    /// Reads the stored version file, deletes what it does not list, and plans the download.
    void initDownload();

    /// Entering the state of copying starts that too.
    void setDownLoadEvent(kDownloadResEvent state) override;

    // Packs that came with the application are copied out of it.

    /// A stored copy of another size is deleted.
    static bool isNeedCopy(const std::string& path, int64_t size);
    bool hasNoSpaceForCopy() const { return noSpaceForCopy_; }
    /// In bytes.
    int64_t getCopyTotal() const { return copyTotal_; }
    int getCopyingPercent() const;

    // The host plays sounds only from real files, so they are copied out of the packs.

    static void processSoundFile();
    static bool isNeedCopySound(const std::string& path, int64_t size);
    static void copySoundData(const std::string& path);

    void httpComplete(vl::NHttpResponse* response) override;
    void run(const std::string& name) override;

private:
    enum class ListReply { None, Arrived, Failed };

    DownLoadResources();
    ~DownLoadResources() override;

    bool isWanted(const vl::DLoadData& package) const override;
    void onPackageFetched() override { retryCount_ = 0; }
    void onPackageFailed() override;
    void onShortFile(const std::string& path, int64_t expected) override { isNeedCopy(path, expected); }
    void onMounted() override;

    void requestVersionFile();
    /// Stores the version file that has come, and keeps it for when it cannot be stored.
    void keepList(const std::string& text);
    /// Counts a failure, and tells whether the request may be repeated.
    bool mayRetry(int repeats);
    void cleanFile();
    void initDownLoadFile();
    void initCopy();
    void copyFiles();

    std::string versionUrl_;
    /// The version file as it came, once it has. Written by the HTTP worker before it says so.
    std::optional<std::string> list_;
    std::atomic<ListReply> listReply_ = ListReply::None;
    std::atomic<bool> needsDownload_ = false;
    int retryCount_ = 0;

    std::vector<const vl::DLoadData*> copyList_;
    int64_t copyTotal_ = 0;
    std::atomic<int64_t> copyDone_ = 0;
    bool noSpaceForCopy_ = false;
};

}  // namespace velora
