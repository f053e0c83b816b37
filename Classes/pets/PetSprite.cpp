/*
 * Plays a pet's actions from a fixed table: setAction makes an action current and plays it, and
 * currentArt gives the art of its row, negated when the pet faces left. The init functions make an
 * avatar that waits, and setShow requests the model it is drawn with.
 */
#include "Classes/pets/PetSprite.h"

#include "Classes/units/avatars/SpriteExt1.h"

namespace velora {

namespace {
// The rows stand in the order of the Action numbers, so kCharge, 8, is the ninth. A row added in
// the middle would shift the actions after it.
constexpr ActorSprite::ActionRow kActions[] = {
    {1, SpriteBase::kLoop, true},  // wait
    {2, SpriteBase::kLoop, true},  // walk
    {3, SpriteBase::kLoop, true},  // unused
    {4, PetSprite::kWait, false},  // attack
    {4, PetSprite::kWait, false},  // second attack
    {1, PetSprite::kWait, true},   // hurt
    {1, SpriteBase::kHold, true},  // dead
    {1, SpriteBase::kLoop, true},  // ready
    {3, SpriteBase::kLoop, true},  // charge
    {4, PetSprite::kWait, false},  // use item
};
}  // namespace

PetSprite* PetSprite::initPetSprite(uint16_t animationId, int16_t facing) {
    PetSprite* pet = initPetSprite(facing);
    pet->setShow(animationId, false, true, kKeptLevel);
    return pet;
}

PetSprite* PetSprite::initPetSprite(int16_t facing) {
    return engine::initialised(new PetSprite(facing), [](auto* avatar) { return avatar->init(); });
}

PetSprite::PetSprite(int16_t facing) : ActorSprite(kActions, facing) {}

bool PetSprite::init() {
    createBody(nullptr);
    setAction(kWait);
    return true;
}

void PetSprite::setShow(uint16_t animationId, bool async, bool isConst, float memoryLevel) {
    requestModel(animationId, async, isConst, memoryLevel);
}

// Replaces the offset set before rather than adding to it, and puts the body's x back to 0.
void PetSprite::setOffPositionY(int y) {
    if (body_) {
        body_->setPosition(0, static_cast<float>(y));
    }
}

// The copy takes the model and the direction only; it starts waiting, whatever this one is doing.
SpriteBase* PetSprite::copySpriteSelf() {
    return initPetSprite(getAnimeId(), direction_);
}

void PetSprite::setAction(int action) {
    if (hasAction(action)) {
        current_ = static_cast<int16_t>(action);
        playCurrentArt();
    }
}

// Walking breaks into waiting and ready only; another action must first have ended, so a repeated
// call does not restart a walk in progress.
void PetSprite::setWalk() {
    if (current_ == kWait || current_ == kReady || !body_ || body_->isEnd()) {
        setAction(kWalk);
    }
}

bool PetSprite::isFireAction() const {
    return current_ == kAttack || current_ == kSecondAttack || current_ == kCharge || current_ == kUseItem;
}

}  // namespace velora
