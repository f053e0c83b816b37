/*
 * Fills up to eight skill slots and asks the server for the details of the chosen one. Building
 * the list and tapping a slot both go through choose, which records the id before onSkillChosen
 * sends the request. The reply returns through onReceived, which compares it with that id and then
 * draws it. The trade window reuses this flow with another layout, always starts at the first slot
 * and picks its own id for the requests.
 */
#include "Classes/mercenaries/pages/MercenarySkillUI.h"

#include "Classes/battle/records/SkillRecords.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/player/attributes/AttributeDetailUI.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {

namespace {

using mercenary::skillText;

constexpr const char* kPageLayout = "yongbing/ui_yongbing_jn.gui.xml";
constexpr const char* kTradeLayout = "yongbing/ui_yongbing_jineng.gui.xml";
constexpr const char* kSlotButton = "jnq";
constexpr size_t kSlots = 8;
constexpr uint8_t kActiveSkill = 1;
constexpr int kDescriptionTag = 23;
constexpr engine::Color3B kUnlearnedTint{128, 128, 128};

constexpr TextId kPassive = skillText(2);
constexpr TextId kDescriptionCaption = skillText(4);
constexpr TextId kCost = skillText(6);
constexpr TextId kCastTime = skillText(7);
constexpr TextId kCoolDown = skillText(8);
constexpr TextId kAlwaysOn = skillText(13);
constexpr TextId kInstant = skillText(14);
constexpr TextId kNotLearned = skillText(21);
constexpr MarkupTextId kQualityReached{TextTable::SkillUi, 100};
constexpr MarkupTextId kQualityNeeded{TextTable::SkillUi, 101};
constexpr TextId kLearned = skillText(103);

// Empties the holder first, so that building the list again does not stack pictures. A skill at
// level 0 is tinted grey.
void showIcon(engine::Node* holder, const MercenarySkillData& skill) {
    mercenary::clear(holder);
    auto* icon = static_cast<engine::Sprite*>(mercenary::addCentred(holder, mercenary::skillPicture(skill.getIcon())));
    if (icon && skill.getLv() == 0) {
        icon->setColor(kUnlearnedTint);
    }
}

}  // namespace

bool MercenarySkillUI::init(MercenaryData* current, MercenaryChildUIListener* listener) {
    return loadPage(kPageLayout, current, listener);
}

void MercenarySkillUI::resetMercenaryData(MercenaryData* data) {
    current_ = data;
    showSkillList();
}

void MercenarySkillUI::showSprite() const {
    if (current_) {
        mercenary::showFigure(*this, base(), true);
    }
}

void MercenarySkillUI::showSkillList() {
    if (!current_) {
        return;
    }
    const auto& skills = current_->getMercenaryInfo()->getMercenarySkill()->getAllSkillData();
    const uint32_t remembered = rememberedSkill();
    std::vector<ui::UEPToggleButton*> buttons;
    // Slot nodes are named from 1 while skills are indexed from 0. With three skills, slots 1 to 3
    // are filled and 4 to 8 hidden; skills past the eighth get no slot.
    for (size_t index = 0; index < kSlots; ++index) {
        const std::string name = std::to_string(index + 1);
        setShown(name, index < skills.size());
        const ui::UEPFileNode* slot = getUEFileNode(name);
        ui::UEPToggleButton* button = slot ? slot->getUEToggleButton(kSlotButton) : nullptr;
        if (!button || index >= skills.size()) {
            continue;
        }
        MercenarySkillData* skill = skills[index];
        // The slots' buttons share one name, so the skill attached here is how onTouchFromUEComp
        // tells them apart.
        button->setUserObject(skill);
        buttons.push_back(button);
        showIcon(slot->getUENode("tubiao"), *skill);
        // A remembered id of 0 picks the first slot. An id that matches none of the shown skills
        // chooses no slot, and then no detail is requested.
        const bool isChosen = remembered != 0 ? skill->getSkillId() == remembered : index == 0;
        button->setSelected(isChosen);
        if (isChosen) {
            choose(skill->getSkillId());
        }
    }
    ui::UEPToggleButton::mutexCheckedState(buttons);
}

void MercenarySkillUI::choose(uint32_t skillId) {
    selectedSkillId_ = skillId;
    onSkillChosen(skillId);
}

