// The pictures of layouts: loading them, recording their users, and freeing those that have none.

#include <algorithm>
#include <iterator>

#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UECellResource.h"
#include "ui/resources/UEResReference.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/draw/TilesGroup.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/ui/UILayerImage.h"
#include "velorasoft/ui/UILayerRect.h"

namespace ui {

/// Holds a virtual surface id, and with it whatever was recorded for that id.
class UEEditDecode::VirtualSurface {
public:
    // Asking for an id does not reserve it, and two requests in a row give the same one, so it is
    // taken at once. decoder_ and id_ are set in the order of their declaration.
    explicit VirtualSurface(UEEditDecode* decoder) : decoder_(decoder), id_(decoder->requestVirtualSurfaceId()) {
        decoder->takeVirtualSurfaceId(id_);
    }
    // Two holders of one id would release it twice, the second time perhaps when it already
    // belongs to someone else. Frames share a holder through a shared_ptr instead.
    VirtualSurface(const VirtualSurface&) = delete;
    VirtualSurface& operator=(const VirtualSurface&) = delete;

    ~VirtualSurface() {
        if (decoder_) {
            // The uses go before the id does; otherwise the next holder of the id would inherit
            // them.
            decoder_->releaseUEReference(id_, freesPicture_);
            decoder_->removeVirtualSurface(id_);
        }
    }

    int getId() const { return id_; }
    /// Otherwise the picture waits for the next sweep.
    void setFreesPicture(bool frees) { freesPicture_ = frees; }

private:
    // Weak, because a frame can outlive the decoder; its records have then gone with the decoder
    // and there is nothing to release.
    engine::Weak<UEEditDecode> decoder_;
    int id_;
    // Stays false when no frame came to hold the id, as after a failed build.
    bool freesPicture_ = false;
};

/// A frame that belongs to no screen, and keeps its picture loaded together with its copies.
class UEEditDecode::UILayerRectUEEx : public vl::UILayerRect {
public:
    UILayerRectUEEx(const UILayerRect& frame, std::shared_ptr<VirtualSurface> user)
        : UILayerRect(frame), user_(std::move(user)) {}
    // Runs before user_ is let go. Each frame that dies overwrites the setting, so among a frame
    // and its copies the last to die decides whether the picture is freed at once.
    ~UILayerRectUEEx() override { user_->setFreesPicture(isAutoReleaseData()); }

    std::unique_ptr<UILayerRect> copy() const override {
        // The base class copies the frame, and the result is wrapped again with the same user. A
        // plain copy would not hold the id, and the picture could be freed while that copy still
        // draws it.
        return std::make_unique<UILayerRectUEEx>(*UILayerRect::copy(), user_);
    }

private:
    std::shared_ptr<VirtualSurface> user_;
};

/// An atlas clip that belongs to no screen, and keeps its tile set loaded together with its copies.
class UEEditDecode::UILayerImageUEEx : public vl::UILayerImage {
public:
    UILayerImageUEEx(const UILayerImage& image, std::shared_ptr<VirtualSurface> user)
        : UILayerImage(image), user_(std::move(user)) {}
    ~UILayerImageUEEx() override { user_->setFreesPicture(isAutoReleaseData()); }

