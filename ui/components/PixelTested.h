#pragma once

#include <memory>

#include "velorasoft/uiedit/UEComponent.h"

namespace engine {
class Image;
}

namespace ui {

/// The picture of a component's frame in main memory, laid over the component from its top-left corner.
class TouchMask {
public:
    TouchMask();
    ~TouchMask();

    /// Loads the picture, unless there is one already. Tells whether the element has a frame at all.
    bool read(const vl::XMLNode& element);
    bool covers(engine::Point point) const;
    /// Everywhere without a picture, and all over one that has no alpha channel.
    bool isOpaqueAt(engine::Point point) const;

private:
    std::unique_ptr<engine::Image> image_;
};

/// A component that a touch begins on only where its frame's picture is not clear, so that areas of any shape can
/// overlap.
template <class Component>
class PixelTested : public Component {
public:
    bool TouchInRect(const engine::Point& local) const { return mask_.covers(local); }

    void onRead(vl_uiedit::UIEdit* reader, const vl::XMLNode* element) override {
        Component::onRead(reader, element);
        if (mask_.read(*element)) {
            this->setEnable(true);
        }
    }

    bool takesTouch(const vl::TouchEvent& event) const override {
        return Component::takesTouch(event) && mask_.isOpaqueAt({event.localPos.x, event.localPos.y});
    }

private:
    TouchMask mask_;
};

}  // namespace ui
