/*
 * Keeps the look of units in step with equipment messages and with the player's display settings.
 * A change of equipment goes to two places: the PlayerInfo record found by role id, and the Player
 * unit, when there is one in the world. The reset methods walk allSprite_ and apply the present
 * settings again to units already there. Mounts also pass through the avatar's save fields, which
 * hold the one to bring back, so the order of saving and changing a mount matters.
 */
#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/kinds/Pet.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

/// The cheap mount that stands in for other players' own when memory runs short.
constexpr uint16_t kLightMount = 4;
constexpr int16_t kLightMountOffset = -7;

/// What one equipment slot now shows.
struct SlotLook {
    // Must equal what read consumes: 1 byte of slot, 3 skipped, 2 of display id and 4 skipped make
    // 10.
    static constexpr uint32_t kWireSize = 10;

    uint8_t slot = 0;
    uint16_t displayId = 0;

    void read(NetPackage* package) {
        slot = package->popAnByte();
        package->skip(3);
        displayId = package->popU16();
        package->skip(4);
    }
};

// The slot number comes from the message, so it is checked before it indexes the array, and a slot
// outside the record is dropped here. The cast keeps the bits: a display id of 40000 is stored as
// -25536.
void remember(PlayerInfo& info, SlotLook look) {
    if (look.slot < PlayerInfo::kAvatarSlots) {
        info.getDis()[look.slot] = static_cast<int16_t>(look.displayId);
    }
}

/// The part of an equipment record that follows the slots.
void readAdornments(NetPackage* package, PlayerInfo& info) {
    // Each pop moves on through the package, so these calls must stay in the order of the fields.
    info.setHorse(package->popU16());
    info.setHorseOffset(package->popI16());
    info.setHorseEffectId(package->popU32());
    info.setShadowId(package->popU16());
    info.setFirstTitle(package->popString());
    info.setLegionName(package->popString());
    info.setParticleEffect1(package->popU32());
    info.setParticleEffect2(package->popU32());
    info.setEleType(package->popAnByte());
    info.setShowKillingCount(package->popI32());
    info.setIsScaleKillingCount(package->popFlag());
}

// This flag of the user's data is separate from the horse level in GameSetData, which
// applyMountSetting reads. Mass battle maps hide mounts whatever the flag says.
bool areMountsShown() {
    return MainController::userData->getShowHorse() && !isMassBattleMap(MainController::userData->getMapType());
}

bool hasPlayerId(const Unit& unit) {
    return EntityId::isPlayer(unit.getUnitId()) || unit.getUnitType() == EntityId::kRobot;
}

// Null for a null unit as well as for one that is not a Player, so callers need just one check.
PlayerSprite* avatarOf(Unit* unit) {
    const auto* player = dynamic_cast<Player*>(unit);
    return player ? player->getPlayerSprite() : nullptr;
}

// Overwrites what was put by before. A saved index of 0 means that there is nothing to restore.
void saveMount(PlayerSprite& avatar, uint16_t horse, int16_t offset, uint32_t effect) {
    avatar.setSaveHorseIndex(horse);
    avatar.setSaveHorseOffset(offset);
    avatar.setSaveHorseEffect(effect);
}

/// Puts the mount by for later, and shows another or none.
void replaceMount(PlayerSprite& avatar, uint16_t horse = 0, int16_t offset = 0) {
    // The light mount only stands in for the one put by: putting it by in turn would lose the rider's own for good.
    const bool ridesStandIn = avatar.getHorse() == kLightMount && avatar.getSaveHorseIndex() != 0;
    // A rider of mount 12 has 12 saved and then rides 4; the next call finds him on 4 with 12
    // saved and leaves the save alone. A rider on nothing does not overwrite it with 0 either, so
    // hiding twice loses nothing.
    if (avatar.getHorse() != 0 && !ridesStandIn) {
        saveMount(avatar, avatar.getHorse(), avatar.getHorseOffset(), avatar.getHorseEffectId());
    }
    avatar.changeHorse(horse, offset, 0, false);
}

void restoreMount(PlayerSprite& avatar) {
    // The save is not cleared, so restoring again gives the same mount. With nothing saved, the
    // present mount stays.
    if (avatar.getSaveHorseIndex() != 0) {
        avatar.changeHorse(avatar.getSaveHorseIndex(), avatar.getSaveHorseOffset(), avatar.getSaveHorseEffect(), false);
    }
}

