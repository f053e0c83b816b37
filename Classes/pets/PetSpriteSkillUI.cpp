/*
 * Shows the skills of one pet card in eight slots and the details of the selected one. init()
 * fills the slots from the card's detail and requests every skill's details; the replies come back
 * through onReceived(), which caches them by skill id and draws the one that matches the
 * selection. skillSelect() draws from that cache, or asks again when the entry is absent. The
 * selection and the toggles' user data are raw pointers into the skill list of detail_, so that
 * list must not be resized or replaced while the screen lives.
 */
#include "Classes/pets/PetSpriteSkillUI.h"

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSprite.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "Classes/player/RoleShow.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

using vl::stringFormat;

constexpr const char* kLayout = "chongwu/ui_chongwu6.gui.xml";
constexpr const char* kToggle = "jnq";
constexpr int kActiveSlots = 4;
// Slots 1 to 4 take active skills and 5 to 8 passive ones, so the two counters in init() start at
// 1 and 5.
constexpr int kFirstPassiveSlot = 5;
constexpr int kSlotCount = 8;
constexpr int kStarCount = 4;
constexpr int kDescriptionTag = 4095;

constexpr TextId kRange{TextTable::SkillUi, 7};
constexpr TextId kCastSeconds{TextTable::SkillUi, 8};
constexpr TextId kNoRange{TextTable::SkillUi, 14};

std::string slotName(int slot) {
    return stringFormat("nn{0%d}", slot);
}

}  // namespace

PetSpriteSkillUI* PetSpriteSkillUI::create(PetCardDetailNetMsg* detail) {
    return engine::initialised(new PetSpriteSkillUI, [detail](auto* screen) { return screen->init(detail); });
}

// The requests pass this screen as their receiver, so it is withdrawn before the object goes.
PetSpriteSkillUI::~PetSpriteSkillUI() {
    NewSendHandler::removeCallBack(this);
}

uint64_t PetSpriteSkillUI::cardId() const {
    return detail_->getDetail().card.cardId;
}

bool PetSpriteSkillUI::init(PetCardDetailNetMsg* detail) {
    if (!detail || !loadLayout(kLayout)) {
        return false;
    }
    detail_ = detail;
    growFromTouch();
    const PetCardDetailInfo& info = detail->getDetail();
    SceneBuilderBaseLayer::addStandTo(getUEImageBox("dw"));
    setText("mz", info.card.name);
    for (int mark = 1; mark <= kStarCount; ++mark) {
        // The two rows of marks use different bounds: 2 stars show xx1 and xx2, while quality 3
        // shows x1 and x2 but not x3.
        setShown(stringFormat("xx{0%d}", mark), mark <= info.card.stars);
        setShown(stringFormat("x{0%d}", mark), mark < info.card.quality);
    }
    setText("rolelevel1", stringFormat("{0%d}/{1%d}", info.card.level, info.card.levelCap));
    setText("zdl1", info.card.power);
    for (const char* group : {"jnxk1", "jnxk2"}) {
        if (engine::Node* node = getUENode(group)) {
            node->forEachChild([](engine::Node* child) { child->setVisible(false); });
        }
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        setShown(slotName(slot), false);
    }

    std::vector<ui::UEPToggleButton*> toggles;
    ui::UEPToggleButton* last = nullptr;
    int active = 1;
    int passive = kFirstPassiveSlot;
    auto& skills = detail_->getDetail().skills;
    for (size_t index = 0; index < skills.size(); ++index) {
        PetCardSkillBase& skill = skills[index];
        // A reference, so that placing a skill advances the counter of its own group. The list
        // active, passive, active fills nn1, nn5 and nn2.
        int& next = skill.isActive() ? active : passive;
        ui::UEPFileNode* slot = getUEFileNode(slotName(next));
        // A fifth active skill would be given nn5, the first passive slot, so it is skipped; the
        // counter stays where it is.
        if (!slot || (skill.isActive() && next > kActiveSlots)) {
            continue;
        }
        ++next;
        fillSkillSimple(slot, &skill);
        slot->setVisible(true);
        if (auto* toggle = ui::Descendants(slot).getUEToggleButton(kToggle)) {
            toggles.push_back(toggle);
            // Points at the element in detail_, not at a copy; skillSelect() reads it back.
            toggle->setUserData(&skill);
            // The initial selection is the last skill of the list, and only if it received a slot
            // with a toggle. Otherwise the screen opens with nothing selected.
            if (index + 1 == skills.size()) {
                last = toggle;
            }
        }
    }
    if (last) {
        last->setChecked(true);
        skillSelect(last);
    }
    getAllSkillDetial();
    // A counter that has moved from its start means that its group placed at least one skill; the
    // heading of an empty group stays hidden.
    setShown("zyjn", active != 1);
    setShown("zhjn", passive != kFirstPassiveSlot);
    pets::showOnStand(getUENode("dw"), info.card.modelId);
    ui::UEPToggleButton::mutexCheckedState(toggles, this, &PetSpriteSkillUI::skillSelect);
    return true;
}

