#include "Classes/territory/TerritoryHelpFriend.h"

#include <map>

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/territory/TerritoryUI.h"
#include "Classes/territory/records/TerritoryMessages.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "lingdi/ui_ld_haoyou.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kStatusLabel = "7";
constexpr const char* kHelpButton = "an";
constexpr const char* kHelpAnyway = "no_benefit";
constexpr int kStatusTag = 777;

enum HelpState : uint8_t { kCanHelp = 1, kHelped = 4, kRefused = 6, kLastHelpState = 7 };

constexpr TextId kLevel = territoryText(1020);
constexpr TextId kFirstStatus = territoryText(1024);
constexpr TextId kHelpRefused = territoryText(1051);
constexpr TextId kHelpGainsNothing = territoryText(1063);
constexpr TextId kHelpStates = territoryText(1100);
const std::map<uint8_t, TextId> kProfessionNames = {
    {1, territoryText(1021)}, {11, territoryText(1022)}, {21, territoryText(1023)}};

void drawHelpState(const ui::NamedComponents& row, uint8_t state) {
    if (state >= kCanHelp && state <= kLastHelpState) {
        row.setText(kStatusLabel, (kHelpStates + state).text(), state == kCanHelp ? vl::COLOR_GREEN : vl::COLOR_YELLOW);
    } else {
        row.setTextColor(kStatusLabel, vl::Color(0, 0, 0, 0));
    }
}

}  // namespace

bool TerritoryHelpFriend::init() {
    if (!openAtTouch(kLayout)) {
        return false;
    }
    setShown(kRow, false);
    return true;
}

void TerritoryHelpFriend::drawCounter() const {
    setText("txz3", vl::stringFormat("{0%d}/{1%d}", helpMax_ - helpCount_, helpMax_));
}

void TerritoryHelpFriend::refreshContent(const NetMsgTEHelpFriendList* list) {
    vl::UIScrollView* rows = scrollView("nrk");
    if (!list || !rows) {
        return;
    }
    helpMax_ = list->helpMax;
    helpCount_ = list->helpCount;
    friends_ = list->friends;
    drawCounter();

    rows->removeAllComponent();
    std::vector<ui::UEPToggleButton*> buttons;
    for (int index = 0; index < std::ssize(friends_); ++index) {
        if (auto* row = copyTemplate(kRow, index)) {
            row->setPositionY(row->getContentSize().height * static_cast<float>(index));
            rows->addComponent(row);
            drawFriend(ui::Descendants(row), friends_[index]);
            buttons.push_back(ui::Descendants(row).find<ui::UEPToggleButton>(kHelpButton));
        }
    }
    ui::UEPToggleButton::mutexCheckedState(buttons);
    rows->resetBounds();
}

void TerritoryHelpFriend::drawFriend(const ui::NamedComponents& row, const STerritoryHelpFriend& entry) {
    row.setText("1", entry.name);
    row.setText("2", kLevel.format(entry.level));
    row.setText("3", kProfessionNames.contains(entry.pro) ? kProfessionNames.at(entry.pro).text() : "");
    row.setText("4", entry.status <= 1 ? (kFirstStatus + entry.status).text() : "");
    row.setPicture("5", entry.guildName.empty() ? "" : UtilExt::getSmallCorpsFlag(entry.guildFlag + 1));
    row.setText("6", entry.guildName);
    if (auto* status = row.getUENode(kStatusLabel)) {
        status->setTag(kStatusTag);
    }
    drawHelpState(row, entry.helpState);
}

void TerritoryHelpFriend::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        setClosed();
    } else if (const size_t index = touched->getTag(); name == kHelpButton && index < friends_.size()) {
        if (friends_[index].helpState == kRefused) {
            warn(kHelpRefused);
        } else if (friends_[index].helpState == kCanHelp) {
            offerHelp({friends_[index].roleId, ui::UEEditDecode::getParentFileNode(touched)});
        }
    }
}

void TerritoryHelpFriend::offerHelp(const Help& help) {
    if (const TerritoryUI* manor = TerritoryUI::getInstance(); manor && manor->hasProducingPlot()) {
        sendHelp(help);
    } else {
        confirm(kHelpGainsNothing.text(), kHelpAnyway, "cancel")->setOKActionData(std::make_unique<Help>(help));
    }
}

void TerritoryHelpFriend::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kHelpAnyway) {
        sendHelp(*static_cast<Help*>(event->action->getActionData()));
    }
}

void TerritoryHelpFriend::sendHelp(const Help& help) {
    if (!hub_) {
        return;
    }
    hub_->sendMessage(new NetMsgTEHelpFriend(NetMsgTEHelpFriend::kGive, help.roleId));
    if (helpCount_ < helpMax_) {
        ++helpCount_;
        drawCounter();
        drawHelpState(ui::Descendants(help.row), kHelped);
    }
}

}  // namespace velora
