#pragma once

#include "platform/engine/scene/Colorable.h"

namespace engine {

/// A window of its own content size onto a container, which code moves behind it.
class ScrollView : public ColorNode {
public:
    static ScrollView* create(const Size& viewSize) { return make<ScrollView>(viewSize); }

    explicit ScrollView(const Size& viewSize);

    /// The parent for what is to scroll.
    Node* getContainer() const { return container_; }

    /// The container's position.
    void setContentOffset(const Point& offset) { container_->setPosition(offset); }
    Point getContentOffset() const { return container_->getPosition(); }

    void visit() override;

private:
    Ref<Node> container_;
};

}  // namespace engine
