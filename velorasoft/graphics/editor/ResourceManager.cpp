/*
 * Loads resources by path and keeps them until they are destroyed by request. `addResource` and
 * `cacheResource` meet in `findOrCreate`, which loads on the calling thread. `loadResourceAsync`
 * instead queues a task that calls `addResource` and, on its destruction, passes the result to
 * `finishLoading` for the waiting holders. The cache and the table of pending loads have a lock
 * each.
 */
#include "velorasoft/graphics/editor/ResourceManager.h"

#include <ranges>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/thread/TaskManager.h"
#include "velorasoft/graphics/editor/CellResource.h"

namespace vl {

class ResourceManager::LoadResourceTask : public Runnable {
public:
    LoadResourceTask(ResourceManager* manager, std::string path) : manager_(manager), path_(std::move(path)) {}

    /// Hands over here so that the holders also hear of a task that was refused or cancelled.
    ~LoadResourceTask() override { manager_->finishLoading(path_, resource_); }

    void run(const std::string& /*name*/) override { resource_ = manager_->addResource(path_, false); }

private:
    ResourceManager* manager_;
    std::string path_;
    CellResource* resource_ = nullptr;
};

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() {
    for (auto& resource : cache_ | std::views::values) {
        // Leaves null in the map, so that destroying the map frees no resource.
        std::ignore = resource.release();
    }
}

std::unique_ptr<CellResource> ResourceManager::createResource(const std::string& path, bool async, bool unload) {
    auto resource = std::make_unique<CellResource>();
    // Only the ending of the path picks the reader, and any other ending counts as a failure.
    // After a failed read the partly filled resource is freed here.
    const bool read = path.ends_with("bin") ? CellResource::initCellResourceBIN(path, resource.get(), async, unload)
                                            : path.ends_with("xml") && CellResource::initCellResourceXML(
                                                                           path, resource.get(), async, unload);
    return read ? std::move(resource) : nullptr;
}

CellResource* ResourceManager::addResource(const std::string& path, bool async) {
    return findOrCreate(path, async, false);
}

CellResource* ResourceManager::cacheResource(const std::string& path, bool async) {
    return findOrCreate(path, async, true);
}

CellResource* ResourceManager::findOrCreate(const std::string& path, bool async, bool unload) {
    // Holding the lock through the load makes a second thread that wants the same path wait and
    // then find it cached. The lock must be reentrant, as `getResource` takes it again. `async`
    // and `unload` have no effect on a resource that is already cached.
    const std::scoped_lock lock(cacheLock_);
    if (CellResource* cached = ResourceManager::getResource(path)) {
        return cached;
    }
    engine::log("### create new resource : %s\n", path.c_str());
    std::unique_ptr<CellResource> resource = createResource(path, async, unload);
    return resource ? (cache_[path] = std::move(resource)).get() : nullptr;
}

CellResource* ResourceManager::getResource(const std::string& path) {
    const std::scoped_lock lock(cacheLock_);
    const auto entry = cache_.find(path);
    return entry == cache_.end() ? nullptr : entry->second.get();
}

std::string ResourceManager::checkResouceExist(const CellResource* resource) {
    const std::scoped_lock lock(cacheLock_);
    for (const auto& [path, cached] : cache_) {
        if (cached.get() == resource) {
            return path;
        }
    }
    return {};
}

bool ResourceManager::destoryResource(const std::string& path) {
    std::unique_lock lock(cacheLock_);
    const auto entry = cache_.extract(path);
    if (!entry) {
        return false;
    }
    onDestoryResource(entry.mapped().get());
    // The extracted entry still owns the resource, which lookups can no longer find, so `destory`
    // needs no lock. Under `destoryAll` the outer lock stays held all the same.
    lock.unlock();
    entry.mapped()->destory();
    return true;
}

void ResourceManager::destoryAll() {
    const std::scoped_lock lock(cacheLock_);
    while (!cache_.empty()) {
        // Takes the first entry anew each round, because the call removes it and would invalidate
        // an iterator to it.
        ResourceManager::destoryResource(std::string(cache_.begin()->first));
    }
}

uint64_t ResourceManager::getMemSize() {
    const std::scoped_lock lock(cacheLock_);
    uint64_t total = 0;
    for (const auto& resource : cache_ | std::views::values) {
        total += resource->getMemSize();
    }
    return total;
}

void ResourceManager::loadResourceAsync(const std::string& path, Holder* holder, int priority) {
    std::unique_lock lock(loadingLock_);
    // Every request adds its holder, but only the one that creates the entry starts a task. The
    // entry must exist before the task does, since even a refused task ends in `finishLoading`,
    // which serves the holders listed there.
    const auto [entry, isFirst] = loading_.try_emplace(path);
    entry->second.emplace_back(holder);
    lock.unlock();
    if (isFirst) {
        TaskManager::getInstance()->executeTask(std::make_unique<LoadResourceTask>(this, path), path, priority);
    }
}

void ResourceManager::finishLoading(const std::string& path, CellResource* resource) {
    const std::scoped_lock lock(loadingLock_);
    // Holders are set before the entry goes, under one lock, so whoever sees `isLoading` turn
    // false finds the result already in the holder. A later request for the path starts a new
    // task.
    for (Holder* holder : loading_[path]) {
        holder->set(resource);
    }
    loading_.erase(path);
}

bool ResourceManager::isLoading(const std::string& path) {
    const std::scoped_lock lock(loadingLock_);
    return loading_.contains(path);
}

}  // namespace vl
