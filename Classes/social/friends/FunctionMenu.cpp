/*
 * Offers a list of functions for one player or guild and carries out the one chosen. The opener
 * adds the entries, sets the id and name they act on, and shows the menu. A touch on a row then
 * goes through doSelectItem to doFunction, and after it to doClose, which follows the entry's own
 * way of closing. Some functions finish later: the answer to a question arrives in messageAction,
 * and the server's in onReceived. Functions unknown to the menu are passed to its listener and to
 * eventFuncMenuCB.
 */
#include "Classes/social/friends/FunctionMenu.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/records/LegionJoinMessages.h"
#include "Classes/guild/records/LegionStateMessages.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "Classes/player/records/UserData.h"
#include "Classes/social/chat/ChatRoom.h"
#include "Classes/social/records/FriendMessages.h"
#include "platform/engine/input/TouchRouter.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr const char* kRowLayout = "shuxing/ui_chenghao.gui.xml";
constexpr const char* kEntry = "nk";
constexpr const char* kDivider = "xian";
constexpr const char* kBesideList = "totalcontainers";
constexpr const char* kApply = "apply_ok";

constexpr TextId kFunctionNames{TextTable::Function, 0};
constexpr TextId kApplyQuestion{TextTable::Legion, 7};
constexpr Sound kOpenSound{9};
// One bit of the rights: 0xC0 includes it and 0x40 does not.
constexpr uint32_t kRightToInvite = 0x80;
constexpr int kSocialFrameTag = 2200;

enum PlayerTab { kEquipmentTab = 0, kMercenaryTab = 1 };

void viewPlayer(PlayerTab tab, uint32_t roleId) {
    openWindow(ViewOtherRoleMainMenu::create(tab, roleId));
}

}  // namespace

FunctionMenu* FunctionMenu::createFunctionMenu() {
    playSound(kOpenSound);
    return engine::make<FunctionMenu>();
}

FunctionMenu* FunctionMenu::createForPlayer(int roleId, const std::string& name) {
    FunctionMenu* menu = createFunctionMenu();
    menu->addFunction(kFunctionPlayerDetail);
    menu->addFunction(kFunctionPrivateChat, kFunctionCloseWithAnime);
    menu->addFunction(kFunctionFriendInvite);
    menu->addFunction(kFunctionBlackListAdd);
    const UserData& record = *MainController::userData;
    if (record.getLegionId() != 0 && (record.getLegionRight() & kRightToInvite)) {
        menu->addFunction(kFunctionLegionInvite);
    }
    // The id and name may follow the entries, since they are read only when a function is chosen.
    menu->setId(roleId);
    menu->setName(name);
    menu->showAtTouch();
    return menu;
}

void FunctionMenu::addFunction(FunctionId function, FunctionCloseType closeType) {
    addItemAutoRelease(DropDownListItem::newItemById(function, closeType, 0));
}

void FunctionMenu::showAtTouch(engine::Point anchor) {
    show(engine::TouchRouter::instance().getTouchingPoint(), anchor, 0, 0);
}

// The id arrives as text and is kept as 64 bits, apart from the role id in id_. The guild
// functions send it to the server.
void FunctionMenu::setId64(const std::string& id) {
    unitId_ = vl::stringToU64(id);
}

const vl::XMLNode* FunctionMenu::getItemXMLNode() {
    ui::UEEditDecode* decoder = ui::UEEditDecode::getInstance();
    return decoder->findUEXmlNode(decoder->createFromFile(kRowLayout), "root");
}

// Fills one row of the list. Without an item only the divider is set, and the last row has none.
void FunctionMenu::createItem(vl_uiedit::UEComponent* row, DropDownListItem* item, bool isLast) {
    const ui::Descendants parts(row);
    if (item) {
        parts.setEnabled(kEntry, true);
        // An entry's own name comes first. Without one, the function's id picks the text: id 5
        // takes number 5 of the function table.
        parts.setText(kEntry, item->getName().empty() ? (kFunctionNames + item->getId()).text() : item->getName());
        // A row filled before for the title's entry keeps its colour: the layout's is taken from the first row filled.
        if (const auto* label = parts.find<vl_uiedit::UELabel>(kEntry); label && label->getLabel()) {
            // The colour must be read before the title's yellow is set below, or yellow could be
            // remembered as the layout's colour.
            if (!entryColour_) {
                entryColour_ = label->getLabel()->getColor();
            }
            if (item->getId() != kFunctionTitle) {
                label->getLabel()->setColor(*entryColour_);
            }
        }
        if (item->getId() == kFunctionTitle) {
            parts.setTextColor(kEntry, vl::Color(1, 1, 0, 1));
        }
    }
    parts.setShown(kDivider, !isLast);
}

void FunctionMenu::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == kBesideList) {
        setClosed();
    } else if (name == kEntry && component) {
        // The row's tag is the index of its entry.
        doSelectItem(component->getTag());
    }
}

void FunctionMenu::doSelectItem(int index) {
    const DropDownListItem* chosen = getSelectItem(index);
    if (!chosen) {
        setClosed();
        return;
    }
    // The function may close the opener, and with it the menu and its entries.
    const engine::Ref<FunctionMenu> held(this);
    // doClose needs the closing type after the function has run, when the entry that `chosen`
    // points to may be gone.
    const DropDownListItem item = *chosen;
    doFunction(item);
    doClose(item);
}

