#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A goal of a fortress battle, and how well it went: its number and its stars, of the most there are.
struct LegionBattleResultTargetData {
    std::string name;
    uint32_t num = 0;
    uint8_t numState = 0;  ///< the number is shown only when not 0
    uint8_t maxStar = 0;
    uint8_t curStar = 0;

    void read(NetPackage* package);
};

/// How the defence of a fortress ended.
class LegionBattleResultNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38B5;

    LegionBattleResultNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    /// 0 or 1; chooses the wording and the order of the names.
    uint8_t getModeType() const { return modeType_; }
    /// 0 a win, 1 a loss.
    uint8_t getResultType() const { return resultType_; }
    const std::string& getAtkName() const { return atkName_; }
    const std::string& getDefName() const { return defName_; }
    uint32_t getMoney() const { return money_; }
    uint32_t getContribution() const { return contribution_; }
    /// Only the low byte names the flag.
    uint16_t getLegionIcon() const { return legionIcon_; }
    uint8_t getRankLevel() const { return rankLevel_; }
    const std::vector<LegionBattleResultTargetData>& getTargetData() const { return targetData_; }
    /// What the player's rank earns; 0 for nothing.
    uint32_t getRewardContri() const { return rewardContri_; }

private:
    uint8_t modeType_ = 0;
    uint8_t resultType_ = 0;
    std::string atkName_;
    std::string defName_;
    uint32_t money_ = 0;
    uint32_t contribution_ = 0;
    uint16_t legionIcon_ = 0;
    uint8_t rankLevel_ = 0;
    std::vector<LegionBattleResultTargetData> targetData_;
    uint32_t rewardContri_ = 0;
};

/// A guild on the score board of a stronghold battle.
struct LegionStrongholdScoreRand {
    uint8_t state = 0;  ///< 0 shows the score
    uint64_t legionId = 0;
    std::string name;
    uint32_t score = 0;
    uint32_t second = 0;

    void read(NetPackage* package);
};

/// The time left in a stronghold battle and the guilds' scores.
struct LegionStrongholdScoretData {
    uint32_t seconds = 0;
    std::vector<LegionStrongholdScoreRand> rows;

    void read(NetPackage* package);
};

class LegionStrongholdScoreNotifyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3897;

    LegionStrongholdScoreNotifyNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { scoreData_.read(package); }

    const LegionStrongholdScoretData& getScoreData() const { return scoreData_; }

private:
    LegionStrongholdScoretData scoreData_;
};

/// A guild on the final list of a stronghold battle, with its two counts of stars.
using LegionStrongholdResultRankListData = LegionBattleResultTargetData;

/// The grade of the player's guild and the list.
struct LegionStrongholdResultRankData {
    uint8_t rankLevel = 0;
    std::vector<LegionStrongholdResultRankListData> list;

    void read(NetPackage* package);
};

/// What ends a stronghold battle: a result or the notice of a score of nothing.
struct LegionStrongholdResultData {
    uint8_t win = 0;
    uint8_t flagIndex = 0;  ///< counted from 0
    std::string firstName;
    std::string secondName;
    uint32_t firstNumber = 0;
    uint32_t secondNumber = 0;
    uint8_t extraLine = 0;  ///< 0 hides it
    LegionStrongholdResultRankData rankData;
    uint32_t reward = 0;  ///< what the player's rank earns; 0 for nothing
};

class LegionStrongholdResultNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3899;

    LegionStrongholdResultNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    const LegionStrongholdResultData& getData() const { return data_; }

private:
    LegionStrongholdResultData data_;
};

/// Always a loss: only the first number, the list and the reward are sent.
class LegionZeroScoreNotify : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x389D;

    LegionZeroScoreNotify() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    const LegionStrongholdResultData& getData() const { return data_; }

private:
    LegionStrongholdResultData data_;
};

}  // namespace velora
