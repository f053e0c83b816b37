/*
 * Runs a mercenary in a battle worked out on this device. Setup places the unit on a tile and
 * dresses it either from the player's own record or from fixed figures, then gives it its camp,
 * master and attack values. Afterwards a single flag, raised when the battle stance is played,
 * decides whether waiting and battle timing follow the rules here or those of the base unit.
 * Attacks that the base would report go to the local executor instead.
 */
#include "Classes/mercenaries/SingleMercenary.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/battle/local/ServerExecutor.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/standalone/SingleAttribute.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/world/GameWorld.h"
#include "ui/controls/SimpleAnimat.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {

namespace {

constexpr int kTileSize = 32;
constexpr uint8_t kFriendly = 1;
constexpr int kTouchPriority = -5;
constexpr int kBirthZOrder = 11111;
constexpr SingleAttackAttribute kAttackValues{{10, 100, 0, 0, 1000, 1000}};

// Of one that has no record.
constexpr int kLevel = 100;
constexpr int kHp = 10000;
constexpr int kMp = 500;
constexpr int kSpeed = 300;

}  // namespace

void SingleMercenary::initData(int kind, int tileX, int tileY, int direction) {
    // Half a tile is added so that the unit stands at the tile's centre: tile 3 gives 3 * 32 + 16
    // = 112.
    setPosition(engine::Point(tileX * kTileSize + kTileSize / 2, tileY * kTileSize + kTileSize / 2));
    // A model looks up id 0 in place of a real mercenary. Whenever the lookup finds no record, the
    // fixed figures are used, so the player's own kind also takes that branch if its record is
    // absent.
    const uint64_t ownId = kind == kOwnMercenary ? MainController::userData->getCurBattleMercenaryID() : 0;
    if (const MercenaryData* own = MercenaryList::getInstance()->getMercenaryDataByID(ownId)) {
        dressAs(*own->getMercenaryInfo());
    } else {
        dressAsModel(kind);
    }
    setPeaceFlag(kFriendly);
    getMercenaryrSprite()->addWeaponEffect();
    setShowName(GameSetData::getInstance()->isShowRoleMercenaryName());
    changeDir(static_cast<uint16_t>(direction));
    GameWorld* world = GameWorld::current();
    setAddSpriteListner(world);
    setAICamp(0);
    // A master is set only when both a world and a user exist; otherwise the unit keeps the master
    // id it had.
    if (world && User::getInstance()) {
        setMasterId(User::getInstance()->getRoleId());
    }
    setUnitTouch(false, kTouchPriority);
    // Attack values that the unit already has are kept; the defaults only fill the gap.
    if (!getSingleAttackAttribute()) {
        setSingleAttackAttribute(kAttackValues);
    }
    // The choice goes by the kind asked for, not by which way the unit was dressed.
    if (kind != kOwnMercenary) {
        playBirth();
    }
}

void SingleMercenary::dressAs(const MercenaryInfo& record) {
    const MercenaryBaseInfo& base = *record.getMercenaryBaseInfo();
    const MercenaryAttribute& values = *record.getMercenaryAttribute();
    MercenarySprite& avatar = *getMercenaryrSprite();
    avatar.setGen(base.getSex());
    avatar.setPro(base.getPro());
    proName_ = base.getProName();
    setModeId(base.getTemplateId());
    // Clamping keeps a large value at the limit where a plain cast would wrap: a speed of 40000
    // becomes 32767, not a negative number.
    setMoveSpeed(vl::clampTo<int16_t>(values.getSpeed()));  // 16 bits without a sign, of a unit that holds 15
    // The record's figures are the server's 32 bits without a sign; a unit holds less.
    setLevel(vl::clampTo<uint16_t>(base.getLevel()));
    setMaxHP(vl::clampTo<int32_t>(values.getMaxHP()));
    setHP(vl::clampTo<int32_t>(values.getHP()));
    setMaxMP(vl::clampTo<int32_t>(values.getMaxMP()));
    setMP(vl::clampTo<int32_t>(values.getMP()));
    avatar.setShow(0, static_cast<uint16_t>(base.getShowIndex()), false, true, 100);
    avatar.addWeapon(base.getWeaponRes());
    setUnitName(base.getName());
    for (const auto& [slot, fast] : record.getMercenarySkill()->getAllSkillFast()) {
        addAISkill(dynamic_cast<SkillFast*>(fast.get()));  // a shortcut of another kind is null, which adds nothing
    }
}

void SingleMercenary::dressAsModel(int model) {
    MercenarySprite& avatar = *getMercenaryrSprite();
    avatar.setGen(0);
    avatar.setPro(1);
    // A model has no template of its own, so its unit id serves as the mode id.
    setModeId(static_cast<uint32_t>(getUnitId()));
    setLevel(kLevel);
    setMaxHP(kHp);
    setHP(kHp);
    setMaxMP(kMp);
    setMP(kMp);
    avatar.setShow(0, static_cast<uint16_t>(model), false, true, 100);
    avatar.addWeapon(1);
    setUnitName("");
    setMoveSpeed(kSpeed);
}

void SingleMercenary::playBirth() {
    // The effect is decoration: when it can't be created, the unit simply appears without it.
    if (auto* birth = ui::SimpleAnimat::createFromPathAndSrcId(
            MyResourceManager::getInstance(true), "uieffect/effect_monsterbirth/output/effect.xml", "monsterbirth")) {
        birth->setAnimateWithIndex(0);
        birth->play(true);
        addChild(birth, kBirthZOrder);
    }
}

void SingleMercenary::playActionByActId(int action) {
    if (MercenarySprite* avatar = getMercenaryrSprite()) {
        // The flag is only ever raised here, so a later action of another kind still plays but
        // doesn't release the stance.
        holdsStance_ = holdsStance_ || action == MercenarySprite::kBattleWait;
        avatar->setAction(action);
    }
}

// Goes into the battle stance unless the running action can't be stopped, and tells whether it
// did. toWait ignores the answer, while forceWait passes it on.
bool SingleMercenary::takeStance() {
    const bool can = getMercenaryrSprite()->canStopAction();
    if (can) {
        getMercenaryrSprite()->setAttackWait();
    }
    return can;
}

void SingleMercenary::toWait() {
    if (!holdsStance_) {
        // With the stance held, a dead unit or one in a fire action is left as it is, so that
        // waiting doesn't cut that action short.
        MercenaryUnit::toWait();
    } else if (!getDead() && !isFireAction()) {
        takeStance();
    }
}

bool SingleMercenary::forceWait() {
    // While the stance is held, a dead unit counts as waiting already: the result is true and
    // takeStance isn't called.
    return holdsStance_ ? getDead() || takeStance() : MercenaryUnit::forceWait();
}

void SingleMercenary::countBattle(float dt) {
    if (holdsStance_) {
        // The timer stops at 0 and never goes below it: 0.05 left and a frame of 0.1 give 0. The
        // base count is skipped while the stance is held.
        battleTimer_ = std::max(0.0f, battleTimer_ - dt);
    } else {
        MercenaryUnit::countBattle(dt);
    }
}

void SingleMercenary::processSendPos() {
    // Nothing goes out, but the time since the last report starts again each frame, as if one had gone.
    moveReport().age = 0;
}

void SingleMercenary::processSendSkill() {
    if (const PendingAttack attack = pendingAttack_.take()) {
        // The local executor stands where a network report would be sent, with this unit as the
        // attacker.
        ServerExecutor::unitAttack(attack.skillId, getUnitId(), attack.targetId);
    }
}

}  // namespace velora
