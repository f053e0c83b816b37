#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Classes/battle/records/FastSlots.h"
#include "Classes/player/hero/HeroListeners.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/units/motion/FollowTarget.h"
#include "Classes/units/motion/MoveReport.h"

namespace engine {
class Label;
}

namespace velora {

class InteractMetiral;
class ItemFast;
class MercenaryUnit;
class NotificationNickNameUpdated;

/// The hero: the unit that the player steers. The world builds a new one on every map.
/// Its source is split by topic: User{Reports,Skills,Slots,Routes,AutoFight}.cpp.
class User : public Player, public LuaApiWrapper_Caster, public WorldMapEffectListener {
public:
    /// What the server can forbid, as bits of the mask of `setARL`.
    enum Restriction : uint32_t {
        kNoMovement = 1 << 0,
        kNoSkills = 1 << 2,
        kNoControl = 1 << 3,
        kNoItems = 1 << 4,
        kStopMoving = 1 << 8,
    };

    /// Null while there is no hero.
    static User* getInstance();
    /// Becomes the hero again, after one of a scripted world.
    void becomeInstance();
    static User* initUser() { return engine::create<User>(); }
    User();
    ~User() override;
    bool init() override;
    void update(float dt) override;

    // Numbers.

    /// Its unit id as text.
    std::string getUid() const { return std::to_string(getUnitId()); }
    int32_t getGS() const { return gs_; }
    void setGS(int32_t gs) { gs_ = gs; }
    uint32_t getExp() const { return exp_; }
    void setExp(uint32_t exp) { exp_ = exp; }
    uint32_t getMaxExp() const { return maxExp_; }
    void setMaxExp(uint32_t exp) { maxExp_ = exp; }
    uint32_t getPower() const { return power_; }
    void setPower(uint32_t power) { power_ = power; }
    uint32_t getMaxPower() const { return maxPower_; }
    void setMaxPower(uint32_t power) { maxPower_ = power; }
    /// In per cent.
    uint8_t getPowerProportion() const;
    bool isPowerFull() const { return maxPower_ != 0 && power_ == maxPower_; }

    State* getStateFromID(int buffId) const;
    bool findStateFromID(int buffId) const { return getStateFromID(buffId) != nullptr; }
    bool HasBuff(const char* who, uint32_t stateId) const override;

    // The target.

    void setAim(Unit* aim) override;
    void removeAim() override;
    void setTargetListner(TargetListner* listener) { targetListener_ = listener; }
    /// Whether the player chose the target.
    bool getIsLocked() const { return isLocked_; }
    void setIsLocked(bool locked) { isLocked_ = locked; }
    /// The unit that the player confirmed, by a second tap, as the one to fight.
    uint64_t getSelectAim() const { return selectAim_; }
    void setSelectAim(uint64_t unitId);
    void updateSelectEff() override;

    // Above its head.

    void setShowName(bool show) override;
    /// Shows that it runs or fights by itself, or else its name.
    void refreshShowTip();
    /// `text` has a placeholder for the dots; an empty one removes the tip.
    void setShowTip(const std::string& text);
    /// Shows each of the hero's head texts (his name, title and guild, the tip of his walk) only while it lies on none
    /// of `others`, the world's other texts on the screen and the figures drawn over him: the portrait names him, and
    /// the name of whoever he stops by, or of the portal he walks into, stays readable. Nor does one stand beside any
    /// of `names`, those over the others, near enough to read as one with it.
    void keepHeadTextsClearOf(std::span<const engine::Rect> others, std::span<const engine::Rect> names = {});
    /// Where each of his head texts that the settings show lies on the screen, hidden or shown: his name, title and
    /// guild, and the tip of his walk. `texts` is emptied first.
    void headTextsOnScreen(std::vector<engine::Rect>& texts) const;
    /// As `headTextsOnScreen`, those of them that show.
    void shownHeadTextsOnScreen(std::vector<engine::Rect>& texts) const;
    /// Where the hero and those texts lie on the screen.
    engine::Rect headAreaOnScreen() const;
    void soulEffect();

    // Reports to the server.

    /// Sends what is due. The world calls it in every frame, after it has moved the units.
    virtual void processSync();
    virtual void processSendPos();
    /// The world calls this after each step.
    void move(float dt);
    void changeDir(int16_t direction);
    void toWait() override;
    /// Whether it stands on a portal. A portal fires once for each stay, unless forced.
    bool checkMapChange(bool force);
    uint16_t getSendMapId() const { return sendMapId_; }
    void setSendMapId(uint16_t mapId) { sendMapId_ = mapId; }
    /// Set while it stands on a portal that must not fire again.
    bool getIsLoadMap() const { return isLoadMap_; }
    void setIsLoadMap(bool set) { isLoadMap_ = set; }
    /// Set while a change of map is on its way.
    bool getIsSendChangeMap() const { return isSendChangeMap_; }
    void setIsSendChangeMap(bool set) { isSendChangeMap_ = set; }
    /// Set while the mini world walks the hero, and cleared once it stands.
    bool getIsOnTheMove() const { return isOnTheMove_; }
    void setIsOnTheMove(bool moving) { isOnTheMove_ = moving; }

