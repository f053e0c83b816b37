// The pictures and frames of layouts, and the caches behind them.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/draw/TilesGroup.h"
#include "velorasoft/graphics/editor/Vista2DStudio.h"
#include "velorasoft/ui/UILayerImage.h"
#include "velorasoft/ui/UILayerRect.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

namespace {

// The first character tells the kinds of reference apart; picture references without the atlas
// mark are taken as file names.
constexpr char kAtlasMark = '#';
constexpr char kSpriteMark = '@';

/// By `vl::UILayerStyle`.
constexpr std::array<std::string_view, 11> kStyleNames = {
    "NULL",
    "COLOR",
    "SPRITE",
    "IMAGE_STYLE_ALL_9",
    "IMAGE_STYLE_ALL_8",
    "IMAGE_STYLE_H_012",
    "IMAGE_STYLE_V_036",
    "IMAGE_STYLE_HLM",
    "IMAGE_STYLE_VTM",
    "IMAGE_STYLE_BACK_4",
    "IMAGE_STYLE_BACK_4_CENTER",
};

/// The parts that follow the mark; none when the reference is of another kind.
std::vector<std::string> splitReference(std::string_view reference, char mark) {
    // "#ui|btn|3" gives "ui", "btn" and "3". As a wrong mark gives no parts, callers need only
    // check the number of parts to refuse both a wrong kind and a reference that is too short.
    return reference.starts_with(mark) ? vl::stringSplit(reference.substr(1), "|") : std::vector<std::string>();
}

// Rounds down, so 1023 bytes show as 0 and 1536 as 1. The result is an int to suit the "%d" of the
// log calls.
int toKB(uint64_t bytes) {
    return static_cast<int>(bytes >> 10);
}

// Serves both caches, whose entries are owning pointers with a `getMemSize`. A null entry is an
// image that failed to load and counts as nothing.
template <class Cache>
uint64_t sumMemory(const Cache& cache) {
    uint64_t bytes = 0;
    for (const auto& [name, entry] : cache) {
        bytes += entry ? entry->getMemSize() : 0;
    }
    return bytes;
}

template <class Cache>
void logMemory(const Cache& cache) {
    for (const auto& [name, entry] : cache) {
        if (entry) {
            engine::log("---------%s => %d KB", name.c_str(), toKB(entry->getMemSize()));
        }
    }
}

}  // namespace

vl::IImage* UIEdit::getUIResImage(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    // The entry is made, as null, before the file is tried, so a failure stays behind as null and
    // later calls return it without loading. The cache keeps ownership, and the pointer holds
    // until `releaseAllImages`.
    const auto [entry, isNew] = images_.try_emplace(name);
    if (isNew) {
        entry->second = vl::IImage::createFromFile(resourcePath(name));
    }
    return entry->second.get();
}

// Unlike an image, a resource that fails to load is not stored, so each call tries it again. That
// also keeps null out of `resources_`, which `releaseAllImages` relies on.
vl::CellResource* UIEdit::getCellResource(const std::string& name) {
    if (const auto found = resources_.find(name); found != resources_.end()) {
        return found->second.get();
    }
    auto resource = std::make_unique<vl::CellResource>();
    if (!vl::CellResource::initCellResourceXML(resourcePath(name), resource.get(), false, false)) {
        return nullptr;
    }
    return (resources_[name] = std::move(resource)).get();
}

bool UIEdit::getUIResCPJ(const std::string& resource, const std::string& imageSet, int index,
                         std::unique_ptr<vl::IImage>& image, vl::Rectangle2D& rect) {
    vl::CellResource* cells = resource.empty() ? nullptr : getCellResource(resource);
    // The cast gives null for a missing set and for one of another class alike. `image` and `rect`
    // are then left as they were.
    const auto* tiles = cells ? dynamic_cast<vl::TilesGroup*>(cells->getImages(imageSet)) : nullptr;
    if (!tiles) {
        return false;
    }
    image = vl::IImage::wrap(tiles->getTextuer2D());
    rect = tiles->getClipRect(index);
    return true;
}

