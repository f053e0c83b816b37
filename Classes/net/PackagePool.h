#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace velora {

class NetPackage;

/// The packages of one connection's received frames, made once and used again: deleting one gives it back, on whatever
/// thread, and the receive thread takes it again for a later frame. So a steady stream of frames allocates no package,
/// and the main thread frees no memory that the receive thread allocated.
///
/// `take` is for one thread at a time; a package may be given back from any.
class PackagePool {
public:
    /// Its owner ends it with `close`, never with delete.
    static PackagePool* create();

    PackagePool(const PackagePool&) = delete;
    PackagePool& operator=(const PackagePool&) = delete;

    /// A new package, or one given back and made as new.
    std::unique_ptr<NetPackage> take();
    /// The owner is done: the packages given back are destroyed, and so is each one still out once it is deleted. The
    /// pool goes with the last of them.
    void close();

private:
    friend class NetPackage;

    PackagePool() = default;
    ~PackagePool();

    void giveBack(NetPackage* package);
    void destroyReturned();
    void destroy(NetPackage* package);
    void letGo();

    /// The packages given back and not yet taken, linked through their `nextSpare_`: any thread adds one, only the
    /// taker (or the closing owner) empties it, and only all at once.
    std::atomic<NetPackage*> returned_ = nullptr;
    /// What the taker took from `returned_` in one go, for itself.
    NetPackage* spare_ = nullptr;
    uint32_t made_ = 0;
    std::atomic<bool> closed_ = false;
    /// The owner, each package made here that still exists, and each giving back under way.
    std::atomic<uint32_t> holders_ = 1;
};

}  // namespace velora
