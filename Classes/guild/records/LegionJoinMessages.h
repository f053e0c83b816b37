#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Applies to a guild.
class LegionApplyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3806;
    static constexpr uint16_t kResponse = 0x3807;

    explicit LegionApplyNetMsg(uint64_t legionId) : NormalNetMsg(kRequest, kResponse), id_(legionId) {}

    void write(NetPackage* package) override { package->pushU64(id_); }
    void read(NetPackage* package) override {
        id_ = package->popU64();
        status_ = package->popAnByte();
    }

    uint64_t getId() const { return id_; }
    uint8_t getStatus() const { return status_; }

private:
    uint64_t id_;
    uint8_t status_ = 0;
};

/// Invites a player into the guild.
class LegionMemberInviteNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x381D;
    static constexpr uint16_t kResponse = 0x381E;

    explicit LegionMemberInviteNetMsg(std::string name) : NormalNetMsg(kRequest, kResponse), name_(std::move(name)) {}

    void write(NetPackage* package) override { package->pushString(name_); }

private:
    std::string name_;
};

/// An invitation into a guild, as it was pushed.
struct LegionInviteData {
    uint64_t legionId = 0;
    uint32_t roleId = 0;  ///< of the member who invites
    std::string desc;     ///< the server's words, which may hold links
};

/// Somebody invites the player into his guild.
class LegionInviteInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38F7;

    LegionInviteInfoNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    const LegionInviteData& getInviteData() const { return inviteData_; }

private:
    LegionInviteData inviteData_;
};

/// The player's answer to an invitation.
class LegionInviteResultNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x384C;
    static constexpr uint16_t kResponse = 0x384D;
    static constexpr uint8_t kJoin = 1;
    static constexpr uint8_t kRefuse = 0;

    LegionInviteResultNetMsg(uint64_t legionId, uint32_t roleId, uint8_t answer)
        : NormalNetMsg(kRequest, kResponse), legionId_(legionId), roleId_(roleId), answer_(answer) {}

    void write(NetPackage* package) override {
        package->pushU64(legionId_);
        package->pushU32(roleId_);
        package->pushAnByte(answer_);
    }

private:
    uint64_t legionId_;
    uint32_t roleId_;
    uint8_t answer_;
};

/// Somebody who would like to join the player's guild.
struct LegionApplyListData {
    uint32_t roleId = 0;
    std::string roleName;

    void read(NetPackage* package) {
        roleId = package->popU32();
        roleName = package->popString();
    }
};

/// The applications to the player's guild.
class LegionApplyListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x381F;
    static constexpr uint16_t kResponse = 0x3820;

    LegionApplyListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override { package->popList<uint16_t>(applyList_); }

    const std::vector<LegionApplyListData>& getApplyList() const { return applyList_; }

private:
    std::vector<LegionApplyListData> applyList_;
};

/// Takes an applicant into the guild, or turns him away.
class LegionApproveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3821;
    static constexpr uint16_t kResponse = 0x3822;
    static constexpr uint8_t kApprove = 1;
    static constexpr uint8_t kRefuse = 0;

    LegionApproveNetMsg(uint32_t roleId, uint8_t answer)
        : NormalNetMsg(kRequest, kResponse), roleId_(roleId), answer_(answer) {}

    void write(NetPackage* package) override {
        package->pushU32(roleId_);
        package->pushAnByte(answer_);
    }
    void read(NetPackage* package) override { rcvRoleId_ = package->popU32(); }

    uint32_t getRcvRoleId() const { return rcvRoleId_; }

private:
    uint32_t roleId_;
    uint8_t answer_;
    uint32_t rcvRoleId_ = 0;
};

/// How many applications wait. Reading it sets the guild's badge, so that everything that shows it follows.
class LegionApplyUpdateNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0xD06C;

    LegionApplyUpdateNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    uint32_t getApplyNum() const { return applyNum_; }

private:
    uint32_t applyNum_ = 0;
};

}  // namespace velora
