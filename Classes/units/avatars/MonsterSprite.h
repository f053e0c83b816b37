/*
 * Declares the monster avatar, whose actions are requested through named calls that lead to
 * setAction. A request may go unheeded, because the action table and the current action decide
 * whether it is accepted. The voice id and the death effect are set from outside and read when an
 * action starts, so they have to be in place before it.
 */
#pragma once

#include "Classes/units/avatars/ActorSprite.h"

namespace velora {

/// The avatar of a monster. Once dead, it takes no action but `reborn`.
class MonsterSprite : public ActorSprite {
public:
    // Each value is a row of the action table in the source file; 2 has a row there but no name.
    enum Action : int {
        kWait = 0,
        kWalk = 1,
        kAttack = 3,
        kSecondAttack = 4,
        kHurt = 5,
        kDead = 6,
        kReady = 7,
        kCharge = 8,
        kUseItem = 9,
        kBorn = 10,
    };
    /// For `setDeadEffect`: a puff in place of the death animation.
    static constexpr uint8_t kVanishOnDeath = 1;

    static MonsterSprite* initMonsterSprite(int16_t direction, LoadResutlListener* listener);

    explicit MonsterSprite(int16_t direction = kUpRight, LoadResutlListener* listener = nullptr);
    bool init() override;

    void setShow(uint16_t animeId, bool async, bool isConst, float memLv);
    SpriteBase* copySpriteSelf() override;

    /// Chooses the voices of a boss; 0 is none.
    virtual uint32_t getMonsterModeId() const { return monsterModeId_; }
    virtual void setMonsterModeId(uint32_t id) { monsterModeId_ = id; }
    virtual uint8_t getDeadEffect() const { return deadEffect_; }
    virtual void setDeadEffect(uint8_t effect) { deadEffect_ = effect; }

    // Stops the frames and with them the passage to a following action. setAction still works
    // meanwhile.
    void pauseAction() { playing_ = false; }
    void resumeAction() { playing_ = true; }

    void setAction(int action) override;
    void toWait() override;
    void setWalk() override;
    void setAttackWait() override { setAction(kWait); }
    void setAttackAction() override;
    uint32_t setSkillFireAction(uint8_t fireType) override;
    void toCharger() override { setAction(kCharge); }
    void toChannel() override { setAction(kCharge); }
    void toUseItemAction() override { setAction(kUseItem); }
    void toHurt() override { setAction(kHurt); }
    void toBorn() override { setAction(kBorn); }
    void toDead() override { setAction(kDead); }
    void reborn() override;
    // Monsters have no separate battle stance: setAttackWait leads to kWait as well, so there is
    // nothing to switch.
    void battleToWait() override {}
    void setBattle(bool) override {}
    bool isFireAction() const override;
    bool isWaiting() const override { return current_ == kWait || current_ == kWalk; }
    void changeDir(int16_t direction) override;
    void doing(float dt) override;

private:
    void playBossVoice() const;

    // Kept from the constructor until init hands it to the body; watched, not owned.
    engine::Weak<LoadResutlListener> loadListener_;
    uint32_t monsterModeId_ = 0;
    uint8_t deadEffect_ = 0;
    bool playing_ = true;
};

}  // namespace velora
