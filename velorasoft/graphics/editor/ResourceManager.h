#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "velorasoft/core/thread/Locks.h"
#include "velorasoft/core/thread/Reference.h"

namespace vl {

class CellResource;

/// The cache of editor output files by path. Any thread may load and look up; resources are destroyed on the GL thread.
class ResourceManager {
public:
    using Holder = AtomicReference<CellResource*>;

    ResourceManager();
    /// Frees no resource: those still cached pass to whoever was handed them. Call `destoryAll` to free them.
    virtual ~ResourceManager();

    /// The cached resource, loaded now if need be. A failure gives null and is not remembered.
    virtual CellResource* addResource(const std::string& path, bool async);
    /// The same, but a new resource reads no picture before its `reload`.
    virtual CellResource* cacheResource(const std::string& path, bool async);
    /// The cached resource, or null.
    virtual CellResource* getResource(const std::string& path);
    /// The path under which the object is cached, or an empty text. The pointer is only compared.
    virtual std::string checkResouceExist(const CellResource* resource);

    /// Loads on a task thread and then stores the resource in `holder`, which is retained meanwhile. Requests for one
    /// path share a task, and the manager must outlive it. Ask `isLoading` first and the holder second: if the first
    /// is false and the second null, the load failed.
    virtual void loadResourceAsync(const std::string& path, Holder* holder, int priority);
    virtual bool isLoading(const std::string& path);

    virtual bool destoryResource(const std::string& path);
    virtual void destoryAll();
    /// Bytes of texture memory.
    virtual uint64_t getMemSize();

    /// Reads a path ending in "bin" or "xml" without caching it; null on failure.
    virtual std::unique_ptr<CellResource> createResource(const std::string& path, bool async, bool unload);
    /// Called with the cache's lock held, before a cached resource is destroyed.
    virtual void onDestoryResource(CellResource* /*resource*/) {}

protected:
    /// Guards `cache_`, and is held for the whole of a load.
    ReentrantLock cacheLock_;
    std::map<std::string, std::unique_ptr<CellResource>> cache_;

private:
    class LoadResourceTask;

    CellResource* findOrCreate(const std::string& path, bool async, bool unload);
    void finishLoading(const std::string& path, CellResource* resource);

    ReentrantLock loadingLock_;
    std::map<std::string, std::vector<engine::Ref<Holder>>> loading_;
};

}  // namespace vl
