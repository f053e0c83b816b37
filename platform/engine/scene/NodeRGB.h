#pragma once

#include "platform/engine/scene/Colorable.h"

namespace engine {

/// A group with no colour of its own: setting one sets the children's, and reading gives their average, in which a
/// child without colour counts as black and transparent.
class NodeRGB : public Node, public Colorable {
public:
    static NodeRGB* create() { return make<NodeRGB>(); }

    void setColor(const Color3B& color) override;
    Color3B getColor() const override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;

    /// Always includes the node's origin.
    Rect unionBBoxOfChildren() const;
    Size contentSizeOfChildren() const { return unionBBoxOfChildren().size; }
    /// Shifts the children so that their union starts at the origin.
    void arrangeChildrenPositionAccordingToSelfOrigin();

    static double getSystemTimeInSeconds();
    static Rect rectUnion(const Rect& a, const Rect& b);
    static bool rectEqual(const Rect& a, const Rect& b) { return a == b; }
};

}  // namespace engine