void FunctionMenu::doFunction(const DropDownListItem& item) {
    playSound(Sound::Button);
    // Stored before the function runs, because checkController asks for it and the function itself
    // may open a window.
    function_ = item.getId();
    switch (function_) {
        case kFunctionSendMail:
            LuaCodeExecutor::runFunction("MailInputUI.showUIForm", name_, id_);
            return;
        case kFunctionPrivateChat:
            return whisper();
        case kFunctionPlayerDetail:
            return viewPlayer(kEquipmentTab, id_);
        case kFunctionMercenaryDetail:
            return viewPlayer(kMercenaryTab, id_);
        case kFunctionBlackListAdd:
            return addToList(kBlackList);
        case kFunctionFriendInvite:
            return addToList(kFriendList);
        case kFunctionLegionInvite:
            if (!name_.empty()) {
                requestAndLeave(new LegionMemberInviteNetMsg(name_));
            }
            return;
        case kFunctionLegionApply:
            return askToApply();
        case kFunctionLegionLeaderDetail: {
            auto* question = new LegionLeaderRoleIdNetMsg;
            question->setLeaderLegionId(unitId_);
            return requestAndLeave(question);
        }
        default:
            // Both are told, the listener first.
            if (listener_) {
                listener_->functionMenuCallBack(this, item.getId(), item.getCustomArg());
            }
            eventFuncMenuCB(this, item.getId(), item.getCustomArg());
    }
}

// Opens a private chat with name_. A social frame already on show is switched to its chat page,
// and otherwise a new one is opened there. Without a scene or its menu nothing happens.
void FunctionMenu::whisper() const {
    GameScene* scene = GameScene::getInstance();
    if (!scene || !scene->getGameMenu()) {
        return;
    }
    auto* frame = scene->getGameMenu()->getChildByTag<ChildMenuUI>(kSocialFrameTag);
    if (frame && frame->getMainMenuIndex() == ChildMenuUI::kSocialFrame) {
        frame->doFunction(ChildMenuUI::kChat);
    } else {
        frame = ChildMenuUI::createChildMenuUI(ChildMenuUI::kSocialFrame, ChildMenuUI::kChat);
        scene->addUIComponent(frame);
    }
    // The name is handed over only if the page now shown is the chat room.
    if (auto* chat = dynamic_cast<ChatRoom*>(frame->getCurrentUINode())) {
        chat->setPrivateChat(name_);
    }
}

// The id is preferred and the name stands in when the id is 0. With neither, nothing is sent.
void FunctionMenu::addToList(uint8_t listType) {
    if (id_ != 0) {
        requestAndLeave(FriendInviteNetMsg::createFriendInviteById(listType, id_));
    } else if (!name_.empty()) {
        requestAndLeave(FriendInviteNetMsg::createFriendInviteByName(listType, name_));
    }
}

// A text in limitAlert_ stands in the way of applying: it is shown in place of the question, and
// the menu closes.
void FunctionMenu::askToApply() {
    if (limitAlert_.empty()) {
        confirm(formatMarkup(kApplyQuestion, OutsideText{name_}, OutsideText{name_}), kApply, "apply_no");
    } else {
        warn(limitAlert_);
        setClosed();
    }
}

void FunctionMenu::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    // Refusing sends another action name, so it falls through here and the menu stays as it is.
    if (actionName(event) == kApply) {
        requestAndLeave(new LegionApplyNetMsg(unitId_));
        guild::tellApplied(name_);
        setClosed();
    }
}

void FunctionMenu::onReceived(NormalNetMsg* message) {
    // A failed answer leaves the menu open.
    if (!message->succeeded()) {
        return;
    }
    if (message->as<FriendInviteNetMsg>()) {
        // The server's word that the invitation is on its way is good news, told as a guild's invitation is, not in
        // the red of a problem.
        tellGoodNews(message->getWarningText());
        // Covers an invitation to either list, friends or black list, as addToList sends the same
        // message for both.
        setClosed();
    } else if (const auto* leader = message->as<LegionLeaderRoleIdNetMsg>()) {
        // The second half of the leader's detail: doFunction could send only the guild's id, and
        // this answer brings the role id that the view needs.
        viewPlayer(kEquipmentTab, leader->getLeaderRoleId());
    }
}

// An entry with any other closing type leaves the menu open.
void FunctionMenu::doClose(const DropDownListItem& item) {
    if (item.getCloseType() == kFunctionCloseWithAnime) {
        setClosed();
    } else if (item.getCloseType() == kFunctionCloseWithoutAnime) {
        setClosedNoAppear();
        // Raised by hand on this path, while the override of setClosed raises it for the other.
        eventCloseCB(this);
    }
}

void FunctionMenu::setClosed() {
    DropDownListUI::setClosed();
    eventCloseCB(this);
}

// True only for a ChildMenuUI, and only while private chat is the last function chosen, which is
// the one that opens such a frame.
bool FunctionMenu::checkController(ui::VLFormBase* candidate) {
    return function_ == kFunctionPrivateChat && dynamic_cast<ChildMenuUI*>(candidate);
}

}  // namespace velora
