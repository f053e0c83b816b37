#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A member of the player's guild. A smaller rank is a higher post.
struct LegionMemberData {
    uint32_t id = 0;  ///< the role id
    std::string name;
    uint8_t level = 0;
    uint8_t pro = 0;
    uint8_t sex = 0;
    bool isOnline = false;
    std::string location;
    uint8_t rank = 0;
    uint32_t right = 0;
    std::string rankName;
    uint8_t friendMark = 0;  ///< not 0 for one of the player's friends
    uint32_t contribu = 0;

    bool isFriend() const { return friendMark != 0; }
    void read(NetPackage* package);
};

/// All members of the player's guild, and the number of applications that wait.
class LegionMemberListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x380A;
    static constexpr uint16_t kResponse = 0xD06D;

    LegionMemberListNetMsg(uint16_t first, uint8_t second, uint16_t third)
        : NormalNetMsg(kRequest, kResponse), first_(first), second_(second), third_(third) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint32_t getApplyNum() const { return applyNum_; }
    uint16_t getTotalPage() const { return totalPage_; }
    uint16_t getStartPage() const { return startPage_; }
    uint16_t getListLen() const { return static_cast<uint16_t>(memberList_.size()); }
    const std::vector<LegionMemberData>& getMemberList() const { return memberList_; }

private:
    uint16_t first_;
    uint8_t second_;
    uint16_t third_;
    uint32_t applyNum_ = 0;
    uint16_t totalPage_ = 0;
    uint16_t startPage_ = 0;
    std::vector<LegionMemberData> memberList_;
};

/// Promotes or demotes a member. The reply names everybody whose post changed.
class LegionRankChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x380E;
    static constexpr uint16_t kResponse = 0x380F;
    static constexpr uint8_t kUp = 1;
    static constexpr uint8_t kDown = 0;

    LegionRankChangeNetMsg(uint32_t roleId, uint8_t direction)
        : NormalNetMsg(kRequest, kResponse), roleId_(roleId), direction_(direction) {}

    void write(NetPackage* package) override {
        package->pushU32(roleId_);
        package->pushAnByte(direction_);
    }
    void read(NetPackage* package) override;

    /// Only the id, rank, rights and rank name are set.
    const std::vector<LegionMemberData>& getChangeList() const { return changeList_; }

private:
    uint32_t roleId_;
    uint8_t direction_;
    std::vector<LegionMemberData> changeList_;
};

/// Expels a member.
class LegionMemberRemoveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3816;
    static constexpr uint16_t kResponse = 0x3817;

    explicit LegionMemberRemoveNetMsg(uint32_t roleId) : NormalNetMsg(kRequest, kResponse), roleId_(roleId) {}

    void write(NetPackage* package) override { package->pushU32(roleId_); }
    void read(NetPackage* package) override { roleId_ = package->popU32(); }

    uint32_t getRoleId() const { return roleId_; }

private:
    uint32_t roleId_;
};

/// Hands the leadership to a member. The reply gives his new post and the player's.
class LegionTransferNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3812;
    static constexpr uint16_t kResponse = 0x3813;

    explicit LegionTransferNetMsg(uint32_t roleId) : NormalNetMsg(kRequest, kResponse), roleId_(roleId) {}

    void write(NetPackage* package) override { package->pushU32(roleId_); }
    void read(NetPackage* package) override;

    uint32_t getRoleId() const { return roleId_; }
    uint8_t getRankL() const { return rankL_; }
    uint32_t getRightL() const { return rightL_; }
    const std::string& getRankNameL() const { return rankNameL_; }
    uint8_t getRankS() const { return rankS_; }
    uint32_t getRightS() const { return rightS_; }
    const std::string& getRankNameS() const { return rankNameS_; }

private:
    uint32_t roleId_;
    uint8_t rankL_ = 0;
    uint32_t rightL_ = 0;
    std::string rankNameL_;
    uint8_t rankS_ = 0;
    uint32_t rightS_ = 0;
    std::string rankNameS_;
};

/// Leaves the guild.
class LegionLeaveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x380C;
    static constexpr uint16_t kResponse = 0x380D;

    LegionLeaveNetMsg() : NormalNetMsg(kRequest, kResponse) {}
};

}  // namespace velora