    // Skills.

    GameResult checkCanSkill() const;
    virtual GameResult isUsable(const SkillFast* skill) const;
    uint8_t doSkillFast(SkillFast* skill) override { return doSkillFast(skill, true); }
    uint8_t doSkillFast(SkillFast* skill, bool withMapAnimation);
    bool useHyperNormal();
    void processSendSkill() override;
    /// Tells the server if a bar was running.
    void cancelSkill() override;
    void cancelCurSkill();
    void setSkillType(int16_t skillId);
    void playEffectSound(uint32_t sound) override;
    void worldMapEffectCallback(SkillFast*) override {}
    bool getPlaySpSkill() const { return playSpSkill_; }
    void setPlaySpSkill(bool play) { playSpSkill_ = play; }

    // The hero wears no runes.
    void setShowRunes(int, int) {}
    void setShowRunesType(int) {}
    void updateRunnesPosition() {}
    bool canRunnesSkill() const { return false; }

    // Shortcut slots, which belong to the player's record. Cool-downs are in tenths of a second.

    FastSlots* getAllFast() const { return allFast_; }
    void setAllFast(FastSlots* slots) { allFast_ = slots; }
    /// Null for an empty slot, and beyond the last.
    Fast* getFast(size_t index) const;
    void setFast(Fast* fast, uint32_t index);
    /// For the server's changes. Null empties the slot.
    void changeFast(Fast* fast, uint8_t index);
    void setFastChangeListner(FastChangeListner* listener) { fastChangeListener_ = listener; }
    static bool isAvaible(const Fast* fast);
    /// Puts the other skills on the short cool-down that follows any use.
    void coolDownAll(const Fast* used);
    /// Mode 0 sets what is left of a skill's cool-down, and mode 1 ends it.
    void upDateCoolDown(uint8_t index, uint8_t mode, float value);
    void finishCoolDown(uint32_t skillId);
    GameResult checkCanItem() const;
    void doItemFast(const ItemFast* item);

    // Gathering.

    void setGathering(const InteractMetiral* material);
    /// Ends a gathering that ran to its end, by the hero's own count or by the server's word that the material is
    /// taken: the bar fills and goes, and the hero lets go of the material.
    void finishGathering();
    bool getIsFinishGather() const { return isFinishGather_; }
    void setIsFinishGather(bool finished) { isFinishGather_ = finished; }

    // Walking by itself: following a unit, or running to a point. Either cancels the other.

    FollowTarget* getFollow() const { return follow_.get(); }
    bool isFollowTarget() const { return follow_ != nullptr; }
    void setFollow(std::unique_ptr<FollowTarget> follow);
    /// Tells whether it was following.
    bool cancelFollow();
    /// Without `force`, a skill is cancelled only along with a follow.
    void cancelFollowAndSkill(bool force);

    FollowTarget* getAutoRun() const { return autoRun_.get(); }
    void setAutoRun(std::unique_ptr<FollowTarget> run);
    void cancelAutoRun();
    /// The end of a run that may cross maps, in tiles. Map 0 is none.
    void setAutoRunTarget(uint16_t mapId, uint16_t x, uint16_t y);
    uint16_t getAutoRunMapId() const { return autoRunMapId_; }
    void setAutoRunMapId(uint16_t mapId);
    uint16_t getAutoRunX() const { return autoRunX_; }
    void setAutoRunX(uint16_t x) { autoRunX_ = x; }
    uint16_t getAutoRunY() const { return autoRunY_; }
    void setAutoRunY(uint16_t y) { autoRunY_ = y; }
    /// `data` and `uiId` are only handed back to the listener.
    void setAutoRunTargetLiser(AutoRunListener* listener, void* data, int uiId);
    void* getAutoRunData() const { return autoRunData_; }
    void setAutoRunData(void* data) { autoRunData_ = data; }
    void autoMoveEnd();
    /// One tick along a route. Only its last point is reached from `arriveRange` away.
    void commandListProcess(ActQueue& route, float arriveRange);
    void actProcess() override;
    bool isMoving() const override;

    // Fighting by itself, and its mercenaries.

