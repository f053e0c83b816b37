#pragma once

#include "Classes/units/UnitSprite.h"

namespace velora {

class MonsterSprite;

/// A monster or a boss.
class Monster : public UnitSprite, public LoadResutlListener {
public:
    static Monster* initMonster() { return engine::create<Monster>(); }
    /// For monsters that are made on the device. `scale` is in tenths.
    static Monster* initMonster(uint32_t unused, uint8_t templateType, const std::string& name, uint16_t showId,
                                uint16_t scale, uint16_t shadowId, uint32_t eleType, uint8_t deadEffect,
                                int16_t direction);
    Monster();
    bool init() override;
    void update(float dt) override;
    int loadSprite() override;

    MonsterSprite* getMonsterSprite() const { return monsterSprite_; }
    uint32_t getModeId() const { return modeId_; }
    void setModeId(uint32_t id);
    uint8_t getTemplateType() const { return templateType_; }
    void setTemplateType(uint8_t type) { templateType_ = type; }
    /// Whether "newtxt/monsterType.ini" lists its template type.
    bool checkIsBoss() const;
    bool checkIsFieldBoss() const;

    /// Builds a boss's health bar, once the picture is loaded.
    void showHP();
    /// A boss's health bar stands while he lives: the world's names ask this when they show it again.
    bool livesForHisBar() const { return getHP() >= 1 && getMaxHP() >= 1; }
    void setShowName(bool show) override;
    void setSelectedEffect(bool on) override;
    void toDeath() override;

    void loadResutl(int layer, bool loaded, int) override;
    void loadExt(int, std::string, std::string) override {}

private:
    float getHeadLine() const;
    void updateHpFill();
    bool hasOwnDeath() const;
    void showDeathEffect();
    engine::Size getPictureSize() const;

    MonsterSprite* monsterSprite_ = nullptr;
    uint32_t modeId_ = 0;
    uint8_t templateType_ = 0;
    engine::Weak<engine::Sprite> hpFill_;
    engine::Size hpFillSize_;
    bool isBoss_ = false;
    bool showName_ = false;
};

}  // namespace velora
