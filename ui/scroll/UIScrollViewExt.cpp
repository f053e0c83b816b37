#include "ui/scroll/UIScrollViewExt.h"

#include <vector>

#include "platform/engine/text/Label.h"
#include "velorasoft/core/math/Math.h"

namespace ui {
namespace {

constexpr uint16_t kPageButtonHeight = 50;
constexpr const char* kPageButtonFont = "song";
constexpr float kPageButtonFontSize = 30;
/// The bit of `cmpIntersectRectWH(item, area)` for an item that lies wholly left of the area.
constexpr int kLeftOfArea = vl::Math::kRight;

void drawChanged(engine::Node& item, float shift, float factor) {
    const float x = item.getPositionX();
    const float scaleX = item.getScaleX();
    const float scaleY = item.getScaleY();
    const auto place = [&](float left, float by) {
        item.setPositionX(left);
        item.setScaleX(scaleX * by);
        item.setScaleY(scaleY * by);
    };
    place(x - shift, factor);
    item.visit();
    place(x, 1);
}

}  // namespace

/// For as long as it lives, each item of the panel stands where the magnification draws it, at the size it is drawn,
/// and one that is not drawn is hidden: the engine's walk for the node under a finger then finds what the player
/// sees there. Each item is put back as it was: its place unless something moved it meanwhile, its size unless
/// something resized it, each on its own, so that a card that moves itself under the finger is not left drawn large.
class PanelContainerExt::AsDrawn {
public:
    explicit AsDrawn(const PanelContainerExt& panel) : panel_(panel) {
        if (panel.standsAsDrawn_ || !panel.magnifies()) {
            return;
        }
        panel.standsAsDrawn_ = true;
        owns_ = true;
        for (const engine::Ref<engine::Node>& item : panel.getChildren()) {
            const DrawnChange change = panel.drawsChild(*item) ? panel.drawnChange(*item) : DrawnChange{.drawn = false};
            Placed& placed = placed_.emplace_back(
                Placed{item, item->getPositionX(), item->getScaleX(), item->getScaleY(), false, {}, {}, {}});
            if (!change.drawn) {
                placed.hidden = item->isVisible();
                item->setVisible(false);
            } else {
                item->setPositionX(placed.x - change.shift);
                item->setScaleX(placed.scaleX * change.factor);
                item->setScaleY(placed.scaleY * change.factor);
            }
            placed.drawnX = item->getPositionX();
            placed.drawnScaleX = item->getScaleX();
            placed.drawnScaleY = item->getScaleY();
        }
    }

    ~AsDrawn() {
        if (!owns_) {
            return;
        }
        for (const Placed& placed : placed_) {
            engine::Node& item = *placed.item;
            if (item.getPositionX() == placed.drawnX) {
                item.setPositionX(placed.x);
            }
            if (item.getScaleX() == placed.drawnScaleX && item.getScaleY() == placed.drawnScaleY) {
                item.setScaleX(placed.scaleX);
                item.setScaleY(placed.scaleY);
            }
            if (placed.hidden) {
                item.setVisible(true);
            }
        }
        panel_.standsAsDrawn_ = false;
    }

