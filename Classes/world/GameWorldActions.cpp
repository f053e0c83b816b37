/*
 * Turns presses in the HUD and in pop-up dialogs into game actions and server requests. Each press
 * arrives with an action name, which is looked up in one of two constant tables; the handler found
 * there gets the world, the pressed component and the action bundled together. Handlers take their
 * input from the action's tag or data pointer, or from notices kept earlier in the shared user
 * record. Dialog names holding a screen number or an auto-run marker are dealt with before the
 * table is consulted. Links inside pop-up text take a separate path that uses no table.
 */
#include <algorithm>
#include <span>
#include <string_view>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/battle/controls/SkillButton.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/dialogs/PopUpNodeWithLink.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/guild/records/LegionJoinMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/net/notices/FeeMessages.h"
#include "Classes/net/requests/SendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/recharge/RechargeNode.h"
#include "Classes/social/records/FriendMessages.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldRequests.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr TextId kItemCoolingDown{TextTable::Warning, 125};
constexpr TextId kNoSuchPlayer{TextTable::BraveHalls, 7};
constexpr int kRematchScreen = 6000;
constexpr int kFinalsScreen = 6001;
constexpr std::string_view kOpenScreen = "gotoUI";
constexpr std::string_view kRunThere = "autoRun";

/// A button that has been pressed.
struct Press {
    GameWorld& world;
    ui::UIComponent* source;
    // Borrowed from the event, so a Press is good only while that event is being handled and must
    // not be stored.
    const ui::Action& action;

    // Narrows the tag to 32 bits. The callfriend answers read the action's tag directly instead
    // and pass it on without this cast.
    int32_t tag() const { return static_cast<int32_t>(action.getTag()); }
    // The cast is unchecked: the action name alone tells which type the pointer has, so a handler
    // must ask for the type that the sender of that name attached. Null stays null, and callers
    // test for it.
    template <class Data>
    Data* data() const {
        return static_cast<Data*>(action.getActionData());
    }
};

// A plain function pointer keeps the tables constexpr, so a lambda used as an entry cannot capture
// anything; whatever it needs must come through the Press.
struct Answer {
    std::string_view name;
    void (*run)(const Press& press);
};

UserData& record() {
    return *MainController::userData;
}

/// Leads to the skill that belongs there.
void pressEmptySlot(const SkillButton* button, const User& hero) {
    constexpr TextId kSlotLocked{TextTable::SkillUi, 403};
    constexpr int kSkillScreen = 103;
    if (!button) {
        return;
    }
    const int slot = button->getButtonPos();
    // The slot opens at the learning level itself: with a level of 30, a hero at 29 gets the
    // warning and one at 30 goes on to the skill screen.
    if (record().getSkillLearn(slot) > hero.getLevel()) {
        warn(kSlotLocked);
    } else if (!hero.isBattle()) {
        // During battle an unlocked slot does nothing, without a warning.
        GotoUI::withMainAndSubIndex(kSkillScreen, 0, {.value = static_cast<int>(record().getSkillLearnID(slot))});
    }
}

void useShortcut(const Press& press) {
    Fast* fast = press.data<Fast>();
    User& hero = *press.world.user;
    if (!fast || !hero.canControl()) {
        return;
    }
    // The order decides the case: skill and pet shortcuts first, then items, and whatever is left
    // counts as an empty slot.
    if (fast->isSkillAndPetSpriteFast()) {
        if (!press.world.doSkillFast(dynamic_cast<SkillFast*>(fast), false)) {
            // Reached when the skill reports that it was not carried out. The "ok" button calls
            // the same method with false as its second argument.
            press.world.doOk(false, true);
        }
    } else if (const auto* item = dynamic_cast<ItemFast*>(fast)) {
        engine::log("do item fast");
        // Any cooldown above 0 is refused here with a warning, so the hero is asked to use the
        // item only once the remaining time is 0 or less.
        item->getCdNow() > 0 ? warn(kItemCoolingDown) : hero.doItemFast(item);
    } else {
        pressEmptySlot(dynamic_cast<SkillButton*>(press.source), hero);
    }
}

