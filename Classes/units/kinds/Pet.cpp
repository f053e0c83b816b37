/*
 * Moves and shows a pet by passing each tick to the base unit and then to its AI, if it has one.
 * Its sprite is loaded on demand, and its name is placed from the loaded picture.
 */
#include "Classes/units/kinds/Pet.h"

#include "Classes/pets/PetSprite.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/ai/SpriteAI.h"

namespace velora {
namespace {

constexpr int16_t kStartSpeed = 80;
constexpr float kNameGap = 20;

}  // namespace

bool Pet::init() {
    setRect(kFigureRect);
    setMoveSpeed(kStartSpeed);
    petSprite_ = PetSprite::initPetSprite(SpriteBase::kDownRight);
    setAvatar(petSprite_);
    return true;
}

void Pet::update(float dt) {
    UnitSprite::update(dt);
    if (SpriteAI* ai = getSpriteAI()) {
        ai->updateAI(dt);
    }
}

int Pet::loadSprite() {
    if (!getDelayLoad()) {
        return kNothingLoaded;
    }
    const int result = petSprite_->loadSprite();
    setDelayLoad(false);
    // The hide flag is read only at this point, so it has to be set before loading to keep the pet
    // from appearing.
    if (!needHidePet_) {
        setVisible(true);
    }
    return result;
}

void Pet::setOffPosionY(int y) {
    petSprite_->setOffPositionY(y);
}

void Pet::setShowName(bool show) {
    if (!show) {
        removeChildByTag(kNameTag);
    } else if (getPicture() && !getChildByTag(kNameTag)) {
        decorations::addLabel(this, kNameTag, getUnitName(), decorations::sideColor(isEnemy()),
                              getPictureTop() - kNameGap);
    }
}

void Pet::setSelectedEffect(bool on) {
    setSelect(on, isEnemy() ? 1 : 0);
    setShowName(on);
}

}  // namespace velora
