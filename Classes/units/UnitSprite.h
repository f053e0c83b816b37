#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Classes/battle/DamagedData.h"
#include "Classes/player/records/GameResult.h"
#include "Classes/units/Unit.h"
#include "Classes/units/ai/AIActionListener.h"
#include "Classes/units/avatars/AvatarListeners.h"

namespace velora {

class BufferListner;
class SkillFast;
class SpriteAI;
class SpriteBase;
class SSkill;
class State;
class UnitWorld;
struct SingleAttackAttribute;

/// A unit with an animated avatar, which walks, fights and dies: the base of players, monsters, mercenaries and pets.
/// Its source is split by topic: UnitSprite{Actions,Skills,Effects,Targets,Attack}.cpp.
class UnitSprite : public Unit, public AIActionListener, public PlayerSpriteListner {
public:
    /// Answers of `loadSprite`. Any but `kLoadAgain` means done.
    enum LoadResult { kNothingLoaded = 0, kLoadAgain = 1, kLoadedLast = 2 };
    /// Answers of `doSkillFast`.
    enum SkillResult : uint8_t {
        kSkillUsed = 0,
        kSkillRefused = 1,
        kSkillForbidden = 2,
        kSkillBusy = 3,
        kSkillSoon = 4
    };
    /// A skill's target type.
    enum SkillTarget : uint8_t { kAtEnemy = 0, kAtFriend = 1, kAtSelf = 2, kAtAnyUnit = 3, kAtNothing = 4 };
    enum ChargeType : int8_t { kPlainCharge = 1, kAbsorbSoulCharge = 3 };
    enum PvpBit : uint16_t { kNoPK = 1, kPvpProtected = 2, kSealProtected = 4, kReviveProtected = 8 };
    /// The value of `getMoveToX` and `getMoveToY` when there is no such point.
    static constexpr float kNoMoveTo = -1;

    /// An attack that waits to be sent.
    struct PendingAttack {
        uint32_t skillId = 0;
        uint64_t targetId = 0;

        explicit operator bool() const { return skillId != 0; }
        PendingAttack take() { return std::exchange(*this, {}); }
    };

    UnitSprite();
    ~UnitSprite() override;

    void update(float dt) override;

    // Numbers.

    const std::string& getUnitName() const { return unitName_; }
    void setUnitName(std::string name) { unitName_ = std::move(name); }
    uint16_t getLevel() const { return level_; }
    void setLevel(uint16_t level) { level_ = level; }
    int32_t getHP() const { return hp_; }
    void setHP(int32_t hp) { hp_ = hp; }
    int32_t getMaxHP() const { return maxHp_; }
    void setMaxHP(int32_t hp) { maxHp_ = hp; }
    int32_t getMP() const { return mp_; }
    void setMP(int32_t mp) { mp_ = mp; }
    int32_t getMaxMP() const { return maxMp_; }
    void setMaxMP(int32_t mp) { maxMp_ = mp; }
    /// Null unless the unit is simulated on the device.
    SingleAttackAttribute* getSingleAttackAttribute() const { return singleAttackAttribute_.get(); }
    void setSingleAttackAttribute(const SingleAttackAttribute& attribute);

    // Sides.

    bool isEnemy(const UnitSprite* other = nullptr) const override;
    /// Whether the camp is on this unit's side.
    bool campEquals(uint8_t camp) const { return getAICamp() / kCampsPerSide == camp / kCampsPerSide; }
    uint16_t getPVPFlag() const { return pvpFlag_; }
    virtual void setPVPFlag(uint16_t flag) { pvpFlag_ = flag; }
    /// Whether it may be attacked.
    bool canPK() const { return (pvpFlag_ & kNoPK) == 0; }
    /// The scripted world that it stands in, or null.
    UnitWorld* getMiniWorld() const;
    /// The scripted world that holds it, else the game world.
    UnitWorld* getWorld() const;

    // The avatar.

