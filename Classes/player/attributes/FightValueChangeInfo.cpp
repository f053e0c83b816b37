#include "Classes/player/attributes/FightValueChangeInfo.h"

#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/net/role/RoleStateMessages.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/CharMapLabel.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr float kFadeSeconds = 0.5f;
constexpr float kRestSeconds = 1.5f;
constexpr float kSlide = 50;
constexpr float kCaptionGap = 20;
constexpr float kArrowGap = 10;
/// About how long a large change counts.
constexpr int kCountingFrames = 30;

}  // namespace

bool FightValueChangeInfo::initWith(const FightValueChangeNetMsg* message) {
    shownValue_ = beforeValue_ = message->getBeforeValue();
    afterValue_ = message->getAfterValue();
    isRise_ = afterValue_ >= beforeValue_;

    auto* caption = engine::Sprite::create("res://fonts/fight.png");
    auto* arrow = engine::Sprite::create(isRise_ ? "res://fonts/fightArrow1.png" : "res://fonts/fightArrow2.png");
    auto* digits = engine::CharMapLabel::create("", isRise_ ? "res://fonts/fightNum1.png" : "res://fonts/fightNum2.png",
                                                26, 40, '0');
    if (!caption || !arrow || !digits) {
        return false;
    }
    slide_ = engine::create<engine::Node>();
    addChild(slide_);
    const auto fadeIn = [this](auto* part) {
        part->setOpacity(0);
        part->runAction(act::fadeIn(kFadeSeconds));
        slide_->addChild(part);
        return part;
    };
    captionSprite_ = fadeIn(caption);
    digitsLabel_ = fadeIn(digits);
    arrowSprite_ = fadeIn(arrow);
    digits->setAnchorPoint({0, 0.5f});
    digits->setPositionX(caption->getContentSize().width / 2 + kCaptionGap);
    arrow->setAnchorPoint({0, 0.5f});
    showValue();

    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    const float slide = isRise_ ? kSlide : -kSlide;
    setPosition({screen.width / 2 - 80 - ui::UEEditDecode::getRealOffetPoint().x, screen.height / 2 + 25 - slide});
    slide_->runAction(act::sequence(act::easeSineIn(act::moveBy(kFadeSeconds, {0.0f, slide})), act::delay(kRestSeconds),
                                    act::call(this, &FightValueChangeInfo::actionCallBack)));
    scheduleUpdate();
    return true;
}

void FightValueChangeInfo::keepClear() {
    // It passes over the windows and the HUD as the other notices do, as over the bag's cells when a worn piece raises
    // the power: it gives way to what the player taps and reads, and where no place is clear it waits unseen, its time
    // and its count standing still, and shows once there is one.
    slide_->setPosition(slide_->getPosition() - shift_);
    engine::Rect area;
    for (const engine::Node* part : {captionSprite_, static_cast<engine::Node*>(digitsLabel_), arrowSprite_}) {
        const engine::Rect box = screenBoxOf(*part);
        area = area.size.width > 0 ? area.unionWith(box) : box;
    }
    engine::Node* place = engine::create<engine::Node>();
    place->setPosition(area.origin);
    place->setContentSize(area.size);
    const engine::Point before = slide_->getPosition();
    // Its digits float on no backing: it stands within a window's frame or beside it, not across its edge.
    Kept taken;
    whatANoticeLeaves(this, taken);
    held_ = !moveClearOf(*slide_, *place, taken);
    shift_ = slide_->getPosition() - before;
    slide_->setVisible(!held_);
    for (engine::Node* node : {slide_, captionSprite_, static_cast<engine::Node*>(digitsLabel_), arrowSprite_}) {
        held_ ? node->pauseTimersAndActions() : node->resumeTimersAndActions();
    }
}

void FightValueChangeInfo::showValue() {
    digitsLabel_->setString(std::to_string(shownValue_));
    arrowSprite_->setPositionX(digitsLabel_->getPositionX() + digitsLabel_->getContentSize().width + kArrowGap);
}

void FightValueChangeInfo::update(float) {
    keepClear();
    if (held_ || counted_) {
        return;
    }
    const int64_t change = std::abs(afterValue_ - beforeValue_);
    const int64_t step = change <= kCountingFrames ? 1 : std::max<int64_t>(2, change / kCountingFrames);
    shownValue_ = isRise_ ? std::min(shownValue_ + step, afterValue_) : std::max(shownValue_ - step, afterValue_);
    showValue();
    counted_ = shownValue_ == afterValue_;
}

void FightValueChangeInfo::actionCallBack() {
    captionSprite_->runAction(act::fadeOut(kFadeSeconds));
    digitsLabel_->runAction(act::fadeOut(kFadeSeconds));
    arrowSprite_->runAction(
        act::sequence(act::fadeOut(kFadeSeconds), act::call(this, &FightValueChangeInfo::finishCallBack)));
}

}  // namespace velora
