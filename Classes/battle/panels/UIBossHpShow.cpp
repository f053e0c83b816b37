/*
 * Keeps the latest boss report and draws it as stacked bars when it is about the targeted boss.
 * Reports and target changes arrive independently, so setInfo and setTargetId both end in
 * showReport, which compares the ids. A touch on the panel uses the boss last drawn, not the raw
 * target id.
 */
#include "Classes/battle/panels/UIBossHpShow.h"

#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/player/hero/User.h"
#include "Classes/world/GameWorld.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "huodong/ui_boss1.gui.xml";
constexpr const char* kName = "mz";
constexpr const char* kLevel = "dengji";
constexpr const char* kBarCount = "szx";
constexpr const char* kPanel = "nk";

constexpr TextId kBossIsDead{TextTable::UnderCity, 669};

std::string barName(size_t index) {
    return vl::stringFormat("boss{0%d}", index + 1);
}

}  // namespace

bool UIBossHpShow::init() {
    surface_ = hud::addLayout(this, kLayout, this);
    if (!surface_) {
        return false;
    }
    setScaleY(-1);
    setVisible(false);
    const float height = ui::UEEditDecode::getRealUsedScreenSize().height;
    const float base = height <= 640 ? 390 : 450;
    setPosition(-10, base + height - 1.5f * 71 - ui::UEEditDecode::getRealOffetPoint().y);
    for (size_t index = 0; index < barSizes_.size(); ++index) {
        // The layout's sizes are kept because showBars resizes the bars; scaling a bar's current
        // width instead would shrink it further with every report.
        if (const ui::UEPImageBox* bar = surface_->getUEImageBox(barName(index))) {
            barSizes_[index] = bar->getContentSize();
        }
    }
    return true;
}

void UIBossHpShow::setTargetId(uint64_t unitId) {
    targetId_ = unitId;
    if (lastReport_) {
        showReport(*lastReport_);
    }
}

void UIBossHpShow::setInfo(const UIbossHpMsg* message) {
    // Stored whichever boss it is about, so that a later setTargetId can still draw it.
    lastReport_ = message->boss;
    showReport(*lastReport_);
}

void UIBossHpShow::showReport(const BossHp& boss) {
    if (boss.show != 0 && boss.bossId == targetId_) {
        bossName_ = boss.name;
        bossId_ = boss.bossId;
        surface_->setText(kLevel, boss.level);
        surface_->setText(kName, bossName_);
        // showBars divides by this value, so a report without it updates only the texts.
        if (boss.hpPerBar != 0) {
            hpPerBar_ = boss.hpPerBar;
            showBars(boss.hp);
        }
    }
    if (boss.hp == 0) {
        setVisible(false);
    }
}

// With 2500 HP at 1000 per bar, full is 2 and rest 500: the count reads X3, boss3 is drawn at half
// width and boss2 at full width beside it. At exactly 2000 the count is X2 and boss3 has no width,
// which leaves boss2 whole.
void UIBossHpShow::showBars(uint32_t hp) {
    const uint32_t full = hp / hpPerBar_;
    const uint32_t rest = hp % hpPerBar_;
    surface_->setText(kBarCount, vl::stringFormat("X{0%d}", rest == 0 ? full : full + 1));

    // The first colour is kept for the last bar.
    const size_t top = full == 0 ? 0 : std::max(full % 5, 1u);
    const float share = static_cast<float>(rest) / static_cast<float>(hpPerBar_);
    for (size_t index = 0; index < barSizes_.size(); ++index) {
        if (ui::UEPImageBox* bar = surface_->getUEImageBox(barName(index))) {
            bar->setVisible(index == top || index + 1 == top);
            bar->setSize(vl::toExtent(barSizes_[index].width * (index == top ? share : 1)),
                         vl::toExtent(barSizes_[index].height));
        }
    }
}

void UIBossHpShow::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name != kPanel) {
        return;
    }
    if (!lastReport_ || lastReport_->hp == 0) {
        warn(kBossIsDead.format(bossName_));
        return;
    }
    GameWorld* world = GameWorld::current();
    // The old aim is dropped first, so that doOk does not start from it.
    if (world->user && world->user->getAim()) {
        world->user->removeAim();
    }
    // The boss may have no sprite in the world at the moment; then nothing is selected.
    if (world->getSpFromId(bossId_)) {
        world->doOk(true, false);
    }
}

}  // namespace velora
