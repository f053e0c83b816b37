/*
 * Defines the records and messages of the brave halls. A message gives its request and response
 * codes to `NormalNetMsg`, adds its request's fields in `write` if it has any, and takes the
 * reply's fields in `read`, after which callers use the getters. The members that a read fills
 * start at zero, false or empty, so a message not yet read looks like one full of zeros. Opponents
 * and the fight's result are held by value and handed out as copies, so a change to them must go
 * back through the message's setter.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

// The brave halls, a ranked hall of duels. Their screens are scripts, which use these messages; the native side sends
// only the count-down request, and the leave request of the small map.
namespace velora {

/// An opponent offered for a fight.
class BravePlayerInfo : public engine::Object {
public:
    // Overwrites every field, so an element can be reused for another opponent.
    // `BraveHallsPlayerSelNetMsg::read` calls it once for each element, and the elements follow
    // each other on the wire without a gap.
    void read(NetPackage* package);

    // The reference lives only as long as this object. One taken from an element of the temporary
    // that `getPlayerList()` returns dangles after that statement, so keep the list or copy the
    // name.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // One byte, so 255 is the highest level it can carry; the arena's records read two.
    uint8_t getLevel() const { return level_; }
    void setLevel(uint8_t level) { level_ = level; }
    uint8_t getPro() const { return pro_; }
    void setPro(uint8_t pro) { pro_ = pro; }
    uint8_t getSex() const { return sex_; }
    void setSex(uint8_t sex) { sex_ = sex; }
    uint32_t getRankIcon() const { return rankIcon_; }
    void setRankIcon(uint32_t icon) { rankIcon_ = icon; }
    const std::string& getRank() const { return rank_; }
    void setRank(const std::string& rank) { rank_ = rank; }
    /// Gained by a fight against this opponent.
    uint32_t getExpAdd() const { return expAdd_; }
    void setExpAdd(uint32_t experience) { expAdd_ = experience; }

private:
    std::string name_;
    uint8_t level_ = 0;
    uint8_t pro_ = 0;
    uint8_t sex_ = 0;
    uint32_t rankIcon_ = 0;
    std::string rank_;
    uint32_t expAdd_ = 0;
};

/// How a fight in the halls ended.
class BraveResultInfo : public engine::Object {
public:
    uint8_t getFightResult() const { return fightResult_; }
    // This record has no reader of its own: `BraveHallsResultNetMsg::read` fills it through these
    // setters.
    void setFightResult(uint8_t result) { fightResult_ = result; }
    // Taken as sent. Nothing here adds it to `getExpCur()`, so a caller must not assume that the
    // sum has or has not been made.
    uint32_t getExpAdd() const { return expAdd_; }
    void setExpAdd(uint32_t experience) { expAdd_ = experience; }
    uint32_t getExpCur() const { return expCur_; }
    void setExpCur(uint32_t experience) { expCur_ = experience; }
    uint32_t getExpNext() const { return expNext_; }
    void setExpNext(uint32_t experience) { expNext_ = experience; }
    // Sent separately from `getExpNext()`; neither is worked out from the other.
    uint32_t getExpNextNew() const { return expNextNew_; }
    void setExpNextNew(uint32_t experience) { expNextNew_ = experience; }
    uint32_t getRankCurIcon() const { return rankCurIcon_; }
    void setRankCurIcon(uint32_t icon) { rankCurIcon_ = icon; }
    const std::string& getRankCur() const { return rankCur_; }
    void setRankCur(const std::string& rank) { rankCur_ = rank; }
    // On the wire each rank is an icon followed by its name, the current pair before the next one.
    uint32_t getRankNextIcon() const { return rankNextIcon_; }
    void setRankNextIcon(uint32_t icon) { rankNextIcon_ = icon; }
    const std::string& getRankNext() const { return rankNext_; }
    void setRankNext(const std::string& rank) { rankNext_ = rank; }
    uint8_t getMedalNum() const { return medalNum_; }
    void setMedalNum(uint8_t medals) { medalNum_ = medals; }
    // A flag with a wire field of its own, not a comparison of medal counts.
    bool getMedalAdd() const { return medalAdd_; }
    void setMedalAdd(bool added) { medalAdd_ = added; }
    uint8_t getCountCur() const { return countCur_; }
    void setCountCur(uint8_t count) { countCur_ = count; }
    uint8_t getCountMax() const { return countMax_; }
    void setCountMax(uint8_t count) { countMax_ = count; }
    uint32_t getRoleId() const { return roleId_; }
    void setRoleId(uint32_t roleId) { roleId_ = roleId; }
    const std::string& getRoleName() const { return roleName_; }
    void setRoleName(const std::string& name) { roleName_ = name; }

private:
    uint8_t fightResult_ = 0;
    uint32_t expAdd_ = 0;
    uint32_t expCur_ = 0;
    uint32_t expNext_ = 0;
    uint32_t expNextNew_ = 0;
    uint32_t rankCurIcon_ = 0;
    std::string rankCur_;
    uint32_t rankNextIcon_ = 0;
    std::string rankNext_;
    uint8_t medalNum_ = 0;
    bool medalAdd_ = false;
    uint8_t countCur_ = 0;
    uint8_t countMax_ = 0;
    uint32_t roleId_ = 0;
    std::string roleName_;
};

/// The halls' main screen: the player's rank, experience, fights left and medals, and one item.
class BraveHallsMainUINetMsg : public NormalNetMsg {
public:
    // Public constants, so that code can name the codes without creating a message.
    static constexpr uint16_t kRequest = 0x4330;
    static constexpr uint16_t kResponse = 0x4331;

    BraveHallsMainUINetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t getRankIcon() const { return rankIcon_; }
    // Changes this object only; no setter here sends anything.
    void setRankIcon(uint32_t icon) { rankIcon_ = icon; }
    const std::string& getRank() const { return rank_; }
    void setRank(const std::string& rank) { rank_ = rank; }
    uint32_t getExpCur() const { return expCur_; }
    void setExpCur(uint32_t experience) { expCur_ = experience; }
    uint32_t getExpNext() const { return expNext_; }
    void setExpNext(uint32_t experience) { expNext_ = experience; }
    uint8_t getCountCur() const { return countCur_; }
    void setCountCur(uint8_t count) { countCur_ = count; }
    uint8_t getCountMax() const { return countMax_; }
    void setCountMax(uint8_t count) { countMax_ = count; }
    // The value as it stood when the reply was read. Nothing here counts it down, so a caller that
    // shows a running time must keep its own clock.
    uint32_t getRecoverTime() const { return recoverTime_; }
    void setRecoverTime(uint32_t seconds) { recoverTime_ = seconds; }
    uint8_t getMedalNum() const { return medalNum_; }
    void setMedalNum(uint8_t medals) { medalNum_ = medals; }
    uint32_t getIcon() const { return icon_; }
    uint32_t getItem_id() const { return itemId_; }
    uint8_t getQuality() const { return quality_; }

private:
    uint32_t rankIcon_ = 0;
    std::string rank_;
    uint32_t expCur_ = 0;
    uint32_t expNext_ = 0;
    uint8_t countCur_ = 0;
    uint8_t countMax_ = 0;
    uint32_t recoverTime_ = 0;
    uint8_t medalNum_ = 0;
    uint32_t icon_ = 0;
    uint32_t itemId_ = 0;
    uint8_t quality_ = 0;
};

/// The player's place among friends in the halls. Its rank icon has two bytes, unlike the others.
class BraveHallsFriendsNetMsg : public NormalNetMsg {
public:
    // Outside the 0x43 range that the halls' other codes share.
    static constexpr uint16_t kRequest = 0xD0AA;
    static constexpr uint16_t kResponse = 0xD0AB;

    BraveHallsFriendsNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    // A number, unlike `getRank()` of the main screen, which is text; the text here is
    // `getRankName()`.
    uint32_t getSelfRank() const { return selfRank_; }
    void setSelfRank(uint32_t rank) { selfRank_ = rank; }
    uint16_t getRankIcon() const { return rankIcon_; }
    // The parameter is narrow as well: a wider icon loses its upper bits on the way in, so 65537
    // would become 1.
    void setRankIcon(uint16_t icon) { rankIcon_ = icon; }
    const std::string& getRankName() const { return rankName_; }
    void setRankName(const std::string& name) { rankName_ = name; }
    uint32_t getSelfExp() const { return selfExp_; }
    void setSelfExp(uint32_t experience) { selfExp_ = experience; }
    uint32_t getFriendCount() const { return friendCount_; }
    void setFriendCount(uint32_t count) { friendCount_ = count; }

private:
    uint32_t selfRank_ = 0;
    uint16_t rankIcon_ = 0;
    std::string rankName_;
    uint32_t selfExp_ = 0;
    uint32_t friendCount_ = 0;
};

/// The fights left, and when the next comes back.
class BraveHallsCountRefreshNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4332;
    static constexpr uint16_t kResponse = 0x4333;

    BraveHallsCountRefreshNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    // Updates this message alone; a main screen message read earlier keeps its old counts.
    void read(NetPackage* package) override;

    uint8_t getCountCur() const { return countCur_; }
    void setCountCur(uint8_t count) { countCur_ = count; }
    uint8_t getCountMax() const { return countMax_; }
    void setCountMax(uint8_t count) { countMax_ = count; }
    uint32_t getRecoverTime() const { return recoverTime_; }
    void setRecoverTime(uint32_t seconds) { recoverTime_ = seconds; }

private:
    uint8_t countCur_ = 0;
    uint8_t countMax_ = 0;
    uint32_t recoverTime_ = 0;
};

/// The opponents on offer, in the server's order.
class BraveHallsPlayerSelNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4334;
    static constexpr uint16_t kResponse = 0x4335;

    BraveHallsPlayerSelNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    // Returns a copy of the whole list. Call it once and keep the result: `begin()` and `end()`
    // taken from two calls belong to different vectors, and edits to the copy do not reach the
    // message.
    std::vector<BravePlayerInfo> getPlayerList() const { return players_; }
    // Replaces the whole list; nothing is merged.
    void setPlayerList(const std::vector<BravePlayerInfo>& players) { players_ = players; }

private:
    std::vector<BravePlayerInfo> players_;
};

/// Applies for a fight against the opponent of that choice.
class BraveHallsFightApplyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4336;
    static constexpr uint16_t kResponse = 0x4337;

    // The choice is fixed here for the life of the message, as there is no setter.
    explicit BraveHallsFightApplyNetMsg(uint8_t choice) : NormalNetMsg(kRequest, kResponse), choice_(choice) {}
    // The byte goes out as given, with no check against the list of opponents and no shift between
    // an index and a choice.
    void write(NetPackage* package) override { package->pushAnByte(choice_); }

private:
    uint8_t choice_;
};

/// How a fight ended. Only scripts that register for it read it: it is not among the pushes. The world hears its
/// arrival all the same, as every fight's end.
class BraveHallsResultNetMsg : public NormalNetMsg {
public:
    // There is no request constant, and the constructor passes 0 in its place, as the
    // battlefield's pushes do.
    static constexpr uint16_t kResponse = 0x4338;

    BraveHallsResultNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    // A copy, so `getBraveResultInfo().setExpAdd(5)` changes only a temporary. Before a read it
    // holds zeros and empty strings; there is no null to test for, unlike the battlefield's
    // result.
    BraveResultInfo getBraveResultInfo() const { return result_; }
    void setBraveResultInfo(const BraveResultInfo& result) { result_ = result; }

private:
    BraveResultInfo result_;
};

/// The seconds before a fight in the halls or the arena begins; also pushed.
class BraveHallsCountDownNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x433E;
    // Not the request plus one, as in the other pairs here, so neither code can be derived from
    // the other.
    static constexpr uint16_t kResponse = 0x433B;

    BraveHallsCountDownNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    // Signed, unlike the other times of the halls, so code that counts down from it should expect
    // values below zero too.
    void read(NetPackage* package) override { seconds = package->popI32(); }

    // 0 before a read, which looks the same as a count-down that has run out.
    int32_t seconds = 0;
};

}  // namespace velora