    AsDrawn(const AsDrawn&) = delete;
    AsDrawn& operator=(const AsDrawn&) = delete;

private:
    struct Placed {
        engine::Ref<engine::Node> item;
        float x;
        float scaleX;
        float scaleY;
        /// Hidden here, not drawn though shown.
        bool hidden;
        float drawnX;
        float drawnScaleX;
        float drawnScaleY;
    };
    const PanelContainerExt& panel_;
    bool owns_ = false;
    std::vector<Placed> placed_;
};

vl::PanelContainer* UIScrollViewExt::createPanelContainer() const {
    return engine::make<PanelContainerExt>();
}

bool UIScrollViewExt::showsBarAlong(bool vertical) const {
    if (!isShowSlider() || !(vertical ? isEnableScrollV() : isEnableScrollH())) {
        return false;
    }
    // Half a point of rounding in the content's bounds is nothing to scroll.
    constexpr float kRounding = 0.5f;
    const vl::Rectangle2D& content = getLocalBounds();
    const vl::Rectangle2D view = getViewPortRect();
    return vertical ? content.height > view.height + kRounding : content.width > view.width + kRounding;
}

void UIScrollViewExt::drawSlider(vl::Graphics2D* g) {
    // The view draws a bar along each way it scrolls: for this one frame it scrolls only where a bar shows. Its fade
    // goes on all the same, as though a bar were drawn, so that content added later does not bring back a bar that
    // had long faded.
    const bool across = isEnableScrollH();
    const bool down = isEnableScrollV();
    setEnableScrollH(showsBarAlong(false));
    setEnableScrollV(showsBarAlong(true));
    UIScrollView::drawSlider(g);
    setEnableScrollH(across);
    setEnableScrollV(down);
}

void UIScrollViewExt::setPageButtonCallBack(PageButtonCallback begin, PageButtonCallback end) {
    onBegin_ = std::move(begin);
    onEnd_ = std::move(end);
}

vl::UICompoment* UIScrollViewExt::pageButton(int /*direction*/, const std::string& text) const {
    auto* button = engine::make<vl::UICompoment>(vl::toExtent(getViewPortRect().width), kPageButtonHeight);
    button->setEnable(true);

    engine::Label* label = engine::Label::create(text, kPageButtonFont, kPageButtonFontSize);
    label->setScaleY(-1);
    label->setColor(engine::kGreen);
    label->setUnderLine(engine::kGreen);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(button->getContentSize().center());
    button->addChild(label);
    return button;
}

void UIScrollViewExt::setBeginButton(const std::string& text) {
    if (onBegin_) {
        beginButton_ = pageButton(-1, text);
        UIScrollView::addComponent(beginButton_);
    }
}

void UIScrollViewExt::setEndButton(const std::string& text) {
    if (onEnd_) {
        endButton_ = pageButton(1, text);
        endButton_->setPosition(0, getLocalBounds().height + beginButtonHeight());
        UIScrollView::addComponent(endButton_);
    }
}

void UIScrollViewExt::resetPageButton() {
    for (auto* button : {&beginButton_, &endButton_}) {
        if (*button) {
            removeComponent(*button, true);
        }
        button->reset();
    }
}

void UIScrollViewExt::addComponent(engine::Node* node) {
    if (node && beginButton_) {
        node->setPositionY(node->getPositionY() + beginButtonHeight());
    }
    UIScrollView::addComponent(node);
}

void UIScrollViewExt::removeAllComponent(bool cleanup) {
    UIScrollView::removeAllComponent(cleanup);
    beginButton_.reset();
    endButton_.reset();
}

void UIScrollViewExt::setPageViewRect(vl::Rectangle2D area, float scale) {
    pageScale_ = scale > 0 ? scale : 1;
    area.width /= pageScale_;
    area.height /= pageScale_;
    UIScrollView::setPageViewRect(area);
}

engine::Node* UIScrollViewExt::on_touchBegan(engine::Touch* touch) {
    engine::Node* taker = UIScrollView::on_touchBegan(touch);
    const engine::Node* touched = taker ? getTouchedChild() : nullptr;
    if (touched && (touched == beginButton_.get() || touched == endButton_.get())) {
        (touched == beginButton_.get() ? onBegin_ : onEnd_)(this);
        forgetTouchedChild();
    }
    return taker;
}

engine::Point UIScrollViewExt::offsetOf(const vl::TouchEvent& event) const {
    return engine::Point(event.localPos.x, event.localPos.y) - touchStart_;
}

void UIScrollViewExt::onTouchBegan(const vl::TouchEvent* event) {
    touchStart_ = {event->localPos.x, event->localPos.y};
    if (touchListener_) {
        touchListener_->scrollViewOnTouchBegan(this);
    }
}

void UIScrollViewExt::onTouchMoved(const vl::TouchEvent* event) {
    if (touchListener_) {
        touchListener_->scrollViewOnTouchMoved(this, offsetOf(*event));
    }
}

void UIScrollViewExt::onTouchEnded(const vl::TouchEvent* event) {
    if (touchListener_) {
        touchListener_->scrollViewOnTouchEnded(this, offsetOf(*event));
    }
}

float PanelContainerExt::ownersPageScale() const {
    const auto* view = dynamic_cast<UIScrollViewExt*>(getOwner());
    return view ? view->getPageScale() : 1;
}

void PanelContainerExt::resetBounds() {
    PanelContainer::resetBounds();
    if (const float scale = ownersPageScale(); scale != 1) {
        const float areaWidth = scale * getOwner()->getPageViewRect().width;
        localBounds_.width -= areaWidth;
        usedBounds_.width -= areaWidth;
    }
}

bool PanelContainerExt::magnifies() const {
    // Only the walk of a view that clips its content asks how to draw each item; one that does not draws them all as
    // they stand.
    const vl::UIScrollView* owner = getOwner();
    return ownersPageScale() != 1 && owner->isClipBounds() && owner->isViewPortAlignPage() && owner->isEnableScrollH();
}

PanelContainerExt::DrawnChange PanelContainerExt::drawnChange(const engine::Node& item) const {
    if (!magnifies()) {
        return {};
    }
    const vl::UIScrollView* owner = getOwner();
    const float scale = ownersPageScale();
    const vl::Rectangle2D view = owner->getViewPortRect();
    const vl::Rectangle2D& page = owner->getPageViewRect();
    const engine::Point at = item.getPosition();
    const engine::Size size = item.getContentSize();
    const int code = vl::Math::cmpIntersectRectWH(at.x, at.y, size.width, size.height, view.x + page.x, view.y + page.y,
                                                  page.width * scale, page.height * scale);
    return changeOf(item, code, scale, page, view);
}

engine::Node* PanelContainerExt::takerOf(const engine::Touch& touch) const {
    const AsDrawn drawn(*this);
    return PanelContainer::takerOf(touch);
}

engine::Node* PanelContainerExt::on_touchBegan(engine::Touch* touch) {
    const AsDrawn drawn(*this);
    return PanelContainer::on_touchBegan(touch);
}

void PanelContainerExt::on_touchPassedBy(engine::Touch* touch) {
    const AsDrawn drawn(*this);
    PanelContainer::on_touchPassedBy(touch);
}

bool PanelContainerExt::willVisitVisiableNode(engine::Node* item) {
    if (!magnifies()) {
        return true;
    }
    if (const DrawnChange change = drawnChange(*item); change.drawn) {
        drawChanged(*item, change.shift, change.factor);
    }
    return false;
}

void PanelContainerExt::scalePageRectTransFrom(engine::Node* item, int code, float scale,
                                               const vl::Rectangle2D& pageRect, const vl::Rectangle2D& viewRect) {
    if (const DrawnChange change = changeOf(*item, code, scale, pageRect, viewRect); change.drawn) {
        drawChanged(*item, change.shift, change.factor);
    }
}

PanelContainerExt::DrawnChange PanelContainerExt::changeOf(const engine::Node& item, int code, float scale,
                                                           const vl::Rectangle2D& pageRect,
                                                           const vl::Rectangle2D& viewRect) const {
    if (getOwner() && getOwner()->isEnableScrollV()) {
        return {.drawn = false};
    }
    const float x = item.getPositionX();
    const float width = item.getContentSize().width;
    const float growth = scale - 1;
    if (code != 0 || width <= 0) {
        return {.shift = code & kLeftOfArea ? width * growth : 0};
    }

    // The item grows with the length by which it has entered the area, and shrinks again as it leaves on the left.
    const float right = viewRect.x + pageRect.x + pageRect.width * scale;
    if (x + width >= right) {
        const float entered = std::abs(right - x);
        return {.shift = growth * entered, .factor = growth * entered / width + 1};
    }
    const float passed = right - (x + width);
    return {.shift = growth * width, .factor = growth * std::max(width - passed, 0.0f) / width + 1};
}

}  // namespace ui