// The display limit outranks the horse setting but does not count for the hero's own avatar: at 1
// the others get the light mount, above 1 none. The setting decides only at 0.
void applyMountSetting(PlayerSprite& avatar, bool own) {
    const int limit = own ? 0 : GameWorld::displayLimit();
    const int shown = GameSetData::getInstance()->getHorseShowLevel();
    if (limit == 1) {
        replaceMount(avatar, kLightMount, kLightMountOffset);
    } else if (limit > 1 || shown == GameSetData::kShowNobody || (shown == GameSetData::kShowOwn && !own)) {
        replaceMount(avatar);
    } else if (shown == GameSetData::kShowEverybody || (shown == GameSetData::kShowOwn && avatar.getHorse() == 0)) {
        // With kShowOwn just the hero's avatar gets here, and only while it rides nothing. With
        // kShowEverybody the saved mount also takes the place of a light one.
        restoreMount(avatar);
    }
}

}  // namespace

// The limited level counts only once the player has agreed to the reduced display; 0 means no
// limit.
int GameWorld::displayLimit() {
    return GameSetData::getInstance()->getIsAgreeLowShow() ? PublicConst::getInstance()->resLimitedLevel : 0;
}

void GameWorld::upDateEquip(NetPackage* package) {
    const uint32_t roleId = package->popU32();
    PlayerInfo* info = getPlayerModeByRoleId(roleId);
    if (!info) {
        // Without a record the rest of the package is left unread and the unit keeps its look.
        return;
    }
    // The looks are gathered first because they are used twice: for the record now, and for the
    // unit after the adornments have been read.
    std::vector<SlotLook> looks(package->popCount<uint8_t>(SlotLook::kWireSize));
    package->popEach(looks);
    for (const SlotLook look : looks) {
        remember(*info, look);
    }
    readAdornments(package, *info);

    // The record is complete by now, so it is up to date even for a role that has no unit here.
    Player* player = getPlayerFromRoleId(roleId);
    if (!player) {
        return;
    }
    addToDelayLoadQueue(player, false);
    for (const SlotLook look : looks) {
        player->getPlayerSprite()->changeEquip(look.slot, look.displayId, true);
    }
    changePlayerHorse(player, info->getHorse(), 0, 0);
    player->setLegionName(info->getLegionName());
    player->setTitle(info->getFirstTitle());
    player->refreshHeadKillingCount(info->getShowKillingCount(), info->getIsScaleKillingCount());
    if (roleId != MainController::userData->getLoginDataRoleId()) {
        player->setShowName(GameSetData::getInstance()->isPlayerInfo());
    }
    player->setEleType(info->getEleType());
    player->setShadowId(info->getShadowId());
}

void GameWorld::playerChangeDisplay(uint32_t roleId, uint16_t, uint8_t slot, uint16_t displayId) {
    if (Player* player = getPlayerFromRoleId(roleId)) {
        addToDelayLoadQueue(player, false);
        player->getPlayerSprite()->changeEquip(slot, displayId, true);
    }
    // Unit and record are looked up separately, as either may exist without the other.
    if (PlayerInfo* info = getPlayerModeByRoleId(roleId)) {
        remember(*info, {slot, displayId});
    }
}

void GameWorld::changePlayerHorse(Player* player, uint16_t horse, int16_t offset, uint32_t effect) {
    PlayerSprite* avatar = avatarOf(player);
    if (!avatar) {
        return;
    }
    // The hero's mount is put by even while mounts are hidden, so that resetHorseShow can bring it
    // back. Dismounting saves 0, which keeps restoreMount from reviving the old mount.
    if (areMountsShown() || player == user) {
        saveMount(*avatar, horse, offset, effect);
    }
    if (areMountsShown()) {
        avatar->changeHorse(horse, offset, effect, false);
    } else {
        avatar->changeHorse(0, 0, 0, false);
    }
    player->setShowName(GameSetData::getInstance()->isPlayerInfo());
}

void GameWorld::setPlayerModePro(int roleId, uint8_t profession) {
    if (PlayerInfo* info = getPlayerModeByRoleId(static_cast<uint32_t>(roleId))) {
        info->setPro(profession);
    }
}

