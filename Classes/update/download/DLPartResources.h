#pragma once

#include "Classes/update/download/PackageDownloader.h"

namespace velora {

/// One pass of fetching, unpacking and mounting parts that the start-up download left out.
class DLPartResources : public PackageDownloader {
public:
    DLPartResources() : PackageDownloader(kDownloadReadyToUnzip) {}
    ~DLPartResources() override { stopWork(); }

    /// Plans the download of the parts' packages, as the registry knows them.
    void startDownLoad(const std::vector<std::string>& parts);
    /// This also times the retry of a failed download, for as long as it is called.
    float downloadPercent(float seconds) override;

private:
    void onPackageFailed() override;

    std::atomic<float> retryElapsed_ = 0;
};

}  // namespace velora
