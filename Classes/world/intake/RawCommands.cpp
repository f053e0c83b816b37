/*
 * Reads server commands that have no message class straight from the package body and applies them
 * to the world, the hero and the player's record. GameWorld::processMess turns a package away when
 * there is no hero or the mode forbids it. Otherwise it builds a RawCommands for that one package,
 * whose run() finds the type in a table and calls the handler beside it. Handlers pop fields in
 * wire order, so the sequence and width of the pops are the format itself. Commands about states
 * go on to GameWorld::processBuffData, which also draws and puts away the weapon that a state may
 * show.
 */
#include <algorithm>
#include <span>
#include <vector>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemObtain.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/net/world/UnitTemplates.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/units/single/SingleUser.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/text/Label.h"

namespace velora {
namespace {

namespace act = engine::act;

// changePurse acts on these two currency codes and drops a command that carries another one.
constexpr uint8_t kDiamonds = 2;
constexpr uint8_t kGold = 4;
// The peace flags that changeMaterial gives a material, by whether it can be interacted with.
constexpr uint8_t kUsableMaterial = 1;
constexpr uint8_t kSpentMaterial = 255;
/// The map's layer for floating texts.
constexpr int kTextLayer = 1;

bool areNamesShown() {
    return GameSetData::getInstance()->isPlayerInfo();
}

/// States that show the same weapon may overlap: the first draws it, and the last to end puts it away.
void drawSkillWeapon(Player& player, uint32_t weapon) {
    PlayerSprite* avatar = player.getPlayerSprite();
    // A skill weapon of 0 means that none is drawn. Take two states with weapon 700 and a count of
    // 0: the first draws the weapon and makes the count 1, the second only makes it 2. The first
    // end brings it back to 1, and the second to 0, which restores the normal weapon.
    if (avatar->getSkillWeapon() == 0) {
        avatar->changeEquip(PlayerSprite::kWeaponSlot, weapon, false);
        avatar->setSkillWeapon(weapon);
        player.setShowIncidentalImageEx(true);
    }
    avatar->setSkillWeaponNum(avatar->getSkillWeaponNum() + 1);
}

/// `look` is null for the hero, and for a player whose template is not cached.
void putSkillWeaponAway(Player& player, uint32_t weapon, const PlayerInfo* look) {
    PlayerSprite* avatar = player.getPlayerSprite();
    // An end that names another weapon than the one drawn changes nothing, so it cannot use up the
    // count of the weapon in hand.
    if (avatar->getSkillWeapon() != weapon) {
        return;
    }
    avatar->setSkillWeaponNum(avatar->getSkillWeaponNum() - 1);
    if (avatar->getSkillWeaponNum() == 0) {
        constexpr int16_t kSlot = PlayerSprite::kWeaponSlot;
        avatar->setSkillWeapon(0);
        // The normal weapon comes from the cached template if there is one, and otherwise from the
        // player's own equip array.
        avatar->changeEquip(kSlot, look ? static_cast<uint32_t>(look->getDis()[kSlot]) : player.getEquipArray()[kSlot],
                            true);
        player.setShowIncidentalImageEx(false);
    }
}

}  // namespace

/// Reads one command that has no message class, as far as its effect needs.
class GameWorld::RawCommands {
public:
    // Dereferences world.user here and MainController::userData in record_, so both must be set
    // before an object is built.
    RawCommands(GameWorld& world, NetPackage& package) : world_(world), hero_(*world.user), body_(package) {}

    // One row of the table: a wire type and the member function that reads its body.
    struct Command {
        uint16_t type;
        void (RawCommands::*run)();
    };

    // A new command needs a handler and a row here; rawCommandTypes() then reports it too. The
    // search runs from the top and does not rely on sorted rows, but a type must appear once,
    // since a second row for it would never be reached.
    static std::span<const Command> commands() {
        using Self = RawCommands;
        static constexpr Command kCommands[] = {
            {0x1105, &Self::dropLogin},     {0x1114, &Self::noteAccountInUse}, {0x2009, &Self::leaveForLogin},
            {0x200D, &Self::leaveForRoles}, {0x2028, &Self::notePutOut},       {0x2101, &Self::readRoleRecord},
            {0x2807, &Self::changeOneLook}, {0x2A04, &Self::playItemSound},    {0x3400, &Self::fillSlot},
            {0x3401, &Self::emptySlot},     {0x3404, &Self::coolSlot},         {0x3407, &Self::enableSlot},
            {0x350C, &Self::changePurse},   {0x3514, &Self::changeProfession}, {0x38F5, &Self::changeGuildName},
            {0x4339, &Self::noteTofMap},    {0x5309, &Self::ignore},           {0x5329, &Self::ignore},
            {0x5335, &Self::ignore},        {0x5342, &Self::markRewardList},   {0x6000, &Self::changeMount},
            {0x6503, &Self::floatText},     {0x9008, &Self::changeAllLooks},   {0x9009, &Self::changeMaterial},
            {0x900C, &Self::markNpc},       {0x9010, &Self::spendMaterial},    {0x9013, &Self::askForResources},
            {0x9108, &Self::changeState},   {0x910B, &Self::restrictHero},     {0x9400, &Self::changeSide},
            {0x9904, &Self::revive},        {0xAC00, &Self::changePvpFlag},    {0xAD01, &Self::readLocalAttributes},
            {0xD027, &Self::ignore},
        };
        return kCommands;
    }

