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
        // The picture is the round dial of the skill pads, larger than a sort button: it is fitted to the button's
        // box, so that the shade covers the button and nothing around it. It stays flipped, as the dial runs that way.
        const engine::Size face = button->getContentSize();
        const engine::Size picture = dial_->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            dial_->setScaleX(face.width / picture.width);
            dial_->setScaleY(-face.height / picture.height);
        } else {
            dial_->setScaleY(-1);
        }
        dial_->setPosition(face.center());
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
