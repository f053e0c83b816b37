/*
 * Runs the normal-attack half of the skill window: it keeps the server's list, fills the chooser,
 * shows an attack's detail and commits the player's choice. The reply held in normalAttacks_ is
 * the source for all of it, and its current id is the attack in use, while selectedNormalId_ is
 * merely the pending choice until confirmNormalAttack copies it over. Touches enter through
 * touchNormalAttack, which onTouchFromUEComp calls before its own handling.
 */
#include "Classes/app/MainController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/battle/controls/OkButton.h"
#include "Classes/battle/controls/RightPad.h"
#include "Classes/battle/skills/SkillMenu_DetailList.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/records/UserData.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kCurrentAttack = "button1";
constexpr const char* kChooser = "fgh";
constexpr TextId kOutOf{TextTable::SkillUi, 309};

}  // namespace

void SkillMenu_DetailList::onNormalAttacks(NetMsgNormalAttackList& reply) {
    normalAttacks_ = &reply;
    updateNormalAttack();
    fillNormalSkillData();
}

// Needs normalAttacks_ to be set. An id that is not in the list gives a blank record, so callers
// show icon 0 and zero figures rather than fail.
NormalAttackSkillData SkillMenu_DetailList::getNormalAttackData(uint32_t skillId) const {
    const auto& attacks = normalAttacks_->getNormalAttackSkillData();
    const auto found = std::ranges::find(attacks, skillId, &NormalAttackSkillData::skillId);
    return found == attacks.end() ? NormalAttackSkillData{} : *found;
}

// Also answers for a list that has not come yet and for tags that are no index, with nullptr. The
// pointer leads into the reply's own list, so it must not be kept once normalAttacks_ is replaced.
const NormalAttackSkillData* SkillMenu_DetailList::normalAttackAt(int index) const {
    const bool listed = normalAttacks_ && index >= 0 && index < std::ssize(normalAttacks_->getNormalAttackSkillData());
    return listed ? &normalAttacks_->getNormalAttackSkillData()[index] : nullptr;
}

void SkillMenu_DetailList::updateNormalAttack() const {
    const NormalAttackSkillData current = getNormalAttackData(normalAttacks_->getCurSkillId());
    showSkillIcon(getUENode(kCurrentAttack), current.icon);
    NormalSkillShowNode::showProgress(*this, current);
    setText("nt7", kOutOf.format(normalAttacks_->getCurEveryExp(), normalAttacks_->getMaxEveryExp()));
    setText("nt4", kOutOf.format(current.energy, current.maxEnergy));
}

void SkillMenu_DetailList::fillNormalSkillData() {
    const ui::Descendants choices(getUENode("nk1"));
    std::vector<engine::Node*> toggles;
    // normalAttackAt returns nullptr one past the end, which stops the loop. Slots are named from
    // 1, so index 0 goes to slot "1"; an attack without a slot is passed over.
    for (int index = 0; const NormalAttackSkillData* attack = normalAttackAt(index); ++index) {
        ui::UEPFileNode* slot = choices.getUEFileNode(std::to_string(index + 1));
        if (!slot) {
            continue;
        }
        const NormalSkillShowNode view(*slot);
        view.init(*attack, index);
        const bool isCurrent = attack->skillId == normalAttacks_->getCurSkillId();
        // The pending choice starts at the attack in use, so confirming without touching another
        // one keeps it.
        if (isCurrent) {
            selectedNormalId_ = attack->skillId;
        }
        if (ui::UEPToggleButton* toggle = view.getToggBtn()) {
            toggle->setSelected(isCurrent);
            toggle->addTouchListener(this);
            toggles.push_back(toggle);
        }
    }
    ui::UEPToggleButton::mutexCheckedState(toggles);
}

// The panel waits hidden in the middle of the window until toggleNormalDetail has an attack to
// show.
void SkillMenu_DetailList::showNormalAttack() {
    normalMode_ = true;
    normalDetailShown_ = false;
    setShown(kChooser, true);
    panel_->setVisible(false);
    panel_->setPosition(normalPosition_);
}

// Hands the panel back to the skill slots: visible again, but parked at outPosition_ until it
// slides in. initSelf calls this too, to set the starting state.
void SkillMenu_DetailList::closeNormalAttack() {
    normalMode_ = false;
    detailOpen_ = false;
    clearNormalSkillDetail();
    panel_->setVisible(true);
    panel_->setPosition(outPosition_);
    setShown(kChooser, false);
}

void SkillMenu_DetailList::clearNormalSkillDetail() {
    if (vl::UIScrollView* view = detailView()) {
        view->removeComponentByTag(kDetailTextTag);
    }
    normalDetailShown_ = false;
    // Forgetting the id lets the same attack be opened again; toggleNormalDetail would otherwise
    // take it for the one on show and close it.
    shownNormalId_ = 0;
}

void SkillMenu_DetailList::confirmNormalAttack() {
    if (!normalAttacks_) {
        return;
    }
    // The choice is applied locally without waiting for an answer. The current id has to change
    // before updateNormalAttack runs below, since that looks the attack up by it.
    requestQuietly(new NetMsgSelectNormalSkill(selectedNormalId_));
    normalAttacks_->setCurSkillId(selectedNormalId_);
    const NormalAttackSkillData chosen = getNormalAttackData(selectedNormalId_);
    UserData& player = *MainController::userData;
    player.setNormalAttackSkillId(selectedNormalId_);
    player.setCurSoulEnergy(chosen.energy);
    player.setMaxSoulEnergy(chosen.maxEnergy);
    // A pad whose attack button lacks its pictures has no orb to fill.
    const RightPad* pad = hudPart(&MainUI::getRightPad);
    if (OkButton* orb = pad ? pad->getOkBtn() : nullptr) {
        orb->initEnergy();
        orb->updateEnergyBall(chosen.energy, true);
    }
    closeNormalAttack();
    updateNormalAttack();
}

void SkillMenu_DetailList::toggleNormalDetail(const NormalAttackSkillData* attack) {
    if (!attack || attack->skillId == shownNormalId_) {
        clearNormalSkillDetail();
    } else {
        // Set before the request goes out, because detailNotCome compares the id that was asked
        // for with this one.
        shownNormalId_ = attack->skillId;
        normalDetailShown_ = true;
        askDetail(attack->skillId);
    }
    panel_->setVisible(normalDetailShown_);
}

// Returns true when the touch was used up by closing an open detail, and the caller then stops.
// Choosing with "an1" still takes effect in that case, whereas "butt1" merely closes the detail,
// so another attack's detail takes a second touch. Confirming and reopening the chooser both reset
// normalDetailShown_ first and so get past that check.
bool SkillMenu_DetailList::touchNormalAttack(const std::string& name, const engine::Node& component) {
    const NormalAttackSkillData* touched = normalAttackAt(component.getTag());
    if (name == "an1" && touched) {
        selectedNormalId_ = touched->skillId;
    } else if (name == "py") {
        confirmNormalAttack();
    } else if (name == kCurrentAttack) {
        showNormalAttack();
    }
    if (normalDetailShown_ && name != kDetailPanel) {
        toggleNormalDetail(nullptr);
        return true;
    }
    if (name == "butt1") {
        toggleNormalDetail(touched);
    } else if (name == "jnsj3") {
        LuaCodeExecutor::runFunction("NormalAttackSkillDetailUI.showMainUIForm", "");
    } else if (name == kChooser) {
        closeNormalAttack();
    }
    return false;
}

}  // namespace velora
