#pragma once

#include <optional>
#include <string>

#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/sprites/BatchNode.h"

namespace engine {

struct SpriteFrame;

/// A node that shows a rectangle of a texture, anchored at its centre. Rectangles count from the picture's top-left
/// corner. Without a texture it draws nothing.
class Sprite : public Node, public CascadingColor, public Batchable {
public:
    static Sprite* create() { return make<Sprite>(); }
    /// Null when the file cannot be loaded.
    static Sprite* create(const std::string& path);
    static Sprite* create(const std::string& path, const Rect& rect);
    /// Null for null.
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(const SpriteFrame* frame);

    Sprite();

    /// Shows the whole of a texture or file. False, and nothing changes, when there is none.
    bool initWithTexture(Texture* texture);
    bool initWithFile(const std::string& path);

    /// Keeps the rectangle.
    void setTexture(Texture* texture);
    Texture* getTexture() const override { return texture_; }
    /// The content size follows.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    void setDisplayFrame(const SpriteFrame& frame);

    /// Mirrors the picture alone, not the children.
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    /// Until one is set, the blend is the ordinary one for the texture.
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const override;

    /// The picture's corners in the sprite's own space.
    Quad getQuad() const;
    void draw() override;
    bool appendQuads(std::vector<Quad>& quads) const override;

protected:
    /// What the texture is multiplied by, opacity aside.
    virtual Color3B getTint() const { return getDisplayedColor(); }

private:
    Ref<Texture> texture_;
    Rect rect_;
    std::optional<BlendFunc> blend_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
