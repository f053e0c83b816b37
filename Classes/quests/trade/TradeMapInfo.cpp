/*
 * Keeps the remaining seconds as a float and turns them into a clock text. The constructor draws
 * the first text and schedules the per-frame update, which takes off the elapsed time, has the
 * label redrawn when needed and unschedules itself once the time is used up.
 */
#include "Classes/quests/trade/TradeMapInfo.h"

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/text/Label.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr TextId kTimeLeft{TextTable::Trade, 31};
constexpr float kFontSize = 20;
constexpr float kTopMargin = 20;
constexpr float kUrgentSeconds = 60;

}  // namespace

TradeMapInfo::TradeMapInfo(int seconds)
    : time_(static_cast<float>(seconds)), label_(engine::Label::create("", "fonts/123.ttf", kFontSize)) {
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    label_->setAnchorPoint({0.5f, 1});
    label_->setPosition({0.75f * screen.width, screen.height - kTopMargin});
    updateLabel();
    addChild(label_);
    setPosition(ui::UEEditDecode::getRealZeroPositon());
    scheduleUpdate();
}

void TradeMapInfo::update(float seconds) {
    if (time_ <= 0) {
        return;
    }
    // The whole second on show is compared with the one after the subtraction, so the text is not
    // formatted anew each frame: 12.02 falling to 11.99 redraws, 11.99 falling to 11.97 does not.
    const int shown = vl::clampTo<int>(time_);
    time_ -= seconds;
    if (time_ <= 0) {
        time_ = 0;
        label_->setVisible(false);
        unscheduleUpdate();
    } else if (vl::clampTo<int>(time_) != shown) {
        updateLabel();
    }
}

void TradeMapInfo::updateLabel() const {
    label_->setString(kTimeLeft.format(
        UtilExt::secondToString(vl::clampTo<int>(time_), kTimeUnitSecond, kTimeLanguageColon, kTimeUnitHour)));
    // The red is never taken back, since the time only falls. A count from 61 still reads 60 in
    // the old colour at 60.9, and turns red with the redraw at 59.
    if (time_ <= kUrgentSeconds) {
        label_->setColor({255, 0, 0});
    }
}

}  // namespace velora
