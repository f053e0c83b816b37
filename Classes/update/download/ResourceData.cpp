/*
 * Keeps the packages grouped by part in one map held by the run. Packages enter one at a time
 * through `addResourceData`, which sets the part's flag from the latest package alone, so
 * `refreshData` has to follow once the parts are filled. The pointers given out reach into the
 * stored packages: a change made through them is a change here.
 */
#include "Classes/update/download/ResourceData.h"

#include <algorithm>

#include "Classes/app/Session.h"

namespace velora {

void PartResourceData::addDLData(const vl::DLoadData& package) {
    if (vl::DLoadData* known = getDLData(package.zipPath)) {
        known->finished = package.finished;
    } else {
        // A list keeps its elements in place as it grows, so pointers from `getDLData` and
        // `getDownLoadRes` outlive later additions.
        files.push_back(package);
    }
}

vl::DLoadData* PartResourceData::getDLData(const std::string& zipPath) {
    const auto found = std::ranges::find(files, zipPath, &vl::DLoadData::zipPath);
    return found == files.end() ? nullptr : &*found;
}

void PartResourceData::resetResult() {
    // A part with no packages would come out as finished.
    finished = std::ranges::all_of(files, &vl::DLoadData::finished);
}

ResourceData* ResourceData::getInstnce() {
    return RunSession::hold<ResourceData>(RunStore::packages, [] { return new ResourceData; });
}

void ResourceData::addResourceData(vl::DLoadData package, bool finished) {
    PartResourceData& part = parts_[package.partName];
    part.name = package.partName;
    // An unfinished package followed by a finished one leaves the part finished here, until
    // `resetResult` looks at both.
    part.finished = package.finished = finished;
    part.addDLData(package);
}

void ResourceData::refreshData() {
    for (auto& [name, part] : parts_) {
        part.resetResult();
    }
}

void ResourceData::finishDownLoad(const std::string& part) {
    if (PartResourceData* known = getResourceData(part)) {
        known->finished = true;
    }
}

bool ResourceData::isFinishDownLoad(const std::string& part) const {
    const auto entry = parts_.find(part);
    return entry != parts_.end() && entry->second.finished;
}

PartResourceData* ResourceData::getResourceData(const std::string& part) {
    const auto entry = parts_.find(part);
    return entry == parts_.end() ? nullptr : &entry->second;
}

std::vector<vl::DLoadData*> ResourceData::getDownLoadRes(const std::string& part) {
    std::vector<vl::DLoadData*> packages;
    if (PartResourceData* known = getResourceData(part)) {
        for (vl::DLoadData& package : known->files) {
            packages.push_back(&package);
        }
    }
    return packages;
}

}  // namespace velora
