#pragma once

#include <memory>

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/ui/UILayerRect.h"

namespace vl {

/// Shows a frame as a plain node, which takes no touches.
class UILayerRectNode : public VLNode {
public:
    static UILayerRectNode* node(std::unique_ptr<UILayerRect> frame);

    /// A frame that is not null also gives the node its preferred size.
    virtual void setLayerRect(std::unique_ptr<UILayerRect> frame);
    virtual UILayerRect* getLayerRect() const { return frame_.get(); }

    void draw() override;

private:
    std::unique_ptr<UILayerRect> frame_;
};

}  // namespace vl
