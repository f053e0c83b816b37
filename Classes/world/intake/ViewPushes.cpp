/*
 * Routes network messages about the map and the units on it to the world, the player's record, the
 * scene and the HUD. GameWorld::receiveViewPush builds a short-lived ViewPushes around the world,
 * and its receive offers the message to two lists of handlers: the first whatever the result, the
 * second only on success. Template messages fill the world's caches, while enter and leave
 * messages add and remove the units themselves. Entering a map settles the player's record first,
 * then changes the world, and last switches to a loading scene.
 */
#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/arena/records/ArenaRecords.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/WarningIcons.h"
#include "Classes/mercenaries/records/MercenaryUnitMessages.h"
#include "Classes/net/contests/RaidMessages.h"
#include "Classes/net/notices/PromptMessages.h"
#include "Classes/net/role/RoleStateMessages.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/net/world/MoveMessages.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/net/world/ViewMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/story/SNStoryManager.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/single/SinglePlayer.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "Classes/world/navigation/TouchSmallMap.h"
#include "Classes/world/weather/WeatherManager.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr int kMagenta = 0xFF00FF;

}  // namespace

/// The messages about the map, the templates of units, and units that come, move and go.
class GameWorld::ViewPushes {
public:
    explicit ViewPushes(GameWorld& world) : world_(world) {}

    // Returns whether a handler here took the message. A new handler must be named in one of the
    // two lists, or it is never called. The list decides whether it also sees failed messages.
    bool receive(NormalNetMsg& message) {
        using Self = ViewPushes;
        // This list comes before the test of the result, since a refused move or map change still
        // has to be acted on.
        if (message.dispatchTo(this, &Self::onUnitMove, &Self::onPlayerMove, &Self::onMoveError,
                               &Self::onMercenaryMoveError, &Self::onChangeMap)) {
            return true;
        }
        // A failed message of these kinds gives false, just as one that no handler here knows, so
        // the caller cannot tell the two apart.
        return message.succeeded() &&
               message.dispatchTo(this, &Self::onUnitEnters, &Self::onPlayerEnters, &Self::onUnitLeaves,
                                  &Self::onNpcInfo, &Self::onMonsterInfo, &Self::onPlayerInfo, &Self::onRobotInfo,
                                  &Self::onMercenaryInfo, &Self::onMercenaryCreated, &Self::onMercenaryRemoved,
                                  &Self::onMercenaryWeapon, &Self::onArchive, &Self::onEnterMap, &Self::onStoryStart,
                                  &Self::onStoryOver, &Self::onWeather, &Self::onBossSkill);
    }

private:
    // In these the result byte is data, or matters either way.

    void onUnitMove(UnitMoveNetMsg& move) {
        // The speed is clamped, not cast: 40000 goes on as 32767, where a plain cast to 16 bits
        // would make it -25536 and turn its sign.
        world_.spActAddMove(move.getResult(), {move.getX(), move.getY()}, move.getDir(), move.getUnitId(),
                            vl::clampTo<int16_t>(move.getSpeed()), static_cast<int16_t>(move.getDegree()));
    }

    void onPlayerMove(PlayerMoveNetMsg& move) {
        const Point target(move.getX(), move.getY());
        // With low synchronisation the player walks to the target by itself, so only the target
        // and the unclamped speed are used. A role that is not in the world, or is not a
        // SinglePlayer, fails the cast and its move is dropped.
        if (!record_.getIsLowSynchro()) {
            world_.addPlayerMove(move.getResult(), target, move.getDir(), move.getRoleId(),
                                 vl::clampTo<int16_t>(move.getSpeed()), static_cast<int16_t>(move.getDegree()));
        } else if (auto* player = dynamic_cast<SinglePlayer*>(world_.getPlayerFromRoleId(move.getRoleId()))) {
            player->autoMoveTo(target, move.getSpeed());
        }
    }

    // Puts the hero at the place the message names. It goes through addMove as a kPlace act with
    // the hero's present speed, whereas a mercenary's correction is set on the unit directly.
    void onMoveError(MoveErrorNetMsg& error) {
        const Point place(static_cast<int16_t>(error.getX()), static_cast<int16_t>(error.getY()));
        world_.addMove(world_.user, ActPack::kPlace, place, error.getDir(), world_.user->getMoveSpeed(), 0);
    }

