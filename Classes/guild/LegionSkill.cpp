/*
 * Lists the guild skills, shows the details of the one touched and asks the server to raise it.
 * The info reply fills listData_ and the contribution, from which initList draws the rows.
 * Touching a row stores its index in selected_, which both the detail and the upgrade buttons use.
 * A successful upgrade changes the one entry in place, redraws what shows it and then looks again
 * at whether the first skill can be raised.
 */
#include "Classes/guild/LegionSkill.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/net/NewSendHandler.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/NativeFontCache.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_jineng.gui.xml";
constexpr const char* kRows = "nk";
constexpr const char* kRowToggle = "jnq";
constexpr const char* kDetail = "mzk";
constexpr int kIconTag = 100;
constexpr int kDescriptionTag = 100;
constexpr int kSuccessEffect = 4;

// The skill's type is added to this id, and its cycle to the next one, so the texts of each must
// stand in the order of those values.
constexpr TextId kFirstType = guild::text(29);
constexpr TextId kFirstCycle = guild::text(31);
constexpr TextId kCostCaption = guild::text(40);
constexpr TextId kGuildTooLow = guild::text(42);

std::string rowName(int index) {
    return vl::stringFormat("{0%d}", index);
}

std::string iconPath(uint32_t icon) {
    return vl::stringFormat("armygroup_skill_icon/{0%d}.png", static_cast<int>(icon));
}

std::string number(uint32_t value) {
    return vl::stringFormat("{0%d}", value);
}

}  // namespace

LegionSkill* LegionSkill::create() {
    return engine::initialised(new LegionSkill, &LegionSkill::init);
}

bool LegionSkill::init() {
    NewSendHandler::listenTo<LegionSkillInfoNetMsg, LegionSkillLevelUpNetMsg>(this);
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    setShown(kDetail, false);
    request(new LegionSkillInfoNetMsg);
    return true;
}

void LegionSkill::onReceived(NormalNetMsg* message) {
    // Without the list the window has nothing to show and closes. A failed upgrade matches neither
    // branch and leaves everything as it was.
    if (message->as<LegionSkillInfoNetMsg>() && !message->succeeded()) {
        setClosed();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &LegionSkill::onList, &LegionSkill::onLevelUp);
    }
}

void LegionSkill::onList(LegionSkillInfoNetMsg& reply) {
    listData_ = reply.getSkillList();
    hasList_ = true;
    contribution_ = reply.getContribute();
    initList();
}

void LegionSkill::initList() {
    const ui::UEPCanvas* rows = getUECanvas(kRows);
    if (!hasList_ || !rows) {
        return;
    }
    int places = 0;
    // Counts the places the layout offers, adding 1 for each child that is a component.
    rows->forEachChild(
        [&places](engine::Node* child) { places += dynamic_cast<vl_uiedit::UEComponent*>(child) != nullptr; });
    // The layout's rows are fixed, so the shorter count wins: 12 skills with 9 places show the
    // first 9, and 5 skills fill the first 5.
    const int shown = std::min(static_cast<int>(listData_.size()), places);
    std::vector<ui::UEPToggleButton*> group;
    for (int index = 0; index < shown; ++index) {
        if (auto* toggle = ui::Descendants(getUENode(rowName(index))).getUEToggleButton(kRowToggle)) {
            // onTouchFromUEComp reads this tag back as the index of the skill.
            toggle->setTag(index);
            group.push_back(toggle);
            updateListItem(index);
        }
    }
    // Joins the toggles into one group in which checking one unchecks the others.
    ui::UEPToggleButton::mutexCheckedState(group);
    updateContribute();
}

void LegionSkill::updateContribute() {
    setText("sz", Money{contribution_});
}

