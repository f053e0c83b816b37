#include "Classes/battle/skills/SkillMenu_RuneDetail.h"

#include <cstdlib>

#include "Classes/battle/records/SkillCookie.h"
#include "Classes/gameui/text/TextShow.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

constexpr const char* kLayout = "jineng/ui_jineng_k.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kActivate = "jh";
constexpr const char* kDeactivate = "gb";

constexpr TextId kNeedsLevel{TextTable::SkillUi, 11};
constexpr TextId kRuneName{TextTable::SkillUi, 20};

constexpr const char* kIdleColor = "FFB4B4B4";
constexpr const char* kActiveColors[] = {"FFF56200", "FFF9FD3C", "FF01F1FE"};

void showDescription(ui::UEPCanvas* canvas, const std::string& description) {
    if (!canvas) {
        return;
    }
    TextShow* text = TextShow::node(canvas->getWidth());
    text->setUntrustedText("<f size = 24>" + description + "</f>");
    if (text->getContentSize().height > canvas->getContentSize().height) {
        canvas->setContentSize(text->getContentSize());
    }
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition({canvas->getContentSize().width / 2, canvas->getContentSize().height / 2});
    canvas->removeAllChildren();
    canvas->addChild(text);
}

void showCaption(ui::UEPLabel* label, const std::string& markup) {
    if (!label) {
        return;
    }
    label->removeAllChildren();
    if (!markup.empty()) {
        TextShow* text = TextShow::node(label->getWidth(), 8);
        text->setUntrustedText(markup, vl::TextAnchor::Center);
        label->addChild(text);
    }
}

void showRune(const ui::NamedComponents& row, SkillRuneData& rune, int index) {
    const bool locked = rune.state == SkillRuneData::kLocked || rune.unlockLevel > heroLevel();
    const bool active = !locked && rune.state == SkillRuneData::kActive;
    const int color = runeColorOf(rune.icon);
    showDescription(row.getUECanvas("nk1"), rune.description);
    row.setPicture("tx", vl::stringFormat("big_picture/jn/jn_{0%d}.png", locked ? index % 3 * 2 + 2 : color * 2 + 1));
    row.setShown("suo", locked);
    showCaption(row.getUELabel("djms"), kRuneName.format(active ? kActiveColors[color] : kIdleColor, rune.name));
    showCaption(row.getUELabel("djms1"), locked ? kNeedsLevel.format(rune.unlockLevel) : "");
    for (const char* name : {kActivate, kDeactivate}) {
        if (engine::Node* button = row.getUENode(name)) {
            button->setUserObject(locked ? nullptr : &rune);
        }
    }
}

}  // namespace

bool SkillMenu_RuneDetail::initSelf(uint32_t skillId, engine::Point position) {
    skillId_ = skillId;
    const auto* pane = loadLayout(kLayout) ? find<vl_uiedit::UEScrollPan>("nk1") : nullptr;
    if (!pane) {
        return false;
    }
    listView_ = pane->getUIScrollView();
    if (engine::Node* pattern = getUENode(kRow)) {
        pattern->setVisible(false);
        pattern->setTag(-1);  // rows are found by their tags
    }
    observeNotifications(this, &SkillMenu_RuneDetail::onRunes, &SkillMenu_RuneDetail::onRuneSwitched);
    SkillCookie::askFor(new NetMsgSkillRuneList(skillId), this);
    growFrom(position);
    return true;
}

void SkillMenu_RuneDetail::onRuneSwitched(NotificationRuneOP& notice) {
    if (notice.state == SkillRuneData::kInactive) {
        onRefreshList(notice.runes);
    } else if (notice.state == SkillRuneData::kActive) {
        setClosed();
    }
}

engine::Node* SkillMenu_RuneDetail::rowAt(int index) const {
    engine::Node* row = listView_->getComponentByTag(index);
    if (!row && (row = copyTemplate(kRow, index))) {
        row->setPositionY(static_cast<float>(index) * row->getContentSize().height);
        row->setVisible(true);
        listView_->addComponent(row);
    }
    return row;
}

void SkillMenu_RuneDetail::onRefreshList(const SkillRuneListdata* list) {
    if (!list || list->runes.empty()) {
        return;
    }
    std::vector<engine::Node*> toggles;
    for (int index = 0; index < std::ssize(list->runes); ++index) {
        const ui::Descendants row(rowAt(index));
        showRune(row, *list->runes[index], index);
        toggles.push_back(row.getUENode(kActivate));
        row.setChecked(kActivate, false);  // or a rune that was just switched off could not be chosen again
    }
    listView_->resetBounds();
    listView_->lookAt(0, 0, false);
    listView_->setEnableScrollV(listView_->getUsedLocalBounds().height > listView_->getContentSize().height);
    ui::UEPToggleButton::mutexCheckedState(toggles);
}

void SkillMenu_RuneDetail::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    const auto* rune = dynamic_cast<SkillRuneData*>(component->getUserObject());
    if (name == "close") {
        setClosed();
    } else if (rune && (name == kActivate || name == kDeactivate)) {
        const uint8_t state = name == kActivate ? SkillRuneData::kActive : SkillRuneData::kInactive;
        SkillCookie::request(new NetMsgSkillRuneOP(skillId_, rune->runeId, state));
    }
}

void SkillMenu_RuneDetail::setClosed() {
    NotificationRuneClosed::create(skillId_)->post();
    MenuController::setClosed();
}

engine::Node* SkillMenu_RuneDetail::getPlayerHelpNode(const std::string& name) {
    const int index = std::atoi(name.c_str());
    return index < 0 ? nullptr : ui::Descendants(listView_->getComponentByTag(index)).getUENode(kActivate);
}

}  // namespace velora
