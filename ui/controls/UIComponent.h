#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "velorasoft/script/MultiDelegate.h"
#include "velorasoft/ui/UICompoment.h"

namespace ui {

/// What a widget stands for: a name, and a tag.
class Action : public engine::Object {
public:
    explicit Action(std::string name) : action(std::move(name)) {}

    bool equals(const Action* other) const { return other && other->action == action; }
    std::string toString() const { return action; }

    void setActionData(void* data) { actionData = data; }
    void* getActionData() const { return actionData; }
    /// The data as the number that the game keeps in it.
    void setTag(unsigned tag) { actionData = reinterpret_cast<void*>(uintptr_t{tag}); }
    unsigned getTag() const { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(actionData)); }

    std::string action;
    void* actionData = nullptr;
};

/// One use of a widget. It lasts only for the call that it is passed to.
class ActionEvent {
public:
    UIComponent* source = nullptr;
    /// May be null.
    Action* action = nullptr;
};

/// The base of the widgets that are built in code: a component that tells a listener and scripts when it is used.
class UIComponent : public vl::UICompoment {
public:
    /// Marks the child that is a component's own background picture.
    static constexpr int kBackgroundTag = 0xFFFFF;

    static UIComponent* create() { return engine::make<UIComponent>(); }
    static UIComponent* create(uint16_t width, uint16_t height) { return engine::make<UIComponent>(width, height); }

    UIComponent() : UIComponent(0, 0) {}
    UIComponent(uint16_t width, uint16_t height) : UICompoment(width, height) {}

    /// There is one listener, which is watched, not kept. Removing clears it whatever the argument.
    void addActionListener(ActionListener* listener) { action_listeners = listener; }
    void removeActionListner(ActionListener*) { action_listeners.reset(); }

    void setAction(std::unique_ptr<Action> newAction) { action = engine::Ref<Action>::adopt(newAction.release()); }
    void setAction(const std::string& name) { setAction(std::make_unique<Action>(name)); }
    void setAction(const std::string& name, ActionListener* listener) { setEventActionByTag(0, listener, name); }
    void setEventActionByTag(unsigned tag, ActionListener* listener, const std::string& name = {});
    Action* getAction() const { return action; }
    /// 0 without an action.
    unsigned getEventActionTag() const { return action ? action->getTag() : 0; }

    /// Tells the listener, then fires `eventActionTouched`.
    void doAction();

    /// Lets a touch begin only where it is also inside the parent component, or inside all those above.
    void setTouchInParents(bool inParent, bool allAncestors);
    bool checkTouchInParent(const vl::TouchEvent& event) const;
    /// Against the parent alone, of whatever class; false without one.
    bool checkTouchInParent(const engine::Point& worldPoint) const;
    bool isTouchDelegateRealAdded() const;

    bool takesTouch(const vl::TouchEvent& event) const override;
    /// A finger lifted outside the component cancels, and so does one outside a parent container that has been dragged.
    bool testCacheTouchEnded(const vl::TouchEvent& event) override;

    using UICompoment::setLayerRect;
    /// A centred frame also gets a sprite of its picture: a sprite frame of that name, or else the file in `folder`.
    virtual void setLayerRect(std::unique_ptr<vl::UILayerRect> frame, const std::string& folder);

    /// Only stored.
    virtual bool getDrawGraphics2D() const { return drawsGraphics2D_; }
    virtual void setDrawGraphics2D(bool draws) { drawsGraphics2D_ = draws; }
    /// The order of the tree decides who is asked first, so there are no priorities.
    virtual void setPriority(int) {}
    virtual int getPriority() const { return 0; }

    bool m_bTouchInParent = false;
    bool m_bDepthAll = false;
    engine::Weak<ActionListener> action_listeners;
    engine::Ref<Action> action;
    velora::delegates::CMultiDelegate2<UIComponent*, ActionEvent*> eventActionTouched;

protected:
    /// Puts the node's middle at the component's, turned so that an engine sprite or label stands upright.
    void centreUpright(engine::Node* node) const;

private:
    bool drawsGraphics2D_ = false;
};

}  // namespace ui
