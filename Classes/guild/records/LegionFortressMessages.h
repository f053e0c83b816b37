#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One of the guild's fortresses.
struct LegionFortressData {
    uint8_t type = 0;  ///< the kind, which names and pictures it
    /// 0 may be raised, 1 being raised, 2 held back, 3 may not be raised yet, 4 fully raised.
    uint8_t status = 0;
    uint8_t level = 0;
    float time = 0;      ///< seconds; counted down while it is being raised
    uint32_t money = 0;  ///< what the next level costs the guild
    std::string desc;    ///< a notice that replaces the status line
    std::string desc2;
    uint32_t expMax = 0;  ///< 0 for no experience

    /// Reads everything but `desc2`.
    void readState(NetPackage* package);
};

/// The guild's fortresses, its experience and its money.
class LegionFortressInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x386C;
    static constexpr uint16_t kResponse = 0x386D;

    /// `openerId` is the NPC that opened the window, or 0.
    explicit LegionFortressInfoNetMsg(uint64_t openerId) : NormalNetMsg(kRequest, kResponse), openerId_(openerId) {}

    void write(NetPackage* package) override { package->pushU64(openerId_); }
    void read(NetPackage* package) override;

    uint32_t getExpCur() const { return expCur_; }
    uint32_t getLegionMoney() const { return legionMoney_; }
    const std::vector<LegionFortressData>& getFortressList() const { return fortressList_; }

private:
    uint64_t openerId_;
    uint32_t expCur_ = 0;
    uint32_t legionMoney_ = 0;
    std::vector<LegionFortressData> fortressList_;
};

/// Raises a fortress by one level.
class LegionFortressLevelUpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x386E;
    static constexpr uint16_t kResponse = 0x386F;

    LegionFortressLevelUpNetMsg(uint8_t type, uint64_t openerId)
        : NormalNetMsg(kRequest, kResponse), type_(type), openerId_(openerId) {}

    void write(NetPackage* package) override {
        package->pushAnByte(type_);
        package->pushU64(openerId_);
    }
    void read(NetPackage* package) override {
        legionMoney_ = package->popU32();
        fortressData_.readState(package);
        expCur_ = package->popU32();
    }

    uint32_t getLegionMoney() const { return legionMoney_; }
    uint32_t getExpCur() const { return expCur_; }
    const LegionFortressData& getFortressData() const { return fortressData_; }

private:
    uint8_t type_;
    uint64_t openerId_;
    uint32_t legionMoney_ = 0;
    uint32_t expCur_ = 0;
    LegionFortressData fortressData_;
};

}  // namespace velora