void GameWorld::resetPlayerInfoShow() {
    const GameSetData& settings = *GameSetData::getInstance();
    for (Unit* unit : allSprite_) {
        if (unit->getUnitType() == EntityId::kPlayer) {
            unit->setShowName(settings.isPlayerInfo());
        } else if (unit->getUnitType() == EntityId::kMercenary) {
            unit->setShowName(settings.isShowRoleMercenaryName());
        }
    }
}

void GameWorld::resetPlayerEquipShow() {
    for (Unit* unit : allSprite_) {
        // avatarOf has proved by its cast that the unit is a Player, and the static_cast below
        // relies on that.
        if (PlayerSprite* avatar = avatarOf(unit); avatar && hasPlayerId(*unit)) {
            addToDelayLoadQueue(static_cast<Player*>(unit), false);
            avatar->refreshEquip();
        }
    }
}

void GameWorld::resetPetShow() {
    const int shown = GameSetData::getInstance()->getPetShowLevel();
    for (Unit* unit : allSprite_) {
        if (unit->getUnitType() != EntityId::kPet) {
            continue;
        }
        const bool own = unit->getUnitId() == userPetId_;
        // The hero's own pet is hidden only by kShowNobody. At limit 1 with kShowEverybody his pet
        // stays visible while the others go. An unknown level leaves visibility as it was.
        if (shown == GameSetData::kShowNobody || (!own && (displayLimit() > 0 || shown == GameSetData::kShowOwn))) {
            unit->setVisible(false);
        } else if (shown == GameSetData::kShowOwn || shown == GameSetData::kShowEverybody) {
            unit->setVisible(true);
        }
    }
}

void GameWorld::resetHorseShow() {
    for (Unit* unit : allSprite_) {
        PlayerSprite* avatar = avatarOf(unit);
        // Hidden mounts come first and apply to the hero too. The save fields are not written
        // here, so a mount put by earlier can return once mounts are shown.
        if (avatar && !areMountsShown()) {
            avatar->changeHorse(0, 0, 0, false);
        } else if (avatar && hasPlayerId(*unit)) {
            applyMountSetting(*avatar, unit == user);
        }
    }
}

// False only when both hold: the level is limited and the hero is in a major city. It reads the
// level itself, so the player's consent in displayLimit plays no part.
bool GameWorld::isShowMercenary() const {
    return PublicConst::getInstance()->resLimitedLevel == 0 || !MainController::userData->getIsMajorCity();
}

void GameWorld::updateMercenaryNameColorByLevel() {
    if (MercenaryUnit* mercenary = user->getCurMercenaryUnit()) {
        mercenary->setShowName(GameSetData::getInstance()->isShowRoleMercenaryName());
    }
}

// Ownership is asked of the pet itself, where resetPetShow compares ids with userPetId_.
Unit* GameWorld::getUserPetSprite() const {
    for (Unit* unit : allSprite_) {
        if (const auto* pet = dynamic_cast<Pet*>(unit); pet && pet->isMine()) {
            return unit;
        }
    }
    return nullptr;
}

void GameWorld::setRobotVisible(bool visible) {
    if (Unit* robot = getSpFromId(MainController::userData->getRobotId())) {
        robot->setVisible(visible);
    }
}

void GameWorld::setUserMercenaryVisible(bool visible) {
    Unit* mercenary = getSpFromId(userMercenaryId_);
    if (mercenary && MainController::userData->getMapType() == kMapTypeUndercity) {
        mercenary->setVisible(visible);
    }
}

// Takes in the hero's own pet and passes over the display settings; resetPetShow applies those
// again.
void GameWorld::setAllPetVisible(bool visible) {
    for (Unit* unit : allSprite_) {
        if (unit->getUnitType() == EntityId::kPet) {
            unit->setVisible(visible);
        }
    }
}

void GameWorld::finishShowCallBack(engine::Node* node) {
    // The parent may hold the last reference, so this one keeps the node alive until it has been
    // removed. A null node skips the block.
    if (const engine::Ref<engine::Node> keep = node) {
        node->stopAllActions();
        node->removeFromParent();
    }
}

}  // namespace velora
