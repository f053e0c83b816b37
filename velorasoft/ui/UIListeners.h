#pragma once

#include <string>

namespace vl_uiedit {
class UEComponent;
}

namespace vl {

class UICompoment;
struct TouchEvent;

/// Hears the touches of a component, after the component's own hooks.
class ITouchListener {
public:
    virtual ~ITouchListener() = default;

    virtual void onTouchBegan(UICompoment* source, const TouchEvent* event) = 0;
    virtual void onTouchMoved(UICompoment* source, const TouchEvent* event) = 0;
    virtual void onTouchEnded(UICompoment* source, const TouchEvent* event) = 0;
};

/// Hears every drag and drop on a stage.
class IDragDropListener {
public:
    virtual ~IDragDropListener() = default;

    virtual void onStartDragDrop(UICompoment* dragged) = 0;
    /// `target` is null when nothing accepted the drop.
    virtual void onStopDragDrop(UICompoment* target, UICompoment* dragged) = 0;
};

}  // namespace vl

namespace ui {

class ActionEvent;
class UESurfaceNode;
class UIComponent;

/// How a screen hears of the touches on the components of its layout.
class UECompTouchListener {
public:
    virtual ~UECompTouchListener() = default;

    virtual void onTouchFromUEComp(const std::string& /*name*/, vl::UICompoment*) {}
    virtual void onTouchFromUEComp(UESurfaceNode*, vl_uiedit::UEComponent*) {}
    virtual void onTouchBeganFromUEComp(UESurfaceNode*, vl_uiedit::UEComponent*) {}
    virtual void onTouchMovedFromUEComp(UESurfaceNode*, vl_uiedit::UEComponent*, const vl::TouchEvent*) {}
    virtual void onStartDragDropFromUEComp(vl::UICompoment*) {}
    /// `target` is null when nothing accepted the drop.
    virtual void onStopDragDropFromUEComp(vl::UICompoment* /*target*/, vl::UICompoment* /*dragged*/) {}
};

/// Hears when a widget is used.
class ActionListener {
public:
    virtual ~ActionListener() = default;

    virtual void itemAction(UIComponent* source, ActionEvent* event) = 0;
};

}  // namespace ui