    SpriteBase* getRoleShow() const { return avatar_; }
    /// The way that the avatar faces.
    int16_t getDirection() const;
    bool getDelayLoad() const { return delayLoad_; }
    void setDelayLoad(bool delay) { delayLoad_ = delay; }
    /// Loads what was put off, shows the unit and gives a `LoadResult`.
    virtual int loadSprite() { return kNothingLoaded; }
    void setSpriteScale(uint16_t tenths) override;
    void setAlpha(float alpha);
    virtual void setLockedDir(bool) {}
    void resetZorder();
    /// The speed at which the walk is animated at the base rate.
    uint32_t getBaseSpeed() const { return baseSpeed_; }
    void setBaseSpeed(uint32_t speed) { baseSpeed_ = speed; }
    /// How far the texts above its head rise.
    float getUnitInfoHeight() const { return unitInfoHeight_; }
    void setUnitInfoHeight(float height) { unitInfoHeight_ = height; }

    // Stance, life and death.

    void setBattle(bool on);
    bool isBattle() const { return !dead_ && battleTimer_ > 0; }
    bool isFireAction() const;
    /// Leaves an attack or a cast alone.
    virtual void toWait();
    /// Tells whether the avatar could be stopped.
    virtual bool forceWait();
    void toMove();
    void toAttack();
    void toBorn();
    virtual void toDeath();
    virtual void reborn() {}
    bool getDead() const { return dead_; }
    void setDead(bool dead) { dead_ = dead; }
    virtual bool isLive() const { return !dead_; }

    // Damage numbers, shown one a tick.

    void addDamageData(const DamagedData& damage) { damageQueue_.push_back(damage); }
    std::optional<DamagedData> getFrontDamageData();
    void removeDamageList() { damageQueue_.clear(); }
    /// Applies damage that was worked out on the device, and tells whether the unit took it.
    virtual bool aiDamageChange(const DamagedData& damage);
    virtual void playHitSound(int8_t /*kind*/) {}

    // Movement.

    MoveData* getMoveData() { return &moveData_; }
    const MoveData* getMoveData() const { return &moveData_; }
    void setMoveSpeed(int speed) { moveData_.setSpeed(static_cast<int16_t>(speed)); }
    /// In tiles; a story sets it on the units that it makes.
    int16_t getAttackRange() const { return attackRange_; }
    void setAttackRange(int16_t tiles) { attackRange_ = tiles; }
    /// A direction above 3 keeps the facing.
    void setMoveData(int direction, bool moving, float heading);
    /// Stops where it is, without touching its queue.
    void stopMoving() { setMoveData(getDirection(), false, 0); }
    virtual bool canMove() const { return true; }
    /// Works on the front packet of the queue.
    virtual void actProcess();
    void removeActList() { actList_.clear(); }
    /// Replaces the queue by a route to the point.
    virtual void doMoveTo(engine::Point target);
    /// The point at which the world stops the unit's step.
    float getMoveToX() const { return moveTo_.x; }
    void setMoveToX(float x) { moveTo_.x = x; }
    float getMoveToY() const { return moveTo_.y; }
    void setMoveToY(float y) { moveTo_.y = y; }
    /// The tile that the server last reported.
    uint32_t getServerPosX() const { return serverPosX_; }
    void setServerPosX(uint32_t column) { serverPosX_ = column; }
    uint32_t getServerPosY() const { return serverPosY_; }
    void setServerPosY(uint32_t row) { serverPosY_ = row; }
    void setSeverPos(uint32_t column, uint32_t row);
    /// Snaps to a point of the server's.
    void fixPosition(engine::Point point);
    /// Steps just inside the tile, if it stands outside.
    void restPosition(engine::Point tile);
    void setDirectionToTarget();

    static float fixDegree(engine::Point from, engine::Point to);
    /// A point far beyond `point` along the heading.
    static engine::Point createDesPosition(engine::Point point, float heading);
    /// The heading that brings a unit from `current` onto the line through `from`.
    static float fixMoveDegree(engine::Point from, float heading, engine::Point current);
    static int16_t getDirFromDegree(int degree);
    static bool isInRange(engine::Point a, engine::Point b, uint32_t range);

    /// Leaves fading copies of the avatar along a blink.
    void createIncidentalImage(engine::Point from, engine::Point to);
    /// Leaves one copy that grows as it fades.
    void createIncidentalImageEx(float x, float y, float scale, float duration);
    void setShowIncidentalImageEx(bool on);
    void ShowIncidentalImageEx(float) {}

    // Casting. The times of the bars are in seconds.

