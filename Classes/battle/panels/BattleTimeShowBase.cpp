/*
 * Counts the remaining seconds down by the wall clock and writes them as minutes and seconds. The
 * constructor sets the time before a layout exists, so updateTime does nothing there and init
 * makes the first visible refresh. After that, update changes the text only when the clock has
 * moved on.
 */
#include "Classes/battle/panels/BattleTimeShowBase.h"

#include <algorithm>

#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/base/Clock.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/graphics/values/Color.h"

namespace velora {

BattleTimeShowBase* BattleTimeShowBase::createUI(float time, int lowLimit) {
    auto* panel = new BattleTimeShowBase(time, lowLimit);
    panel->init();
    return panel;
}

BattleTimeShowBase::BattleTimeShowBase(float time, int lowLimit) {
    BattleTimeShowBase::refreshShow(time, lowLimit);
}

bool BattleTimeShowBase::init() {
    if (loadLayout(getUIXmlName())) {
        getSurface()->setforceDisableAllTouch(true);
        otherUI();
        updateTime();
    }
    return true;
}

void BattleTimeShowBase::refreshShow(float time, int lowLimit) {
    unscheduleUpdate();
    scheduleUpdate();
    showTime_ = std::max(time, 0.0f);
    lowLimitTime_ = lowLimit;
    lastClock_ = engine::Clock::nowSeconds();
    updateTime();
}

void BattleTimeShowBase::update(float) {
    const int64_t now = engine::Clock::nowSeconds();
    // Whole seconds: frames within the same second find 0 and leave the text alone.
    const int64_t elapsed = now - std::exchange(lastClock_, now);
    if (elapsed == 0) {
        return;
    }
    showTime_ = std::max(showTime_ - static_cast<float>(elapsed), 0.0f);
    if (showTime_ == 0) {
        unscheduleUpdate();
    }
    updateTime();
}

void BattleTimeShowBase::updateTime() {
    if (!getSurface()) {
        return;
    }
    // Hours are dropped: 3725 seconds show as 02:05.
    const auto seconds = static_cast<int64_t>(showTime_);
    // A time equal to the limit is already red.
    setText(getUITimeLabelXmlName(), vl::stringFormat("{0%02d}:{1%02d}", seconds / 60 % 60, seconds % 60),
            showTime_ > static_cast<float>(lowLimitTime_) ? vl::COLOR_WHITE : UtilExt::kTextRed);
    otherUIupdate();
}

}  // namespace velora
