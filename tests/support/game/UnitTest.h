/*
 * Lets tests try single units without the game's world. A `Stage` serves as the `UnitWorld`: it
 * keeps references to the units given to it, and notes the damage slots and flying skills that
 * they ask for, while requests to move or interact are swallowed. `UnitTest` shows one stage per
 * fixture and fills it through `add`, which `addGoblin` and `addHero` both use. A test then acts
 * on the returned unit and reads the stage's public lists.
 */
#pragma once

#include "Classes/app/MainController.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/UnitListeners.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/kinds/Monster.h"
#include "tests/support/game/GameTest.h"

namespace rig {

inline constexpr uint16_t kGoblinLook = 1001;

/// A skill that is ready and costs nothing.
inline velora::SkillFast* makeSkill(uint32_t id, uint8_t range = 3, float coolDown = 0) {
    auto* skill = engine::make<velora::SkillFast>();
    skill->setId(id);
    skill->setAvailable(true);
    skill->setIsActive(true);
    skill->setNeedUseItemNum(-1);
    skill->setTargetRange(range);
    skill->setSkillType(velora::SkillFast::kOrdinarySkill);
    skill->getSkillDisplay()->setCDMaxTime(coolDown);
    return skill;
}

/// A world without a map that moves nobody, and notes what its units ask of it.
class Stage : public engine::Node, public velora::UnitWorld {
public:
    using Node::setPosition;

    bool isMiniWorld() const override { return true; }
    const std::vector<engine::Ref<velora::Unit>>& getAllSprite() const override { return units; }
    velora::GameMap* getGameMap() const override { return nullptr; }
    // `inView` picks the list: `units` is what `getAllSprite` and `getSpFromId` read, while a unit
    // in `effects` is found by neither.
    void addSp(velora::Unit* unit, bool, bool inView, int) override {
        addChild(unit);
        (inView ? units : effects).emplace_back(unit);
    }
    // Takes the unit off the node tree but leaves its reference in the list, so it stays alive,
    // `getSpFromId` still finds it, and the count behind the ids in `add` does not shrink.
    void removeSp(velora::Unit* unit) override { unit->removeFromParent(); }
    void addDamageNum(const velora::DamagedData& damage, engine::Point) override {
        damageSlots.push_back(damage.stackIndex);
    }
    void setPosition(velora::Unit* unit, engine::Point position) override { unit->setPosition(position); }
    velora::Unit* getSpFromId(uint64_t id) const override {
        const auto found = std::ranges::find_if(units, [id](const auto& unit) { return unit->getUnitId() == id; });
        return found != units.end() ? found->get() : nullptr;
    }
    void createFlySkill(velora::Unit*, velora::Unit*, int32_t, uint32_t effect, uint32_t, uint32_t, uint32_t,
                        uint32_t) override {
        projectiles.push_back(effect);
    }
    void doInteract(velora::Unit*, velora::Unit*) override {}
    void addMove(velora::Unit*, int8_t, engine::Point, int16_t, int16_t, int32_t) override {}
    void spSkilledAnimi(uint64_t, uint64_t, uint32_t, uint16_t, uint16_t, uint32_t) override {}

    std::vector<engine::Ref<velora::Unit>> units;
    std::vector<engine::Ref<velora::Unit>> effects;
    std::vector<int> damageSlots;
    std::vector<uint32_t> projectiles;
};

/// Units on a `Stage`.
class UnitTest : public GameTest {
protected:
    template <class Kind>
    Kind* add(Kind* unit, uint8_t type, engine::Point position = {100, 100}) {
        // The number counts units of every type, and is taken before `addSp` makes the list
        // longer: on an empty stage a goblin gets 1, and a hero added next gets 2.
        unit->setUId(velora::EntityId::createFromType(type) + stage->units.size() + 1);
        unit->setPosition(position);
        unit->setAddSpriteListner(stage);
        stage->addSp(unit, false, true, 0);
        return unit;
    }

    template <class Kind = velora::Monster>
    Kind* addGoblin(engine::Point position = {100, 100}) {
        Kind* goblin = add(engine::create<Kind>(), velora::EntityId::kMonster, position);
        goblin->getMonsterSprite()->setShow(kGoblinLook, false, false, 80);
        goblin->setMaxHP(100);
        goblin->setHP(100);
        goblin->setPeaceFlag(0);
        // Another camp than the 1 that `addHero` sets.
        goblin->setAICamp(100);
        return goblin;
    }

    template <class Kind = velora::User>
    Kind* addHero() {
        Kind* hero = add(engine::create<Kind>(), velora::EntityId::kPlayer);
        hero->setRoleId(1);
        hero->setMaxHP(100);
        hero->setHP(100);
        hero->setAICamp(1);
        // The hero gets the address of the record's own collection, so `userData` must exist by
        // now, and what a test changes there later is what the hero sees.
        hero->setAllFast(&velora::MainController::userData->getAllFast());
        hero->reset();
        hero->getPlayerSprite()->changeEquip(velora::PlayerSprite::kWeaponSlot, 10, true);
        return hero;
    }

    // Made once the `GameTest` base is constructed, which `show` needs; `add` hands this same
    // pointer to the units as their listener.
    Stage* stage = show(engine::make<Stage>());
};

}  // namespace rig
