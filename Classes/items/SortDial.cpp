#include "Classes/items/SortDial.h"

#include <algorithm>

#include "Classes/items/records/Pack.h"
#include "platform/engine/sprites/ClippingNode.h"
#include "platform/engine/sprites/DrawNode.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/ui/UICompoment.h"

namespace velora {

void SortDial::attachTo(vl::UICompoment* button) {
    button_ = button;
    if (button) {
        dial_ = engine::ProgressTimer::create(ui::UIResourcesManage::create("ui_edit/res/big_picture/bui/bcd.png"));
        dial_->setScaleY(-1);
        // The dial is the round one of the skill pads and stands out above and below a sort button, which is wider
        // than it is tall. It keeps its round face and is only cut to the button's box, so that the shade sweeps as
        // a dial does and darkens nothing around the button.
        const engine::Size face = button->getContentSize();
        auto* box = engine::DrawNode::create();
        box->drawPolygon({{0, 0}, {face.width, 0}, {face.width, face.height}, {0, face.height}}, {1, 1, 1, 1});
        auto* clip = engine::ClippingNode::create(box);
        clip->setContentSize(face);
        dial_->setPosition(face.center());
        clip->addChild(dial_);
        button->addChild(clip, 1);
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
