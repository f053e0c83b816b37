/*
 * Draws the icon of a buff with two small numbers on it. The state is only watched, so init copies
 * its id, which stays readable after the state is gone. The scheduled update rewrites both numbers
 * from the state; once that is gone, it leaves them as they last were.
 */
#include "Classes/gameui/hud/BufferIcon.h"

#include "Classes/battle/effects/State.h"
#include "Classes/gameui/hud/HudKit.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/Label.h"

namespace velora {

bool BufferIcon::init(State* state) {
    state_ = state;
    id_ = state->getUnitId();
    engine::Sprite* icon = engine::Sprite::create(engine::format("skilliconbuff/%d.png", state->iconId));
    if (!icon) {
        // The two labels hang from this sprite, so a blank one stands in when the picture cannot
        // be loaded.
        icon = engine::Sprite::create();
    }
    icon->setAnchorPoint({0, 0});
    addChild(icon);
    initShow(icon);
    scheduleUpdate();
    setClipBounds(false);
    return true;
}

void BufferIcon::initShow(engine::Node* icon) {
    const auto addNumber = [icon](int64_t number, engine::Point anchor, engine::Point position) {
        engine::Label* label = hud::createCaption(std::to_string(number), 10);
        label->setAnchorPoint(anchor);
        label->setPosition(position);
        icon->addChild(label);
        return label;
    };
    stackLabel_ = addNumber(state_->stacks, {0, 1}, {0, 22});
    timeLabel_ = addNumber(static_cast<int64_t>(state_->remaining), {1, 1}, {20, 2});
}

void BufferIcon::update(float seconds) {
    constexpr int kMinute = 60;
    UIComponent::update(seconds);
    if (!state_) {
        return;
    }
    stackLabel_->setVisible(state_->stacks > 1);
    stackLabel_->setString(std::to_string(state_->stacks));

    // Part of a second counts as a whole one: 58.2 left shows 59 in white, while 59.5 gives 60,
    // shown as 1 in green.
    const int left = static_cast<int>(state_->remaining + 1);
    timeLabel_->setVisible(left >= 1);
    timeLabel_->setColor(engine::Color3B::fromRGB(left < kMinute ? 0xFFFFFF : 0x00FF00));
    timeLabel_->setString(std::to_string(left < kMinute ? left : left / kMinute));
}

}  // namespace velora
