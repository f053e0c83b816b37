#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// How the dead hero may come back.
class UserReliveData {
public:
    void read(NetPackage* package);

    /// The count-down, in seconds.
    uint32_t getTime() const { return time_; }
    void setTime(uint32_t time) { time_ = time; }
    uint8_t getType() const { return type_; }
    void setType(uint8_t type) { type_ = type; }
    /// The price of reviving on the spot.
    uint32_t getCost() const { return cost_; }
    void setCost(uint32_t cost) { cost_ = cost; }
    /// The item icon of what that price is paid in.
    uint32_t getIcon() const { return icon_; }
    void setIcon(uint32_t icon) { icon_ = icon; }
    const std::string& getMap() const { return map_; }
    void setMap(std::string map) { map_ = std::move(map); }
    const std::string& getKillerName() const { return killerName_; }
    void setKillerName(std::string killerName) { killerName_ = std::move(killerName); }

private:
    uint32_t time_ = 0;
    uint8_t type_ = 0;
    uint32_t cost_ = 0;
    uint32_t icon_ = 0;
    std::string map_;
    std::string killerName_;
};

/// The hero has died.
class UserDeathNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3700;

    UserDeathNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { reliveData_.read(package); }

    const UserReliveData& getReliveData() const { return reliveData_; }

private:
    UserReliveData reliveData_;
};

/// Chooses how to revive. The reply brings the way that the server grants.
class UserRebornSelectNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3701;
    static constexpr uint16_t kResponse = 0x3707;
    static constexpr uint8_t kAtRevivePoint = 0;
    static constexpr uint8_t kOnTheSpot = 1;

    explicit UserRebornSelectNetMsg(uint8_t type) : NormalNetMsg(kRequest, kResponse), type_(type) {}
    void write(NetPackage* package) override { package->pushAnByte(type_); }
    void read(NetPackage* package) override { type_ = package->popAnByte(); }

    uint8_t getType() const { return type_; }

private:
    uint8_t type_ = 0;
};

}  // namespace velora