void MercenarySkillUI::onSkillChosen(uint32_t skillId) {
    base().setCurSkillId(skillId);
    requieSkillDetail(kByUniqueId, base().getUId(), skillId);
}

void MercenarySkillUI::requieSkillDetail(uint8_t kind, uint64_t id, uint32_t skillId) {
    requestQuietly(new MercenarySkillDetailData(kind, id, skillId));
}

void MercenarySkillUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        setClosed();
    } else if (name == kSlotButton) {
        const auto* skill = dynamic_cast<MercenarySkillData*>(touched->getUserObject());
        if (skill && skill->getSkillId() != selectedSkillId_) {
            choose(skill->getSkillId());
        }
    }
}

void MercenarySkillUI::onReceived(NormalNetMsg* message) {
    const auto* detail = message->as<MercenarySkillDetailData>();
    // If skill 7 is chosen and then skill 9, a late reply for 7 is dropped here. A mercenary must
    // be set too, since showSkillDetail reads its quality through base().
    if (detail && detail->succeeded() && detail->skillId == selectedSkillId_ && current_) {
        showSkillDetail(*detail);
    }
}

// Entries 1, 2 and 4 of the reply's values are cool-down, cast time and cost. A skill that is not
// active ignores them and shows fixed texts. For an active one, a cast time of 0 reads as instant
// and a cost of 0 leaves its line empty.
void MercenarySkillUI::showValues(const MercenarySkillDetailData& detail) const {
    if (detail.skillType != kActiveSkill) {
        setText("xt1", kPassive.text(), UtilExt::kTextRed);
        setText("xt3", kAlwaysOn);
        setText("xt2", "");
        return;
    }
    const uint16_t coolDown = detail.values[1];
    const uint16_t castTime = detail.values[2];
    const uint16_t cost = detail.values[4];
    if (revealsValueLines_) {
        setShown("xt3", true);
        setShown("xt1", true);
    }
    setText("xt3", castTime == 0 ? kInstant.text() : kCastTime.format(AttributeDetailUI::getINT2STR(castTime)));
    setText("xt1", kCoolDown.format(AttributeDetailUI::getINT2STR(coolDown)));
    setText("xt2", cost == 0 ? std::string() : kCost.format(cost), vl::COLOR_WHITE);
}

void MercenarySkillUI::showSkillDetail(const MercenarySkillDetailData& detail) const {
    mercenary::addCentred(getUENode("jn1"), mercenary::skillPicture(detail.icon));
    setText("jnmc1", detail.name);
    setText("jndj1", detail.flag == 0 ? kNotLearned : kLearned);
    showValues(detail);
    setText("tx1", kDescriptionCaption);
    mercenary::showScrolledMarkup(getUEScrollPan("ms1"), kDescriptionTag, 0, detail.description);
    // Equality is enough: if level 6 is needed, a mercenary at 5 gets the text naming the needed
    // quality, and one at 6 gets the reached text.
    const std::string quality =
        base().getQualityLV() < detail.needQualityLV
            ? kQualityNeeded.format(UtilExt::getMercenaryQualityXMLStr(static_cast<int>(detail.needQualityLV))).text()
            : kQualityReached.text();
    mercenary::showMarkup(getUENode("xxts1"), quality, vl::TextAnchor{1});
}

bool MercenaryTradeSkillUI::init(MercenaryData* data, eMercenaryTradeSelectItem mode) {
    // The mode must be set before resetMercenaryData below, which builds the list and so already
    // reaches onSkillChosen for the first slot.
    mode_ = mode;
    revealsValueLines_ = false;
    if (!loadLayout(kTradeLayout)) {
        return false;
    }
    getSurface()->getMainRoot()->setEnable(false);
    resetMercenaryData(data);
    growFromTouch();
    return true;
}

// Unlike the base version, this does not write the choice into the mercenary's record, so browsing
// here leaves the remembered skill alone. Dismissal asks by unique id, any other mode by template
// id.
void MercenaryTradeSkillUI::onSkillChosen(uint32_t skillId) {
    if (mode_ == kMercenaryDismiss) {
        requieSkillDetail(kByUniqueId, base().getUId(), skillId);
    } else {
        requieSkillDetail(kByTemplate, base().getTemplateId(), skillId);
    }
}

}  // namespace velora
