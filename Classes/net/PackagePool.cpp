#include "Classes/net/PackagePool.h"

#include "Classes/net/NetPackage.h"

namespace velora {
namespace {

/// Beyond this, packages are made and freed as plain ones: the main thread may lag far behind a burst of frames, and
/// the pool must not keep the peak of one for good.
constexpr uint32_t kMostPackages = 4096;

}  // namespace

PackagePool* PackagePool::create() {
    return new PackagePool;
}

PackagePool::~PackagePool() = default;

std::unique_ptr<NetPackage> PackagePool::take() {
    if (spare_ == nullptr) {
        spare_ = returned_.exchange(nullptr, std::memory_order_acquire);
    }
    if (NetPackage* package = spare_) {
        spare_ = package->nextSpare_;
        package->nextSpare_ = nullptr;
        return std::unique_ptr<NetPackage>(package);
    }
    auto package = std::make_unique<NetPackage>();
    if (made_ < kMostPackages) {
        ++made_;
        holders_.fetch_add(1, std::memory_order_relaxed);
        package->pool_ = this;
    }
    return package;
}

void PackagePool::giveBack(NetPackage* package) {
    package->clear();
    // Once the package is in the list, a closing owner may destroy it, and the pool with it, before this call is done.
    holders_.fetch_add(1, std::memory_order_relaxed);
    NetPackage* first = returned_.load(std::memory_order_relaxed);
    do {
        package->nextSpare_ = first;
    } while (!returned_.compare_exchange_weak(first, package, std::memory_order_acq_rel, std::memory_order_relaxed));
    // A package that comes back while its owner closes the pool is destroyed by one of the two: whichever changes the
    // list last sees the other's change of `closed_` or of the list.
    if (closed_.load()) {
        destroyReturned();
    }
    letGo();
}

void PackagePool::close() {
    closed_.store(true);
    while (NetPackage* package = spare_) {
        spare_ = package->nextSpare_;
        destroy(package);
    }
    destroyReturned();
    letGo();
}

void PackagePool::destroyReturned() {
    NetPackage* package = returned_.exchange(nullptr, std::memory_order_acq_rel);
    while (package != nullptr) {
        NetPackage* next = package->nextSpare_;
        destroy(package);
        package = next;
    }
}

void PackagePool::destroy(NetPackage* package) {
    package->pool_ = nullptr;
    delete package;
    letGo();
}

void PackagePool::letGo() {
    if (holders_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

}  // namespace velora
