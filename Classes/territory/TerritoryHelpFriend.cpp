/*
 * Shows a list of friends and lets the player send help to one of them. A new list replaces the
 * stored friends and resets the local marks, then the recycled rows draw from that state through
 * two callbacks, one that makes a row and one that fills it. A touch picks a friend and either
 * sends the help at once or asks first, and both ways end in sendHelp. That method updates the
 * counter and the row without waiting for a reply.
 */
#include "Classes/territory/TerritoryHelpFriend.h"

#include <map>

#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/territory/TerritoryUI.h"
#include "Classes/territory/records/TerritoryMessages.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "lingdi/ui_ld_haoyou.gui.xml";
constexpr const char* kRow = "1";
constexpr const char* kStatusLabel = "7";
constexpr const char* kHelpButton = "an";
constexpr const char* kHelpAnyway = "no_benefit";
constexpr int kStatusTag = 777;
constexpr int kTemplateTag = -1;

enum HelpState : uint8_t { kCanHelp = 1, kHelped = 4, kRefused = 6, kLastHelpState = 7 };

constexpr TextId kLevel = territoryText(1020);
constexpr TextId kFirstStatus = territoryText(1024);
constexpr TextId kHelpRefused = territoryText(1051);
constexpr TextId kHelpGainsNothing = territoryText(1063);
// The state is added to this id, so kCanHelp shows text 1101 and kHelped text 1104.
constexpr TextId kHelpStates = territoryText(1100);
const std::map<uint8_t, TextId> kProfessionNames = {
    {1, territoryText(1021)}, {11, territoryText(1022)}, {21, territoryText(1023)}};

void drawHelpState(const ui::NamedComponents& row, uint8_t state) {
    if (state >= kCanHelp && state <= kLastHelpState) {
        row.setText(kStatusLabel, (kHelpStates + state).text(), state == kCanHelp ? vl::COLOR_GREEN : vl::COLOR_YELLOW);
    } else {
        // A state outside 1 to 7 has no text. The label is made transparent instead, which also
        // hides what a reused row showed for its last friend; the next valid state sets both text
        // and colour again.
        row.setTextColor(kStatusLabel, vl::Color(0, 0, 0, 0));
    }
}

}  // namespace

bool TerritoryHelpFriend::init() {
    if (!openAtTouch(kLayout)) {
        return false;
    }
    setShown(kRow, false);
    // The template stays hidden where it lies, under a tag that no row has.
    if (vl_uiedit::UEComponent* pattern = getUENode(kRow)) {
        pattern->setTag(kTemplateTag);
    }
    return true;
}

// Shows the helps left, not those used: with a maximum of 10 and 3 used it reads 7/10.
void TerritoryHelpFriend::drawCounter() const {
    setText("txz3", vl::stringFormat("{0%d}/{1%d}", helpMax_ - helpCount_, helpMax_));
}

void TerritoryHelpFriend::refreshContent(const NetMsgTEHelpFriendList* list) {
    vl::UIScrollView* rows = scrollView("nrk");
    // Without a list or a scroll view nothing changes, so the friends and counter shown before
    // remain.
    if (!list || !rows) {
        return;
    }
    helpMax_ = list->helpMax;
    helpCount_ = list->helpCount;
    friends_ = list->friends;
    drawCounter();

    // The rows object is built once and kept for later lists. Its callbacks read friends_, helped_
    // and chosen_ through this window, so they see the new data without being made again.
    if (!rows_) {
        const vl_uiedit::UEComponent* pattern = getUENode(kRow);
        rows_ = std::make_unique<ui::RecycledRows>(
            rows, engine::Point(pattern ? pattern->getPositionX() : 0, 0),
            [this](int tag) -> engine::Node* {
                engine::Node* row = copyTemplate(kRow, tag);
                if (auto* toggle = row ? ui::Descendants(row).find<ui::UEPToggleButton>(kHelpButton) : nullptr) {
                    // Each new row's toggle joins the group, which is then set again from all
                    // toggles still alive, so that a row made later also excludes the earlier
                    // ones. The pointers are weak, and those whose toggle is gone are skipped.
                    toggles_.emplace_back(toggle);
                    std::vector<ui::UEPToggleButton*> group;
                    for (const auto& member : toggles_) {
                        if (member) {
                            group.push_back(member.get());
                        }
                    }
                    ui::UEPToggleButton::mutexCheckedState(group);
                }
                return row;
            },
            [this](engine::Node& row, int index) {
                if (index < std::ssize(friends_)) {
                    const ui::Descendants shown(&row);
                    drawFriend(shown, friends_[index]);
                    // The stored entry keeps the state it came with, so a help sent since then is
                    // laid over it each time the row is filled.
                    if (helped_.contains(friends_[index].roleId)) {
                        drawHelpState(shown, kHelped);
                    }
                    // Set on every fill, since a reused row may still carry the check of the
                    // friend it showed before.
                    shown.setChecked(kHelpButton, index == chosen_);
                }
            });
    }
    // The fill callback reads both, so they are reset before the count is set. Marks and choice
    // belong to the old list, and an index kept from it could point at another friend.
    helped_.clear();
    chosen_ = -1;
    rows_->setCount(static_cast<int>(friends_.size()));
}

