/*
 * Fills the slots of the skill window from the skill records. A slot's toggle carries the skill it
 * shows, written by onUpdate and read back by isReferTo, so a slot that was never updated refers
 * to no skill. Both kinds of slot draw their picture through showSkillIcon.
 */
#include "Classes/battle/skills/SkillShowNode.h"

#include "Classes/app/config/TextId.h"
#include "Classes/battle/records/SkillCookie.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr TextId kOutOf{TextTable::SkillUi, 309};
constexpr TextId kFullyTrained{TextTable::SkillUi, 405};
constexpr int kIconTag = 998;

}  // namespace

void showSkillIcon(engine::Node* holder, uint16_t icon, bool greyed) {
    if (!holder) {
        return;
    }
    // The old icon goes before the new one is loaded, so a missing picture leaves the holder empty
    // instead of showing another skill's icon.
    holder->removeChildByTag(kIconTag);
    if (engine::Sprite* sprite = engine::Sprite::create(vl::stringFormat("skillicon/{0%d}.png", icon))) {
        // Turned over because UI space is y-down.
        sprite->setScaleY(-1);
        sprite->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        sprite->setColor(engine::Color3B::fromRGB(greyed ? 0x808080 : 0xFFFFFF));
        holder->addChild(sprite, 0, kIconTag);
    }
}

ui::UEPToggleButton* SkillShowNode::getToggBtn() const {
    return slot_->getUEToggleButton("jnq");
}

bool SkillShowNode::isReferTo(const SkillData& skill) const {
    const auto* shown = getToggBtn() ? dynamic_cast<SkillData*>(getToggBtn()->getUserObject()) : nullptr;
    return shown && shown->getSkillId() == skill.getSkillId();
}

void SkillShowNode::onUpdate(SkillData& skill) const {
    if (ui::UEPToggleButton* toggle = getToggBtn()) {
        toggle->setUserObject(&skill);
    }
    // Grey below the unlock level only: with 10 to unlock, a hero of level 9 sees it grey and one
    // of level 10 in full colour.
    showSkillIcon(slot_->getUENode("tubiao"), skill.getIcon(), heroLevel() < skill.getUnlockLv());
    slot_->setText("sz", skill.getLv());
}

ui::UEPToggleButton* NormalSkillShowNode::getToggBtn() const {
    return slot_->getUEToggleButton("an1");
}

void NormalSkillShowNode::init(const NormalAttackSkillData& attack, int index) const {
    for (const char* name : {"an1", "butt1"}) {
        if (engine::Node* part = slot_->getUENode(name)) {
            part->setTag(index);
        }
    }
    showSkillIcon(slot_->getUENode("butt1"), attack.icon);
    slot_->setText("jms1", attack.name);
    showProgress(*slot_, attack);
}

void NormalSkillShowNode::showProgress(const ui::NamedComponents& parts, const NormalAttackSkillData& attack) {
    // Both must be at their most: level 5 of 5 with 80 of 100 experience still shows the figures.
    const bool complete = attack.level == attack.maxLevel && attack.exp == attack.maxExp;
    parts.setText("kgn1", kOutOf.format(attack.level, attack.maxLevel));
    parts.setText("exp1", complete ? kFullyTrained.text() : kOutOf.format(attack.exp, attack.maxExp));
    parts.setGauge("exp", static_cast<float>(attack.exp), static_cast<float>(attack.maxExp));
}

}  // namespace velora
