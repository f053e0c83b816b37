#pragma once

#include <string>

#include "ui/Callback.h"
#include "velorasoft/ui/PanelContainer.h"
#include "velorasoft/ui/UIScrollView.h"

namespace ui {

/// Follows the finger on a scroll view. An offset is the way from where the touch began, in the view's space.
class UIScrollViewExtListener {
public:
    virtual ~UIScrollViewExtListener() = default;

    virtual void scrollViewOnTouchBegan(vl::UIScrollView* view) = 0;
    virtual void scrollViewOnTouchMoved(vl::UIScrollView* view, const engine::Point& offset) = 0;
    virtual void scrollViewOnTouchEnded(vl::UIScrollView* view, const engine::Point& offset) = 0;
};

/// The widget layer's scroll view. It reports drags, can have a button before and after its content, and can magnify
/// what passes through its page area, as a carousel does.
class UIScrollViewExt : public vl::UIScrollView {
public:
    using PageButtonCallback = Callback<engine::Node>;

    static UIScrollViewExt* create(uint16_t width, uint16_t height) {
        return engine::make<UIScrollViewExt>(width, height);
    }

    UIScrollViewExt(uint16_t width, uint16_t height) : UIScrollView(width, height) {}

    /// Watched, not kept.
    void setTouchListener(UIScrollViewExtListener* listener) { touchListener_ = listener; }

    /// Each is called with the view as soon as its button is touched.
    virtual void setPageButtonCallBack(PageButtonCallback begin, PageButtonCallback end);
    void setPageButtonCallBack(auto* target, auto begin, auto end) {
        setPageButtonCallBack({target, begin}, {target, end});
    }
    /// Before the content, which moves down as it is added. Nothing happens without the callback.
    virtual void setBeginButton(const std::string& text);
    /// After the content. Nothing happens without the callback.
    virtual void setEndButton(const std::string& text);
    virtual void resetPageButton();
    /// A link as wide as the view. It looks the same for either direction.
    vl::UICompoment* pageButton(int direction, const std::string& text) const;

    /// An item inside `area` of the view is drawn `scale` times as large, while the view pages along x.
    void setPageViewRect(vl::Rectangle2D area, float scale);
    float getPageScale() const { return pageScale_; }

    /// Whether the bar along the way the view scrolls down (`vertical`) or across shows when the player drags it: only
    /// where the content runs past the view, so that a list that shows all it holds shows no bar, and never when the
    /// bars are switched off, as a bag that turns its pages by buttons does. The framework's view draws a bar along
    /// every way it scrolls, even one with nothing more to show; this view keeps to the ways that have more, lest a
    /// one-line list stand with a bar that promises a scroll that moves nothing.
    bool showsBarAlong(bool vertical) const;

    void addComponent(engine::Node* node) override;
    void removeAllComponent(bool cleanup = true) override;

    engine::Node* on_touchBegan(engine::Touch* touch) override;
    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;

protected:
    vl::PanelContainer* createPanelContainer() const override;
    void drawSlider(vl::Graphics2D* g) override;

private:
    float beginButtonHeight() const { return beginButton_ ? beginButton_->getHeigh() : 0; }
    engine::Point offsetOf(const vl::TouchEvent& event) const;

    float pageScale_ = 1;
    engine::Point touchStart_;
    engine::Weak<UIScrollViewExtListener> touchListener_;
    PageButtonCallback onBegin_;
    PageButtonCallback onEnd_;
    engine::Weak<vl::UICompoment> beginButton_;
    engine::Weak<vl::UICompoment> endButton_;
};

/// The content of a `UIScrollViewExt`, which draws the magnification. A touch finds the item that it draws under the
/// finger: the larger one in the page, and the ones beside it where they are drawn moved aside.
class PanelContainerExt : public vl::PanelContainer {
public:
    void resetBounds() override;
    /// The magnified page takes its share off the whole width, so this measures all again.
    void includeInBounds(const engine::Node&) override { resetBounds(); }

    /// Draws one item. `code` is `vl::Math::cmpIntersectRectWH` of the item and the page area.
    void scalePageRectTransFrom(engine::Node* item, int code, float scale, const vl::Rectangle2D& pageRect,
                                const vl::Rectangle2D& viewRect);
    /// Where the magnification draws the item, as `scalePageRectTransFrom` draws it.
    DrawnChange drawnChange(const engine::Node& item) const override;

    engine::Node* takerOf(const engine::Touch& touch) const override;
    engine::Node* on_touchBegan(engine::Touch* touch) override;
    void on_touchPassedBy(engine::Touch* touch) override;

protected:
    bool willVisitVisiableNode(engine::Node* item) override;

private:
    class AsDrawn;

    float ownersPageScale() const;
    /// Whether the owner magnifies the page, so that the items are drawn changed.
    bool magnifies() const;
    DrawnChange changeOf(const engine::Node& item, int code, float scale, const vl::Rectangle2D& pageRect,
                         const vl::Rectangle2D& viewRect) const;

    /// Set while the items stand where they are drawn, so that a walk within that walk does not move them again.
    mutable bool standsAsDrawn_ = false;
};

}  // namespace ui