void payFee(const Press&) {
    if (const FeeInfo* fee = record().getFeeInfo()) {
        // The message is built from the fee before the record is cleared. Clearing it afterwards
        // means a second press finds null and sends nothing.
        NewSendHandler::sendNetMsg(new FeeOKNetMsg(*fee));
        record().setFeeInfo(nullptr);
    }
}

void answerFriend(const Press& press, uint8_t reply) {
    if (const auto* invitation = press.data<FriendInvitePopupNetMsg>()) {
        GameWorld::ask(new FriendReplyNetMsg(invitation->getRoleId(), reply));
    }
}

/// The player agrees to ask another to be friends, and waits to hear that the invitation went, or why not. This
/// departs from the bare send of the other answers of these dialogs: sent bare, the server's word came to nobody, and
/// the player who agreed saw nothing come of it. The request's bytes are those of the bare send.
void askToBeFriends(const Press& press) {
    GameWorld::ask(FriendInviteNetMsg::createFriendInviteById(0, press.tag()));
}

void answerGuild(const Press& press, bool joins) {
    if (const auto* invitation = press.data<LegionInviteData>()) {
        const uint8_t answer = joins ? LegionInviteResultNetMsg::kJoin : LegionInviteResultNetMsg::kRefuse;
        GameWorld::ask(new LegionInviteResultNetMsg(invitation->legionId, invitation->roleId, answer));
    }
}

void extendBag(const Press&) {
    const PackSackExtSizeNotifyMsg* notice = record().getPacksackExtenNetMsg();
    // The record holds one notice for both bag dialogs, and its kind tells them apart. An offer is
    // answered here and directions in findBagMaker; a notice of the other kind is ignored.
    if (notice && notice->kind == PackSackExtSizeNotifyMsg::kOffer) {
        auto* request = new PacksackAddSizeNetMsg;
        request->slotCount = notice->slotCount;
        NewSendHandler::sendNetMsg(request, nullptr, true, true);
    }
}

void findBagMaker(const Press& press) {
    const PackSackExtSizeNotifyMsg* notice = record().getPacksackExtenNetMsg();
    if (notice && notice->kind == PackSackExtSizeNotifyMsg::kDirections) {
        press.world.AutoRunByPopUp(notice->mapId, notice->x, notice->y, notice->targetId, 0);
    }
}

void leaveArenaFor(const Press&, int screen) {
    // Stored before the request goes out, so the screen number is already in the record whenever
    // the reply comes.
    record().setAutoOpenUiId(screen);
    GameWorld::ask(new ArenaToExitNetMsg);
}

void refuseLowShow(const Press& press) {
    GameSetData::getInstance()->setIsAgreeLowShow(false);
    LuaCodeExecutor::runFunction("SystemSetMainUI.showSystemSetMainUIForm", 1);
    press.world.setResLimitedLevel(0, true);
}

/// The HUD's buttons, and the dialogs that scripts open with the world as their listener.
constexpr Answer kButtonAnswers[] = {
    {"fast", useShortcut},
    {"ok", [](const Press& press) { press.world.doOk(false, false); }},
    {"enterui", [](const Press& press) { SendHandler::enterUnderCityVote(press.tag(), 1); }},
    {"canceluc", [](const Press& press) { SendHandler::enterUnderCityVote(press.tag(), 0); }},
    {"team_ok", [](const Press& press) { SendHandler::teamInvite_Agree(press.tag()); }},
    {"team_no", [](const Press& press) { SendHandler::teamInvite_Refuse(press.tag()); }},
    {"friend_ok", askToBeFriends},
    {"kickout_ok", [](const Press&) { SendHandler::kickoutUCTeamVote(1); }},
    {"kickout_no", [](const Press&) { SendHandler::kickoutUCTeamVote(0); }},
    {"callfriend_ok", [](const Press& press) { SendHandler::callFriendAnswer(press.action.getTag(), 1); }},
    {"callfriend_no", [](const Press& press) { SendHandler::callFriendAnswer(press.action.getTag(), 0); }},
    {"pvp", [](const Press&) { SendHandler::removePvpProtect(); }},
    {"backrole", [](const Press& press) { press.world.backToSelectRole(); }},
    {"backlogin", [](const Press& press) { press.world.backToLogin(); }},
    {"pkrobot_surrender", [](const Press&) { SendHandler::exitPKRobot(); }},
    {"slicedDownload", [](const Press&) { MainController::getInstance()->changeScene(GAMESTATE_SLICED_DOWNLOAD); }},
};

