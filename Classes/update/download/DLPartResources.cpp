/*
 * Gathers the packages of the requested parts, takes stock of them and announces the plan; a
 * failed download is started again from the progress query.
 */
#include "Classes/update/download/DLPartResources.h"

#include "Classes/update/download/LocalFiles.h"

namespace velora {
namespace {

constexpr float kRetrySeconds = 1;

}  // namespace

void DLPartResources::startDownLoad(const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
        for (const vl::DLoadData* package : ResourceData::getInstnce()->getDownLoadRes(part)) {
            packages_.push_back(*package);
        }
        cleanFileIn(part, kVersionFile);
        makeFolder(local_files::kResourceRoot + getTextureDir() + part + "/");
    }
    takeInventory();
    setDownLoadEvent(kDownloadPlanned);
}

float DLPartResources::downloadPercent(float seconds) {
    const float fraction = PackageDownloader::downloadPercent(seconds);
    // Calls of 0.5 seconds after a failure add up to 1 in two steps, and the third restarts the
    // download.
    if (state_ == kDownloadFailed) {
        if (retryElapsed_ >= kRetrySeconds) {
            startDownloadRes();
        } else {
            retryElapsed_ = retryElapsed_ + seconds;
        }
    }
    return fraction;
}

void DLPartResources::onPackageFailed() {
    // Zeroed before the state changes, so that `downloadPercent` cannot meet the old time and
    // retry at once.
    retryElapsed_ = 0;
    state_ = kDownloadFailed;
}

}  // namespace velora
