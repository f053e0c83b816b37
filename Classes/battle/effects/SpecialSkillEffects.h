#pragma once

#include "Classes/battle/effects/SkillElement.h"

namespace velora {

class PlayerSprite;

/// A trap or an area effect, which plays its arming animation once before its usual one.
class TripSkillEffect : public SkillElement {
public:
    static TripSkillEffect* initSkillElement(unsigned direction, Unit* owner, AddSpriteListener* listener,
                                             bool /*unused*/ = false) {
        return engine::make<TripSkillEffect>(direction, owner, listener);
    }
    using SkillElement::SkillElement;

    void update(float dt) override;

private:
    void changeDirection() override;
    void setDefaut(int animationCount) override;

    Actions armingActions_{8, -7, 6, 7};
    bool armed_ = false;
};

/// A story's effect, which can freeze on a frame and be removed on demand. It plays only its front layer.
class SingleSpecialEffect : public SkillElement {
public:
    static constexpr int kNeverStop = -1;

    static SingleSpecialEffect* initSkillElement(unsigned direction) {
        return engine::make<SingleSpecialEffect>(direction, nullptr, nullptr);
    }
    using SkillElement::SkillElement;

    void update(float dt) override;

    /// The number by which the story finds it again.
    int getEffectID() const { return effectId_; }
    void setEffectID(int id) { effectId_ = id; }
    int getNeedStopFrame() const { return stopFrame_; }
    void setNeedStopFrame(int frame) { stopFrame_ = frame; }
    bool getIsNeedRemoveNow() const { return removeNow_; }
    void setIsNeedRemoveNow(bool remove) { removeNow_ = remove; }

private:
    int effectId_ = 0;
    int stopFrame_ = kNeverStop;
    bool removeNow_ = false;
    bool stopped_ = false;
};

/// The glow of a mount, which turns left and right with its rider.
class SkillHorseEffect : public SkillElement {
public:
    static SkillHorseEffect* initSkillElement(PlayerSprite* avatar, AddSpriteListener* listener) {
        return engine::make<SkillHorseEffect>(avatar, listener);
    }
    SkillHorseEffect(PlayerSprite* avatar, AddSpriteListener* listener);

private:
    void updateDirection() override;
    void changeDirection() override;

    engine::Weak<PlayerSprite> avatar_;
};

/// The looping tail of a mount, which faces as its rider does.
class HorseTailEffect : public SkillElement {
public:
    static HorseTailEffect* initHorseTailEffect(PlayerSprite* avatar, int tailId, AddSpriteListener* listener);
    HorseTailEffect(PlayerSprite* avatar, AddSpriteListener* listener);

    void loadingTailEffect(int tailId);

private:
    void updateDirection() override;
    void changeDirection() override {}

    engine::Weak<PlayerSprite> avatar_;
    int lastFacing_ = -1;
};

}  // namespace velora
