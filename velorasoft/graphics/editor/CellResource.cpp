/*
 * Turns a parsed editor file into usable tile sets, sprites and maps, and looks them up by name. A
 * static function parses the file into a loader and hands it to init, which creates the tile sets
 * first and then builds sprite and map metadata over them. The loader is kept, because the getSet
 * look-ups read its tables directly. Unloading and reloading touch only the tile sets, guarded by
 * one flag, so names and metadata stay usable in between.
 */
#include "velorasoft/graphics/editor/CellResource.h"

#include <algorithm>
#include <ranges>
#include <vector>

#include "platform/engine/base/FailureReport.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/io/InputStream.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/editor/BINOutputLoader.h"
#include "velorasoft/graphics/editor/XMLOutputLoader.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"

namespace vl {

namespace {

template <class T>
T* find(const NamedTable<T>& table, const std::string& name) {
    const auto entry = table.find(name);
    return entry == table.end() ? nullptr : entry->second.get();
}

template <class T>
T* findInGroup(const GroupedTable<T>& groups, const std::string& imagesName, const std::string& name) {
    const auto group = groups.find(imagesName);
    return group == groups.end() ? nullptr : find(group->second, name);
}

// Tries the groups one after another, so it costs a look-up per group; callers that know the
// images name are better served by findInGroup.
template <class T>
T* findInAnyGroup(const GroupedTable<T>& groups, const std::string& name) {
    for (const NamedTable<T>& group : groups | std::views::values) {
        if (T* found = find(group, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

bool CellResource::initCellResourceXML(const std::string& path, CellResource* resource, bool async, bool unload) {
    std::unique_ptr<XMLNode> root = XMLNode::parseFromFile(path);
    if (!root) {
        engine::tellFailure(path, "initCellResourceXML failed");
        return false;
    }
    auto loader = std::make_unique<XMLOutputLoader>(root.get(), path);
    // The tree is freed before init creates the tile sets, so the two need not be in memory
    // together. The loader must therefore have taken what it needs in its constructor.
    root.reset();
    resource->init(std::move(loader), async, unload);
    return true;
}

bool CellResource::initCellResourceBIN(const std::string& path, CellResource* resource, bool async, bool unload) {
    FileData file = loadData(path);
    ByteArrayInputStream stream(file.bytes());
    auto loader = std::make_unique<BINOutputLoader>(&stream, path);
    // The resource is not touched until the loader has been accepted, so a bad file leaves it as
    // it was.
    if (!loader->isValid()) {
        engine::tellFailure(path, "initCellResourceBIN failed");
        return false;
    }
    // The loader has read the stream to its end, so the file's bytes can go before any pictures
    // are loaded. The stream must not be read after this.
    file.dispose();
    resource->init(std::move(loader), async, unload);
    return true;
}

CellResource::CellResource() = default;

CellResource::~CellResource() = default;

// A tile set that cannot be created is skipped with a warning and does not stop the others.
void CellResource::init(std::unique_ptr<OutputLoader> loader, bool async, bool unload) {
    loader_ = std::move(loader);
    for (const auto& [name, set] : loader_->getImagesSets()) {
        if (std::unique_ptr<ITiles> tiles = loader_->createImagesFromSet(*set, async, unload)) {
            images_[name] = std::move(tiles);
        } else {
            engine::logWarning("error : can not create images from \"%s\"", loader_->getName().c_str());
        }
    }
    // Has to follow the loop above, since the metadata is built over the tile sets found in
    // images_.
    buildMetadata();
    unloaded_ = unload;
}

// getImages is virtual, so a derived class may supply tile sets from elsewhere. It gives null when
// the set was not created, and that null is passed on to the loader.
void CellResource::buildMetadata() {
    for (const auto& [imagesName, sets] : loader_->getSpriteSets()) {
        for (const auto& [name, set] : sets) {
            spriteMetas_[imagesName][name] = loader_->createSpriteFromSet(*set, getImages(imagesName));
        }
    }
    for (const auto& [imagesName, sets] : loader_->getMapSets()) {
        for (const auto& [name, set] : sets) {
            mapMetas_[imagesName][name] = loader_->createMapFromSet(*set, getImages(imagesName));
        }
    }
}

// Afterwards the look-ups return null: the tables are empty, and those for sets test loader_
// first.
void CellResource::destory() {
    images_.clear();
    spriteMetas_.clear();
    mapMetas_.clear();
    loader_.reset();
}

ImagesSet* CellResource::getSetImages(const std::string& name) const {
    return loader_ ? find(loader_->getImagesSets(), name) : nullptr;
}

WorldSet* CellResource::getSetWorld(const std::string& name) const {
    return loader_ ? find(loader_->getWorldSets(), name) : nullptr;
}

SpriteSet* CellResource::getSetSprite(const std::string& imagesName, const std::string& name) const {
    return loader_ ? findInGroup(loader_->getSpriteSets(), imagesName, name) : nullptr;
}

SpriteSet* CellResource::getSetSprite(const std::string& name) const {
    return loader_ ? findInAnyGroup(loader_->getSpriteSets(), name) : nullptr;
}

MapSet* CellResource::getSetMap(const std::string& imagesName, const std::string& name) const {
    return loader_ ? findInGroup(loader_->getMapSets(), imagesName, name) : nullptr;
}

MapSet* CellResource::getSetMap(const std::string& name) const {
    return loader_ ? findInAnyGroup(loader_->getMapSets(), name) : nullptr;
}

ITiles* CellResource::getImages(const std::string& name) {
    return find(images_, name);
}

CSpriteMeta* CellResource::getSpriteMeta(const std::string& imagesName, const std::string& name) const {
    return findInGroup(spriteMetas_, imagesName, name);
}

CSpriteMeta* CellResource::getSpriteMeta(const std::string& name) const {
    return findInAnyGroup(spriteMetas_, name);
}

CMapMeta* CellResource::getMapMeta(const std::string& imagesName, const std::string& name) const {
    return findInGroup(mapMetas_, imagesName, name);
}

CMapMeta* CellResource::getMapMeta(const std::string& name) const {
    return findInAnyGroup(mapMetas_, name);
}

uint64_t CellResource::getMemSize() const {
    uint64_t total = 0;
    for (const auto& tiles : images_ | std::views::values) {
        total += tiles->getMemSize();
    }
    return total;
}

// The flag is swapped and tested in one step, so a second unload without a reload between them
// does nothing. After an init with unload set, the first effective call is reload.
void CellResource::unload() {
    if (!std::exchange(unloaded_, true)) {
        std::ranges::for_each(images_ | std::views::values, &ITiles::unload);
    }
}

void CellResource::reload() {
    if (std::exchange(unloaded_, false)) {
        std::ranges::for_each(images_ | std::views::values, &ITiles::reload);
    }
}

// Also true when there are no tile sets at all, since all_of holds for an empty range.
bool CellResource::isLoaded() const {
    return std::ranges::all_of(images_ | std::views::values, &ITiles::isLoaded);
}

// Being drawn without a listener is only logged; nothing else changes.
void CellResource::renderResouce() {
    if (listener_) {
        listener_->onRenderResource(this);
    } else {
        engine::log("out of control resource");
    }
}

}  // namespace vl
