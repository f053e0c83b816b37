/*
 * Fetches the list of guilds, narrows it by a typed name and lets the player apply to one.
 * search() sends the request; the reply passes through onReceived to onList, which copies the
 * guilds and has the row list draw each by way of updateListItem. Touching a row's button opens an
 * action menu, whereas doApplyLegion puts a question first and sends the application from
 * messageAction. A successful application reply changes just the matching entry and redraws its
 * row. Rows, menu and question all read listData_, so it has to be filled before anything is
 * drawn.
 */
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/LegionSearchMainUI.h"
#include "Classes/guild/records/LegionJoinMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/social/friends/FunctionMenu.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/text/SimpleTextInput.h"
#include "velorasoft/uiedit/UEScrollPan.h"
#include "velorasoft/uiedit/UETextInput.h"

namespace velora {
namespace {

constexpr const char* kLayout = "juntuan/ui_juntuan_sousuo.gui.xml";
constexpr const char* kPane = "nrk";
constexpr const char* kRow = "1";
constexpr const char* kRowButton = "an";
constexpr const char* kInput = "dw";
constexpr const char* kHint = "nei1";
constexpr const char* kApplyOk = "apply_ok";
constexpr float kInputFontSize = 22;

constexpr TextId kLevel = guild::text(1);
// The status is added to this id to pick its text, so the texts must follow one another in the
// order of the status values.
constexpr TextId kFirstStatus = guild::text(2);
constexpr TextId kApplyQuestion = guild::text(7);
constexpr TextId kFirstRefusal = guild::text(43);
constexpr TextId kNoGuildFound = guild::text(45);

constexpr uint8_t kMayApply = 0;
constexpr uint8_t kLastStatus = 2;

vl::Color statusColor(uint8_t status) {
    return status == 1 ? vl::COLOR_YELLOW : status == 2 ? UtilExt::kTextRed : vl::COLOR_WHITE;
}

/// Why the guild takes no application, or nothing.
std::string refusal(uint8_t status) {
    // Refusals begin at status 1, hence the minus one: status 1 gives kFirstRefusal itself and
    // status 2 the text after it. Status 0 and values above 2 give an empty string, so an empty
    // result alone does not mean that the player may apply.
    return status > kMayApply && status <= kLastStatus ? (kFirstRefusal + (status - 1)).text() : "";
}

}  // namespace

LegionSearch* LegionSearch::create(MenuController* parent) {
    return engine::initialised(new LegionSearch, &LegionSearch::init, parent);
}

bool LegionSearch::init(MenuController* parent) {
    NewSendHandler::listenTo<LegionListNetMsg, LegionApplyNetMsg>(this);
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    parent_ = parent;
    guild::setUpNameField(getUETextInput(kInput), this, kInputFontSize);
    // Must exist before a list reply is handled, because initList uses it without a null check.
    rows_ = std::make_unique<guild::RowList>(getSurface(), kPane, kRow);
    search();
    return true;
}

void LegionSearch::search() {
    // The text is the one stored when the input last lost focus, not what is being typed at this
    // moment.
    request(new LegionListNetMsg(0, 1, 0, searchText_));
}

void LegionSearch::onReceived(NormalNetMsg* message) {
    // Without a list there is nothing to show, so a failure closes the whole parent window and not
    // just this page. The parent is held weakly and may be gone already. A refused application
    // falls through both branches and leaves the list as it is.
    if (auto* list = message->as<LegionListNetMsg>(); list && !list->succeeded()) {
        if (parent_) {
            parent_->setClosed();
        }
    } else if (message->succeeded()) {
        message->dispatchTo(this, &LegionSearch::onList, &LegionSearch::onApplied);
    }
}

void LegionSearch::onList(LegionListNetMsg& list) {
    // Copied first, since the callback that initList passes on reads the guilds from listData_.
    listData_ = list.getLegionList();
    initList(list.getTotalPage(), list.getStartPage(), list.getListLen());
}

void LegionSearch::initList(uint16_t totalPage, uint16_t startPage, uint16_t listLen) {
    if (!rows_->showPage(this, listLen, startPage, totalPage, [this](int index) { updateListItem(index); })) {
        return;
    }
    // The warning answers a search the player has typed; an empty list fetched without a text
    // passes in silence.
    if (!searchText_.empty() && (totalPage == 0 || listLen == 0)) {
        warn(kNoGuildFound);
    }
}

void LegionSearch::updateListItem(int index) {
    // The number of rows comes from the reply's own length field, not from the size of listData_,
    // so an index may lie beyond the data.
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    const LegionListItemData& guild = listData_[index];
    rows_->refill(index, [&guild](const ui::NamedComponents& row, int) {
        row.setPicture("bs", guild::smallEmblem(guild.icon));
        row.setText("1", guild.name);
        row.setText("2", kLevel.format(int{guild.level}));
        row.setText("4", vl::stringFormat("{0%d}/{1%d}", int{guild.memberCur}, int{guild.memberMax}));
        row.setText("5", (kFirstStatus + guild.status).text(), statusColor(guild.status));
    });
}

int LegionSearch::getDataIndexById(uint64_t id) const {
    // Tries the selected row first, which spares the scan when the reply concerns the guild just
    // touched. The id is compared too, because a newer list may hold another guild at that index.
    if (selected_ >= 0 && selected_ < std::ssize(listData_) && listData_[selected_].id == id) {
        return selected_;
    }
    for (int index = 0; index < std::ssize(listData_); ++index) {
        if (listData_[index].id == id) {
            return index;
        }
    }
    return -1;
}

void LegionSearch::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == "an1") {
        search();
    } else if (name == kRowButton) {
        openMenu(component->getTag());
    }
}

