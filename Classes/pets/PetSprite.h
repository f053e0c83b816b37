#pragma once

#include "Classes/units/avatars/ActorSprite.h"

namespace velora {

/// The avatar of a pet, on the map and on its card. It is drawn from one side only, and mirrored to face left.
class PetSprite : public ActorSprite {
public:
    enum Action : int {
        kWait = 0,
        kWalk = 1,
        kAttack = 3,
        kSecondAttack = 4,
        kDead = 6,
        kReady = 7,
        kCharge = 8,
        kUseItem = 9,
    };

    static PetSprite* initPetSprite(uint16_t animationId, int16_t facing);
    /// Shows nothing before `setShow`.
    static PetSprite* initPetSprite(int16_t facing);

    explicit PetSprite(int16_t facing = kUpRight);
    bool init() override;

    void setShow(uint16_t animationId, bool async, bool isConst, float memoryLevel);
    void setOffPositionY(int y);
    SpriteBase* copySpriteSelf() override;

    void setAction(int action) override;
    void toWait() override { setAction(kWait); }
    void setWalk() override;
    void setAttackWait() override { setAction(kWait); }
    void setAttackAction() override {}
    void toCharger() override { setAction(kCharge); }
    void toChannel() override { setAction(kCharge); }
    void toUseItemAction() override { setAction(kUseItem); }
    void toDead() override { setAction(kDead); }
    void battleToWait() override {}
    void setBattle(bool) override {}
    bool isFireAction() const override;
    bool isWaiting() const override { return current_ == kWait || current_ == kWalk; }

private:
    int currentArt() const override { return facesLeft(direction_) ? -row().art : row().art; }
};

}  // namespace velora
