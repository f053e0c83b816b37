#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/battle/panels/UserDeathUI.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/PushedMessages.h"
#include "Classes/net/notices/RewardMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/WorldRequests.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "Classes/world/navigation/WorldMapWrap.h"

namespace velora {
namespace {

const PushedMessages<LegionRiadTimeRushMsg> kPushed;

/// What the world hears whoever asked for it. A few more types reach it only as replies to requests that name it.
// clang-format off
constexpr uint16_t kHeardTypes[] = {
    // The map and the units in view
    0x2101, 0x9001, 0x9002, 0x9003, 0x9005, 0x9006, 0x9007, 0x900E, 0x900F, 0x9011, 0x9014, 0x9015, 0x9019, 0x9020,
    0x9021, 0x9024, 0x9025, 0x9028, 0x9101, 0x9111, 0x9114, 0xA002,
    // Combat
    0x3322, 0x9104, 0x9105, 0x9106, 0x9107, 0x9109, 0x910C, 0x910F, 0x9110, 0x9115, 0x9116, 0x9117, 0x9118, 0x9119,
    0x9903, 0xAB03,
    // The role and its mercenaries
    0x3419, 0x341C, 0x341E, 0x3420, 0x3421, 0x3501, 0x3502, 0x3505, 0x3518, 0x3520, 0x3521, 0x3522, 0x3524, 0x3525,
    0x3526, 0x3700, 0x3831, 0x5601, 0x5608, 0x5615, 0x6404, 0x6405, 0x6E12, 0x6E13, 0x6E49, 0x6E60, 0x6E73, 0x6EAC,
    0x6EB2,
    // Bags and things obtained
    0x2501, 0x2504, 0x250F, 0x2517, 0x2518, 0x2801, 0x2806, 0x2B45, 0x2B60, 0x3317, 0x5316, 0x5323, 0x600C, 0x6801,
    0x6804, 0x6809, 0x7101, 0x7104,
    // Guilds, contests and events
    0x3826, 0x3835, 0x384D, 0x3883, 0x3885, 0x3889, 0x3897, 0x3899, 0x389D, 0x38A0, 0x38A5, 0x38B5, 0x38B6, 0x38C1,
    0x38F6, 0x38F7, 0x38FD, 0x4308, 0x433C, 0x433D, 0x433F, 0x4378, 0x4379, 0x5007, 0x5C04, 0x5C25, 0x5C31, 0x5C48,
    0x5C49, 0x5C50, 0x6907, 0x6908, 0x6A05, 0x6A0B, 0x8006, 0xD099,
    // Notices and badges
    0x3417, 0x4408, 0x4A04, 0x4A06, 0x4C16, 0x4C18, 0x4C64, 0x5311, 0x5320, 0x5324, 0x532A, 0x5330, 0x533C, 0x6C12,
    0xD00A, 0xD00D, 0xD04B,
    // Heard and ignored
    0x3839, 0x4E01, 0x5C23,
};
// clang-format on

bool isHeard(uint16_t type) {
    return std::ranges::find(kHeardTypes, type) != std::end(kHeardTypes);
}

/// Hands what its requests hear to the world of the moment.
class WorldAsker : public NetMsgListener {
public:
    void onReceived(NormalNetMsg* message) override {
        // A type that every world hears reaches it by its id already.
        if (GameWorld* world = GameWorld::current(); world && !isHeard(message->getResponseType())) {
            world->onReceived(message);
        }
    }
    void onUnanswered(NormalNetMsg* request) override {
        // A wait that a change of map closed tells nobody when it is given up: the player asked, and hears of it.
        if (!NewSendHandler::isToldByWait(request) && !NewSendHandler::isDroppedForReconnect(request)) {
            warnNoAnswer();
        }
        if (GameWorld* world = GameWorld::current()) {
            world->onUnanswered(request);
        }
    }
};

}  // namespace

std::span<const uint16_t> GameWorld::heardTypes() {
    return kHeardTypes;
}

NetMsgListener* GameWorld::asker() {
    // Held by the login: a request may outlive every world, but not the login that asked it.
    return LoginSession::hold<WorldAsker>(LoginStore::worldAsker, [] { return new WorldAsker; });
}

void GameWorld::ask(NormalNetMsg* request) {
    NewSendHandler::sendNetMsg(request, asker(), true, true);
    // The player's question: its refusal is told once also when a change of map closed its wait.
    NewSendHandler::outliveAsker(request);
}

void GameWorld::listenToPushes() {
    for (const uint16_t type : kHeardTypes) {
        NewSendHandler::addNetMsgListener(type, this);
    }
}

bool GameWorld::isMustReadMsg(uint16_t type) {
    const int group = type >> 8;
    const bool concernsUnits =
        (group >= 0x8F && group <= 0x94) || group == 0x99 || group == 0xA0 || (group >= 0xA3 && group <= 0xAD);
    return !concernsUnits;
}

void GameWorld::onReceived(NormalNetMsg* message) {
    if (!user || (MainController::userData->getDemoStory() && !isMustReadMsg(message->getResponseType()))) {
        return;
    }
    if (!message->succeeded() && (message->as<UserRebornSelectNetMsg>() || message->as<ArenaToExitNetMsg>())) {
        // What the world puts right for these is as wrong after a refusal as after a lost reply: the hero is still dead
        // (and the dialog closed as it sent the choice), the way out never taken.
        onUnanswered(message);
    }
    if (const auto* route = message->as<RouteNetMsg>()) {
        followRoute(*route);
        return;
    }
    // A group passes over a message whose result is not 0 unless it reads that result: its fields were never read.
    for (const auto receive :
         {&GameWorld::receiveViewPush, &GameWorld::receiveCombatPush, &GameWorld::receiveRolePush,
          &GameWorld::receiveBagPush, &GameWorld::receiveEventPush, &GameWorld::receiveNoticePush}) {
        if ((this->*receive)(*message)) {
            return;
        }
    }
}

void GameWorld::onUnanswered(NormalNetMsg* request) {
    if (request->as<UserRebornSelectNetMsg>()) {
        // The death dialog closed as it sent the choice, and nothing else brings a dead hero back: offer it again,
        // until a reply comes or the hero lives by other means.
        if (reliveTerms_ && user && user->getHP() == 0 && !UserDeathUI::offersChoice()) {
            openWindow(UserDeathUI::create(*reliveTerms_));
        }
    } else if (request->as<RouteNetMsg>()) {
        // The way did not come: the hero stands where he was, and no run waits on for it, so that a way that comes
        // after the player was told to try again moves nobody; the map's entry goes out, for the player to tap again,
        // and the map that asked opens again on no arrival.
        if (user) {
            user->cancelAutoRun();
        }
        WorldMapWrap::cancelAutoMove();
        WorldMapWrap::setNeedAutoOpen(false);
    } else if (request->as<ArenaToExitNetMsg>()) {
        // The screen to open on leaving was meant for this exit alone, which never came about.
        MainController::userData->setAutoOpenUiId(ScreenState::kNoAutoOpenUi);
    }
}

}  // namespace velora
