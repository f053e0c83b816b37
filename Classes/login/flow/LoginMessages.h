#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/net/NormalNetMsg.h"

// The game protocol between connecting and entering the game. `account` is always the account for validation.
namespace velora {

/// Shows the account service's sign to the chosen server, which answers with a check code and the place to play.
class NetMsgSelectServer : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x1048;
    static constexpr uint16_t kResponse = 0x1049;

    struct Request {
        uint64_t timeStamp = 0;
        std::string sign;
        int32_t logicServerId = 0;
        std::string deviceId;
        std::string account;
        int32_t serverId = 0;
        int32_t platform = 0;
        uint16_t channelId = 0;
        int32_t buildNumber = 0;
    };

    explicit NetMsgSelectServer(Request request) : NormalNetMsg(kRequest, kResponse), request_(std::move(request)) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    const std::string& getCheckCode() const { return checkCode_; }
    const std::string& getHost() const { return host_; }
    uint16_t getPort() const { return port_; }

private:
    Request request_;
    std::string checkCode_;
    std::string host_;
    uint16_t port_ = 0;
};

/// Proves to the game server that this is the client that was sent there.
class NetMsgValidateClient : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x200E;
    static constexpr uint16_t kResponse = 0x200F;

    NetMsgValidateClient(std::string account, std::string checkCode)
        : NormalNetMsg(kRequest, kResponse), account_(std::move(account)), checkCode_(std::move(checkCode)) {}

    void write(NetPackage* package) override;

private:
    std::string account_;
    std::string checkCode_;
};

/// The account's roles on a server, which go straight into the account data. A full server answers with a place in its
/// waiting line instead, and then pushes this message until the player is through.
class NetMsgRoleList : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2002;
    static constexpr uint16_t kResponse = 0x2003;

    explicit NetMsgRoleList(std::string account = {}, uint32_t logicServerId = 0)
        : NormalNetMsg(kRequest, kResponse), account_(std::move(account)), logicServerId_(logicServerId) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override;

    bool isWaitingInLine() const { return getResult() == kWaitingInLine; }
    uint32_t getPlaceInLine() const { return placeInLine_; }
    uint32_t getSecondsLeft() const { return secondsLeft_; }

private:
    static constexpr uint8_t kWaitingInLine = 4;

    std::string account_;
    uint32_t logicServerId_;
    uint32_t placeInLine_ = 0;
    uint32_t secondsLeft_ = 0;
};

/// Starts to play the role whose id is in the request's head.
class NetMsgEnterGame : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2006;
    static constexpr uint16_t kResponse = 0x2007;

    struct Request {
        std::string account;
        std::string deviceId;
        std::string checkCode;
        uint32_t logicServerId = 0;
        uint32_t platform = 0;
        uint32_t channelId = 0;
        /// How many other players the client wants to hear of, from 0.
        uint8_t syncLevel = 0;
    };

    explicit NetMsgEnterGame(Request request) : NormalNetMsg(kRequest, kResponse), request_(std::move(request)) {}

    void write(NetPackage* package) override;

private:
    Request request_;
};

/// Leaves the waiting line.
class NetMsgCancelQueue : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2029;
    static constexpr uint16_t kResponse = 0x202A;

    NetMsgCancelQueue() : NormalNetMsg(kRequest, kResponse) {}
};

/// Keeps the connection alive in the waiting line.
class NetMsgPingServer : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x1100;

    NetMsgPingServer() : NormalNetMsg(kRequest, 0) {}
};

/// Makes a role, and gives its id.
class NetMsgCreateRole : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2000;
    static constexpr uint16_t kResponse = 0x2001;

    struct Request {
        uint32_t logicServerId = 0;
        std::string account;
        std::string name;
        uint8_t profession = 0;
        uint8_t gender = 0;
        /// Whether the name is the one that the server proposed.
        bool randomName = false;
    };

    explicit NetMsgCreateRole(Request request) : NormalNetMsg(kRequest, kResponse), request_(std::move(request)) {}

    void write(NetPackage* package) override;
    void read(NetPackage* package) override { roleId_ = package->popU32(); }

    uint32_t getRoleId() const { return roleId_; }

private:
    Request request_;
    uint32_t roleId_ = 0;
};

/// Deletes a role for good.
class NetMsgDeleteRole : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2004;
    static constexpr uint16_t kResponse = 0x2005;

    NetMsgDeleteRole(uint32_t logicServerId, uint32_t roleId)
        : NormalNetMsg(kRequest, kResponse), logicServerId_(logicServerId), roleId_(roleId) {}

    void write(NetPackage* package) override;

private:
    uint32_t logicServerId_;
    uint32_t roleId_;
};

/// Has the server propose a name for a new role.
class NetMsgRandomRoleName : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xD050;
    static constexpr uint16_t kResponse = 0xD051;

    explicit NetMsgRandomRoleName(uint32_t logicServerId)
        : NormalNetMsg(kRequest, kResponse), logicServerId_(logicServerId) {}

    void write(NetPackage* package) override { package->pushU32(logicServerId_); }
    void read(NetPackage* package) override { name_ = package->popString(); }

    const std::string& getName() const { return name_; }

private:
    uint32_t logicServerId_;
    std::string name_;
};

/// A listed server has changed its state.
class NetMsgSvrStatUpdate : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x1024;

    NetMsgSvrStatUpdate() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    int getZoneId() const { return zoneId_; }
    int getServerId() const { return serverId_; }
    uint8_t getState() const { return state_; }

private:
    int32_t zoneId_ = 0;
    int32_t serverId_ = 0;
    uint8_t state_ = 0;
};

}  // namespace velora
