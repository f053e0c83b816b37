/*
 * Draws a panel with portrait, name, level and hit-point bar for up to two companions. init loads
 * the layout and measures the full bar; updataUI then keeps a copy of the party and draws it, and
 * updataHP changes the hit points of a companion already held. Both go through showHealth for the
 * bar, and a touch consults the stored hit points to decide whether to open the revival window.
 */
#include "Classes/dungeons/UnderCityUiHp.h"

#include <algorithm>
#include <cmath>

#include "Classes/app/GameScene.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/mercenaries/MercenaryReborn.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"

namespace velora {
namespace {

struct HeadNames {
    const char* frame;
    const char* name;
    const char* level;
    const char* bar;
};
// The position in this table is also the position in heads_: entry 0 belongs to the first
// companion named, entry 1 to the second.
constexpr HeadNames kHeads[] = {{"hb", "hbmz", "dengji1", "xue3"}, {"hb1", "hbmz1", "dengji2", "xue4"}};
constexpr int kPortraitTag = 1;
constexpr float kTop = 180;

}  // namespace

bool UnderCityUiHp::init() {
    if (!loadLayout("kuang/ui_zhujiemian_fuben.gui.xml")) {
        return false;
    }
    getSurface()->setTouchEnable(false);
    setScaleY(-1);
    setPosition(0, ui::UEEditDecode::getRealUsedScreenSize().height - kTop);
    // Measured before showHealth shortens a bar; taken later, a half-empty bar would pass for the
    // full width.
    if (const engine::Node* bar = getUENode(kHeads[0].bar)) {
        // Both bars share the first one's size, in whole points.
        fullBar_ = {std::trunc(bar->getContentSize().width), std::trunc(bar->getContentSize().height)};
    }
    setVisible(false);
    return true;
}

void UnderCityUiHp::updataUI(const UnderCityeHeroMerMsg* party) {
    heads_ = party->heroes;
    if (!heads_.empty()) {
        if (const GameScene* scene = GameScene::getInstance(); scene && scene->getMainUI()) {
            scene->getMainUI()->setTaskFrameVisible(false);
        }
        setVisible(true);
    }
    setShown(kHeads[1].frame, heads_.size() >= 2);
    for (size_t index = 0; index < std::min(heads_.size(), std::size(kHeads)); ++index) {
        const UnderCityeHeroInfo& head = heads_[index];
        setText(kHeads[index].name, head.getName());
        setText(kHeads[index].level, head.getLV());
        showHealth(index, head.getHp(), head.getHpMax());
        engine::Node* frame = getUENode(kHeads[index].frame);
        const std::string path = vl::stringFormat("ui_edit/res/big_picture/bui/ybtx_{0%d}.png", head.getIcon());
        if (engine::Sprite* portrait = hud::showPicture(frame, path, kPortraitTag)) {
            portrait->setPosition(33, frame->getContentSize().height / 2 - 9);
        }
    }
}

void UnderCityUiHp::updataHP(const UnderCityeHeroMerHpMsg* health) {
    for (size_t index = 0; index < heads_.size(); ++index) {
        if (heads_[index].getId() == health->getId()) {
            // Stored as well as drawn, because a touch judges from heads_ whether the companion is
            // dead.
            heads_[index].setHp(health->getHp());
            showHealth(index, health->getHp(), health->getHpMax());
        }
    }
}

// With a full width of 130, 50 of 200 points give 130 * 0.25 = 32.5, cut to 32. A companion beyond
// the second has no bar and is skipped.
void UnderCityUiHp::showHealth(size_t head, uint32_t hp, uint32_t maximum) const {
    if (engine::Node* bar = head < std::size(kHeads) ? getUENode(kHeads[head].bar) : nullptr) {
        // Read as the head's touch reads it: an HP with its top bit set is below none, a dead companion's.
        const float share = std::clamp(hud::percentOf(static_cast<int32_t>(hp), maximum) / 100, 0.0f, 1.0f);
        bar->setContentSize({std::trunc(fullBar_.width * share), fullBar_.height});
    }
}

void UnderCityUiHp::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // A name missing from the table gives index 2, which fails the bound below. Passing that bound
    // also proves heads_[0] exists.
    const size_t index = std::ranges::find(kHeads, name, &HeadNames::frame) - kHeads;
    if (index < std::min(heads_.size(), std::size(kHeads)) && static_cast<int32_t>(heads_[index].getHp()) < 1) {
        openWindow(MercenaryRebornFromMainUI::create(heads_[index].getDiamond(), heads_[index].getId(),
                                                     heads_[0].getDungeonId()));
    }
}

}  // namespace velora
