/*
 * Moves the player's state between the lasting record and a hero object. saveUserData takes values
 * off one hero and loadUserData puts them on the next, so health, experience and auto-run carry
 * over. Equipment, mount and shadow are saved here but not set by loadUserData, and name, gender
 * and nation go only from record to hero.
 */
#include "Classes/player/records/UserData.h"

#include <algorithm>
#include <utility>

#include "Classes/player/hero/User.h"
#include "Classes/units/avatars/PlayerSprite.h"

namespace velora {

void UserData::loadUserData(User* hero) {
    hero->setUId(userId_);
    hero->setSendMapId(mapId_);
    hero->setUnitName(name_);
    hero->setGender(gen_);
    hero->setPro(pro_);
    hero->setNation(nation_);
    hero->setLevel(level_);
    hero->getMoveData()->setSpeed(static_cast<int16_t>(speed_));
    // The hero gets the address of the record's own slots, not a copy, so the record must outlive
    // that use.
    hero->setAllFast(&allFast_);
    hero->setHP(hp_);
    hero->setMaxHP(maxHp_);
    hero->setMaxMP(maxMp_);
    hero->setMP(mp_);
    hero->setMaxExp(maxExp_);
    hero->setExp(exp_);
    hero->setMaxPower(maxPower_);
    hero->setPower(power_);
    // Handed over once: the record then holds null until the next save, so a second load in
    // between passes no auto-run data.
    hero->setAutoRunData(std::exchange(autoRunData_, nullptr));
    if (autoRunMapId_ != 0) {
        hero->setAutoRunTarget(autoRunMapId_, autoRunX_, autoRunY_);
    }
}

void UserData::saveUserData(User* hero) {
    pro_ = hero->getPro();
    level_ = hero->getLevel();
    shadowId_ = hero->getShadowId();
    hp_ = hero->getHP();
    maxHp_ = hero->getMaxHP();
    mp_ = hero->getMP();
    maxMp_ = hero->getMaxMP();
    exp_ = hero->getExp();
    maxExp_ = hero->getMaxExp();
    power_ = hero->getPower();
    maxPower_ = hero->getMaxPower();
    speed_ = static_cast<uint16_t>(hero->getMoveData()->getSpeed());

    // A mount that this map hides is to be ridden again in the next.
    const PlayerSprite* avatar = hero->getPlayerSprite();
    const bool mounted = avatar->getHorse() != 0;
    horseId_ = mounted ? avatar->getHorse() : avatar->getSaveHorseIndex();
    horseOffset_ = mounted ? hero->getHorseOffset() : avatar->getSaveHorseOffset();
    horseEffectId_ = mounted ? hero->getHorseEffectId() : avatar->getSaveHorseEffect();
    // The hero's array must have at least as many entries as equipArray_.
    std::copy_n(hero->getEquipArray(), equipArray_.size(), equipArray_.begin());

    autoRunMapId_ = hero->getAutoRunMapId();
    autoRunX_ = hero->getAutoRunX();
    autoRunY_ = hero->getAutoRunY();
    autoRunData_ = hero->getAutoRunData();
}

}  // namespace velora
