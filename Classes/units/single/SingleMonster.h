#pragma once

#include "Classes/units/kinds/Monster.h"

namespace velora {

/// A monster that lives on the device: it is born, fights by its AI, dies, lies for a while and may be born again.
class SingleMonster : public Monster {
public:
    enum LifeState : uint8_t { kHidden = 0, kBorn = 1, kActive = 2, kDead = 4, kWaiting = 5 };

    static SingleMonster* initSingleMonster() { return engine::create<SingleMonster>(); }
    SingleMonster();

    /// Gives birth to it on a tile.
    virtual void initData(int tileX, int tileY, int direction, bool canReborn, int16_t birthEffectA,
                          int16_t birthEffectB);
    void update(float dt) override;

    LifeState getState() const { return state_; }
    void setState(LifeState state);
    bool isLive() const override { return state_ != kHidden && state_ != kDead; }
    bool aiDamageChange(const DamagedData& damage) override;
    void toDeath() override;
    void reborn() override;
    /// Takes it off the map for good.
    void setUnShow();
    /// How many seconds it lies there when dead.
    void setDeathTimeMax(int seconds) { deathTimeMax_ = static_cast<uint16_t>(seconds); }
    engine::Point getBornPoint() const override;

    /// Chooses the attack animation of the next skill.
    void toAttackByAction(int actionId) { attackActionId_ = actionId; }
    /// Only the two attacks are played.
    void playActionByActId(int actionId);
    uint8_t doSkillFast(SkillFast* skill) override;
    void toSkillFire(uint8_t finishAction) override;
    void cancelSkill() override;
    void processSendSkill() override;

    // Kept for the story.
    bool getCanReborn() const { return canReborn_; }
    bool getLoadNeedKeep() const { return loadNeedKeep_; }
    void setLoadNeedKeep(bool keep) { loadNeedKeep_ = keep; }
    int getSlowlyActionId() const { return slowlyActionId_; }
    void setSlowlyActionId(int actionId) { slowlyActionId_ = actionId; }
    int getSlowlyActionStartFrame() const { return slowlyActionStartFrame_; }
    void setSlowlyActionStartFrame(int frame) { slowlyActionStartFrame_ = frame; }
    float getMonsterH() const { return monsterH_; }
    void setMonsterH(float height) { monsterH_ = height; }

protected:
    void giveBirth(engine::Point position, int direction, bool canReborn, int16_t birthEffectA, int16_t birthEffectB);

private:
    void doAI(float dt);
    void vanish();
    void placeOnMap(engine::Point position);

    LifeState state_ = kHidden;
    float stateTimer_ = 0;
    uint8_t savedPeaceFlag_ = 0;
    engine::Point bornPoint_;
    bool canReborn_ = false;
    int16_t birthEffectA_ = 0;
    int16_t birthEffectB_ = 0;
    uint16_t deathTimeMax_ = 0;
    int attackActionId_ = 0;
    bool loadNeedKeep_ = false;
    int slowlyActionId_ = -1;
    int slowlyActionStartFrame_ = -1;
    float monsterH_ = 100;
};

/// The story's dragon, whose breath may be a built scene and shakes the camera.
class SingleMonsterDragon : public SingleMonster {
public:
    static constexpr uint16_t kShowId = 1057;

    static SingleMonsterDragon* initSingleMonsterDragon() { return engine::create<SingleMonsterDragon>(); }

    void initData(int tileX, int tileY, int direction, bool canReborn, int16_t birthEffectA,
                  int16_t birthEffectB) override;
    void setLockedDir(bool locked) override;
    void doMoveTo(engine::Point target) override;
    void toSkillFire(uint8_t finishAction) override;

private:
    void showBuiltFireEffect(uint16_t effect);
};

}  // namespace velora
