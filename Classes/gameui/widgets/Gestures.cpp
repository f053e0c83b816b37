/*
 * Reads two gestures from raw touches. TouchLayer records a touch handed to it and checks it on
 * each update until it ends or strays. SlideLayer receives its own touch events, cuts the path
 * into SlideLines, collects them in a group and finishes once enough are long.
 */
#include "Classes/gameui/widgets/Gestures.h"

#include "platform/engine/input/Touch.h"
#include "platform/engine/input/TouchRouter.h"

namespace velora {
namespace {

constexpr int kTapSlack = 30;
constexpr int kHighestTouchId = 0x10000;

engine::Point positionOf(const vl::TouchEvent& event) {
    return {event.localPos.x, event.localPos.y};
}

float squaredDistance(engine::Point a, engine::Point b) {
    const engine::Point way = b - a;
    return way.x * way.x + way.y * way.y;
}

}  // namespace

TouchLayer::TouchLayer(engine::Node* owner) : owner_(owner) {
    scheduleUpdate();
    setEnable(true);
}

bool TouchLayer::TouchBegan(engine::Touch* touch) {
    const vl::TouchEvent event = vl::TouchEvent::fromTouchEvent(this, touch);
    // The base class's test is named outright, because this class's own takesTouch always says no
    // and would let no touch be followed.
    touch_ = UIComponent::takesTouch(event) ? touch : nullptr;
    startPoint_ = positionOf(event);
    return false;
}

void TouchLayer::update(float /*seconds*/) {
    if (!touch_) {
        return;
    }
    // A finger's id lies in this range; a touch with any other is let go.
    const bool trusted = touch_->getID() >= 0 && touch_->getID() <= kHighestTouchId;
    // Only vertical movement counts, so a sideways drag is still followed. The cast drops the
    // fraction: 30.9 is still within the slack, 31 is not.
    if (!trusted || engine::TouchRouter::instance().isCurTouchUp() ||
        std::abs(static_cast<int>(touch_->getLocalPoint(this).y - startPoint_.y)) > kTapSlack) {
        TouchOver();
    }
}

SlideLine SlideLine::create(engine::Point start, engine::Point end) {
    return {start, end, squaredDistance(start, end)};
}

bool SlideLineGroup::isValid(int count, float leastSquaredLength) const {
    return count <=
           std::ranges::count_if(lines_, [=](const SlideLine& line) { return line.isValid(leastSquaredLength); });
}

SlideLayer* SlideLayer::create(float width, float height) {
    auto* layer = engine::make<SlideLayer>();
    layer->setContentSize({width, height});
    layer->setEnable(true);
    return layer;
}

bool SlideLayer::takesTouch(const vl::TouchEvent& event) const {
    return boundingBox().containsPoint(positionOf(event));
}

void SlideLayer::onTouchBegan(const vl::TouchEvent* event) {
    segmentStart_ = lastPoint_ = positionOf(*event);
}

void SlideLayer::onTouchMoved(const vl::TouchEvent* event) {
    const engine::Point previous = std::exchange(lastPoint_, positionOf(*event));
    // A finger that gets no farther from the stroke's start has turned. From 0 to 200 and back to
    // 180, 32400 is below 40000, so the stroke ends at 200, the point before the turn.
    if (squaredDistance(segmentStart_, lastPoint_) <= squaredDistance(segmentStart_, previous)) {
        endStroke(previous);
    }
}

void SlideLayer::onTouchEnded(const vl::TouchEvent* event) {
    endStroke(positionOf(*event));
}

void SlideLayer::endStroke(engine::Point end) {
    // The next stroke starts where this one ends, so the path has no gaps.
    lines_.addOneLine(SlideLine::create(std::exchange(segmentStart_, end), end));
    slideOk();
}

void SlideLayer::slideOk() {
    // The flag lets the message go out just once, even if further strokes end afterwards. With the
    // default count of 0, the first stroke is enough, however short.
    if (!done_ && lines_.isValid(slideCount_, length_)) {
        done_ = true;
        safeRemoveFromParent(true);
        NotificationSlideOk::create(lines_.size())->post();
    }
}

}  // namespace velora
