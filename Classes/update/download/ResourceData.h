#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace vl {

/// One package: a zip to download, and the pack that it holds. Paths are relative to "res/".
struct DLoadData {
    int64_t zipSize = 0;
    int64_t mpqSize = 0;
    std::string zipPath;
    std::string mpqPath;
    std::string partName;
    /// Its pack has been mounted.
    bool finished = false;
};

}  // namespace vl

namespace velora {

/// The packages that are downloaded together: "all", or those for a hero level such as "030".
class PartResourceData {
public:
    /// Of a package that is known already, only `finished` is taken.
    void addDLData(const vl::DLoadData& package);
    vl::DLoadData* getDLData(const std::string& zipPath);
    /// The part is finished if all its packages are.
    void resetResult();

    std::string name;
    bool finished = false;
    std::list<vl::DLoadData> files;
};

/// Every package of the version file by part, and whether it is on the device. The downloaders fill it as they mount.
/// GL thread only, but for the switch.
class ResourceData {
public:
    static constexpr const char* kBasePart = "all";

    /// Held by the run: it knows no part, and takes the download at start as fetching all, until the version file is
    /// read.
    static ResourceData* getInstnce();

    /// The part counts as finished if this package does, until `refreshData`.
    void addResourceData(vl::DLoadData package, bool finished);
    void refreshData();

    void finishDownLoad(const std::string& part);
    bool isFinishDownLoad(const std::string& part) const;
    /// Null and empty for an unknown part.
    PartResourceData* getResourceData(const std::string& part);
    std::vector<vl::DLoadData*> getDownLoadRes(const std::string& part);

    /// Whether the download at start fetches every part, or only the base.
    void setISDownLoadAll(bool all) { downloadsAll_ = all; }
    bool IsNeedDownloadAll() const { return downloadsAll_; }

private:
    std::map<std::string, PartResourceData> parts_;
    std::atomic<bool> downloadsAll_ = true;
};

}  // namespace velora