    void onMercenaryMoveError(MercenaryMoveErrorNetMsg& error) {
        if (auto* mercenary = world_.findUnit<MercenaryUnit>(error.getUnitId())) {
            mercenary->setPosition(Point(error.getX(), error.getY()));
            mercenary->changeDir(error.getDir());
        }
    }

    // Handles both outcomes: only a refusal clears the load flag, while the send flag and the log
    // line follow either way.
    void onChangeMap(ChangeMapNetMsg& reply) {
        if (!reply.succeeded()) {
            world_.user->setIsLoadMap(false);
        }
        world_.user->setIsSendChangeMap(true);
        engine::log("change map %d", reply.getResult());
    }

    // Units

    void onUnitEnters(UnitEnterViewNetMsg& message) {
        // The kind of unit is read from its id, not from the message type. Players are missing
        // here because they arrive in a message of their own; an id of any other kind is ignored.
        switch (EntityId::getType(message.getUnitId())) {
            case EntityId::kNpc:
                return world_.addNPC(&message);
            case EntityId::kMonster:
            case EntityId::kBoss:
                // Monsters and bosses alike hide the way arrows as soon as one comes into view.
                GameWayArrow::GetInstance()->setArrowsHide();
                return world_.addMonster(&message);
            case EntityId::kTrap:
                return world_.addTrip(&message);
            case EntityId::kMaterial:
                return world_.addMaterial(&message);
            case EntityId::kRobot:
                return world_.addRobot(&message);
            case EntityId::kPet:
                return world_.addPet(&message);
            case EntityId::kMercenary:
                return world_.addMercenary(&message);
            default:
                return;
        }
    }

    void onPlayerEnters(PlayerEnterViewNetMsg& message) {
        // The hero stands in view under its own id for as long as the world does: another player under that id would
        // never leave, since a unit leaves the view by its id.
        if (!world_.user || message.getUnitId() != world_.user->getUnitId()) {
            // Before the hero exists there is no id to clash with, so each player is added.
            world_.addPlayer(&message);
        }
    }
    void onUnitLeaves(UnitOutViewNetMsg& message) { world_.spRemove(message.getUnitId()); }
    void onMercenaryCreated(MercenaryCreateNetMsg& message) { world_.createMercenary(&message); }
    void onMercenaryRemoved(MercenaryRemoveNetMsg& message) { world_.spRemove(message.getUnitId()); }

    // Changes the weapon on the sprite in view and in the cached template, so that the two agree.
    // A mercenary that is not in view leaves both as they were.
    void onMercenaryWeapon(MercenaryOtherWeaponChangedNoticeNetMsg& notice) {
        auto* mercenary = world_.findUnit<MercenaryUnit>(notice.getMercenaryUnitId());
        if (!mercenary) {
            return;
        }
        mercenary->getMercenaryrSprite()->addWeapon(notice.getAnimId());
        if (MercenaryShowInfo* info = world_.getMercenaryModeByMercenaryId(notice.getMercenaryUnitId())) {
            info->setWeaponIndex(notice.getAnimId());
        }
    }

    // Templates. The first of a key stays, except that a mercenary's is brought up to date.

    void onNpcInfo(NPCInfoNetMsg& message) {
        // The key is looked up while the message still holds the info; takeInfo then hands it over
        // to the world. A duplicate stays with the message.
        if (message.getInfo() && !world_.getNpcMode(message.getInfo()->getTemplateId())) {
            world_.addNpcInfo(message.takeInfo());
        }
    }

    void onMonsterInfo(MonsterInfoNetMsg& message) { cache(message.takeInfo()); }

    void onPlayerInfo(PlayerInfoNetMsg& message) {
        if (message.getInfo() && !world_.getPlayerModeByRoleId(message.getInfo()->getRoleId())) {
            world_.addPlayerInfo(message.takeInfo());
        }
    }

