/*
 * Draws the part of a tile map that lies under a camera kept within the map. The variants share
 * `renderCells` and differ in where and when they call it: directly, into an image on each update,
 * or directly while tile textures are loaded and unloaded around the camera. A position is
 * confined with the camera size of that moment, so locate the camera again after changing its
 * size.
 */
#include "velorasoft/graphics/map/CCellMap.h"

#include <algorithm>
#include <cmath>

#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/draw/TilesGroup.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/values/Truncate.h"

namespace vl {

namespace {

// In cells. Textures between the two margins keep their state, so a camera at a border does not thrash.
constexpr unsigned kLoadMargin = 1;
constexpr unsigned kDropMargin = 2;
/// Draws before textures are managed, which gives the owner time to place the camera.
constexpr unsigned kSettlingDraws = 11;
constexpr int kGroundPriority = 100;

Size2D pixelSizeOf(const CMapMeta* map) {
    return map ? Size2D(static_cast<float>(map->getWidthPixel()), static_cast<float>(map->getHeighPixel())) : Size2D();
}

/// Into 0..limit, or 0 when that range is empty.
float confine(float value, float limit) {
    // The lower bound is applied last, so a negative limit gives 0: 50 with limit -20 becomes 0.
    // `std::clamp` would be undefined there.
    return std::max(0.0f, std::min(value, limit));
}

// Rounds up and stops at 0, because a negative value would wrap in an unsigned: 12.2 gives 13,
// -3.5 gives 0.
unsigned wholePixels(float value) {
    return static_cast<unsigned>(std::max(truncateToInt(std::ceil(value)), 0));
}

}  // namespace

CCellMap::CCellMap(CMapMeta* map, float cameraWidth, float cameraHeight) : map_(map) {
    setCameraSize(cameraWidth, cameraHeight);
}

// A camera larger than the map shrinks to it: 480 on a map 300 wide becomes 300. The position is
// left alone.
void CCellMap::setCameraSize(float w, float h) {
    const Size2D size = pixelSizeOf(map_);
    camera_.width = std::min(w, size.width);
    camera_.height = std::min(h, size.height);
}

void CCellMap::locateCamera(float x, float y) {
    const Size2D size = pixelSizeOf(map_);
    // On a map 1000 wide, a camera of 480 stops at 520.
    camera_.x = confine(x, size.width - camera_.width);
    camera_.y = confine(y, size.height - camera_.height);
}

void CCellMap::moveCamera(float dx, float dy) {
    locateCamera(camera_.x + dx, camera_.y + dy);
}

// `x` and `y` only shift the picture; which cells are drawn follows from the camera itself.
int CCellMap::renderCells(Graphics2D* g, float x, float y) {
    ITiles* tiles = map_ ? map_->getTiles() : nullptr;
    if (!tiles) {
        return 0;
    }
    // Blending is on afterwards, whatever it was before.
    g->cglDisable(GL_BLEND);
    g->pushTransform();
    g->setRenderColor4F(1, 1, 1, 1);
    tiles->renderBegin(g);
    g->translate(-x, -y);
    const int count = map_->renderBath(g, wholePixels(camera_.x), wholePixels(camera_.y), wholePixels(camera_.width),
                                       wholePixels(camera_.height));
    tiles->renderEnd(g);
    g->popTransform();
    g->cglEnable(GL_BLEND);
    return count;
}

void CCellMap::draw() {
    Graphics2D g;
    render(&g);
}

void CCellMapDirect::render(Graphics2D* g) {
    renderCells(g, std::ceil(getCamera().x), std::ceil(getCamera().y));
}

// The image takes the camera's size at construction and does not follow later changes. `graphics_`
// is made from `image_`, so `image_` must be declared first.
CCellMapBuffer::CCellMapBuffer(CMapMeta* map, float w, float h)
    : CCellMap(map, w, h),
      image_(IImage::createWithSize(truncateToInt(getCamera().width), truncateToInt(getCamera().height), COLOR_NULL)),
      graphics_(image_ ? image_->createGraphics() : nullptr) {
    scheduleUpdate();
}

CCellMapBuffer::~CCellMapBuffer() = default;

void CCellMapBuffer::update(float) {
    if (graphics_) {
        graphics_->begin();
        render(graphics_.get());
        graphics_->end();
    }
}

void CCellMapBuffer::draw() {
    Graphics2D g;
    g.setColor(COLOR_GREEN);
    g.drawRect(0, 0, getCamera().width, getCamera().height);
}

void CCellMapBuffer::render(Graphics2D* g) {
    renderCells(g, std::ceil(getCamera().x), std::ceil(getCamera().y));
    g->drawRect(0, 0, getCamera().width, getCamera().height);
}

// Visits the ground layer, 0, cell by cell. A texture used by several cells is visited once for
// each, so `visit` must bear repeats.
template <class Visit>
void CCellMapDynamic::forEachGroundTexture(Visit visit) const {
    const CMapMeta* map = getMap();
    if (!map || !hasTexturePerTile_) {
        return;
    }
    for (int column = 0; column < map->getWidthBlock(); ++column) {
        for (int row = 0; row < map->getHeighBlock(); ++row) {
            if (VLTexture2D* texture = getTile(0, column, row)) {
                visit(texture);
            }
        }
    }
}

// The cast is checked once here, so that `getTile` can use a `static_cast` for each cell. This
// relies on the map keeping the same kind of tiles.
CCellMapDynamic::CCellMapDynamic(CMapMeta* map, float w, float h)
    : CCellMap(map, w, h), hasTexturePerTile_(map && dynamic_cast<TilesClips*>(map->getTiles())) {
    forEachGroundTexture([](VLTexture2D* texture) { texture->setAnsyncPriority(kGroundPriority); });
}

void CCellMapDynamic::draw() {
    // Textures are loaded and dropped before drawing, so the cells are drawn with the new state.
    if (dynamic && frameCount_ >= kSettlingDraws) {
        updateInBounds(kLoadMargin);
        updateOutBounds(kDropMargin);
    }
    CCellMap::draw();
    ++frameCount_;
}

void CCellMapDynamic::render(Graphics2D* g) {
    drawnCells_ = renderCells(g, getCamera().x, getCamera().y);
}

VLTexture2D* CCellMapDynamic::getTile(int layer, int column, int row) const {
    const CMapMeta* map = getMap();
    const auto* clips = map && hasTexturePerTile_ ? static_cast<TilesClips*>(map->getTiles()) : nullptr;
    return clips ? clips->getTile(map->getTile(layer, column, row)) : nullptr;
}

// The result is a member that the next call overwrites, so use it up before calling again.
const std::vector<VLTexture2D*>& CCellMapDynamic::texturesNearCamera(unsigned margin) {
    nearTextures_.clear();
    const CMapMeta* map = getMap();
    if (!map || !hasTexturePerTile_) {
        return nearTextures_;
    }
    const Rectangle2D& camera = getCamera();
    const float dx = static_cast<float>(map->getCellW()) * static_cast<float>(margin);
    const float dy = static_cast<float>(map->getCellH()) * static_cast<float>(margin);
    // The margin is added on both sides: with cells 32 wide and margin 2, x moves back by 64 and
    // the width grows by 128.
    const CMapMeta::CellRange range =
        map->getCellRegion(camera.x - dx, camera.y - dy, camera.width + 2 * dx, camera.height + 2 * dy);

    for (int layer = 0; layer < map->getLayerCount(); ++layer) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            for (int row = range.firstRow; row <= range.lastRow; ++row) {
                if (VLTexture2D* texture = getTile(layer, column, row)) {
                    nearTextures_.push_back(texture);
                }
            }
        }
    }
    // `updateOutBounds` searches this list by bisection. Duplicates stay in, which harms neither
    // caller.
    std::ranges::sort(nearTextures_);
    return nearTextures_;
}

void CCellMapDynamic::updateInBounds(unsigned margin) {
    for (VLTexture2D* texture : texturesNearCamera(margin)) {
        // A result of 0 is taken as not loaded; the second test avoids starting a load that is
        // already running.
        if (texture->beginRender() == 0 && !texture->isAsyncLoading()) {
            texture->reload();
        }
    }
}

void CCellMapDynamic::updateOutBounds(unsigned margin) {
    const std::vector<VLTexture2D*>& kept = texturesNearCamera(margin);
    // Only ground textures are dropped, but the kept list covers all layers, so one that an upper
    // layer shows nearby stays loaded.
    forEachGroundTexture([&kept](VLTexture2D* texture) {
        if (texture->beginRender() != 0 && !texture->isAsyncLoading() && !std::ranges::binary_search(kept, texture)) {
            texture->unload();
        }
    });
}

}  // namespace vl