TerritoryHelpFriend::TerritoryHelpFriend() = default;

TerritoryHelpFriend::~TerritoryHelpFriend() = default;

void TerritoryHelpFriend::drawFriend(const ui::NamedComponents& row, const STerritoryHelpFriend& entry) {
    row.setText("1", entry.name);
    row.setText("2", kLevel.format(entry.level));
    row.setText("3", kProfessionNames.contains(entry.pro) ? kProfessionNames.at(entry.pro).text() : "");
    // Status 0 shows text 1024 and status 1 text 1025; a higher one leaves the label blank.
    row.setText("4", entry.status <= 1 ? (kFirstStatus + entry.status).text() : "");
    // The picture number starts one above the flag, so flag 0 asks for picture 1. A friend without
    // a guild gets an empty picture name.
    row.setPicture("5", entry.guildName.empty() ? "" : UtilExt::getSmallCorpsFlag(entry.guildFlag + 1));
    row.setText("6", entry.guildName);
    if (auto* status = row.getUENode(kStatusLabel)) {
        status->setTag(kStatusTag);
    }
    drawHelpState(row, entry.helpState);
}

void TerritoryHelpFriend::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        // As a size_t, a negative tag such as the template's -1 becomes a huge number and fails
        // the range check.
        setClosed();
    } else if (const size_t index = touched->getTag(); name == kHelpButton && index < friends_.size()) {
        // The toggles are one group: the one touched is the one checked, wherever the list scrolls.
        chosen_ = static_cast<int>(index);
        if (friends_[index].helpState == kRefused) {
            warn(kHelpRefused);
        } else if (friends_[index].helpState == kCanHelp) {
            offerHelp({friends_[index].roleId});
        }
    }
}

// Help goes out at once only if the manor exists and has a producing plot; otherwise the player
// must confirm first.
void TerritoryHelpFriend::offerHelp(const Help& help) {
    if (const TerritoryUI* manor = TerritoryUI::getInstance(); manor && manor->hasProducingPlot()) {
        sendHelp(help);
    } else {
        // The action owns its own copy of the help, so the answer doesn't depend on the row or the
        // list as they were when the question was asked.
        confirm(kHelpGainsNothing.text(), kHelpAnyway, "cancel")->setOKActionData(std::make_unique<Help>(help));
    }
}

void TerritoryHelpFriend::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kHelpAnyway) {
        // The cast relies on offerHelp, which attaches a Help to every confirmation with this
        // action name.
        sendHelp(*static_cast<Help*>(event->action->getActionData()));
    }
}

void TerritoryHelpFriend::sendHelp(const Help& help) {
    if (!hub_) {
        return;
    }
    hub_->sendMessage(new NetMsgTEHelpFriend(NetMsgTEHelpFriend::kGive, help.roleId), this);
    // The message has already gone out here. With the limit reached, the counter and the marks
    // stay as they are, so the number left never falls below zero through this step.
    if (helpCount_ < helpMax_) {
        ++helpCount_;
        drawCounter();
        // The friend is shown as helped from now on, in whichever row shows it; the list may have been sent anew
        // or scrolled since the help was offered.
        helped_.insert(help.roleId);
        for (int index = 0; index < std::ssize(friends_); ++index) {
            // Rows are found by index but friends by role id, so the list is searched for the id.
            // A friend out of view has no row to redraw, and gets the mark from helped_ when next
            // filled.
            engine::Node* row = friends_[index].roleId == help.roleId && rows_ ? rows_->rowAt(index) : nullptr;
            if (row) {
                drawHelpState(ui::Descendants(row), kHelped);
            }
        }
    }
}

}  // namespace velora
