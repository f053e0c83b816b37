#pragma once

#include <memory>
#include <vector>

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/graphics/values/Shapes.h"

namespace vl {

class BufferedGraphis2D;
class CMapMeta;
class Graphics2D;
class IImage;
class VLTexture2D;

/// A node that draws what a camera sees of a tile map. The camera is a rectangle in map pixels that never leaves the
/// map; its corner appears at the node's origin. Once the map's resource is destroyed, nothing is drawn.
class CCellMap : public VLNode {
public:
    CMapMeta* getMap() const { return map_; }
    const Rectangle2D& getCamera() const { return camera_; }

    virtual void locateCamera(float x, float y);
    virtual void moveCamera(float dx, float dy);

    /// Calls `render` with a fresh context.
    void draw() override;
    virtual void render(Graphics2D* g) = 0;

protected:
    CCellMap(CMapMeta* map, float cameraWidth, float cameraHeight);

    /// At most the map's size.
    void setCameraSize(float w, float h);

    /// Draws the visible cells without blending, the map pixel (x, y) at the origin, and counts them.
    int renderCells(Graphics2D* g, float x, float y);

private:
    engine::Weak<CMapMeta> map_;
    Rectangle2D camera_;
};

/// Draws the visible cells, scrolled by whole pixels.
class CCellMapDirect : public CCellMap {
public:
    CCellMapDirect(CMapMeta* map, float w, float h) : CCellMap(map, w, h) {}

    using CCellMap::setCameraSize;

    void render(Graphics2D* g) override;
};

/// Draws the cells through the context of an image, on every update; the node itself only outlines the camera.
class CCellMapBuffer : public CCellMap {
public:
    CCellMapBuffer(CMapMeta* map, float w, float h);
    ~CCellMapBuffer() override;

    void update(float dt) override;
    void draw() override;
    void render(Graphics2D* g) override;

private:
    std::unique_ptr<IImage> image_;
    std::unique_ptr<BufferedGraphis2D> graphics_;
};

/// Draws the visible cells and, when each tile is a texture of its own, keeps only those of the first layer's cells
/// near the camera in GL memory.
class CCellMapDynamic : public CCellMap {
public:
    CCellMapDynamic(CMapMeta* map, float w, float h);

    using CCellMap::setCameraSize;

    void draw() override;
    void render(Graphics2D* g) override;
    /// The cells drawn last time.
    int getAllNodesCount() const override { return drawnCells_; }

    /// Null outside the map and when the tiles share textures.
    virtual VLTexture2D* getTile(int layer, int column, int row) const;

    /// Loads the textures of the cells within `margin` cells of the camera.
    virtual void updateInBounds(unsigned margin);
    /// Drops the first layer's textures that no cell within `margin` cells of the camera uses.
    virtual void updateOutBounds(unsigned margin);

    /// Whether textures are loaded and dropped at all.
    bool dynamic = true;

private:
    /// The textures that any layer shows within the margin, sorted; valid until the next call.
    const std::vector<VLTexture2D*>& texturesNearCamera(unsigned margin);
    /// Calls `visit(VLTexture2D*)` for each of the first layer's cells that has a texture.
    template <class Visit>
    void forEachGroundTexture(Visit visit) const;

    bool hasTexturePerTile_;
    std::vector<VLTexture2D*> nearTextures_;
    int drawnCells_ = 0;
    unsigned frameCount_ = 0;
};

}  // namespace vl
