/*
 * Builds an editor resource from an XML file and fills in its tile sets on demand. The creator
 * wraps the parsed tree in a loader, which `init` keeps, and `getImages` turns to that loader for
 * a set that the base class does not return. `images_` owns the sets loaded here, so erasing an
 * entry frees the set.
 */
#include "ui/resources/UECellResource.h"

#include <algorithm>

#include "platform/engine/base/Log.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/editor/XMLOutputLoader.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace ui {

std::unique_ptr<UECellResource> UECellResource::createUECellResourceXML(const std::string& path) {
    // Only the last three letters count, case included: a path ending in "XML" gives null before
    // anything is parsed.
    if (!path.ends_with("xml")) {
        return nullptr;
    }
    engine::log("### parse xml file");
    const std::unique_ptr<vl::XMLNode> root = vl::XMLNode::parseFromFile(path);
    if (!root) {
        return nullptr;
    }
    engine::log("### Create UECellResource : %s\n", path.c_str());
    auto resource = std::make_unique<UECellResource>();
    resource->init(std::make_unique<vl::XMLOutputLoader>(root.get(), path), false);
    engine::log("### Create CellResource complete: \n");
    return resource;
}

void UECellResource::init(std::unique_ptr<vl::OutputLoader> loader, bool) {
    loader_ = std::move(loader);
    buildMetadata();
}

vl::ITiles* UECellResource::getImages(const std::string& name) {
    if (vl::ITiles* loaded = CellResource::getImages(name); loaded || !loader_) {
        return loaded;
    }
    const vl::ImagesSet* set = getSetImages(name);
    std::unique_ptr<vl::ITiles> tiles = set ? loader_->createImagesFromSet(*set, false, false) : nullptr;
    // A failure is not stored, so the next request for the same name tries the loader again.
    if (!tiles) {
        engine::logWarning("error : can not create images from %s in \"%s\"", name.c_str(), loader_->getName().c_str());
        return nullptr;
    }
    return (images_[name] = std::move(tiles)).get();
}

// Matches by address, not by name. Pointers to the set that callers still hold are dangling
// afterwards, and they must call `getImages` again.
void UECellResource::destoryTile(const vl::ITiles* tiles) {
    std::erase_if(images_, [tiles](const auto& entry) { return entry.second.get() == tiles; });
}

bool UECellResource::isDrawnBySprites(const vl::ITiles* tiles) const {
    return std::ranges::any_of(images_, [&](const auto& entry) {
        return entry.second.get() == tiles && (spriteMetas_.contains(entry.first) || mapMetas_.contains(entry.first));
    });
}

}  // namespace ui
