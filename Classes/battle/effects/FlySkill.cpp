/*
 * Flies a projectile from one unit to another, correcting its course as the aim moves. The
 * constructor fixes the start and first heading, setShow adds the picture, and update re-reads the
 * aim's position, then hits, turns or removes the projectile. Heading and arrival are measured
 * against target_, which can lie off the aim's own position.
 */
#include "Classes/battle/effects/FlySkill.h"

#include "Classes/battle/effects/EffectArt.h"
#include "Classes/battle/effects/SkillElement.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/avatars/SpriteBase.h"
#include "Classes/units/motion/Tiles.h"

namespace velora {
namespace {

using engine::Point;

constexpr int16_t kSpeed = 700;
constexpr float kFlyingHeight = 75;
constexpr float kHitSquare = 20;

/// How far the two ends of a flight lie from the units' feet.
struct Offsets {
    Point from;
    Point target;
};
constexpr Offsets kToTheRight{};
constexpr Offsets kToTheLeft{{50, 85}, {40, 70}};
constexpr Offsets kDownToTheLeft{{50, 70}, {40, 60}};
constexpr float kSteepDrop = 40;

}  // namespace

FlySkill* FlySkill::initFlySkill(Unit* from, Unit* to, uint32_t skillId, uint32_t flyEffect, uint32_t flySound) {
    auto* projectile = engine::make<FlySkill>(*from, *to, skillId);
    projectile->setShow(static_cast<uint16_t>(flySound), static_cast<uint16_t>(flyEffect));
    return projectile;
}

FlySkill::FlySkill(const Unit& from, Unit& to, uint32_t skillId) : skillId_(skillId) {
    Unit::setUId(EntityId::createFromType(EntityId::kProjectile));
    // The aim must be set before aimFrom, which reads it, and the position before caculateDir,
    // which measures the heading from it.
    Unit::setAim(&to);
    aimFrom(from.getPosition());
    Unit::setPosition(from_);
    moveData_.speed = kSpeed;
    caculateDir();
}

void FlySkill::setShow(uint16_t sound, uint16_t resource) {
    if (resource == 0) {
        return;
    }
    effect_ = SkillElement::initSkillElement(SpriteBase::kDownRight, nullptr, nullptr);
    effect_->setShow(0, resource);
    effect_->setIsBuff(true);
    effect_->setNode2Postion(0, -kFlyingHeight);
    addChild(effect_);
    // The constructor ran this while effect_ was still empty, so the picture gets its rotation
    // only now.
    caculateDir();
    effect_art::playTone(sound);
}

void FlySkill::setTargetEffect(uint32_t resource, uint32_t sound, uint16_t direction) {
    hitResource_ = resource;
    hitSound_ = sound;
    hitDirection_ = direction;
}

void FlySkill::aimFrom(Point source) {
    const Point aim = getAim()->getPosition();
    // Equal x counts as leftward. From (300, 200) to an aim at (100, 260) the difference of 60
    // exceeds 40, so the flight starts at (250, 130) and ends at (60, 200).
    const Offsets offsets = source.x < aim.x                ? kToTheRight
                            : aim.y - source.y > kSteepDrop ? kDownToTheLeft
                                                            : kToTheLeft;
    from_ = source - offsets.from;
    target_ = aim - offsets.target;
}

void FlySkill::caculateDir() {
    if (!haveTarget()) {
        return;
    }
    moveData_.moving = true;
    moveData_.setHeading(tiles::heading(getPosition(), target_));
    if (effect_) {
        effect_->setRotation(moveData_.heading);
    }
}

void FlySkill::update(float) {
    // The aim is checked first because aimFrom dereferences it. setShowRect has to come before the
    // first update, as bounds_ otherwise still holds its default.
    if (!haveTarget() || !checkInBound()) {
        doRemove();
        return;
    }
    aimFrom(getPosition());
    if (checkCollistion()) {
        doEffect();
    } else {
        caculateDir();
    }
}

bool FlySkill::checkCollistion() const {
    return tiles::isWithin(getPosition(), target_, kHitSquare);
}

bool FlySkill::checkMove(const Point& next) const {
    // Tests the box around the step, not its line: from (0, 0) to (10, 10) a target at (4, 9)
    // counts as reached.
    const auto isBetween = [](float value, float a, float b) {
        return std::min(a, b) <= value && value <= std::max(a, b);
    };
    return haveTarget() && isBetween(target_.x, getPositionX(), next.x) && isBetween(target_.y, getPositionY(), next.y);
}

void FlySkill::doEffect() {
    if (auto* victim = dynamic_cast<UnitSprite*>(getAim()); victim && victim->isSprite()) {
        victim->addEffect(hitResource_, hitDirection_, hitSound_, 0);
    }
    doRemove();
}

}  // namespace velora
