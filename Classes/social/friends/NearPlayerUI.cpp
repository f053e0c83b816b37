#include "Classes/social/friends/NearPlayerUI.h"

#include <cmath>

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {
namespace {

constexpr const char* kLayout = "liaotian/ui_fujinwanjia.gui.xml";
constexpr const char* kList = "nrk";
constexpr const char* kRow = "1";
constexpr const char* kRowArea = "wk";
constexpr const char* kRowMark = "an";
constexpr const char* kRowFlag = "6";
constexpr const char* kRefreshButton = "an1";
constexpr const char* kCountdownButton = "an2";

constexpr TextId kLevel{TextTable::Friend, 1};
constexpr TextId kFirstSex{TextTable::Friend, 5};
constexpr TextId kGuild{TextTable::Friend, 9};
constexpr TextId kNoGuild{TextTable::Friend, 10};
constexpr float kRefreshSeconds = 5;

vl::Color colorOfRelation(int relation) {
    if (relation == 1) {
        return {0.63f, 0.1f, 0.1f, 1};
    }
    return relation == 2 || relation == 3 ? vl::COLOR_RED : vl::COLOR_WHITE;
}

}  // namespace

bool NearPlayerUI::createUI() {
    if (!loadLayout(kLayout) || !getUEScrollPan(kList) || !getUEFileNode(kRow)) {
        return false;
    }
    getSurface()->setTouchEnable(false);
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false);
    }
    setEnabled(kRowArea, false);
    list_ = getUEScrollPan(kList)->getUIScrollView();
    const engine::Point first = getUEFileNode(kRow)->getPosition();
    firstRowPosition_ = {std::trunc(first.x), std::trunc(first.y)};
    getNetData();
    scheduleUpdate();
    return true;
}

void NearPlayerUI::onReceived(NormalNetMsg* message) {
    if (const auto* reply = message->as<NearListNetMsg>(); reply && reply->succeeded()) {
        players_ = reply->getNearList();
        createList();
    }
}

void NearPlayerUI::createList() {
    list_->removeAllComponent();
    for (int index = 0; index < std::ssize(players_); ++index) {
        if (auto* row = dynamic_cast<ui::UEPFileNode*>(copyTemplate(kRow, index))) {
            row->setVisible(true);
            setListItemData(*row, players_[index]);
            row->setPosition(firstRowPosition_ + engine::Point(0, index * row->getHeigh()));
            list_->addComponent(row);
        }
    }
    list_->resetBounds();
}

void NearPlayerUI::setListItemData(const ui::NamedComponents& row, const NearItemData& player) {
    const vl::Color color = colorOfRelation(player.getRealtionFlag());
    const std::string& guild = player.getFactionName();
    row.setText("1", player.getName(), color);
    row.setText("2", kLevel.format(player.getLv()), color);
    row.setText("3", PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(player.getpro())), color);
    row.setText("4", (kFirstSex + player.getSex()).text(), color);
    row.setText("5", kGuild.format(guild.empty() ? kNoGuild.text() : guild), color);
    if (!guild.empty()) {
        row.setPicture(kRowFlag, UtilExt::getSmallCorpsFlag(player.getFactionPicId() + 1));
    }
}

void NearPlayerUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == kRowArea) {
        selectItem(component->getTag());
    } else if (name == kRefreshButton) {
        updateList();
    }
}

ui::UEPFileNode* NearPlayerUI::getItemNode(int index) const {
    return index == kNoRow ? nullptr : list_->getComponentByTag<ui::UEPFileNode>(index);
}

void NearPlayerUI::selectItem(int index) {
    if (index == selected_) {
        return;
    }
    removeSelectEffect();
    selected_ = index;
    if (const ui::UEPFileNode* row = getItemNode(index)) {
        row->setChecked(kRowMark, true);
    }
    openMenu();
}

void NearPlayerUI::removeSelectEffect() {
    if (const ui::UEPFileNode* row = getItemNode(std::exchange(selected_, kNoRow))) {
        row->setChecked(kRowMark, false);
    }
}

void NearPlayerUI::openMenu() {
    if (selected_ >= 0 && selected_ < std::ssize(players_)) {
        const NearItemData& player = players_[selected_];
        addComponent(FunctionMenu::createForPlayer(static_cast<int>(player.getTempId()), player.getName()));
    }
}

void NearPlayerUI::childRemoved(ui::VLFormBase* child) {
    if (dynamic_cast<FunctionMenu*>(child)) {
        removeSelectEffect();
    }
}

void NearPlayerUI::updateList() {
    if (refreshTime_ <= 0) {
        getNetData();
        refreshTime_ = kRefreshSeconds;
        updateButton();
    }
}

void NearPlayerUI::update(float seconds) {
    if (refreshTime_ <= 0) {
        return;
    }
    const int wholeBefore = static_cast<int>(refreshTime_);
    refreshTime_ -= seconds;
    if (refreshTime_ <= 0) {
        updateButton();
    } else if (const int whole = static_cast<int>(refreshTime_); whole != wholeBefore) {
        updateButtonTime(whole + 1);
    }
}

void NearPlayerUI::updateButton() const {
    setShown(kRefreshButton, refreshTime_ <= 0);
    setShown(kCountdownButton, refreshTime_ > 0);
}

void NearPlayerUI::updateButtonTime(int seconds) const {
    setText(kCountdownButton, seconds);
}

}  // namespace velora