    // A robot may be described as a player or as a monster. Player-like info is looked up by unit
    // id here, not by role id as in onPlayerInfo; without it, the monster info goes to cache.
    void onRobotInfo(RobotInfoNetMsg& message) {
        if (!message.getInfo()) {
            cache(message.takeMonsterInf());
        } else if (!world_.getPlayerModeByUnitId(message.getInfo()->getUnitId())) {
            world_.addPlayerInfo(message.takeInfo());
        }
    }

    void onMercenaryInfo(MercenaryInfoNetMsg& message) {
        if (!message.getInfo()) {
            return;
        }
        if (MercenaryShowInfo* cached = world_.getMercenaryModeByMercenaryId(message.getInfo()->getMercenaryId())) {
            // Copying into the cached entry keeps the object in place, so pointers to it that were
            // handed out earlier see the new values.
            cached->copy(message.getInfo());
        } else {
            world_.addMercenaryInfo(message.takeInfo());
        }
    }

    // Takes ownership in any case: a null is ignored, and info whose template is already known is
    // destroyed on return.
    void cache(std::unique_ptr<MonsterInfo> info) {
        if (info && !world_.getMonsterMode(info->getTemplateId())) {
            world_.addMonsterInfo(std::move(info));
        }
    }

    // The map

    void onArchive(NetMsgArchive&) {
        // The arrival itself is the signal, so nothing is read from the message. Without a scene
        // there is nothing to set up again.
        if (GameScene* scene = GameScene::getInstance()) {
            scene->reconnectedDataInit();
        }
    }

    void onEnterMap(EnterMapNetMsg& message) {
        MainController* controller = MainController::getInstance();
        // Tested before anything else, so that a message dropped here leaves the record, the world
        // and the scene untouched.
        if (controller->getClearFlag()) {
            engine::log("DT_RP_ENTERMAP-----------------------------------break;");
            return;
        }
        // A running story is ended before the record takes in the new map.
        if (record_.isStoryMode()) {
            record_.setStoryOver();
        }
        // The record may turn the map down; the old world and scene then stay as they are.
        if (!record_.enterMapProcess(&message)) {
            return;
        }
        world_.changeMap();
        AttackWarning::dismiss();
        // The duel loading scene needs the flash data to carry the map type. Without that data a
        // duel map goes through the common loading scene.
        if (isDuelMap(message.getMapType()) && world_.m_FlashData) {
            world_.m_FlashData->setMapType(message.getMapType());
            controller->changeScene(GAMESTATE_LOADING_BRAVEHALLS);
        } else {
            controller->changeScene(GAMESTATE_LOADING);
        }
    }

    void onStoryStart(StoryStartNetMsg& message) { SNStoryManager::getInstance()->addServerStoryNetMsg(&message); }

    void onStoryOver(StoryServerOverNetMsg&) {
        if (GameScene* scene = GameScene::getInstance()) {
            scene->closeBlackScreen();
        }
    }

    void onWeather(WeatherChangeNetMsg& change) {
        WeatherManager::getInstance()->changeWeather(change.getWeather(), change.getWLevel());
        record_.setMapPromptWEleType(change.getWeatherElementType());
        // The manager and the record are updated first, so they follow the weather even when there
        // is no small map to show its icon.
        if (TouchSmallMap* smallMap = hudPart(&MainUI::getSmallMap)) {
            smallMap->updateWeatherIcon(change.getWIconId());
        }
    }

    void onBossSkill(BossSkillMsg& warning) {
        // The banner takes seconds. The cast before the division keeps the fraction: 2500
        // milliseconds become 2.5, not 2.
        TopMessage::getInstance()->setBossWarning(warning.text, kMagenta,
                                                  static_cast<float>(warning.milliseconds) / 1000);
    }

    GameWorld& world_;
    // Dereferenced each time a ViewPushes is built, so userData must be set before any message is
    // offered, even one whose handler does not use the record.
    UserData& record_ = *MainController::userData;
};

// The handler object lives for this one call and holds only references, so state that must outlast
// a message belongs in the world or the record.
bool GameWorld::receiveViewPush(NormalNetMsg& message) {
    return ViewPushes(*this).receive(message);
}

}  // namespace velora
