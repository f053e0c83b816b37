// What the hero tells the server of its moves, and how it steps through portals.

#include "Classes/app/MainController.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/net/world/MoveMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/MapPortalData.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/navigation/WorldMapEffect.h"

namespace velora {
namespace {

/// On both axes, in pixels.
constexpr float kPortalReach = 32;

// Gives the portal's own point, not the hero's position; the first match wins, and portals without
// the visible flag are passed over.
std::optional<engine::Point> findPortalAt(engine::Point position) {
    for (const MapPortalData* portal : MainController::userData->getMapPortal()) {
        for (const engine::Point& point : portal->getPortalCoord()) {
            if (portal->getNeedVisible() && tiles::isWithin(point, position, kPortalReach)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

void User::processSync() {
    // Position first, so that a skill due in the same frame follows the place it is used from.
    processSendPos();
    processSendSkill();
}

void User::processSendPos() {
    report_.flush(checkSend(), [this](int8_t state) { sendMove(state); });
}

bool User::checkSend() const {
    // A change to moving is not sent by itself but waits for a new position; a stop is sent even
    // on the same spot.
    return report_.positionChanged || (report_.stateChanged && report_.state != MoveReport::kMoving);
}

void User::sendMove(int8_t state) const {
    // Position and heading are read now, fractions cut off (103.7 goes out as 103), while
    // direction and speed are those last noted.
    NewSendHandler::sendNetMsg(new MoveNetMsg(sendMapId_, static_cast<int>(getPositionX()),
                                              static_cast<int>(getPositionY()), report_.direction, state, report_.speed,
                                              static_cast<int16_t>(moveData_.heading)));
}

void User::preSendPos(int8_t state) {
    // Only notes the state; sending waits for `processSendPos`.
    report_.note(getPosition(), getDirection(), state, moveData_.speed);
}

void User::move(float) {
    if (!moveData_.moving) {
        return;
    }
    preSendPos(MoveReport::kMoving);
    // The request flag is released only by a step that ends off every portal, so walking about on
    // one asks for no second change of map.
    if (!checkMapChange(false)) {
        isSendChangeMap_ = false;
    }
    WorldMapEffect::getInstance()->updateBlackLayerPos();
}

void User::changeDir(int16_t direction) {
    if (direction != getDirection()) {
        avatar_->changeDir(direction);
        preSendPos(moveData_.moving ? MoveReport::kMoving : MoveReport::kStanding);
    }
}

void User::toWait() {
    Player::toWait();
    preSendPos(MoveReport::kStanding);
}

bool User::checkMapChange(bool force) {
    if (MainController::userData->isStoryMode()) {
        return false;
    }
    // `isLoadMap_` starts out true, so a hero who arrives on a portal is not sent through it: he
    // must step off, which clears the flag, and on again. `force` skips that flag but not a change
    // already under way.
    const std::optional<engine::Point> portal = findPortalAt(tiles::whole(getPosition()));
    if (!portal) {
        isLoadMap_ = false;
    } else if (!isSendChangeMap_ && (force || !isLoadMap_)) {
        enterPortal(*portal);
    }
    // True even when the portal did not fire.
    return portal.has_value();
}

void User::enterPortal(engine::Point portal) {
    isSendChangeMap_ = true;
    isLoadMap_ = true;
    // Sent at once, past the report's own check, so that the server has his position before the
    // request to change maps.
    sendMove(report_.state);
    const engine::Point tile = tiles::at(portal);
    NewSendHandler::sendNetMsg(new ChangeMapNetMsg(static_cast<int>(tile.x), static_cast<int>(tile.y), getDirection()),
                               GameWorld::current(), /*wait*/ true, /*showFailure*/ true);
    forceWait();
    stopMoving();
    for (FollowTarget* controller : {autoRun_.get(), follow_.get()}) {
        if (controller) {
            // Drops the routes on this map but keeps the follow or run itself.
            controller->removeAllRoots();
        }
    }
    // A run whose end lies on the map being left has led here and is over, so that it does not lead back from the
    // map beyond; one to another map goes on there.
    if (autoRunMapId_ != 0 && autoRunMapId_ == sendMapId_) {
        // Let go before the cancel, so that the listener is not told of an end to this run.
        autoRunListener_ = nullptr;
        autoRunData_ = nullptr;
        cancelAutoRun();
    }
}

}  // namespace velora