    void doSkill(const SkillDisplay* display, uint32_t skillId, Unit* target);
    /// Gives a `SkillResult`.
    virtual uint8_t doSkillFast(SkillFast*) { return kSkillRefused; }
    virtual void toSkillFire(uint8_t finishAction);
    void startFlySkill();
    void flySkillBegin() override { startFlySkill(); }
    virtual void cancelSkill();
    void cancelChannel();
    virtual void playEffectSound(uint32_t /*sound*/) {}
    bool getSkilling() const { return skilling_; }
    void setSkilling(bool skilling) { skilling_ = skilling; }
    void setSkillNow(uint32_t skillId) { skillNow_ = skillId; }
    /// The unit at which its last skill was aimed.
    uint64_t getSkillTargetId() const { return skillTargetId_; }
    uint8_t getSkillCastType() const { return skillCastType_; }
    void setSkillCastType(uint8_t finishAction) { skillCastType_ = finishAction; }
    const std::string& getSkillBarShowName() const { return skillBarShowName_; }
    void setSkillBarShowName(std::string name) { skillBarShowName_ = std::move(name); }
    int8_t getChargeType() const { return chargeType_; }
    void setChargeType(int8_t type) { chargeType_ = type; }
    float getChargeTime() const { return charge_.left; }
    void setChargeTime(float seconds) { charge_.left = seconds; }
    float getChargeTimeMax() const { return charge_.total; }
    void setChargeTimeMax(float seconds) { charge_.total = seconds; }
    float getChannelTime() const { return channel_.left; }
    void setChannelTime(float seconds) { channel_.left = seconds; }
    float getChannelTimeMax() const { return channel_.total; }
    void setChannelTimeMax(float seconds) { channel_.total = seconds; }
    float getGatherTime() const { return gather_.left; }
    void setGatherTime(float seconds) { gather_.left = seconds; }
    float getGatherTimeMax() const { return gather_.total; }
    void setGatherTimeMax(float seconds) { gather_.total = seconds; }
    /// Set when the bar runs out, as opposed to being broken off.
    bool getFinishCharge() const { return finishCharge_; }
    void setFinishCharge(bool finished) { finishCharge_ = finished; }
    bool getFinishChannel() const { return finishChannel_; }
    void setFinishChannel(bool finished) { finishChannel_ = finished; }

    void preAttack(uint32_t skillId, uint64_t targetId) { pendingAttack_ = {skillId, targetId}; }
    void preNormalAttack(uint32_t skillId, uint64_t targetId) { pendingNormalAttack_ = {skillId, targetId}; }
    void NewHyperpreAttack(uint32_t skillId, uint64_t targetId) { pendingHyperAttack_ = {skillId, targetId}; }
    void NewSpritepreAttack(uint32_t skillId, uint64_t targetId) { pendingSpriteAttack_ = {skillId, targetId}; }
    /// An attack that first waits for the avatar's hit frame.
    void NewpreAttack(uint32_t skillId, uint64_t targetId);
    virtual void processSendSkill() {}

    // Buffs and effects.

    /// The states that one unit shows at most: far more than play puts on one, and anyone's skills may.
    static constexpr size_t kMostStates = 64;

    /// A state that the unit already has only refreshes that one. Beyond the most that it shows, the oldest goes.
    void addBuff(State* state);
    /// A count other than 0 only changes the state's count.
    void removeBuff(uint64_t stateId, uint32_t count);
    State* getStateFromUID(uint64_t stateId) const;
    std::vector<State*> getStates() const;
    void setBufferListner(BufferListner* listener);
    void removeBufferListner() { bufferListener_.reset(); }
    /// Puts the buffs that hover over the head above texts of that height.
    void resetBuff7892Pos(float height);

    void addEffect(uint32_t resource, uint32_t direction, uint32_t sound, int extra);
    /// A lasting effect that is not yet added anywhere; null when both are 0.
    Unit* resetEffect(uint16_t resource, uint16_t sound);
    /// Shows the current skill's fire effect at a point of the map.
    void createSkillElement(engine::Point point);
    void setLvUpEffect();
    void setRankUpEffect();
    void setPhysicEffect(uint32_t kind) override;
    std::string getPhysicEffectPath(uint32_t picture) const;
    void addFacePic(int face);

    // The AI and its skills.

