#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

/// Shows its children only where its stencil node would draw. Up to eight may be nested.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);

    /// Drawn as if it were a child, but never seen. It is not made one, so it may also be shown elsewhere.
    void setStencil(Node* stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_; }

    /// Shows the children only outside the stencil.
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    /// Below 1, only the stencil's texels with more alpha than this count; at 1, the default, its whole shape does.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void visit() override;

private:
    void writeStencil(unsigned bit);

    Ref<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

}  // namespace engine
