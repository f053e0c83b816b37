#pragma once

#include <cstdint>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Asks which areas the mall has. The player's record keeps one, which is sent again whenever it is found empty.
class ShopAreaNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4E00;
    static constexpr uint16_t kResponse = 0x4E01;

    ShopAreaNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { package->popList<uint16_t>(areaIds_); }

    int16_t getAreaNum() const { return static_cast<int16_t>(areaIds_.size()); }
    const std::vector<int16_t>& getAreaId() const { return areaIds_; }

private:
    std::vector<int16_t> areaIds_;
};

}  // namespace velora