    SpriteAI* getSpriteAI() const { return spriteAI_.get(); }
    void setSpriteAI(std::unique_ptr<SpriteAI> ai);
    /// An AI of "newtxt/ai.xml"; 0 is none.
    void setSpriteAIById(uint8_t id);
    void releaseAIData();
    void pauseAI();
    void resumeAI();
    bool isAIRunning() const;
    uint64_t getAIEnemyId() const { return aiEnemyId_; }
    void setAIEnemyId(uint64_t unitId) { aiEnemyId_ = unitId; }
    uint64_t getAIFriendId() const { return aiFriendId_; }
    void setAIFriendId(uint64_t unitId) { aiFriendId_ = unitId; }

    /// Keeps the skills with the longest cool-downs first. They are watched: their owner must keep them.
    void addAISkill(SkillFast* skill);
    /// At the end of the list.
    void addSkillData(SkillFast* skill);
    /// A story's skill, through the slot that the local skill server keeps for it; nothing without that server.
    void addSkillData(SSkill* skill);
    void removeAISkill();
    /// The shortest reach among the AI's skills, in tiles.
    int16_t getAIMinRange() const { return aiMinRange_; }
    void setAIMinRange(int16_t tiles) { aiMinRange_ = tiles; }
    virtual SkillFast* getSkillFast(int skillId) const;
    /// The first usable skill that reaches the target, else the last usable one.
    SkillFast* selectSkill(const Unit* target) const;
    GameResult isSkillUsable(const SkillFast* skill) const;
    void updateSkillCD(float dt);

    UnitSprite* getNearAITargetByType(uint32_t range, uint8_t kind) const;
    UnitSprite* getNearAITargetByCamp(uint32_t range, uint8_t camp) const;
    UnitSprite* getAITargetByCampId(uint32_t range, uint8_t camp) const;
    /// The first living enemy that aims at this unit.
    UnitSprite* getAttackEnemy() const;
    /// Where to stand to be `reach` pixels from the target.
    engine::Point getVaildAtkPoint(engine::Point target, uint32_t reach) const;

    engine::Point getBornPoint() const override { return getCurrentPoint(); }
    engine::Point getCurrentPoint() const override;
    engine::Point getTargetPoint(uint8_t kind) const override;
    int32_t getTargetHP(uint8_t kind) const override;
    bool aiTargetCanPK() const override;
    bool isMoving() const override { return !actList_.empty(); }
    bool canMoveToGrid(int column, int row) const override;
    bool haveTarget(uint8_t kind) const override { return targetId(kind) != 0; }
    bool isTargetInRange(uint8_t kind, uint16_t range) const override;
    bool searchTarget(uint8_t kind, uint16_t range, int16_t camp) override;
    void removeTarget(uint8_t kind) override;
    bool lockAttackEnemy(uint8_t kind) override;
    void standSprite() override;
    void moveSprite(engine::Point target, uint8_t direction, bool findPath) override;
    void aiAttackEnemy(int16_t camp) override;

protected:
    /// A cast bar, in seconds.
    struct Bar {
        float left = 0;
        float total = 0;

        void start(float seconds) { left = total = seconds; }
    };
    /// The finish action of a skill that is fired without an attack animation.
    static constexpr uint8_t kFireAtOnce = 2;
    /// Skill times and cool-downs count in tenths of a second.
    static constexpr float kTenthsPerSecond = 10;

    /// Adds the avatar as a child.
    void setAvatar(SpriteBase* avatar);
    /// The avatar's main layer; null until it is loaded.
    SpriteExt1* getPicture() const;
    /// The top of that picture, from the feet.
    float getPictureTop() const;
    /// Ends the delayed loading and shows the unit.
    void finishLoading();
    /// False if the subclass has dealt with the packet itself.
    virtual bool shouldActProcess(const ActPack&) { return true; }
    /// Replaces the queue by the route, at the present speed.
    void walkRoute(ActQueue route);
    /// Whether a move follows the front packet.
    bool isMoveNext() const { return actList_.size() > 1 && actList_[1].kind == ActPack::kMove; }
    virtual void countBattle(float dt);
    /// 0 after a charge, 1 after a channel.
    virtual void skillChargeAndChannelOver(int) {}
    bool hasRunningBar() const { return charge_.left != 0 || channel_.left != 0 || gather_.left != 0; }

