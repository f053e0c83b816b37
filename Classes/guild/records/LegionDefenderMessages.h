/*
 * Holds three messages around the defence of a fortress: a call for help, the figures for
 * inspiring the defenders, and whether the summoning button shows. None takes a parameter or
 * overrides write, so a request differs from the others by its id alone. The last two keep what
 * their reply says for the getters.
 */
#pragma once

#include <cstdint>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Calls for help in the defence of a fortress. The reply says nothing.
class LegionSummonReqNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38BC;
    static constexpr uint16_t kResponse = 0x38BD;

    LegionSummonReqNetMsg() : NormalNetMsg(kRequest, kResponse) {}
};

/// What inspiring the defenders costs and gives.
class LegionInspireCostNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38C8;
    static constexpr uint16_t kResponse = 0x38C9;

    LegionInspireCostNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override {
        // All five figures are 32 bits wide and are told apart by their order alone, so swapping
        // two lines would still parse but would mix up the values.
        inspireCount_ = package->popU32();
        inspireMaxCount_ = package->popU32();
        diamondCount_ = package->popU32();
        attackCount_ = package->popU32();
        hpCount_ = package->popU32();
    }

    uint32_t getInspireCount() const { return inspireCount_; }
    uint32_t getInspireMaxCount() const { return inspireMaxCount_; }
    uint32_t getDiamondCount() const { return diamondCount_; }
    uint32_t getAttackCount() const { return attackCount_; }
    uint32_t getHpCount() const { return hpCount_; }

private:
    // These stay 0 until a reply is read, so a 0 may also mean that none has come.
    uint32_t inspireCount_ = 0;
    uint32_t inspireMaxCount_ = 0;
    uint32_t diamondCount_ = 0;
    uint32_t attackCount_ = 0;
    uint32_t hpCount_ = 0;
};

/// Whether the summoning button is to be shown.
class LegionShowSummonButtonNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38CA;
    static constexpr uint16_t kResponse = 0x38CB;

    LegionShowSummonButtonNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { showType_ = package->popAnByte(); }

    uint8_t getShowType() const { return showType_; }

private:
    // Kept as the byte that came, not reduced to a flag.
    uint8_t showType_ = 0;
};

}  // namespace velora
