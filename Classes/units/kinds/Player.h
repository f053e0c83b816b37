#pragma once

#include <string>

#include "Classes/units/UnitSprite.h"

namespace velora {

class MonsterSprite;
class PlayerSprite;

/// A player's figure, with the name, title and guild above its head.
class Player : public UnitSprite, public AtkActionListener {
public:
    /// Whether the settings show the head line of that tag: the name, the title or the guild's name.
    static bool isHeadLineWanted(int tag);
    enum PlayerTag { kEnemyArrowTag = 223, kKillCountTag = 301 };

    static Player* initPlayer() { return engine::create<Player>(); }
    bool init() override;
    int loadSprite() override;

    uint32_t getRoleId() const { return roleId_; }
    void setRoleId(uint32_t roleId) { roleId_ = roleId; }
    uint8_t getNation() const { return nation_; }
    void setNation(uint8_t nation) { nation_ = nation; }
    uint8_t getGender() const { return gender_; }
    void setGender(uint8_t gender);
    uint8_t getPro() const { return pro_; }
    void setPro(uint8_t profession);
    /// Also dresses it in that profession's defaults.
    void changePro(uint8_t profession);
    const std::string& getTitle() const { return title_; }
    void setTitle(std::string title);
    const std::string& getLegionName() const { return legionName_; }
    void setLegionName(std::string name) { legionName_ = std::move(name); }
    /// Of a hostile camp, which an arrow over its head shows.
    bool getIsFriendEmemy() const { return isFriendEmemy_; }
    void setIsFriendEmemy(bool hostile) { isFriendEmemy_ = hostile; }
    int32_t getShowKillingCount() const { return showKillingCount_; }
    void setShowKillingCount(int32_t count) { showKillingCount_ = count; }
    bool getIsScaleKillingCount() const { return isScaleKillingCount_; }
    void setIsScaleKillingCount(bool enlarged) { isScaleKillingCount_ = enlarged; }
    bool getTeamMate() const { return teamMate_; }
    void setTeamMate(bool teamMate) { teamMate_ = teamMate; }
    int16_t getMoveSpeed() const { return moveData_.speed; }
    void setPVPFlag(uint16_t flag) override;

    PlayerSprite* getPlayerSprite() const { return playerSprite_; }
    /// Dresses it in the defaults.
    void reset();
    /// The avatar's 19 slots.
    const uint32_t* getEquipArray() const;
    void setEquipArray(const uint32_t* equipment);
    int16_t getHorseOffset() const;
    uint32_t getHorseEffectId() const;
    void onlyHorse();
    void showAll();
    bool isWaiting() const;
    void changeToMonsterAvatar(uint16_t modelId);
    void testChangeAvatar(uint16_t modelId) { changeToMonsterAvatar(modelId); }

    void setShowName(bool show) override;
    void refreshHeadKillingCount(int32_t count, bool enlarged);
    void setSelectedEffect(bool on) override;
    /// Redraws the ring and the name after a change of who may fight whom.
    virtual void updateSelectEff();

    /// Shows the use of an item that takes that many tenths of a second.
    void useItem(float tenths);
    void toSkillFire(uint8_t finishAction) override;
    void getAtkFrame() override;
    void playHitSound(int8_t kind) override;
    void toDeath() override;
    void reborn() override;

protected:
    /// How it stands to the hero.
    enum class Standing : uint8_t { Unknown, Harmless, Hostile, HostileToProtectedHero };
    /// Of a standing figure's head, from its feet.
    static constexpr float kHeadTop = -182;

    Standing getStanding() const;
    /// The first profession's male figure is taller than the rest.
    float getHeadTop() const;
    /// How far the mount lifts the head.
    float getRidingLift() const;
    /// Where the first line over the head stands: the name, or what stands in its place. A gap above the head, and
    /// above the mount where mounts are shown.
    float headLineBase() const;
    void removeHeadLabels();

    Standing nameColorKind_ = Standing::Unknown;

private:
    uint32_t getNameColor() const;
    /// These give the top of what then stands above the head.
    float showHeadInfo();
    float showLine(int tag, int zOrder, const std::string& markup, bool visible, float top);
    float showEnemyArrow(float top);
    void showKillCount(float top);
    void showBody(bool show);
    /// Shows his head lines as the settings ask, and what stands with them, or hides them all.
    void showHeadLines(bool show);
    void playAttackSound();
    void playVoice(const std::string& cry) const;

    uint32_t roleId_ = 0;
    uint8_t nation_ = 0;
    uint8_t gender_ = 0;
    uint8_t pro_ = 1;
    std::string title_;
    std::string legionName_;
    bool isFriendEmemy_ = false;
    int32_t showKillingCount_ = 0;
    bool isScaleKillingCount_ = false;
    bool teamMate_ = false;
    int32_t atkSoundCount_ = 6;  ///< attacks since the last cry; starts so that the first one has a cry
    Standing selectKind_ = Standing::Unknown;
    PlayerSprite* playerSprite_ = nullptr;
    MonsterSprite* monsterSprite_ = nullptr;
    bool showName_ = false;
};

}  // namespace velora