void LegionSearch::openMenu(int index) {
    // Stored even when out of range; getDataIndexById checks the range again before using it.
    selected_ = index;
    if (index < 0 || index >= std::ssize(listData_)) {
        return;
    }
    const LegionListItemData& guild = listData_[index];
    FunctionMenu* menu = FunctionMenu::createFunctionMenu();
    menu->addFunction(kFunctionLegionApply);
    menu->addFunction(kFunctionLegionLeaderDetail);
    menu->setUnitId(guild.id);
    menu->setName(guild.name);
    menu->setLimitAlert(refusal(guild.status));
    menu->showAtTouch({0, 0.4f});
    addComponent(menu);
}

void LegionSearch::doApplyLegion(uint16_t row) {
    if (row >= listData_.size()) {
        return;
    }
    const LegionListItemData& guild = listData_[row];
    // Three outcomes: status 1 or 2 warns with its reason, 0 asks the question, and a higher value
    // does nothing.
    if (!refusal(guild.status).empty()) {
        warn(refusal(guild.status));
    } else if (guild.status == kMayApply) {
        // The answer comes later, when the list may have changed, so the dialog carries the
        // guild's id rather than its row. messageAction casts the data back to uint64_t unchecked;
        // the type stored here and the one read there must stay the same.
        confirm(formatMarkup(kApplyQuestion, OutsideText{guild.name}, OutsideText{guild.name}), kApplyOk, "apply_no")
            ->setOKActionData(std::make_shared<uint64_t>(guild.id));
    }
}

void LegionSearch::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kApplyOk) {
        if (const auto* id = static_cast<const uint64_t*>(event->action->getActionData())) {
            request(new LegionApplyNetMsg(*id));
        }
    }
}

void LegionSearch::onApplied(LegionApplyNetMsg& reply) {
    // The list may have been replaced since the application was sent; a guild no longer in it is
    // ignored.
    const int index = getDataIndexById(reply.getId());
    if (index >= 0) {
        listData_[index].status = reply.getStatus();
        updateListItem(index);
    }
}

void LegionSearch::attachWithIME(vl::UICompoment*) {
    setShown(kHint, false);
}

void LegionSearch::detachWithIME(vl::UICompoment*) {
    searchText_ = getText(kInput);
    setShown(kHint, searchText_.empty());
}

// Null when the index is -1, or when the pane, the row or its button is not found.
engine::Node* LegionSearch::getPlayerHelpNode(const std::string& name) {
    const int index = vl::stringToInt(name);
    const auto* pane = index == -1 ? nullptr : find<vl_uiedit::UEScrollPan>("xnk");
    engine::Node* row = pane ? pane->getUIScrollView()->getComponentByTag(index) : nullptr;
    return row ? ui::Descendants(row).getUENode(kRowButton) : nullptr;
}

}  // namespace velora
