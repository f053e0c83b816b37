#pragma once

#include "ui/Callback.h"
#include "ui/controls/UIComponent.h"

namespace ui {

class UIListItem;

/// Hears that an item has been selected, also when it already was.
class SelectedListner {
public:
    virtual ~SelectedListner() = default;
    virtual void itemSelected(UIListItem* item) = 0;
};

/// An entry of a `UIBaseList`.
class UIListItem : public UIComponent {
public:
    /// The room that the list gives the item.
    virtual void setTouchSize(const engine::Size& size) = 0;

    /// The second argument has no effect.
    virtual void setSelected(bool on, bool = false);
    bool selected() const { return selected_; }
    virtual void selectAgain() {}
    /// Watched, not kept.
    void addListner(SelectedListner* listener) { listener_ = listener; }

    virtual void setActiveHandle(Callback<UIListItem> callback) { onActivate_ = std::move(callback); }
    void setActiveHandle(auto* target, auto method) { setActiveHandle({target, method}); }
    virtual void activate() { onActivate_(this); }

    /// Where the item was tapped last, in its own space.
    virtual engine::Point getItemTouchPoint() const { return itemTouchPoint_; }
    virtual void setItemTouchPoint(engine::Point point) { itemTouchPoint_ = point; }

private:
    bool selected_ = false;
    engine::Weak<SelectedListner> listener_;
    engine::Point itemTouchPoint_;
    Callback<UIListItem> onActivate_;
};

/// Makes any node an item: a tap selects it, and it can have one overlay while selected and another while pressed.
class UIListBaseItem : public UIListItem {
public:
    /// Not autoreleased: the reference that it comes with is for the list. `uiNode` tells a component from a plain
    /// engine node, which must be flipped.
    static UIListBaseItem* getListItem(engine::Node* content, const engine::Point& anchor, bool uiNode);
    static UIListBaseItem* getListItemByComponent(engine::Node* content, const engine::Point& anchor) {
        return getListItem(content, anchor, true);
    }

    virtual bool initNode(engine::Node* content, const engine::Point& anchor, bool uiNode);
    bool init() override;

    /// The offset holds for both overlays. Without `keepContent` the overlay is shown in place of the content.
    void setSelectedNode(engine::Node* overlay, bool keepContent, int x, int y);
    void setEffectNode(engine::Node* overlay);
    /// The anchor by which the content and the overlays are placed.
    void setPro(const engine::Point& anchor) { anchor_ = anchor; }
    void doTouchEffect();
    void closeTouchEffect();

    void setTouchSize(const engine::Size& size) override;
    void setSelected(bool on, bool = false) override;

    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;

private:
    engine::Node* addHidden(engine::Node* overlay);
    void showContent(bool shown);
    engine::Point contentPosition() const;
    engine::Point worldPointOf(const vl::TouchEvent& event) const;

    engine::Weak<engine::Node> content_;
    engine::Weak<engine::Node> selectedNode_;
    engine::Weak<engine::Node> effectNode_;
    bool keepsContent_ = false;
    engine::Point overlayOffset_;
    engine::Point anchor_{0.5f, 0.5f};
    bool uiNode_ = false;
    bool touching_ = false;
    engine::Point touchStart_;
};

}  // namespace ui
