#include "Classes/items/SortDial.h"

#include <algorithm>

#include "Classes/items/records/Pack.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {

void SortDial::attachTo(vl::UICompoment* button) {
    button_ = button;
    if (button) {
        dial_ = engine::ProgressTimer::create(ui::UIResourcesManage::create("ui_edit/res/big_picture/bui/bcd.png"));
        dial_->setScaleY(-1);
        dial_->setPosition(button->getContentSize().center());
        button->addChild(dial_, 1);
    }
}

void SortDial::update(Pack* pack, float seconds) const {
    if (!pack || !button_ || !button_->isVisible() || (pack->getPackCoolTime() > 0 && pack->getPackCDTime() == 0)) {
        return;
    }
    const float left = std::max(0.0f, pack->getPackCoolTime() - seconds);
    pack->setPackCoolTime(left);
    dial_->setPercentage(left > 0 ? left / pack->getPackCDTime() * 100 : 0);
    button_->setEnable(left == 0);
}

bool SortDial::isReady(const Pack* pack) {
    return pack && pack->getPackCoolTime() == 0;
}

}  // namespace velora
