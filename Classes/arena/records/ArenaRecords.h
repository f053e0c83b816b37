#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Object.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class NetPackage;

/// One row of the standings of the arena's first stage.
struct _RankList {
    uint32_t rank = 0;
    uint32_t rankPicId = 0;  ///< a frame of the atlas's "game_1"
    std::string extra;
    std::string name;
    uint8_t sex = 0;
    int level = 0;
    uint8_t profession = 0;
    uint32_t score = 0;
    uint8_t isSelf = 0;  ///< 1 on the player's own row

    void read(NetPackage* package);
};

/// The player's standing in the arena's first stage, with the first-placed player and the rows around the player.
/// It owns its rows.
class ArenaData {
public:
    ArenaData() = default;
    ArenaData(const ArenaData&) = delete;
    ArenaData& operator=(const ArenaData&) = delete;

    /// Null when the reply has no row marked as the player's.
    const _RankList* getMyRank() const { return myRank_; }
    void setMyRank(const _RankList* row) { myRank_ = row; }
    const _RankList* getTopRank() const { return topRank_.get(); }
    void setTopRank(std::unique_ptr<_RankList> row) { topRank_ = std::move(row); }
    const std::vector<std::unique_ptr<_RankList>>& getRankList() const { return rankList_; }
    std::vector<std::unique_ptr<_RankList>>& getRankList() { return rankList_; }

    uint32_t getCurRankPicId() const { return curRankPicId_; }
    void setCurRankPicId(uint32_t frame) { curRankPicId_ = frame; }
    const std::string& getCurRankName() const { return curRankName_; }
    void setCurRankName(std::string name) { curRankName_ = std::move(name); }
    uint32_t getNextRankPicId() const { return nextRankPicId_; }
    void setNextRankPicId(uint32_t frame) { nextRankPicId_ = frame; }
    const std::string& getNextRankName() const { return nextRankName_; }
    void setNextRankName(std::string name) { nextRankName_ = std::move(name); }
    const std::string& getRankOverTime() const { return rankOverTime_; }
    void setRankOverTime(std::string text) { rankOverTime_ = std::move(text); }
    const std::string& getNeedRankScore() const { return needRankScore_; }
    void setNeedRankScore(std::string text) { needRankScore_ = std::move(text); }
    int getNeedBattleNum() const { return needBattleNum_; }
    void setNeedBattleNum(int fights) { needBattleNum_ = fights; }
    /// 1 once the player has entered the standings, 0 before.
    uint8_t getIsEnterRank() const { return isEnterRank_; }
    void setIsEnterRank(uint8_t entered) { isEnterRank_ = entered; }

    /// An entry of the arena's text table.
    static std::string getString(int id);
    static std::string getSex(uint8_t sex);
    static std::string getPro(uint8_t profession);

private:
    std::vector<std::unique_ptr<_RankList>> rankList_;
    const _RankList* myRank_ = nullptr;
    std::unique_ptr<_RankList> topRank_;
    uint32_t curRankPicId_ = 0;
    std::string curRankName_;
    uint32_t nextRankPicId_ = 0;
    std::string nextRankName_;
    std::string rankOverTime_;
    std::string needRankScore_;
    int needBattleNum_ = 0;
    uint8_t isEnterRank_ = 0;
};

/// One of the two fighters that the versus splash shows.
class ArenaFlashPVPInfo : public engine::Object {
public:
    void read(NetPackage* package);

    uint32_t id = 0;
    std::string name;
    uint16_t level = 0;
    uint16_t profession = 0;
    uint8_t sex = 0;
    uint32_t honorPicId = 0;  ///< a frame of the atlas's "game_1"
    std::string honorTitle;
    uint32_t fightPower = 0;
    /// Of the map on which they fight, once the world has entered it; 0 before.
    uint8_t mapType = 0;
};

/// The two fighters of a coming duel, kept from their announcement until the splash has been built.
class ArenaFlashData : public engine::Object {
public:
    ArenaFlashData() = default;
    /// Keeps each that is an `ArenaFlashPVPInfo`.
    ArenaFlashData(engine::Object* first, engine::Object* second);

    ArenaFlashPVPInfo* getFighter1() const { return fighter1_; }
    ArenaFlashPVPInfo* getFighter2() const { return fighter2_; }
    /// Stamps both fighters.
    void setMapType(uint8_t mapType);

private:
    engine::Ref<ArenaFlashPVPInfo> fighter1_;
    engine::Ref<ArenaFlashPVPInfo> fighter2_;
};

/// What a row of the rematch and of the finals begins with. The wire has `value1` before `rank`.
struct ArenaPlayerRow {
    uint32_t roleId = 0;
    std::string info1;  ///< the server's name, which also begins `name`
    uint32_t rank = 0;
    uint32_t tierId = 0;  ///< lights one of the grade marks
    uint32_t value1 = 0;
    std::string info2;
    uint8_t sex = 0;
    std::string name;
    uint16_t level = 0;
    uint8_t profession = 0;
    uint32_t value2 = 0;
    uint8_t isSelf = 0;

    void readCommon(NetPackage* package);
    /// `name` without the server's name and its separator; `whenShort` when it has nothing more.
    std::string shortName(const std::string& whenShort) const;
};

/// A player of the rematch, the qualifying stage.
struct _RematchList : ArenaPlayerRow {
    uint32_t score = 0;
};

/// One bout of a finalist.
struct _FinalRound {
    uint8_t stage = 0;  ///< 1 to 4 in the bracket, 5 and 6 in the last stage
    uint8_t match = 0;  ///< within the stage
    uint8_t result = 0;
};

/// A player of the finals. The finals window keeps rows of replies that it has replaced, so they are shared.
struct _FinalList : ArenaPlayerRow {
    uint8_t flag1 = 0;
    uint32_t flowers = 0;
    uint32_t eggs = 0;
    uint8_t flag2 = 0;
    /// Of the bout of the stage shown; the finals window writes it.
    uint8_t roundResult = 0;
    std::vector<_FinalRound> rounds;
};

/// One match of a stage of the finals; either player may be missing.
struct _BattleVSList {
    std::shared_ptr<_FinalList> player1;
    std::shared_ptr<_FinalList> player2;
};

/// A player placed in one record of the rematch's list of ranks.
struct _FinalRank {
    uint8_t value = 0;
    std::string name;
    int8_t profession = 0;
};

/// One numbered record of the rematch's list of ranks.
struct _FinalRankList {
    uint16_t number = 0;  ///< counts from the last record on the wire, which is 1
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
    std::vector<_FinalRank> placed;
};

}  // namespace velora
