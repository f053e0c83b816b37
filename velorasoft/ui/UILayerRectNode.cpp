/*
 * Owns one frame, sizes the node from it when it is set, and draws it over whatever content size
 * the node has by then; a null frame leaves the size alone and draws nothing.
 */
#include "velorasoft/ui/UILayerRectNode.h"

#include "velorasoft/graphics/draw/Graphics2D.h"

namespace vl {

UILayerRectNode* UILayerRectNode::node(std::unique_ptr<UILayerRect> frame) {
    auto* node = engine::make<UILayerRectNode>();
    node->setLayerRect(std::move(frame));
    return node;
}

void UILayerRectNode::setLayerRect(std::unique_ptr<UILayerRect> frame) {
    frame_ = std::move(frame);
    if (frame_) {
        const Size2D size = frame_->getPreferSize();
        setContentSize({size.width, size.height});
    }
}

void UILayerRectNode::draw() {
    if (frame_) {
        Graphics2D g;
        frame_->render(&g, 0, 0, getContentSize().width, getContentSize().height);
    }
}

}  // namespace vl
