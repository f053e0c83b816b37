#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Watchable.h"
#include "velorasoft/graphics/values/ImageAnchor.h"
#include "velorasoft/graphics/values/Shapes.h"

namespace vl {

class Graphics2D;
class VLTexture2D;

/// A tile set: numbered rectangles of one image set, with a GL vertex buffer that holds a ready quad for each.
///
/// To draw, call `renderBegin`, then if it answered true any number of `render`, then `renderEnd`. An index out of
/// range has size 0 and draws nothing. A set may be built and loaded on any thread; the rest is for the GL thread.
class ITiles : public engine::Watchable {
public:
    static constexpr int TRANS_NONE = NONE;
    static constexpr int TRANS_ROT90 = R_90;
    static constexpr int TRANS_ROT180 = R_180;
    static constexpr int TRANS_ROT270 = R_270;
    static constexpr int TRANS_MIRROR = MIRROR;
    static constexpr int TRANS_MIRROR_ROT90 = MR_90;
    static constexpr int TRANS_MIRROR_ROT180 = MR_180;
    static constexpr int TRANS_MIRROR_ROT270 = MR_270;

    /// The number of live tile sets.
    static std::atomic<int> s_totalITilesCount;

    /// Makes every set drop its vertex buffer; each builds a new one when it is next drawn.
    static void cleanAllGLBuffer();

    ITiles(std::string name, int count);
    ITiles(const ITiles&) = delete;
    ITiles& operator=(const ITiles&) = delete;
    ~ITiles() override;

    const std::string& getName() const { return name_; }
    /// The size of the set's whole picture.
    int getTextureWidth() const { return textureWidth_; }
    int getTextureHeight() const { return textureHeight_; }

    virtual void setTile(int index, int x, int y, int w, int h);
    virtual float getWidth(int index) const;
    virtual float getHeight(int index) const;
    virtual int getCount() const;
    /// Whether the tile has both a width and a height.
    virtual bool isActive(int index) const;
    virtual Rectangle2D getClipRect(int index) const;
    virtual bool isGroup() const = 0;

    virtual bool renderBegin(Graphics2D* g);
    /// Draws a tile at its own size, turned by an `ImageTrans`, with its top-left at (x, y).
    virtual void render(Graphics2D* g, int index, float x, float y, int trans);
    /// Stretches the tile to w x h before turning it.
    virtual void render(Graphics2D* g, int index, float x, float y, float w, float h, int trans);
    virtual void renderEnd(Graphics2D* g);

    virtual uint64_t getMemSize() const;
    virtual void unload();
    virtual void reload();
    virtual bool isLoaded() const = 0;

    /// Builds the vertex buffer unless there is one. Off the GL thread it is left to the first `renderBegin`.
    virtual void initGLBuffer();
    void cleanGLBuffer();

protected:
    /// Where a tile's pixels are; without a texture the tile draws nothing.
    struct Source {
        VLTexture2D* texture = nullptr;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    /// `index` is in range.
    virtual Source sourceOf(int index) const = 0;
    /// What a stretched draw shows.
    virtual Source stretchedSourceOf(int index) const { return sourceOf(index); }
    /// Every texture that exists.
    virtual std::vector<VLTexture2D*> textures() const = 0;
    /// Called for each tile while the vertex buffer is built, to report faults of the data.
    virtual void checkTile(int /*index*/) const {}

    bool isAnyTextureLoading() const;
    static std::vector<VLTexture2D*> existing(const std::vector<std::unique_ptr<VLTexture2D>>& slots);
    /// What the textures that exist take, counted without making a list of them: the game asks every frame.
    static uint64_t memSizeOf(const std::vector<std::unique_ptr<VLTexture2D>>& slots);

    int textureWidth_ = 1;
    int textureHeight_ = 1;

private:
    bool hasTile(int index) const { return index >= 0 && index < std::ssize(clips_); }
    bool hasLiveBuffer() const;

    std::string name_;
    std::vector<Rectangle2D> clips_;
    unsigned buffer_ = 0;
    uint32_t bufferContext_ = 0;
    /// What the buffer holds, for drawing tiles together with what surrounds them.
    std::vector<_Quard_4V> quads_;
};

}  // namespace vl
