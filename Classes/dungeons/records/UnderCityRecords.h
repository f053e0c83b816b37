/*
 * Value records for the dungeon screens: chapters and their dungeons, possible rewards, listed
 * players, results, cards, companions and stamina offers. Each starts from defaults and has a
 * `read` that takes a net package; the result and the card reward can also be built straight from
 * values. A chapter owns its dungeons by value, so a copy of it is independent. The few setters
 * cover state that may change after reading, such as times left, the unlock flag and hit points.
 * The records only store: nothing here counts a time down or checks a range.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

// A dungeon's "quality" is its difficulty, 0 to 2, and "power" is stamina.

/// One dungeon of a chapter.
class UnderCityChapterItemData {
public:
    void read(NetPackage* package);

    uint32_t getId() const { return id_; }
    // The reference lives no longer than the record, and a record inside a chapter moves when the
    // chapter's list grows or is replaced. Copy the string to keep it.
    const std::string& getName() const { return name_; }
    uint32_t getIcon() const { return icon_; }
    uint8_t getMopUpQuality() const { return mopUpQuality_; }
    void setMopUpQuality(uint8_t mopUpQuality) { mopUpQuality_ = mopUpQuality; }
    float getMopUpTime() const { return mopUpTime_; }
    // Stored as given. The record has no clock, so whoever counts down must write the remainder
    // back.
    void setMopUpTime(float mopUpTime) { mopUpTime_ = mopUpTime; }
    bool getUnLock() const { return unLock_; }
    void setUnLock(bool unLock) { unLock_ = unLock; }
    uint8_t getUnlockLv() const { return unlockLv_; }
    const std::string& getUnlockInfo() const { return unlockInfo_; }
    uint8_t getScoreStage() const { return scoreStage_; }

private:
    uint32_t id_ = 0;
    std::string name_;
    uint32_t icon_ = 0;
    // The default 0 is also a valid difficulty, so this value alone cannot tell that none has been
    // chosen.
    uint8_t mopUpQuality_ = 0;
    float mopUpTime_ = 0;  ///< seconds left of a running mop-up
    bool unLock_ = false;
    uint8_t unlockLv_ = 0;
    std::string unlockInfo_;
    uint8_t scoreStage_ = 0;  ///< the best grade so far, 0 for none
};

/// One chapter of dungeons.
class UnderCityChapterData {
public:
    void read(NetPackage* package);

    const std::string& getTitleName() const { return titleName_; }
    const std::vector<UnderCityChapterItemData>& getChapterItemList() const { return items_; }
    // Lets a caller update a dungeon in place, for example its mop-up time. Bind the result to a
    // reference: a copy of the list would take the change and leave the chapter as it was.
    std::vector<UnderCityChapterItemData>& getChapterItemList() { return items_; }

private:
    std::string titleName_;
    std::vector<UnderCityChapterItemData> items_;
};

/// A reward that a dungeon can give.
class UnderCiytAwardItem {
public:
    void read(NetPackage* package);

    uint32_t getId() const { return id_; }
    const std::string& getName() const { return name_; }
    uint8_t getQuality() const { return quality_; }
    uint32_t getIcon() const { return icon_; }

private:
    uint32_t id_ = 0;
    std::string name_;
    uint8_t quality_ = 0;
    uint32_t icon_ = 0;
};

/// A player whom the strategy screen lists.
class UnderCiyteMemery {
public:
    void read(NetPackage* package);

    uint32_t getId() const { return id_; }
    const std::string& getName() const { return name_; }
    const std::string& getZhiye() const { return zhiye_; }

private:
    uint32_t id_ = 0;
    std::string name_;
    std::string zhiye_;  ///< the name of the profession
};

/// The outcome of a cleared dungeon.
class UnderCityResult {
public:
    UnderCityResult() = default;
    // Four neighbouring parameters share one type, so the compiler accepts them in the wrong
    // order. `UnderCityResult(3, 100, 50, 5, 90, true)` is grade 3 with 100 gold, 50 experience, 5
    // diamonds and 90 seconds.
    UnderCityResult(uint8_t grade, uint32_t gold, uint32_t exp, uint32_t diamond, uint32_t seconds, bool isFirstTime)
        : lv_(grade), gold_(gold), exp_(exp), diamond_(diamond), totalTime_(seconds), isFirstTime_(isFirstTime) {}

    void read(NetPackage* package);

    uint8_t getLv() const { return lv_; }
    uint32_t getGold() const { return gold_; }
    uint32_t getExp() const { return exp_; }
    uint32_t getDiamond() const { return diamond_; }
    uint32_t getTotalTime() const { return totalTime_; }
    bool getIsFirstTime() const { return isFirstTime_; }

private:
    // The grade of the run, as the constructor's parameter shows, not a player's level.
    uint8_t lv_ = 0;
    uint32_t gold_ = 0;
    uint32_t exp_ = 0;
    uint32_t diamond_ = 0;
    uint32_t totalTime_ = 0;
    bool isFirstTime_ = false;
};

/// The cards that may be turned after a dungeon.
class UnderCityReward {
public:
    UnderCityReward() = default;
    /// There is a fee for each type.
    UnderCityReward(float seconds, std::vector<uint8_t> types, std::vector<uint32_t> fees, uint8_t vipCards,
                    uint8_t needVip)
        : rewardTime_(seconds),
          cardTypes_(std::move(types)),
          cardFees_(std::move(fees)),
          vipCardNum_(vipCards),
          needVip_(needVip) {}

    void read(NetPackage* package);

    float getRewardTime() const { return rewardTime_; }
    void setRewardTime(float rewardTime) { rewardTime_ = rewardTime; }
    float getCloseTime() const { return closeTime_; }
    void setCloseTime(float closeTime) { closeTime_ = closeTime; }
    const std::vector<uint8_t>& getCardType() const { return cardTypes_; }
    // Runs parallel to the card types: the fee at index i belongs to the type at index i. The
    // lengths are not compared here, so whoever fills the lists keeps them equal.
    const std::vector<uint32_t>& getCardFee() const { return cardFees_; }
    uint8_t getVipCardNum() const { return vipCardNum_; }
    uint8_t getneedVip() const { return needVip_; }
    // Derived from the types, so it cannot drift from them. The result has eight bits and holds
    // counts up to 255.
    uint8_t getCardNum() const { return static_cast<uint8_t>(cardTypes_.size()); }

private:
    float rewardTime_ = 0;
    // Not a constructor parameter: a reward built from values has 0 here until `setCloseTime` is
    // called.
    float closeTime_ = 0;
    std::vector<uint8_t> cardTypes_;
    std::vector<uint32_t> cardFees_;
    uint8_t vipCardNum_ = 0;
    uint8_t needVip_ = 0;
};

/// A companion on the panel inside a dungeon.
class UnderCityeHeroInfo {
public:
    void read(NetPackage* package);

    // This id has 64 bits, unlike the 32-bit ids of the other records here, so do not pass it
    // through a `uint32_t`.
    uint64_t getId() const { return id_; }
    const std::string& getName() const { return name_; }
    uint32_t getIcon() const { return icon_; }
    uint32_t getLV() const { return level_; }
    uint32_t getHp() const { return hp_; }
    // Not clamped to the maximum; the caller keeps the value in range.
    void setHp(uint32_t hp) { hp_ = hp; }
    uint32_t getHpMax() const { return hpMax_; }
    uint32_t getDiamond() const { return diamond_; }
    uint32_t getDungeonId() const { return dungeonId_; }

private:
    uint64_t id_ = 0;
    std::string name_;
    uint32_t icon_ = 0;
    uint32_t level_ = 0;
    uint32_t hp_ = 0;
    // Still 0 in a default record, so check it before dividing to get the fill of a bar.
    uint32_t hpMax_ = 0;
    uint32_t diamond_ = 0;
    uint32_t dungeonId_ = 0;
};

/// An offer of free stamina.
struct StamianInfo {
    uint32_t claimId = 0;
    uint32_t firstState = 0;
    uint32_t secondState = 0;
    std::string description;
    std::string secondText;  ///< no reply fills it

    void read(NetPackage* package);
};

}  // namespace velora
