/*
 * Lists the players nearby and opens an action menu for the one tapped. createUI builds the
 * recycled rows and then asks the server; a successful reply replaces players_ and sets the row
 * count, and rows are filled from players_ as they come into view. The selection is kept in
 * selected_ rather than in the row nodes, so it outlasts scrolling; a tap sets it and the menu's
 * removal clears it. The countdown in update keeps requests from the refresh button about five
 * seconds apart.
 */
#include "Classes/social/friends/NearPlayerUI.h"

#include <cmath>

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/HoldTheHudBack.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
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

// Relation 1 gives a dark red, 2 and 3 the shared text red, and any other value white.
vl::Color colorOfRelation(int relation) {
    if (relation == 1) {
        return {0.63f, 0.1f, 0.1f, 1};
    }
    return relation == 2 || relation == 3 ? UtilExt::kTextRed : vl::COLOR_WHITE;
}

}  // namespace

NearPlayerUI::NearPlayerUI() = default;
NearPlayerUI::~NearPlayerUI() = default;

bool NearPlayerUI::createUI() {
    if (!loadLayout(kLayout) || !getUEScrollPan(kList) || !getUEFileNode(kRow)) {
        return false;
    }
    getSurface()->setTouchEnable(false);
    // Its frame cannot stand clear of the HUD on a small or a wide screen, where the HUD's buttons stand out from
    // under its edges: it takes the touches beside itself and lays its shade, so that no half of a button is left to
    // tap.
    holdTheHudBack(*this);
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false);
    }
    setEnabled(kRowArea, false);
    // The rows begin at the template's position, cut to whole units: 12.7 becomes 12.
    const engine::Point first = getUEFileNode(kRow)->getPosition();
    rows_ = std::make_unique<ui::RecycledRows>(
        getUEScrollPan(kList)->getUIScrollView(), engine::Point(std::trunc(first.x), std::trunc(first.y)),
        [this](int tag) { return dynamic_cast<ui::UEPFileNode*>(copyTemplate(kRow, tag)); },
        [this](engine::Node& row, int index) { fillRow(row, index); });
    // Asked only now, because the reply reaches createList, which uses rows_ without a check. This
    // first request starts no countdown, so the list can be refreshed at once.
    getNetData();
    scheduleUpdate();
    return true;
}

void NearPlayerUI::onReceived(NormalNetMsg* message) {
    // A failed reply leaves the former list on show, and a countdown already begun runs on.
    if (const auto* reply = message->as<NearListNetMsg>(); reply && reply->succeeded()) {
        players_ = reply->getNearList();
        createList();
    }
}

void NearPlayerUI::createList() {
    rows_->setCount(static_cast<int>(std::ssize(players_)));
}

void NearPlayerUI::fillRow(engine::Node& row, int index) const {
    if (const auto* node = dynamic_cast<const ui::UEPFileNode*>(&row); node && index < std::ssize(players_)) {
        setListItemData(*node, players_[index]);
        // Set both ways, since a reused row may last have stood for the selected player.
        node->setChecked(kRowMark, index == selected_);
    }
}

void NearPlayerUI::setListItemData(const ui::NamedComponents& row, const NearItemData& player) {
    const vl::Color color = colorOfRelation(player.getRealtionFlag());
    const std::string& guild = player.getFactionName();
    row.setText("1", player.getName(), color);
    row.setText("2", kLevel.format(player.getLv()), color);
    row.setText("3", PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(player.getpro())), color);
    // The sex is an offset from the first text: sex 1 leads to text 6.
    row.setText("4", (kFirstSex + player.getSex()).text(), color);
    row.setText("5", kGuild.format(guild.empty() ? kNoGuild.text() : guild), color);
    // A row shown before for another player may hold that player's flag.
    row.setShown(kRowFlag, !guild.empty());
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

// Null without a selection and also for a row that has no node at present, so callers must check.
ui::UEPFileNode* NearPlayerUI::getItemNode(int index) const {
    return index == kNoRow ? nullptr : dynamic_cast<ui::UEPFileNode*>(rows_->rowAt(index));
}

void NearPlayerUI::selectItem(int index) {
    if (index == selected_) {
        return;
    }
    // Must come before the assignment, as it resets selected_ to kNoRow.
    removeSelectEffect();
    selected_ = index;
    if (const ui::UEPFileNode* row = getItemNode(index)) {
        row->setChecked(kRowMark, true);
    }
    openMenu();
}

void NearPlayerUI::removeSelectEffect() {
    // The selection is cleared even when its row has scrolled away and there is no mark to take
    // off.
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
    MenuController::childRemoved(child);
    // Without this, selectItem would ignore a second tap on the same player after the menu had
    // closed.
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
    // The label is written only when the whole second changes. From 5, a first frame of 0.02
    // leaves 4.98, whose whole part 4 shows as 5; at 0.98 the whole part is 0 and shows as 1.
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