    std::unique_ptr<UILayerImage> copy() const override { return std::make_unique<UILayerImageUEEx>(*this, user_); }

private:
    std::shared_ptr<VirtualSurface> user_;
};

template <class... Resources>
void UEEditDecode::recordUse(Resources*... resources) {
    // One record serves one list of resources however often it is asked for; further requests just
    // add users to it.
    UEResReference* record = getUEReferenceRes(std::vector<void*>{resources...});
    if (!record) {
        record = pushUERes(resources...);
    }
    // The screen comes first, so a virtual id counts only while no screen is current. With
    // neither, the record is made without a user.
    if (current_) {
        record->addReference(current_);
    } else if (virtualId_ != kNoVirtualSurface) {
        record->addReference(virtualId_);
    }
}

vl::IImage* UEEditDecode::getUIResImage(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    const SchemePath path(name);
    const auto [entry, isNew] = images_.try_emplace(path.rest);
    if (isNew) {
        const std::string folder = path.scheme.empty() ? getRoot() : path.scheme + getOrigenRoot();
        entry->second = vl::IImage::createFromFile(folder + "/res/" + path.rest);
        if (entry->second && checkNeedToAntiAliasTex(path.rest)) {
            entry->second->getTexture2D()->setAntiAliasTexParameters();
        }
    }
    recordUse(entry->second.get());
    return entry->second.get();
}

bool UEEditDecode::getUIResCPJ(const std::string& atlas, const std::string& imageSet, int index,
                               std::unique_ptr<vl::IImage>& image, vl::Rectangle2D& rect) {
    if (atlas.empty()) {
        return false;
    }
    // An atlas is counted by its tile sets, so that each can go by itself.
    countsCellResources_ = false;
    vl::CellResource* resource = getCellResource(atlas);
    // Set to true rather than to its earlier value, so direct requests for an atlas are counted
    // from here on.
    countsCellResources_ = true;
    if (!resource) {
        return false;
    }
    vl::ITiles* tiles = resource->getImages(imageSet);
    // Recorded before the checks below, so the atlas has its user even when this returns false.
    // Two image sets of one atlas make two records.
    recordUse(resource, tiles);

    const auto* group = dynamic_cast<vl::TilesGroup*>(tiles);
    if (!group || !group->getTextuer2D()) {
        return false;
    }
    if (checkNeedToAntiAliasTex(atlas, imageSet)) {
        group->getTextuer2D()->setAntiAliasTexParameters();
    }
    // The image covers the whole texture and rect says which part is the clip. Both are left
    // untouched on the paths that return false.
    image = vl::IImage::wrap(group->getTextuer2D());
    rect = group->getClipRect(index);
    return true;
}

vl::CellResource* UEEditDecode::getCellResource(const std::string& name) {
    auto entry = resources_.find(name);
    if (entry == resources_.end()) {
        std::unique_ptr<UECellResource> loaded = UECellResource::createUECellResourceXML(resourcePath(name));
        if (!loaded) {
            // Nothing is stored for a failed load, so the next request tries the file again,
            // unlike in getUIResImage.
            return nullptr;
        }
        entry = resources_.emplace(name, std::move(loaded)).first;
    }
    // Off while getUIResCPJ asks, which records the atlas together with the tile set. A record of
    // the atlas alone would keep it loaded after its tile sets had lost their users.
    if (countsCellResources_) {
        recordUse(entry->second.get());
    }
    return entry->second.get();
}

template <class Build>
auto UEEditDecode::buildOutsideScreens(Build build) {
    auto user = std::make_shared<VirtualSurface>(this);
    // recordUse prefers a current screen, so there must be none for the virtual id to count.
    UESurfaceNode* surface = std::exchange(current_, nullptr);
    virtualId_ = user->getId();
    auto built = build();
    current_ = surface;
    // Goes back to none and not to an earlier id, so one build must not start another: the rest of
    // the outer one would be recorded without a user.
    virtualId_ = kNoVirtualSurface;
    return std::pair(std::move(built), std::move(user));
}

std::unique_ptr<vl::UILayerRect> UEEditDecode::createUILayoutRectFromAtlas(const std::string& atlas,
                                                                           const std::string& imageSet, uint16_t index,
                                                                           vl::UILayerStyle style, uint16_t clip,
                                                                           engine::Size* size) {
    // The base class does the building, and the qualified name keeps the call from coming back
    // here. Pictures that it asks for through the overrides above are recorded for the virtual id.
    const auto [frame, user] = buildOutsideScreens(
        [&] { return UIEdit::createUILayoutRectFromAtlas(atlas, imageSet, index, style, clip, size); });
    return std::make_unique<UILayerRectUEEx>(*frame, user);
}

std::unique_ptr<vl::UILayerImage> UEEditDecode::createUILayerImageFromAtlas(const std::string& atlas,
                                                                            const std::string& imageSet,
                                                                            uint16_t index) {
    const auto [image, user] =
        buildOutsideScreens([&] { return UIEdit::createUILayerImageFromAtlas(atlas, imageSet, index); });
    // Without an image the user dies on return and gives its id back.
    return image ? std::make_unique<UILayerImageUEEx>(*image, user) : nullptr;
}

std::unique_ptr<vl::UILayerRect> UEEditDecode::createUILayoutRectFormImage(const std::string& name,
                                                                           vl::UILayerStyle style, uint16_t clip) {
    const auto [frame, user] =
        buildOutsideScreens([&] { return UIEdit::createUILayoutRectFormImage(name, style, clip); });
    return std::make_unique<UILayerRectUEEx>(*frame, user);
}

std::unique_ptr<vl::UILayerRect> UEEditDecode::createUILayoutRectFormSprite(const std::string&, const std::string&,
                                                                            const std::string&, uint16_t) {
    return nullptr;
}

int UEEditDecode::requestVirtualSurfaceId() const {
    return freeVirtualIds_.empty() ? nextVirtualId_ : *freeVirtualIds_.begin();
}

void UEEditDecode::takeVirtualSurfaceId(int id) {
    if (!virtualIds_.insert(id).second) {
        return;
    }
    // Ids that are jumped over become free: with nextVirtualId_ at 3, taking 5 frees 3 and 4 and
    // moves the counter to 6.
    if (id >= nextVirtualId_) {
        for (int free = nextVirtualId_; free < id; ++free) {
            freeVirtualIds_.insert(free);
        }
        nextVirtualId_ = id + 1;
    } else {
        freeVirtualIds_.erase(id);
    }
}

// Keeps the id just below nextVirtualId_ a taken one. With 0 to 3 taken, removing 2 puts it among
// the free; removing 3 then lowers the counter to 3, and the loop takes 2 out again and lowers it
// to 2. An id that is not taken changes nothing.
void UEEditDecode::removeVirtualSurface(int id) {
    if (virtualIds_.erase(id) == 0) {
        return;
    }
    if (id != nextVirtualId_ - 1) {
        freeVirtualIds_.insert(id);
        return;
    }
    --nextVirtualId_;
    // Ids freed before, now at the top, go back to counting.
    while (!freeVirtualIds_.empty() && *freeVirtualIds_.rbegin() == nextVirtualId_ - 1) {
        // The set is sorted, so its last element is the highest free id.
        freeVirtualIds_.erase(std::prev(freeVirtualIds_.end()));
        --nextVirtualId_;
    }
}

void UEEditDecode::addToSetAntiAliasTexture(const std::string& atlas, const std::string& imageSet) {
    antiAliased_.push_back(atlas + "|" + imageSet);
}

bool UEEditDecode::checkNeedToAntiAliasTex(const std::string& name) const {
    return std::ranges::count(antiAliased_, name) > 0;
}

bool UEEditDecode::checkNeedToAntiAliasTex(const std::string& atlas, const std::string& imageSet) const {
    const std::string entry = atlas + "|" + imageSet;
    // With a bar inside a name the pair could be split in two ways, as "a|b|c" can, so such an
    // entry counts as not listed.
    return std::ranges::count(entry, '|') == 1 && checkNeedToAntiAliasTex(entry);
}

// The order of the resources matters: one lookup compares whole lists and the other looks at the
// first element. The list owns the record, and the returned pointer holds until the record is
// deleted.
UEResReference* UEEditDecode::addRecord(tUEResType kind, std::initializer_list<void*> resources) {
    const auto& record = records_.emplace_back(UEResReference::create(this, kind));
    for (void* resource : resources) {
        record->pushResource(resource);
    }
    return record.get();
}

UEResReference* UEEditDecode::pushUERes(vl::IImage* image) {
    return addRecord(kUEResImage, {image});
}

UEResReference* UEEditDecode::pushUERes(vl::CellResource* resource) {
    return addRecord(kUEResCell, {resource});
}

UEResReference* UEEditDecode::pushUERes(vl::CellResource* resource, vl::ITiles* tiles) {
    return addRecord(kUEResCellTiles, {resource, tiles});
}

// An atlas comes first in the records of its tile sets too, so this finds it as long as one of
// them remains. removeUEResource relies on that.
UEResReference* UEEditDecode::getUEReferenceRes(const void* resource) const {
    const auto found = std::ranges::find_if(records_, [resource](const auto& record) {
        return !record->getResources().empty() && record->getResources().front() == resource;
    });
    return found == records_.end() ? nullptr : found->get();
}

UEResReference* UEEditDecode::getUEReferenceRes(const std::vector<void*>& resources) const {
    const auto found = std::ranges::find(records_, resources, &UEResReference::getResources);
    return found == records_.end() ? nullptr : found->get();
}

// Calls the predicate once for each record, so a predicate may change the record as it tests it,
// as those of releaseUEReference do.
template <class Predicate>
void UEEditDecode::deleteRecords(Predicate isDone) {
    for (auto entry = records_.begin(); entry != records_.end();) {
        if (isDone(**entry)) {
            // It dies outside the list, because it asks which records remain.
            const std::unique_ptr<UEResReference> record = std::move(*entry);
            entry = records_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void UEEditDecode::releaseUEReference(const UESurfaceNode* surface, bool free) {
    // The user is removed first and `free` is tested after, so the use ends even when nothing is
    // to be freed; the record then waits for removeUnusedRes.
    deleteRecords([=](UEResReference& record) { return record.removeReference(surface) == 0 && free; });
}

void UEEditDecode::releaseUEReference(int virtualId, bool free) {
    deleteRecords([=](UEResReference& record) { return record.removeReference(virtualId) == 0 && free; });
}

void UEEditDecode::removeUnusedRes() {
    deleteRecords([](const UEResReference& record) { return record.isIdle(); });
}

void UEEditDecode::releaseAllImages() {
    UIEdit::releaseAllImages();
    for (const auto& record : records_) {
        // The base class has already released the pictures, so the records must not try to free
        // them again as they die.
        record->setType(kUEResNone);
    }
    records_.clear();
}

void UEEditDecode::removeUEResource(const vl::IImage* image) {
    // The cache is keyed by name, so the picture is searched for by its address. Erasing the entry
    // destroys it.
    std::erase_if(images_, [image](const auto& entry) { return entry.second.get() == image; });
}

void UEEditDecode::removeUEResource(const vl::CellResource* resource) {
    // The dying record has to be out of the list by now, or it would be found here and keep its
    // own atlas loaded.
    if (!getUEReferenceRes(resource)) {
        std::erase_if(resources_, [resource](const auto& entry) { return entry.second.get() == resource; });
    }
}

void UEEditDecode::removeUEResource(vl::CellResource* resource, const vl::ITiles* tiles) {
    if (auto* atlas = dynamic_cast<UECellResource*>(resource)) {
        // With sets A and B in use, losing A destroys A's tiles and the atlas stays for B; losing
        // B lets the atlas go as well. Tiles that sprites draw are kept until then.
        if (!atlas->isDrawnBySprites(tiles)) {
            atlas->destoryTile(tiles);
        }
        // Comes last, because it can destroy the atlas that the lines above use.
        removeUEResource(resource);
    }
}

}  // namespace ui
