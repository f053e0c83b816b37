/*
 * Turns what the player does, such as touching a unit, pressing the OK button or using a skill,
 * into deeds of the hero. A first touch only takes aim, while a second touch or the OK button acts
 * on that aim, through doSkillFast for attacks and doInteract for most other dealings. What is out
 * of reach becomes a FollowTarget, which walks the hero there and can carry the skill to use on
 * arrival. Starting something new therefore often means cancelling the present follow, skill or
 * automatic run first.
 */
#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/battle/controls/OkButton.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/units/ai/GatherAI.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/motion/Tiles.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "platform/engine/base/Log.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/forms/VLFormBase.h"

namespace velora {
namespace {

constexpr TextId kNoWeapon{TextTable::Common, 2000};
constexpr TextId kTargetIsProtected{TextTable::Warning, 65};
constexpr TextId kNoTarget{TextTable::Warning, 142};

constexpr Sound kGroundTapped{13};
constexpr uint32_t kSearchRange = 640;
// How near the hero must be to deal with something: 3 tiles, or 20 for another player.
constexpr float kReach = 3 * tiles::kSize;
constexpr float kReachOfPlayers = 20 * tiles::kSize;
constexpr int16_t kGatherAction = 3003;
constexpr uint32_t kMercenaryFunction = 200;

enum RoleTab { kRoleTab = 0, kMercenaryTab = 1 };

TaskDataWrap& tasks() {
    return *MainController::userData->getTaskData();
}

// Null and units that are no UnitSprite count as not dead, so a caller that needs a living target
// must check for a missing one itself.
bool isDead(const Unit* unit) {
    const auto* sprite = dynamic_cast<const UnitSprite*>(unit);
    return sprite && sprite->getDead();
}

bool isProtected(const Unit* unit) {
    const auto* sprite = dynamic_cast<const UnitSprite*>(unit);
    return sprite && !sprite->canPK();
}

// The living always take touches. A dead monster ignores them only if it vanishes on death, and
// any other dead unit only on a duel map.
bool ignoresTouches(const Unit& unit) {
    if (!isDead(&unit)) {
        return false;
    }
    if (const auto* monster = dynamic_cast<const Monster*>(&unit)) {
        return monster->getMonsterSprite()->getDeadEffect() == MonsterSprite::kVanishOnDeath;
    }
    return isDuelMap(MainController::userData->getMapType());
}

bool isAttackButtonShown() {
    return OkButton::sm_uButtonStatus == OkButton::kAttack;
}

void inspectPlayer(RoleTab tab, uint32_t roleId) {
    openWindow(ViewOtherRoleMainMenu::create(tab, roleId));
    playSound(Sound::ButtonSkill);
}

void useAttackSlot(GameWorld& world, bool petSkillToo) {
    // An empty slot, or one that holds something other than a skill, gives null here and nothing
    // happens.
    auto* skill = dynamic_cast<SkillFast*>(world.user->getFast(kNormalAttackSlot));
    if (skill && (skill->isSkillFast() || (petSkillToo && skill->isPetSpriteFast()))) {
        world.doSkillFast(skill, false);
    }
}

void runToTouch(GameWorld& world, MapTouchUnit& marker) {
    User& hero = *world.user;
    tasks().setCurAutoRunTask(nullptr);
    world.setAutoRunLiser(nullptr);
    hero.setAutoRunMapId(0);
    WorldMapWrap::cancelAutoMove();  // the player goes his own way: a run of the world map is given up
    marker.setTouchEffect(marker.getTouchPoint());
    // The route starts from where the hero stands now. A follow still going on is cancelled before
    // the route is handed over, so he is not left pursuing a target along the way.
    auto route = world.caculateAutoRun(hero.getPosition(), marker.getTouchPoint(), false);
    if (hero.isFollowTarget()) {
        hero.cancelFollowAndSkill(false);
    }
    hero.setAutoRun(std::move(route));
    playSound(kGroundTapped);
}

void touchAgain(GameWorld& world, Unit& aim) {
    world.user->setSelectAim(aim.getUnitId());
    // An enemy is attacked. A monster that is no enemy is only logged, players and robots get
    // nothing more than the selection, and whatever remains is interacted with.
    if (aim.isEnemy()) {
        useAttackSlot(world, true);
    } else if (const auto* monster = dynamic_cast<Monster*>(&aim)) {
        engine::log("%s touched", monster->getUnitName().c_str());
    } else if (aim.getUnitType() != EntityId::kPlayer && aim.getUnitType() != EntityId::kRobot) {
        world.doInteract(world.user, &aim);
    }
}

/// Aims at the best unit in the rectangle around the hero that covers the screen.
void pickOnScreen(GameWorld& world) {
    User& hero = *world.user;
    const engine::Point place = world.gameMap->mapToScreenCoordinate(hero.getPosition());
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    // The area is centred on the hero, so each side is twice his distance to the farther screen
    // edge. On a screen 1000 wide with the hero at 300, that is 2 * 700 = 1400, which reaches both
    // edges.
    const engine::Size area(2 * std::max(place.x, screen.width - place.x),
                            2 * std::max(place.y, screen.height - place.y));
    Unit* found = world.checkTouchUnit(GameWorld::kPickAutomatically, hero.getPosition(), area);
    if (!found) {
        return;
    }
    hero.setAim(found);
    hero.setSelectAim(found->getUnitId());
    // An enemy found this way is attacked at once, without a second press.
    if (found->isEnemy()) {
        useAttackSlot(world, false);
    } else {
        playSound(Sound::ButtonSkill);
    }
}

void inspectMercenary(const MercenaryUnit& mercenary, const User& hero) {
    // Another player's mercenary opens its master's window at the mercenary tab. The hero's own
    // opens his mercenary window, provided that function is open to him.
    if (mercenary.getMasterId() != hero.getRoleId()) {
        inspectPlayer(kMercenaryTab, mercenary.getMasterId());
    } else if (UtilExt::canOpenGameUI(kMercenaryFunction)) {
        playSound(Sound::ButtonSkill);
        LuaCodeExecutor::runFunction("MercenaryMainUI.showMainUIForm");
    }
}

void openNpcMenu(const Npc* npc) {
    WorldMapWrap::closeCurBigMapUI();
    if (npc) {
        NpcMenu::openFor(*npc);
    }
}

/// Whether the skill is the one that the hero is walking up to use. Gives up a walk that has lost its point.
bool isUnderWay(User& hero, const SkillFast& skill) {
    const auto* aim = dynamic_cast<UnitSprite*>(hero.getAim());
    if (!aim || !hero.isFollowTarget() || !hero.getFollow()->getSkillFast()) {
        return false;
    }
    if (!aim->canPK()) {
        warn(kTargetIsProtected);
    }
    // Protection and death both end the walk, but only protection is worth a warning.
    if (!aim->canPK() || aim->getDead()) {
        hero.cancelFollowAndSkill(false);
        return false;
    }
    // Ids are compared and not objects, so the same skill from another slot counts too. For a
    // different skill the answer is false, and doSkillFast goes on to the new one.
    return hero.getFollow()->getSkillFast()->getId() == skill.getId();
}

void refuse(User& hero, SkillFast& skill, const GameResult& result, bool showTips) {
    if (result.getCDResult()) {
        playSound(Sound::ButtonSkill);
        // A walk under way still takes on a skill refused for this reason, in place of the one it
        // carried.
        if (FollowTarget* follow = hero.getFollow()) {
            follow->setSkillFast(&skill);
        }
    }
    // The normal attack is refused without a message. If its slot is empty, every refusal is told.
    const Fast* attack = hero.getFast(kNormalAttackSlot);
    if (showTips && (!attack || attack->getId() != skill.getId())) {
        warn(result.message);
    }
}

/// Walks up to the aim and uses the skill there. A walk already under way keeps its range unless it is to close in on
/// an enemy, which is always done to the skill's own reach.
void approach(User& hero, SkillFast& skill, bool toSkillsReach = false) {
    // The range of a skill is given in tiles and turned into map units here.
    const float reach = skill.getTargetRange() * tiles::kSize;
    if (!hero.isFollowTarget()) {
        hero.setFollow(std::make_unique<FollowTarget>(hero.getAim(), reach));
    }
    if (FollowTarget* follow = hero.getFollow()) {
        follow->setSkillFast(&skill);
        if (toSkillsReach) {
            follow->setRange(reach);
        }
    }
}

bool useOnEnemy(GameWorld& world, SkillFast& skill, bool showTips) {
    User& hero = *world.user;
    const bool hasEnemy = hero.getAim() && hero.getAim()->isEnemy();
    // With no aim, a friendly one or a dead one, the hero gives up his walk and looks for a near
    // enemy. Only if he had no enemy at all does a vain search count as a failure.
    if (!hasEnemy || isDead(hero.getAim())) {
        hero.cancelFollowAndSkill(false);
        if (!world.changeTargetToNearEnemy(&hero, kSearchRange, GameWorld::kFighters) && !hasEnemy) {
            if (showTips) {
                warn(kNoTarget);
            }
            return false;
        }
    }
    // Reached when the old enemy is dead and no other was found: the skill counts as dealt with,
    // but nothing is used.
    if (!hero.getAim() || isDead(hero.getAim())) {
        return true;
    }
    if (isProtected(hero.getAim())) {
        warn(kTargetIsProtected);
        return false;
    }
    approach(hero, skill, true);
    return true;
}

/// False if the skill lacks a target that it can be used on.
bool useSkill(GameWorld& world, SkillFast& skill, bool showTips) {
    User& hero = *world.user;
    const uint8_t target = skill.getTargetType();
    if (target == UnitSprite::kAtSelf || target == UnitSprite::kAtNothing) {
        // These skills need no walk. One without a target is withheld from a dead hero, one at
        // himself is not; both count as handled.
        if (target == UnitSprite::kAtSelf || !hero.getDead()) {
            hero.doSkillFast(&skill);
        }
        return true;
    }
    hero.cancelAutoRun();
    if (target == UnitSprite::kAtEnemy) {
        return useOnEnemy(world, skill, showTips);
    }
    // A missing, hostile or dead aim will not do for a friendly skill, so a near friend is sought
    // first.
    if (target == UnitSprite::kAtFriend && (!hero.getAim() || hero.getAim()->isEnemy() || isDead(hero.getAim()))) {
        hero.cancelFollowAndSkill(false);
        world.changeTargetToNearFriend(&hero, kSearchRange, GameWorld::kFighters);
    }
    if (target == UnitSprite::kAtFriend || target == UnitSprite::kAtAnyUnit) {
        // If there is still no aim, the skill is used on the spot without a walk. The cast to void
        // gives both branches the same type.
        hero.getAim() ? approach(hero, skill) : void(hero.doSkillFast(&skill));
    }
    return true;
}

}  // namespace

void GameWorld::spriteTouched(Unit* unit) {
    if (!unit || !user->canControl()) {
        return;
    }
    // A tap on the ground also arrives as a unit. It is dealt with before the aiming below, so the
    // marker does not become the hero's aim.
    if (auto* marker = dynamic_cast<MapTouchUnit*>(unit)) {
        runToTouch(*this, *marker);
        return;
    }
    if (user->getAim() && user->getAimId() == unit->getUnitId()) {
        touchAgain(*this, *unit);
    } else if (ignoresTouches(*unit)) {
        // Leaves before the lines below, so touching such a body changes neither the aim nor the
        // gathering.
        return;
    } else {
        user->setAim(unit);
        user->setSelectAim(unit->getUnitId());
        playSound(Sound::Target);
    }
    setAutoRunLiser(nullptr);
    user->setIsLocked(true);
    // Touching a material starts the gathering AI, and touching any other unit stops it, on the
    // first touch as on later ones.
    unit->getUnitType() == EntityId::kMaterial ? startGatherAI() : stopGatherAI();
}

void GameWorld::doOk(bool fromTargetFrame, bool afterShortcut) {
    if (!user->canControl()) {
        return;
    }
    // Asked before cancelAutoRun, which may end the task run. A press that interrupts such a run
    // does nothing else.
    const bool wasOnTask = tasks().getCurAutoRunTask() != nullptr;
    user->cancelAutoRun();
    if (wasOnTask) {
        return;
    }
    Unit* aim = user->getAim();
    if (!aim) {
        pickOnScreen(*this);
        return;
    }
    // The type is checked as well as the class, so a robot is not treated as a player; the last
    // branch leaves it out too.
    const auto* player = aim->getUnitType() == EntityId::kPlayer ? dynamic_cast<Player*>(aim) : nullptr;
    const auto* mercenary = dynamic_cast<MercenaryUnit*>(aim);
    const bool mayInspect = !fromTargetFrame && !afterShortcut && canViewOtherRoleDetail();
    // Comes before the attack button, so a press on a player's target frame opens dealings with
    // him even while the button stands for attack.
    if (player && fromTargetFrame) {
        doInteract(user, aim);
    } else if (isAttackButtonShown()) {
        // With a dead aim, the attack goes ahead only if a near enemy can take its place.
        if (!isDead(aim) || changeTargetToNearEnemy(user, kSearchRange, kFighters)) {
            useAttackSlot(*this, false);
        }
    } else if (player) {
        if (mayInspect) {
            inspectPlayer(kRoleTab, player->getRoleId());
        }
    } else if (mercenary && mayInspect) {
        // A mercenary that may not be inspected now falls through to doInteract below.
        inspectMercenary(*mercenary, *user);
    } else if (aim->getUnitType() != EntityId::kRobot) {
        doInteract(user, aim);
    }
}

void GameWorld::doInteract(Unit* actor, Unit* target) {
    if (!actor || !target || EntityId::isNull(target->getUnitId())) {
        playSound(Sound::ButtonSkill);
        return;
    }
    const uint8_t type = target->getUnitType();
    const auto* material = dynamic_cast<InteractMetiral*>(target);
    if (actor->getPosition().distanceTo(target->getPosition()) >
        (type == EntityId::kPlayer ? kReachOfPlayers : kReach)) {
        // While a gathering time is set, a material out of reach starts no walk and makes no
        // sound.
        if (material && user->getGatherTimeMax() > 0) {
            return;
        }
        // The walk goes to the hero's aim and not to the target passed in, so the two must be the
        // same unit.
        user->setFollow(std::make_unique<FollowTarget>(user->getAim(), kReach));
    } else if (type == EntityId::kNpc) {
        // During a task run the menu is not opened from here, but the follow still ends.
        if (!tasks().getCurAutoRunTask()) {
            openNpcMenu(dynamic_cast<Npc*>(target));
        }
        user->cancelFollowAndSkill(false);
    } else if (material && user->getGatherTime() <= 0) {
        // The material is noted before the request goes out, so it is known by the time an answer
        // comes.
        user->setGathering(material);
        NewSendHandler::sendNetMsg(new GatherNetMsg(material->getUnitId(), kGatherAction), this);
    } else if (type == EntityId::kPlayer) {
        createPlayerMenu();
        user->cancelFollowAndSkill(false);
    }
    playSound(Sound::ButtonSkill);
}

// True means that the skill has been taken up, which may be no more than a walk towards its
// target. In a major city no skill is used at all.
bool GameWorld::doSkillFast(SkillFast* skill, bool showTips, bool) {
    if (!skill || MainController::userData->getIsMajorCity()) {
        return false;
    }
    // A pet's skill needs no weapon in the hero's hand.
    if (user->getEquipArray()[PlayerSprite::kWeaponSlot] == 0 && !skill->isPetSpriteFast()) {
        warn(kNoWeapon);
        return false;
    }
    // Pressing the same skill again while walking up to use it leaves the walk as it is.
    if (isUnderWay(*user, *skill)) {
        return true;
    }
    if (const GameResult result = user->isUsable(skill); !result.usable) {
        refuse(*user, *skill, result, showTips);
        return false;
    }
    // The earlier skill and channel are broken off only once the new skill has passed isUsable, so
    // a refused press does not interrupt them.
    user->cancelSkill();
    user->cancelChannel();
    // useSkill has to stay last: it acts on the hero, and the checks before it keep it from
    // running for a skill that is not active or available.
    if (!user->getPlayerSprite()->getEquipWeapon() || !skill->getIsActive() || !skill->isAvailable() ||
        !useSkill(*this, *skill, showTips)) {
        return false;
    }
    playSound(Sound::ButtonSkill);
    return true;
}

void GameWorld::startGatherAI(TaskData* forTask) {
    // An AI already at work is kept, and the task passed in is then ignored; to change the task,
    // call stopGatherAI first.
    if (!gatherAI_) {
        gatherAI_ = std::make_shared<GatherAI>(forTask);
    }
}

void GameWorld::stopGatherAI() {
    gatherAI_.reset();
}

bool GameWorld::gatheringAwaitsTheServer() const {
    return gatherAI_ && gatherAI_->awaitsTheServer();
}

}  // namespace velora
