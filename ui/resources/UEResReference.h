#pragma once

#include <memory>
#include <set>
#include <vector>

namespace ui {

class UEEditDecode;
class UESurfaceNode;

/// What the resources of a record are.
enum tUEResType : int {
    kUEResNone = 0,       ///< Nothing to free.
    kUEResImage = 1,      ///< A `vl::IImage`.
    kUEResCell = 2,       ///< A `vl::CellResource`.
    kUEResCellTiles = 3,  ///< A `vl::CellResource`, then one of its `vl::ITiles`.
};

/// Who uses one of the decoder's pictures: screens, and by virtual id the frames and images made outside them.
/// Destroying the record frees the picture.
class UEResReference {
public:
    static constexpr int kNotAUser = -1;

    static std::unique_ptr<UEResReference> create(UEEditDecode* decoder, tUEResType type);

    UEResReference(UEEditDecode* decoder, tUEResType type) : decoder_(decoder), type_(type) {}
    UEResReference(const UEResReference&) = delete;
    UEResReference& operator=(const UEResReference&) = delete;
    ~UEResReference();

    tUEResType getType() const { return type_; }
    void setType(tUEResType type) { type_ = type; }
    void pushResource(void* resource) { resources_.push_back(resource); }
    const std::vector<void*>& getResources() const { return resources_; }

    void addReference(const UESurfaceNode* surface) { surfaces_.insert(surface); }
    void addReference(int virtualId) { virtualIds_.insert(virtualId); }
    /// How many users are left, or `kNotAUser`.
    int removeReference(const UESurfaceNode* surface) { return surfaces_.erase(surface) ? countUsers() : kNotAUser; }
    int removeReference(int virtualId) { return virtualIds_.erase(virtualId) ? countUsers() : kNotAUser; }
    bool isIdle() const { return countUsers() == 0; }

private:
    int countUsers() const { return static_cast<int>(surfaces_.size() + virtualIds_.size()); }

    UEEditDecode* decoder_;
    tUEResType type_;
    std::vector<void*> resources_;
    std::set<const UESurfaceNode*> surfaces_;
    std::set<int> virtualIds_;
};

}  // namespace ui