    /// False for a type that is no such command.
    bool run() {
        const auto command = std::ranges::find(commands(), body_.getType(), &Command::type);
        if (command == commands().end()) {
            return false;
        }
        (this->*command->run)();
        // True means that the type is known, not that the command succeeded: a handler that
        // returns early on a failed result still counts as run.
        return true;
    }

private:
    // A result of 0 is success. Handlers that do not ask, such as dropLogin, act whatever the
    // result is.
    bool succeeded() const { return body_.getResult() == 0; }
    // Claims a command without any effect: run() still returns true, and the body stays unread.
    void ignore() {}

    // The login

    void dropLogin() { world_.backToLogin(); }
    void noteAccountInUse() { world_.isAccountExitFlag = true; }
    void notePutOut() { world_.isOutFlag = true; }

    // Unlike dropLogin, this needs a successful result and also logs out of the SDK.
    void leaveForLogin() {
        if (succeeded()) {
            world_.backToLogin();
            ThirdSdkMgr::instance()->logoutSdk();
        }
    }

    void leaveForRoles() {
        if (succeeded()) {
            world_.backToSelectRole();
        }
    }

    // The hero

    void readRoleRecord() {
        // A failed reply leaves the skill buttons, the record and the save flag as they were.
        if (succeeded()) {
            world_.removeSkillButtonUpdate();
            record_.fileProcess(&body_);
            world_.isSaveUse = false;
        }
    }

    void readLocalAttributes() {
        // For a hero of another kind the cast gives null, and the body stays unread.
        if (auto* hero = dynamic_cast<SingleUser*>(&hero_)) {
            SingleAttributeResponse response;
            response.readPlayer(&body_);
            hero->setLowSynchroData(&response.attribute);
        }
    }

    void restrictHero() { hero_.setARL(body_.popU32()); }

    void changePurse() {
        const uint8_t currency = body_.popAnByte();
        // Popped for gold as well, which makes no use of it, because the new amount lies behind it
        // in the body.
        const int32_t change = body_.popI32();
        if (currency != kGold && currency != kDiamonds) {
            return;
        }
        // This is the new total, which replaces the old one; the change is never added to the
        // record.
        const int32_t amount = body_.popI32();
        const std::string note = body_.popString();
        if (currency == kGold) {
            record_.setMoney(amount);
            return;
        }
        record_.setDiamond(amount);
        // A loss or a command with a note brings no notice. With a change of 50, an amount of 350
        // and an empty note, the record goes to 350 and the notice is for 50.
        if (note.empty() && change > 0) {
            const float delay = record_.getMapType() == kMapTypeUndercity ? 5 : 0;
            if (ItemObtain* notice = ItemObtain::creat(ItemObtain::kDiamonds, 0, change, "", 0, delay)) {
                GameScene::getInstance()->addUIComponent(notice, 9999, notice->getTag(), false);
            }
        }
    }

    void markRewardList() {
        record_.setJiaNianHuaHasReward(body_.popFlag());
        // The record keeps the flag even when the HUD has no icons to show it on.
        if (MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons)) {
            icons->showRewardListRewardEffect(record_.getJiaNianHuaHasReward());
        }
    }

    void playItemSound() {
        const int32_t sound = body_.popI32();
        engine::log("item sound=%d", sound);
        // A sound of 0 plays nothing, while 12 plays the effect named item12.
        if (sound != 0) {
            SoundController::getInstance()->playOggEffect("item" + std::to_string(sound));
        }
    }