void PetSpriteSkillUI::fillSkillSimple(ui::UEPFileNode* slot, PetCardSkillBase* skill) {
    if (engine::Node* icon = ui::Descendants(slot).getUEImageBox("tubiao")) {
        pets::manager().createSkillIcon(skill->iconId, icon, skill->level == 0);
    }
}

// selected_ is set before the lookup because onReceived() compares an arriving reply with it. A
// null toggle or one without user data leaves the selection as it was.
void PetSpriteSkillUI::skillSelect(ui::UEPToggleButton* toggle) {
    auto* skill = toggle ? static_cast<PetCardSkillBase*>(toggle->getUserData()) : nullptr;
    if (!skill) {
        return;
    }
    selected_ = skill;
    if (const auto cached = skillDetails_.find(skill->skillId); cached != skillDetails_.end()) {
        fillSkillDetail(cached->second->getDetail());
    } else {
        pets::manager().lookSkillDetail(cardId(), skill->skillId, skill->level, this, true);
    }
}

void PetSpriteSkillUI::getAllSkillDetial() {
    for (const PetCardSkillBase& skill : detail_->getDetail().skills) {
        pets::manager().lookSkillDetail(cardId(), skill.skillId, skill.level, this, false);
    }
}

void PetSpriteSkillUI::fillSkillDetail(const PetCardSkillDetailInfo& detail) {
    pets::manager().createSkillIcon(detail.iconId, getUENode("jn1"), false);
    setText("jnmc1", detail.name);
    // Zero means that there is nothing to show for xt1 and xt4, which are hidden; for xt3 it
    // selects the kNoRange text instead.
    setShown("xt1", detail.valueD != 0);
    if (detail.valueD != 0) {
        setText("xt1", pets::text("warning", "16", detail.valueD), UtilExt::kTextRed);
    }
    setText("xt3", detail.valueC == 0 ? kNoRange.text() : stringFormat(kRange.text(), std::to_string(detail.valueC)));
    setShown("xt4", detail.valueB != 0);
    if (detail.valueB != 0) {
        setText("xt4", stringFormat(kCastSeconds.text(), std::to_string(detail.valueB / 10)));
    }
    if (engine::Node* box = getUENode("ms1")) {
        box->removeAllChildren();
        pets::textIn(box, kDescriptionTag)->setUntrustedText(detail.description);
    }
}

void PetSpriteSkillUI::onTouchFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    const std::string& name = component->getName();
    if (name == "close") {
        setClosed();
    } else if (name == "jnsj" && selected_) {
        pets::manager().upgradeSkill(cardId(), selected_->skillId, this);
    }
}

void PetSpriteSkillUI::onReceived(NormalNetMsg* message) {
    if (!message->succeeded()) {
        return;
    }
    if (auto* skill = message->as<PetCardSkillDetailNetMsg>()) {
        // Replies may belong to any skill of the card, so one that is not selected is cached
        // without being drawn over the current details.
        if (selected_ && skill->getSkillId() == selected_->skillId) {
            fillSkillDetail(skill->getDetail());
        }
        skillDetails_[skill->getSkillId()] = skill;
    } else if (message->as<PetCardSkillUpgradeNetMsg>() && selected_) {
        // The cached entry describes the skill before the upgrade, so the details are requested
        // anew and the reply overwrites it.
        pets::manager().lookSkillDetail(cardId(), selected_->skillId, selected_->level, this, true);
    }
}

void PetSpriteSkillUI::onExit() {
    MenuController::onExit();
    // Drops the cached replies but keeps the selection; the next skillSelect() misses the cache
    // and requests the details again.
    clearSkillDetialCache();
}

// The argument is a slot number from 0 as text: "0" leads to the toggle in nn1 and "4" to the one
// in nn5, the first passive slot. "-1" gives null.
engine::Node* PetSpriteSkillUI::getPlayerHelpNode(const std::string& slot) {
    const int index = vl::stringToInt(slot);
    if (index == -1) {
        return nullptr;
    }
    ui::UEPFileNode* found = getUEFileNode(slotName(index + 1));
    return found ? ui::Descendants(found).getUEToggleButton(kToggle) : nullptr;
}

}  // namespace velora