vl::CSpriteMeta* UIEdit::getUIResSprite(const std::string& reference, uint16_t& frame) {
    const std::vector<std::string> parts = splitReference(reference, kSpriteMark);
    // "@ui|hero|walk|2" looks in resource "ui", set "hero", for sprite "walk" and gives frame 2.
    // Further parts are ignored, and `frame` is written only when the sprite is found.
    const vl::CellResource* cells = parts.size() >= 4 ? getCellResource(parts[0]) : nullptr;
    vl::CSpriteMeta* sprite = cells ? cells->getSpriteMeta(parts[1], parts[2]) : nullptr;
    if (sprite) {
        frame = static_cast<uint16_t>(vl::stringToInt(parts[3]));
    }
    return sprite;
}

// Ownership differs by kind: an image loaded by file name stays in the cache and must not outlive
// it, while a clip's image is made for this call and moved into the result.
std::unique_ptr<vl::UILayerImage> UIEdit::getUILayerImage(const std::string& reference) {
    auto layerImage = std::make_unique<vl::UILayerImage>();
    if (!reference.starts_with(kAtlasMark)) {
        layerImage->setImage(reference, getUIResImage(reference));
    } else if (const auto parts = splitReference(reference, kAtlasMark); parts.size() >= 3) {
        std::unique_ptr<vl::IImage> image;
        if (vl::Rectangle2D rect; getUIResCPJ(parts[0], parts[1], vl::stringToInt(parts[2]), image, rect)) {
            layerImage->setImage(reference, std::move(image), rect);
        }
    }
    // Every failure above leaves the layer without an image and ends here as null. The move has to
    // be written out, as a conditional expression would otherwise copy the pointer.
    return layerImage->getImage() ? std::move(layerImage) : nullptr;
}

// The inverse of the split in `getUILayerImage`: "ui", "btn" and 3 give "#ui|btn|3". A name that
// contains "|" would not come back whole.
std::string UIEdit::atlasReference(const std::string& resource, const std::string& imageSet, int index) {
    return kAtlasMark + resource + "|" + imageSet + "|" + std::to_string(index);
}

std::unique_ptr<vl::UILayerImage> UIEdit::createUILayerImageFromAtlas(const std::string& resource,
                                                                      const std::string& imageSet, uint16_t index) {
    return getUILayerImage(atlasReference(resource, imageSet, index));
}

vl::UILayerStyle UIEdit::getUILayerStyle(const std::string& name) {
    // The position in the table is the enum value, so "IMAGE_STYLE_ALL_9", at index 3, becomes
    // style 3. The table must keep the enum's order. An unknown name gives the null style.
    const auto found = std::ranges::find(kStyleNames, name);
    return found == kStyleNames.end() ? vl::UILAYER_STYLE_NULL
                                      : static_cast<vl::UILayerStyle>(found - kStyleNames.begin());
}

std::unique_ptr<vl::UILayerRect> UIEdit::getLayout(const vl::XMLNode* frameElement, UEComponent*) {
    if (!frameElement) {
        return nullptr;
    }
    const vl::UILayerStyle style = getUILayerStyle(frameElement->getAttribute("style"));
    auto frame = std::make_unique<vl::UILayerRect>(style);
    // These two styles skip the picture attributes altogether; the colours and the repeat flag
    // below are set for every style.
    if (style != vl::UILAYER_STYLE_NULL && style != vl::UILAYER_STYLE_COLOR) {
        readFramePicture(*frameElement, *frame);
    }
    frame->setRepeat(frameElement->getAttributeAsBool("repeat"));
    frame->setFillColor(toColor(frameElement->getAttribute("bgc")));
    frame->setBorderColor(toColor(frameElement->getAttribute("bdc")));
    return frame;
}