void LegionSkill::updateListItem(int index) {
    auto* row = getUENode(rowName(index));
    if (!row || index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    const LegionSkillData& skill = listData_[index];
    const ui::Descendants cells(row);
    hud::showPicture(cells.getUEImageBox("tubiao"), iconPath(skill.icon), kIconTag);
    cells.setText("sz", number(skill.level));
}

void LegionSkill::updateSkillDetail(int index) {
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    setShown(kDetail, true);
    const LegionSkillData& skill = listData_[index];
    hud::showPicture(getUECanvas("jn"), iconPath(skill.icon), kIconTag);
    setText("jnmc", skill.name);
    engine::NativeFontManager::sharedNativeFontManager()->dumpFontCacheMemory();
    setText("jndj", vl::stringFormat("LV.{0%d}", int{skill.level}));
    setText("zt", (kFirstType + skill.type).text());
    setText("zt1", (kFirstCycle + skill.cycle).text());
    setText("tx1", kCostCaption.text());
    if (ui::UEPCanvas* frame = getUECanvas("kg1")) {
        // The description is built anew each time; without removing the earlier one, the texts
        // would lie on top of each other.
        frame->removeChildByTag(kDescriptionTag);
        TextShow* description = TextShow::node(frame->getWidth(), 0, vl::COLOR_BLACK);
        description->setTag(kDescriptionTag);
        frame->addComponent(description);
        engine::log("LegionSkill::updateSkillDetail..:%s", skill.desc.c_str());
        description->setUntrustedText(skill.desc, vl::TextAnchor::Left);
    }
    const Money cost{skill.cost};
    // The status decides which of two panels appears: the first for kRaisable, the second for any
    // other status but kHighest, and neither for kHighest. The cost goes to the label that belongs
    // to the choice.
    const bool firstPanel = skill.status == LegionSkillData::kRaisable;
    const bool secondPanel = !firstPanel && skill.status != LegionSkillData::kHighest;
    setShown("ksnk", firstPanel);
    setShown("ksnk1", secondPanel);
    setText(firstPanel ? "tlsl1" : "tlsl2", cost);
}

void LegionSkill::doUpgrade(int index) {
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    const LegionSkillData& skill = listData_[index];
    // Two statuses allow the upgrade, and only kGuildTooLow explains itself with a warning; any
    // other is ignored.
    if (skill.status == LegionSkillData::kRaisable || skill.status == LegionSkillData::kRaisableToo) {
        request(new LegionSkillLevelUpNetMsg(skill.id));
    } else if (skill.status == LegionSkillData::kGuildTooLow) {
        // The warning names the level the player wanted: a skill at level 4 gives 5.
        warn(kGuildTooLow.format(skill.level + 1));
    }
}

void LegionSkill::onLevelUp(LegionSkillLevelUpNetMsg& reply) {
    engine::log("legion skill level up desc:%s", reply.getDesc().c_str());
    contribution_ = reply.getContribute();
    // The contribution is shown first, whether or not the skill is found in the list below.
    updateContribute();
    if (hasList_) {
        if (const int index = getDataIndexById(reply.getId()); index >= 0) {
            // The reply carries just what a level changes; id, name and icon stay from the list.
            LegionSkillData& skill = listData_[index];
            skill.type = reply.getType();
            skill.cycle = reply.getCycle();
            skill.level = reply.getLevel();
            skill.desc = reply.getDesc();
            skill.status = reply.getStatus();
            skill.cost = reply.getCost();
            updateListItem(index);
            // The detail shows the selected skill, so an upgrade of another one must not overwrite
            // it.
            if (index == selected_) {
                updateSkillDetail(index);
            }
        }
        checkCenterSkill();
    }
    if (GameScene* scene = GameScene::getInstance()) {
        scene->addEffect(kSuccessEffect, 0);
    }
    playSound(Sound::Success);
}

void LegionSkill::checkCenterSkill() {
    if (listData_.empty()) {
        return;
    }
    // The first entry is the centre skill, raisable once every other skill is strictly above it.
    // With the centre at 3, others at 4, 4 and 5 open it, while a single one at 3 does not. If it
    // is the only skill, the condition holds at once. The empty check above is needed for front()
    // and begin() + 1.
    const uint8_t centre = listData_.front().level;
    if (std::all_of(listData_.begin() + 1, listData_.end(),
                    [centre](const LegionSkillData& skill) { return skill.level > centre; })) {
        listData_.front().status = LegionSkillData::kRaisable;
    }
}

int LegionSkill::getDataIndexById(uint32_t id) const {
    // The selected skill is the likeliest match and is tried first, with its id compared in case
    // the list has changed. Otherwise the list is searched, and -1 means not found.
    if (selected_ >= 0 && selected_ < std::ssize(listData_) && listData_[selected_].id == id) {
        return selected_;
    }
    const auto found = std::ranges::find(listData_, id, &LegionSkillData::id);
    return found == listData_.end() ? -1 : static_cast<int>(found - listData_.begin());
}

void LegionSkill::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == kRowToggle) {
        selected_ = component->getTag();
        updateSkillDetail(selected_);
    } else if (name == "jnsj" || name == "jnsj1") {
        // Both button names lead to the same upgrade; doUpgrade checks the index and lets the
        // status decide.
        doUpgrade(selected_);
    }
}

}  // namespace velora
