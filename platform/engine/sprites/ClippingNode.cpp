#include "platform/engine/sprites/ClippingNode.h"

#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/render/Shader.h"

namespace engine {

namespace {

constexpr unsigned kAllBits = 0xFF;

/// One stencil bit, from the lowest up, for each clipping node that is being drawn.
unsigned bitsInUse = 0;

/// Lets only those pixels through that every clipping node in progress shows.
void applyClipping() {
    batch::flush();
    glStencilMask(kAllBits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(bitsInUse), bitsInUse);
    if (bitsInUse == 0) {
        glDisable(GL_STENCIL_TEST);
    }
}

}  // namespace

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = make<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::visit() {
    if (!isVisible() || bitsInUse == kAllBits) {
        return Node::visit();
    }
    const unsigned bit = bitsInUse + 1;
    batch::flush();
    glEnable(GL_STENCIL_TEST);
    writeStencil(bit);

    bitsInUse |= bit;
    applyClipping();
    Node::visit();
    bitsInUse &= ~bit;
    applyClipping();
}

void ClippingNode::writeStencil(unsigned bit) {
    batch::flush();
    glStencilMask(bit);
    glClearStencil(inverted_ ? kAllBits : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    if (const Ref<Node> stencil = stencil_) {
        // Every fragment fails the test, and so marks the stencil without being seen.
        glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
        glStencilOp(inverted_ ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
        shaders::setAlphaThreshold(alphaThreshold_ < 1 ? alphaThreshold_ : shaders::kNoAlphaThreshold);
        const ScopedTransform restored;
        transform();
        stencil->visit();
        shaders::setAlphaThreshold(shaders::kNoAlphaThreshold);
    }
}

}  // namespace engine
