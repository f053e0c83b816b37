/*
 * Gathers the quads of successive matching children and draws them together. `draw` offers each
 * visible child to `collect`; when one is refused, the quads so far are flushed before it draws
 * itself, so what is seen keeps the children's order. The list is empty again after each draw.
 */
#include "platform/engine/sprites/BatchNode.h"

#include "platform/engine/render/MatrixStack.h"

namespace engine {

BatchNode* BatchNode::create(Texture* texture, size_t capacity) {
    return initialised(new BatchNode, &BatchNode::initWithTexture, texture, capacity);
}

bool BatchNode::initWithTexture(Texture* texture, size_t capacity) {
    texture_ = texture;
    quads_.reserve(capacity);
    return texture != nullptr;
}

void BatchNode::visit() {
    if (isVisible()) {
        const ScopedTransform restored;
        transform();
        draw();
    }
}

void BatchNode::draw() {
    sortAllChildren();
    forEachChild([this](Node* child) {
        if (child->isVisible() && !collect(*child)) {
            flush();
            child->visit();
        }
    });
    flush();
}

bool BatchNode::collect(Node& child) {
    const auto* batchable = dynamic_cast<const Batchable*>(&child);
    if (!batchable || !texture_ || batchable->getTexture() != texture_ || child.getChildrenCount() > 0) {
        return false;
    }
    // A draw call has one blend function, so the quads gathered under the old one go out before
    // the new one is taken.
    if (const BlendFunc blend = batchable->getBlendFunc(); blend != blend_) {
        flush();
        blend_ = blend;
    }
    const size_t first = quads_.size();
    if (!batchable->appendQuads(quads_)) {
        return false;
    }
    // Only the quads from `first` on are this child's; the earlier ones are already in the batch's
    // space.
    const AffineTransform& toBatch = child.nodeToParentTransform();
    for (Quad& quad : std::span(quads_).subspan(first)) {
        for (Vertex& vertex : quad) {
            vertex.position = toBatch.apply(vertex.position);
        }
    }
    return true;
}

void BatchNode::flush() {
    if (!quads_.empty()) {
        drawQuads(quads_, *texture_, blend_);
        quads_.clear();
    }
}

}  // namespace engine
