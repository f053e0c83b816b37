/*
 * Counts hits in a row and shows them with a pop. hit() raises the count, renews the time left and
 * starts the animation, while update advances the animation and ends the row when the time runs
 * out. The two run apart: the digits may fade while the row is still open, and the next hit brings
 * them back with the count continued.
 */
#include "Classes/battle/effects/ComboNumber.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

constexpr engine::Size kSize{100, 30};
constexpr int kHighestCount = 9999;

// The first row that the count reaches is used, so rows must go from high to low: 120 passes over
// 200 and 150 and gets 1.5 seconds. The last row must start at 1, as the result of the search is
// used unchecked.
struct Window {
    int fromCount;
    float seconds;
};
/// How soon the next hit must come.
constexpr Window kWindows[] = {{200, 0.5f}, {150, 1}, {100, 1.5f}, {50, 1.8f}, {40, 2}, {30, 3}, {20, 4}, {1, 5}};

// The pop advances by frames, not by time.
constexpr float kPoppedScale = 1.5f;
// From rest at 1 the scale grows to 1.3 and then 1.5 in two frames, and is back at 1 after four
// more.
constexpr float kGrowStep = 0.3f;
constexpr float kShrinkStep = 0.15f;
constexpr float kFadeStep = 0.05f;
constexpr float kHoldTime = 1;

}  // namespace

ComboNumber::ComboNumber()
    : label_(engine::CharMapLabel::create("", "res://fonts/hitnum.png", 40, 54, '0')),
      smallLabel_(engine::CharMapLabel::create("", "num/1.png", 16, 19, '0')),
      hitPicture_(ui::UIResourcesManage::create("res://fonts/hit.png")) {
    // Without its pictures it counts unseen.
    label_ = label_ ? label_ : engine::make<engine::CharMapLabel>();
    smallLabel_ = smallLabel_ ? smallLabel_ : engine::make<engine::CharMapLabel>();
    hitPicture_ = hitPicture_ ? hitPicture_ : engine::Sprite::create();

    MenuController::setContentSize(kSize);
    hitPicture_->setAnchorPoint({1, 0.5f});
    hitPicture_->setPosition(kSize.width, kSize.height / 2);
    addChild(hitPicture_);
    label_->setAdvance(26);
    label_->setAnchorPoint({1, 0.5f});
    label_->setPosition(kSize.width - hitPicture_->getContentSize().width + 10, kSize.height / 2);
    addChild(label_);
    smallLabel_->setAnchorPoint({1, 0.5f});
    smallLabel_->setPosition(kSize.width - hitPicture_->getContentSize().width, kSize.height / 2);
    smallLabel_->setVisible(false);
    addChild(smallLabel_);
    setShown(false);
    scheduleUpdate();
}

void ComboNumber::hit() {
    count_ = std::min(count_ + 1, kHighestCount);
    timeLeft_ =
        std::ranges::find_if(kWindows, [this](const Window& each) { return count_ >= each.fromCount; })->seconds;
    // The first hit writes its number at once, or the last row's digits would show while it grows.
    // Later numbers change at the peak of the pop.
    if (count_ == 1) {
        setNum();
    }
    setShown(true);
    fadeTo(1);
    // The scale is not reset, so a hit during a pop grows on from the present size.
    phase_ = Phase::Growing;
}

void ComboNumber::update(float dt) {
    if (count_ == 0) {
        return;
    }
    animate(dt);
    if (timeLeft_ >= 0) {
        timeLeft_ -= dt;
        return;
    }
    // The last hit may not have reached its peak, where setNum reports the count, so the final
    // count is reported here too.
    MainController::userData->setMaxCombo(std::exchange(count_, 0));
    setShown(false);
    smallLabel_->setVisible(false);
    phase_ = Phase::Idle;
}

void ComboNumber::animate(float dt) {
    switch (phase_) {
        case Phase::Idle:
            break;
        case Phase::Growing:
            scale_ = std::min(scale_ + kGrowStep, kPoppedScale);
            // An exact comparison works, since std::min returns the limit itself once it is
            // reached; the same holds for the limits of shrinking and fading.
            if (scale_ == kPoppedScale) {
                setNum();
                phase_ = Phase::Settling;
            }
            break;
        case Phase::Settling:
            scale_ = std::max(scale_ - kShrinkStep, 1.0f);
            if (scale_ == 1) {
                holdTime_ = kHoldTime;
                phase_ = Phase::Holding;
            }
            break;
        case Phase::Holding:
            if ((holdTime_ -= dt) <= 0) {
                phase_ = Phase::Fading;
            }
            break;
        case Phase::Fading:
            fadeTo(std::max(alpha_ - kFadeStep, 0.0f));
            if (alpha_ == 0) {
                phase_ = Phase::Idle;
            }
            break;
    }
    label_->setScale(scale_);
}

void ComboNumber::setNum() {
    label_->setString(std::to_string(count_));
    MainController::userData->setMaxCombo(count_);
}

void ComboNumber::setShown(bool shown) {
    label_->setVisible(shown);
    hitPicture_->setVisible(shown);
}

// Expects an alpha from 0 to 1, which becomes an opacity from 0 to 255.
void ComboNumber::fadeTo(float alpha) {
    alpha_ = alpha;
    label_->setOpacity(static_cast<uint8_t>(alpha * 255));
    hitPicture_->setOpacity(static_cast<uint8_t>(alpha * 255));
}

}  // namespace velora