    void floatText() {
        // The flag stands before the text in the body, so it is popped in a statement of its own
        // before the label is made.
        const uint32_t colour = body_.popFlag() ? 0xFFFF00 : uint32_t{UtilExt::kTextRed};
        engine::Label* label = engine::Label::labelWithStringCBG(body_.popString(), "song", 20, 8, colour, 0);
        // The text rises to 30 in 0.4 seconds, rests for 0.5, then fades while rising to 50 in
        // 0.6. After these 1.5 seconds finishShow gets the label.
        label->setAnchorPoint({0.5f, 0.5f});
        // The world outlives the label, which is on its map.
        label->runAction(act::sequence(act::moveTo(0.4f, {0, 30}), act::delay(0.5f),
                                       act::spawn(act::fadeOut(0.6f), act::moveTo(0.6f, {0, 50})),
                                       act::call([&world = world_, label] { world.finishShow(label); })));
        // The hero's height is subtracted to get above the head: at y 500 and a height of 120 the
        // holder stands at 380, which is also the order it is added with.
        const Point overHead = hero_.getPosition() - Point(0, hero_.getRect().size.height);
        vl::VLNode* holder = vl::VLNode::create();
        holder->addChild(label, 1);
        holder->setPosition(overHead);
        holder->setScaleY(-1);
        world_.gameMap->addSprite(holder, static_cast<int>(overHead.y), kTextLayer);
    }

    // The hero's shortcut slots

    void fillSlot() {
        const uint8_t type = body_.popAnByte();
        const uint8_t slot = body_.popAnByte();
        // createFromPackage reads on from where the body stands, so type and slot must both be
        // popped before it runs.
        hero_.changeFast(Fast::createFromPackage(type, &body_), slot);
    }

    // An empty slot holds a NULLFast object, not a null pointer.
    void emptySlot() { hero_.changeFast(engine::makeRef<NULLFast>(), body_.popAnByte()); }

    void coolSlot() {
        if (succeeded()) {
            const uint8_t slot = body_.popAnByte();
            const uint8_t mode = body_.popAnByte();
            // Slot and mode are popped in separate statements because C++ does not fix the order
            // in which a call's arguments are evaluated. Only one pop may stay inside the call.
            hero_.upDateCoolDown(slot, mode, static_cast<float>(body_.popU32()));
        }
    }

    void enableSlot() {
        if (Fast* fast = hero_.getFast(body_.popAnByte())) {
            fast->setAvailable(body_.popAnByte() != 0);
            // The count behind the availability byte is read for an item slot only.
            if (auto* item = dynamic_cast<ItemFast*>(fast)) {
                item->setNum(body_.popI32());
            }
        }
    }

    // Players. A change goes to the unit in view and to the cached template, whichever there are.

    void changeAllLooks() { world_.upDateEquip(&body_); }

    void changeOneLook() {
        const uint32_t roleId = body_.popU32();
        const uint16_t unused = body_.popU16();
        const uint8_t slot = body_.popAnByte();
        // Two bytes lie between the slot and the last field; without the skip that field would be
        // read too early.
        body_.skip(2);
        world_.playerChangeDisplay(roleId, unused, slot, body_.popU16());
    }

    void changeProfession() {
        const uint32_t roleId = body_.popU32();
        const uint8_t profession = body_.popAnByte();
        if (Player* player = world_.getPlayerFromRoleId(roleId)) {
            player->changePro(profession);
            player->setRankUpEffect();
        }
        world_.setPlayerModePro(static_cast<int>(roleId), profession);
    }

    void changeGuildName() {
        const uint32_t roleId = body_.popU32();
        const std::string name = body_.popString();
        // A command about the hero ends here, before either the template or the unit is touched.
        if (roleId == hero_.getRoleId()) {
            return;
        }
        if (PlayerInfo* info = world_.getPlayerModeByRoleId(roleId)) {
            info->setLegionName(name);
        }
        if (Player* player = world_.getPlayerFromRoleId(roleId)) {
            player->setLegionName(name);
            player->setShowName(areNamesShown());
        }
    }

    void changeMount() {
        const uint32_t roleId = body_.popU32();
        const uint16_t horse = body_.popU16();
        const int16_t offset = body_.popI16();
        const uint32_t effect = body_.popU32();
        const uint16_t shadow = body_.popU16();
        // The fields are all read before this point, because the unit and the template each need
        // them and either may be missing.
        if (Player* player = world_.getPlayerFromRoleId(roleId)) {
            world_.addToDelayLoadQueue(player, false);
            world_.changePlayerHorse(player, horse, offset, effect);
            player->setShadowId(shadow);
        }
        if (PlayerInfo* info = world_.getPlayerModeByRoleId(roleId)) {
            info->setHorse(horse);
            info->setHorseOffset(offset);
            info->setHorseEffectId(effect);
            info->setShadowId(shadow);
        }
    }

    // Any unit

    void changeState() { world_.processBuffData(&body_); }
    void revive() { world_.spReborn(body_.popUnitId()); }

    void changeSide() {
        if (Unit* unit = world_.getSpFromId(body_.popUnitId())) {
            setSide(*unit, body_.popAnByte());
            unit->setShowName(areNamesShown());
        }
    }