    /// Whom a skill of that target type is used on; 0 is nobody.
    uint64_t chooseSkillTarget(uint8_t targetType) const;
    static bool lacksItemFor(const SkillFast& skill);
    /// Only an instant skill without a target can be used on the run.
    void stopForSkill(uint8_t targetType, const SkillDisplay& display);
    /// Shows the cast of a slot's skill, notes the attack and stops the unit for it.
    void castFromSlot(const SkillFast& skill);
    /// The parts of `toSkillFire`, in their order.
    void showFireEffect();
    void releaseSkill(uint32_t defaultSound);

    SpriteBase* avatar_ = nullptr;
    MoveData moveData_;
    std::optional<SkillDisplay> skillDisplay_;
    Bar charge_;
    Bar channel_;
    Bar gather_;
    float battleTimer_ = 0;
    uint64_t skillTargetId_ = 0;
    PendingAttack pendingAttack_;
    PendingAttack pendingNormalAttack_;
    PendingAttack pendingHyperAttack_;
    PendingAttack pendingSpriteAttack_;
    PendingAttack pendingNewAttack_;
    std::vector<engine::Weak<SkillFast>> aiSkills_;
    float aiSkillDelay_ = 0;

private:
    static constexpr int kCampsPerSide = 10;

    void showDamage();
    void playDamageSound(const DamagedData& damage) const;
    void caculateAnimSpeed();
    void countBuffTime(float dt);
    void skillCharging(float dt);
    void addBlinkEffect(const char* path);

    /// These three tell whether the packet is left for `getNewAct` to finish.
    bool runPacket(const ActPack& pack);
    bool runMove(const ActPack& pack);
    bool runAttack(const ActPack& pack);
    void runLastLeg(const ActPack& pack, engine::Point end);
    void runNextPacket();
    void getNewAct(const ActPack& pack);

    bool reaches(const SkillFast& skill, const Unit* target) const;
    void noteAISkillRange(const SkillFast& skill);
    uint64_t targetId(uint8_t kind) const;
    Unit* findUnit(uint64_t unitId) const;
    Unit* preferredTarget() const;
    std::vector<UnitSprite*> livingCandidates() const;
    bool searchByCamp(uint16_t range, uint8_t camp);
    bool settleAim(int16_t camp);
    std::optional<engine::Point> chooseAttackPoint(const SkillFast& skill, engine::Point target);
    std::optional<float> chooseFormationDegree(engine::Point target, int reach) const;
    std::optional<engine::Point> findFormationPoint(engine::Point target, int radius, float degree) const;
    static engine::Point getMercenaryFixPosition(engine::Point centre, float radius, float degree);
    float getMercenaryDegree(engine::Point centre, float radius, float first, float second) const;
    float getMercenaryFixDegree(float degree, float step) const;
    bool canStandAt(engine::Point position) const;

    std::string unitName_;
    uint16_t level_ = 0;
    int32_t hp_ = 0;
    int32_t maxHp_ = 0;
    int32_t mp_ = 0;
    int32_t maxMp_ = 0;
    uint16_t pvpFlag_ = kNoPK;
    bool dead_ = false;
    bool delayLoad_ = false;
    float unitInfoHeight_ = 0;
    std::unique_ptr<SingleAttackAttribute> singleAttackAttribute_;

    std::deque<DamagedData> damageQueue_;
    float damageTimer_ = 0;    ///< since the first number of a burst; 0 between bursts
    int16_t damageStack_ = 0;  ///< the slot of the burst's last number; the sign is its side
    engine::Weak<BufferListner> bufferListener_;

    engine::Point moveTo_{kNoMoveTo, kNoMoveTo};
    uint32_t serverPosX_ = 0;
    uint32_t serverPosY_ = 0;
    uint32_t baseSpeed_;
    int32_t lastAnimSpeedBase_ = 0;
    bool lastMoveFlag_ = false;

    uint32_t skillNow_ = 0;
    uint8_t skillCastType_ = 0;
    int8_t chargeType_ = kPlainCharge;
    bool skilling_ = false;
    bool finishCharge_ = false;
    bool finishChannel_ = false;
    std::string skillBarShowName_;

    std::unique_ptr<SpriteAI> spriteAI_;
    uint64_t aiEnemyId_ = 0;
    uint64_t aiFriendId_ = 0;
    int16_t attackRange_ = 0;
    int16_t aiMinRange_ = 0;  ///< the shortest reach among the AI's skills, in tiles
    uint8_t kiteCount_ = 0;   ///< changes of place since the last cast
};

}  // namespace velora