// The first attribute present decides, in the order sprite, atlas, img. If its picture is missing,
// the others are not tried.
void UIEdit::readFramePicture(const vl::XMLNode& frameElement, vl::UILayerRect& frame) {
    const auto clip = static_cast<uint16_t>(frameElement.getAttributeAsInt("clip"));
    if (frameElement.isAttribute("sprite")) {
        uint16_t animation = 0;
        if (vl::CSpriteMeta* sprite = getUIResSprite(frameElement.getAttribute("sprite"), animation)) {
            frame.setSprite(sprite, animation);
        }
    } else if (frameElement.isAttribute("atlas")) {
        if (const auto image = getUILayerImage(frameElement.getAttribute("atlas"))) {
            frame.setImage(*image, clip);
        }
    } else if (frameElement.isAttribute("img")) {
        const std::string& name = frameElement.getAttribute("img");
        frame.setImage(name, getUIResImage(name), clip);
    }
}

// `size` is written only when the clip is found, so a caller should set it beforehand or be ready
// for it to stay unchanged.
std::unique_ptr<vl::UILayerRect> UIEdit::createUILayoutRectFromAtlas(const std::string& resource,
                                                                     const std::string& imageSet, uint16_t index,
                                                                     vl::UILayerStyle style, uint16_t clip,
                                                                     engine::Size* size) {
    auto frame = std::make_unique<vl::UILayerRect>(style);
    if (const auto image = getUILayerImage(atlasReference(resource, imageSet, index))) {
        frame->setImage(*image, clip);
        if (size) {
            *size = {image->getSourceRect().width, image->getSourceRect().height};
        }
    }
    return frame;
}

std::unique_ptr<vl::UILayerRect> UIEdit::createUILayoutRectFormImage(const std::string& name, vl::UILayerStyle style,
                                                                     uint16_t clip) {
    auto frame = std::make_unique<vl::UILayerRect>(style);
    if (vl::IImage* image = getUIResImage(name)) {
        frame->setImage(name, image, clip);
    }
    return frame;
}

std::unique_ptr<vl::UILayerRect> UIEdit::createUILayoutRectFormSprite(const std::string& resource,
                                                                      const std::string& spriteSet,
                                                                      const std::string& sprite, uint16_t frame) {
    const vl::CellResource* cells = getCellResource(resource);
    vl::CSpriteMeta* meta = cells ? cells->getSpriteMeta(spriteSet, sprite) : nullptr;
    // A missing resource also ends here, as its sprite is then null.
    if (!meta) {
        return nullptr;
    }
    auto rect = std::make_unique<vl::UILayerRect>(vl::UILAYER_STYLE_SPRITE);
    rect->setSprite(meta, frame);
    return rect;
}

// Pointers from the look-ups dangle after this. Clearing the images also forgets the failed loads,
// so those files are tried again on the next request. Each resource is told to let go of its
// contents before the map deletes it.
void UIEdit::releaseAllImages() {
    images_.clear();
    for (const auto& [name, resource] : resources_) {
        resource->destory();
    }
    resources_.clear();
}

uint64_t UIEdit::cachedBytes() const {
    return sumMemory(images_) + sumMemory(resources_);
}

uint64_t UIEdit::getMemSize() const {
    return cachedBytes() + (studio_ ? studio_->getMemSize() : 0);
}

void UIEdit::dumpResourceInfo() const {
    engine::log("------------------begin UI dumpResourceInfo ----------");
    logMemory(images_);
    logMemory(resources_);
    engine::log("------------------UI total memory  %d KB-----------", toKB(cachedBytes()));
    // The qualified call logs this class's own sum even if a subclass overrides `getMemSize`. With
    // 300 KB cached here and 200 KB in the studio, the line above says 300 and this one 500.
    engine::log("------------------end UI dumpResourceInfo total memory  %d KB-----------", toKB(UIEdit::getMemSize()));
}

}  // namespace vl_uiedit
