#pragma once

#include <cstdint>
#include <string>
#include <utility>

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

}  // namespace velora