    void changePvpFlag() {
        auto* unit = world_.findUnit<UnitSprite>(body_.popUnitId());
        // A dynamic_cast of null gives null, so a unit that was not found is passed over here
        // together with the kinds that take no flag.
        if (dynamic_cast<Player*>(unit) || dynamic_cast<MercenaryUnit*>(unit)) {
            unit->setPVPFlag(body_.popU16());
        }
    }

    void markNpc() {
        const uint64_t unitId = body_.popUnitId();
        world_.npcQuestTipUpdate(unitId, body_.popU32());
    }

    void changeMaterial() {
        if (auto* material = world_.findUnit<InteractMetiral>(body_.popUnitId())) {
            material->setInteract(body_.popU16() != 0);
            // The time comes in tenths, so 45 becomes 4.5. The cast before the division keeps the
            // fraction.
            material->setInteractTime(static_cast<float>(body_.popU16()) / 10);
            // Reads back what setInteract stored above, so it has to come after it.
            material->setPeaceFlag(material->isInteract() ? kUsableMaterial : kSpentMaterial);
        }
    }

    void spendMaterial() {
        if (auto* material = world_.findUnit<InteractMetiral>(body_.popUnitId())) {
            // The server's word ends a gathering of this material that the hero's own count, which may run behind
            // the server's clock, still shows: its bar would stand on under the windows that the gathering brings.
            // Asked before the material hides, which takes every aim off it.
            const bool underWay = hero_.getAim() == material && hero_.getGatherTime() > 0;
            material->setHide(body_.popI16());
            if (underWay) {
                hero_.finishGathering();
            } else {
                // With no gathering of this material under way there is nothing to end, and just
                // the flag is set.
                hero_.setIsFinishGather(true);
            }
        }
    }

    // The map

    void noteTofMap() { world_.m_bTOFMap = true; }
    void askForResources() { world_.isNeedDownloadRes(body_.popI32(), true); }

    GameWorld& world_;
    User& hero_;
    NetPackage& body_;
    UserData& record_ = *MainController::userData;
};

// Built from the table that run() searches, so the types listed and the types handled cannot drift
// apart.
std::vector<uint16_t> GameWorld::rawCommandTypes() {
    std::vector<uint16_t> types;
    for (const RawCommands::Command& command : RawCommands::commands()) {
        types.push_back(command.type);
    }
    return types;
}

bool GameWorld::processMess(NetPackage* package) {
    // False tells the caller that the package was not handled here. During the demo story only the
    // types that isMustReadMsg accepts get through. The test for the hero has to stand before
    // RawCommands is built, which dereferences it.
    if (!user || PublicConst::getInstance()->isSingleMode() ||
        (MainController::userData->getDemoStory() && !isMustReadMsg(package->getType()))) {
        return false;
    }
    // Gets each package that passes the test above, even one whose type is not in the table.
    hearFightsEnd(*package);
    return RawCommands(*this, *package).run();
}

// Both forms of the body begin with unit, state, flag and weapon. The result then decides what
// follows: 0 starts a state and brings its full description, while another value ends it and
// brings one more number.
void GameWorld::processBuffData(NetPackage* package) {
    const uint64_t unitId = package->popUnitId();
    const uint64_t stateId = package->popUnitId();
    const int8_t flag = package->popI8();
    const uint32_t weapon = package->popU32();
    // Null when the state shows no weapon or the unit is not a player that can be found; the state
    // itself is still added or removed.
    Player* wielder = weapon != 0 ? findUnit<Player>(unitId) : nullptr;

    const bool ends = package->getResult() != 0;
    if (ends) {
        if (wielder) {
            putSkillWeaponAway(*wielder, weapon,
                               wielder == user ? nullptr : getPlayerModeByRoleId(wielder->getRoleId()));
        }
        spStateRemove(stateId, unitId, package->popU32(), flag);
        return;
    }
    // The wire order is not the parameter order of spStateAdd: stacks is popped second here but
    // passed next to last. Integers convert silently, so a mix-up would still compile.
    const uint32_t typeId = package->popU32();
    const uint32_t stacks = package->popU32();
    const uint16_t value = package->popU16();
    const std::string name = package->popString();
    const uint16_t icon = package->popU16();
    const uint16_t sound = package->popU16();
    const uint16_t effect = package->popU16();
    package->skip(1);
    // The byte skipped above lies between the effect and the duration.
    const uint32_t duration = package->popU32();
    spStateAdd(stateId, unitId, typeId, value, name, icon, sound, effect, duration, stacks, flag);
    if (wielder) {
        drawSkillWeapon(*wielder, weapon);
    }
}

}  // namespace velora