/// The world's own dialogs.
constexpr Answer kDialogAnswers[] = {
    {"openrecharge", [](const Press&) { openWindow(RechargeNode::create(0)); }},
    {"feeok", payFee},
    {"feeback", [](const Press&) { record().setFeeInfo(nullptr); }},
    {"friendInvite", [](const Press& press) { answerFriend(press, FriendReplyNetMsg::kAccept); }},
    {"friendInviteBack", [](const Press& press) { answerFriend(press, FriendReplyNetMsg::kDecline); }},
    {"legion_join_ok", [](const Press& press) { answerGuild(press, true); }},
    {"legion_join_no", [](const Press& press) { answerGuild(press, false); }},
    {"packsackext_yes", extendBag},
    {"packsackext_find", findBagMaker},
    {"PopUpRemateOk", [](const Press& press) { leaveArenaFor(press, kRematchScreen); }},
    {"PopUpFinalsOk", [](const Press& press) { leaveArenaFor(press, kFinalsScreen); }},
    {"agreeLowShow", [](const Press&) { GameSetData::getInstance()->setIsAgreeLowShow(true); }},
    {"disagreeLowShow", refuseLowShow},
    {"gotoNextFloor", [](const Press&) { GameWorld::ask(new GetLegionNextFloor); }},
};

// Names must match exactly, and the first match wins. An unknown name is dropped silently, and the
// action is dereferenced only after a match. The span lets tables of different lengths share this
// lookup.
void answer(std::span<const Answer> answers, GameWorld& world, ui::UIComponent* source, ui::ActionEvent* event) {
    if (const auto found = std::ranges::find(answers, actionName(event), &Answer::name); found != answers.end()) {
        found->run({world, source, *event->action});
    }
}

}  // namespace

void GameWorld::itemAction(ui::UIComponent* source, ui::ActionEvent* event) {
    answer(kButtonAnswers, *this, source, event);
}

void GameWorld::messageAction(ui::UIComponent* source, ui::ActionEvent* event) {
    const std::string name = actionName(event);
    // The marker may stand anywhere in the name, and the text after it is the screen number:
    // "gotoUI6000" is cut after its six-character marker, leaving "6000", which opens screen 6000.
    // A result of 0 opens nothing, and the table is not tried either. "gotoNextFloor" lacks the
    // full marker and so still reaches the table.
    if (const size_t at = name.find(kOpenScreen); at != std::string::npos) {
        if (const int screen = vl::stringToInt(name.substr(at + kOpenScreen.size())); screen != 0) {
            GotoUI::withMainAndSubIndex(screen);
        }
    } else if (name.find(kRunThere) == std::string::npos) {
        answer(kDialogAnswers, *this, source, event);
    } else if (const auto& run = pendingAutoRun_) {
        // The destination comes from the world's pending run, not from the name; with none pending
        // the press does nothing.
        AutoRunByPopUp(run->mapId, run->x, run->y, run->target, run->uiId);
    }
}

void GameWorld::textLink(const std::string& link, Point, PopUpNodeWithLink* popUp) {
    // Link data is untyped, so it is cast only for "addfriend"; any other link ends as null and is
    // ignored.
    const auto* invitation =
        link == "addfriend" ? static_cast<FriendInvitePopupNetMsg*>(popUp->getLinkData()) : nullptr;
    if (!invitation) {
        return;
    }
    // A role id of 0 stands for no player, so the warning replaces the view.
    if (invitation->getRoleId() == 0) {
        warn(kNoSuchPlayer);
    } else if (auto* view = ViewOtherRoleMainMenu::create(ViewOtherRoleMainMenu::kPlayerTab, invitation->getRoleId())) {
        // The view becomes a child of the pop-up, not of the world, and nothing is added if
        // creation returned null.
        popUp->addChild(view);
    }
}

}  // namespace velora
