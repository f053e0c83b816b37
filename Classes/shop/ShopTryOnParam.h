#pragma once

#include <cstdint>
#include <memory>

namespace velora {

class NetPackage;

/// One change that trying on an offer makes to the hero's avatar.
class ShopTryOnParam {
public:
    void read(NetPackage* package);

    /// The avatar slot that is dressed, 1 to 18; 0 is the mount.
    uint8_t getEquipPos() const { return equipPos_; }
    /// The equipment shown in that slot, or the mount.
    uint16_t getTryOnId() const { return tryOnId_; }
    /// How high the rider sits.
    int16_t getHorseOffset() const { return horseOffset_; }
    uint32_t getHorseEffectId() const { return horseEffectId_; }

    std::unique_ptr<ShopTryOnParam> copyParam() const { return std::make_unique<ShopTryOnParam>(*this); }

private:
    uint8_t equipPos_ = 0;
    uint16_t tryOnId_ = 0;
    int16_t horseOffset_ = 0;
    uint32_t horseEffectId_ = 0;
};

}  // namespace velora