    void startAI();
    void stopAI();
    void updateAISkillList();
    uint64_t getMercenaryUnitId() const { return mercenaryUnitId_; }
    void setMercenaryUnitId(uint64_t unitId) { mercenaryUnitId_ = unitId; }
    MercenaryUnit* getCurMercenaryUnit() const;
    uint8_t getMercenaryAttackMode() const;
    /// Gives the unit that AI, and saves the mode as the setting.
    void setMercenaryAttackMode(uint64_t unitId, uint8_t mode);
    /// By the id of the mercenary's record, as text.
    void setMercenaryAttackMode(const std::string& mercenaryId, uint8_t mode);
    /// A value of 0 takes the unit out of the battle.
    void setMercenaryBattle(uint64_t unitId, uint32_t value);
    const std::map<uint64_t, uint32_t>& getMercenaryBattle() const { return battleMercenaries_; }
    /// Its place in the order of ids; their number if it is not in the battle.
    int getMercenaryBattleIndex(uint64_t unitId) const;
    bool IsSelfBattleMercenary(uint64_t unitId) const { return battleMercenaries_.contains(unitId); }

    // Restrictions.

    /// Stores a mask of `Restriction`s and stops whatever it forbids.
    void setARL(uint32_t mask);
    bool canMove() const override { return !isRestricted(kNoMovement); }
    bool canControl() const { return !isRestricted(kNoControl); }
    /// Stops nothing, unlike `setARL`.
    void setCanControl(bool on);
    bool userPVPProtect() const { return isProtected(kPvpProtected); }
    bool userSealPVPProtect() const { return isProtected(kSealProtected); }
    bool userReviveProtect() const { return isProtected(kReviveProtected); }

    /// Set by the world while the player walks it by hand.
    bool autoSelectTarget = false;

protected:
    void skillChargeAndChannelOver(int) override { cancelAllCanCoolDown(false); }
    void removeAbsorbSoulEffect();

private:
    /// Calls `visit` with each of his head texts that the settings show, hidden or shown.
    template <class Visit>
    void forEachHeadText(Visit visit) const;

    bool isRestricted(Restriction restriction) const { return (arlFlags_ & restriction) != 0; }
    bool isProtected(PvpBit protection) const { return !canPK() && (getPVPFlag() & protection) != 0; }
    void onNotificated(NotificationNickNameUpdated& renamed);
    void updateShowTip(float dt);
    /// Where his name would stand.
    void placeShowTip();
    void updateGathering(float dt);

    void preSendPos(int8_t state);
    bool checkSend() const;
    void sendMove(int8_t state) const;
    void enterPortal(engine::Point portal);

    bool checkWeapon() const;
    bool isNormalAttack(const Fast& fast) const;
    void startSkill(SkillFast& skill);

    /// Calls `call(Fast&)` for every slot that is not empty.
    template <class Call>
    void forEachFast(Call&& call) const {
        for (size_t index = 0; index < kFastSlotCount; ++index) {
            if (Fast* fast = getFast(index)) {
                call(*fast);
            }
        }
    }
    std::optional<size_t> findSlot(uint32_t id) const;
    void announceSlot(Fast* fast, uint32_t index);
    void userSkillCD(float dt);
    void cancelAllCanCoolDown(bool all);

    void doFollowTarget();
    void approachTarget();
    void useSkillOnArrival(SkillFast& skill);
    void finishRoute();
    void meetQuestNpc(uint32_t templateId);
    void updateAI(float dt);

    int32_t gs_ = 0;
    uint32_t exp_ = 0;
    uint32_t maxExp_ = 0;
    uint32_t power_ = 0;
    uint32_t maxPower_ = 0;
    uint32_t arlFlags_ = 0;
    bool isFinishGather_ = false;

    engine::Weak<TargetListner> targetListener_;
    uint64_t selectAim_ = 0;
    bool isLocked_ = false;

    engine::Label* tipLabel_ = nullptr;
    float tipLeft_ = 0;
    std::string tipText_;
    float tipTimer_ = 0;
    uint8_t tipDots_ = 0;

    MoveReport report_;
    uint16_t sendMapId_ = 0;
    bool isLoadMap_ = true;
    bool isSendChangeMap_ = false;
    bool isOnTheMove_ = false;

    FastSlots* allFast_ = nullptr;
    engine::Weak<FastChangeListner> fastChangeListener_;
    engine::Weak<SkillFast> curSkillFast_;
    bool playSpSkill_ = false;

    std::unique_ptr<FollowTarget> follow_;
    std::unique_ptr<FollowTarget> autoRun_;
    uint16_t autoRunMapId_ = 0;
    uint16_t autoRunX_ = 0;
    uint16_t autoRunY_ = 0;
    engine::Weak<AutoRunListener> autoRunListener_;
    void* autoRunData_ = nullptr;
    int autoRunUIID_ = 0;

    uint64_t mercenaryUnitId_ = 0;
    std::map<uint64_t, uint32_t> battleMercenaries_;
};

}  // namespace velora
