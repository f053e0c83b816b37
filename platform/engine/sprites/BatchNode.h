#pragma once

#include <vector>

#include "platform/engine/render/Texture.h"
#include "platform/engine/render/Vertex.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// A node whose whole look is quads of one texture, so that a `BatchNode` can draw it together with its siblings.
class Batchable {
public:
    virtual ~Batchable() = default;

    virtual Texture* getTexture() const = 0;
    virtual BlendFunc getBlendFunc() const = 0;
    /// In the node's own space. False, with nothing added, if it must draw itself after all.
    virtual bool appendQuads(std::vector<Quad>& quads) const = 0;
};

/// Draws those of its sprites or particle emitters that use its texture in one call. Other children, and any that have
/// children themselves, are drawn in the ordinary way at their turn.
class BatchNode : public Node {
public:
    /// `capacity` is the number of quads to make room for; more may come.
    static BatchNode* create(Texture* texture, size_t capacity = 0);

    bool initWithTexture(Texture* texture, size_t capacity);

    /// The children keep their own.
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_; }

    void visit() override;
    /// Draws the children.
    void draw() override;

private:
    bool collect(Node& child);
    void flush();

    Ref<Texture> texture_;
    std::vector<Quad> quads_;
    BlendFunc blend_;
};

}  // namespace engine
