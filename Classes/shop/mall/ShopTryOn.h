#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/shop/ShopTryOnParam.h"
#include "platform/engine/base/Ref.h"

namespace velora {

class ItemDetailShop;
class RoleShow;

/// One look of the avatar: the mount and what is shown in each of the 19 slots.
class RoleAvatarData {
public:
    static constexpr size_t kSlots = 19;
    using Equipment = std::array<uint32_t, kSlots>;

    uint16_t getHorseId() const { return horseId_; }
    void setHorseId(uint16_t id) { horseId_ = id; }
    int16_t getHorseOffset() const { return horseOffset_; }
    void setHorseOffset(int16_t offset) { horseOffset_ = offset; }
    uint32_t getHorseEffectId() const { return horseEffectId_; }
    void setHorseEffectId(uint32_t effect) { horseEffectId_ = effect; }
    Equipment& getEquipArray() { return equipment_; }
    const Equipment& getEquipArray() const { return equipment_; }
    void copyWith(const RoleAvatarData& other) { *this = other; }

private:
    uint16_t horseId_ = 0;
    int16_t horseOffset_ = 0;
    uint32_t horseEffectId_ = 0;
    Equipment equipment_{};
};

/// An offer that the avatar is trying on, taken from its detail.
class TryOnData {
public:
    /// The detail must have arrived.
    explicit TryOnData(const ItemDetailShop& offer);

    int16_t getPackId() const { return packId_; }
    const std::vector<ShopTryOnParam>& getTryOnParam() const { return params_; }
    uint32_t getPrice() const { return price_; }
    int16_t getVIPLv() const { return vipLv_; }
    uint8_t getQuality() const { return quality_; }
    const std::string& getName() const { return name_; }
    uint32_t getNum() const { return num_; }
    uint16_t getIconId() const { return icon_; }
    uint32_t getItemTempId() const { return itemTempId_; }

private:
    int16_t packId_ = 0;
    std::vector<ShopTryOnParam> params_;
    uint32_t price_ = 0;
    int16_t vipLv_ = 0;
    uint8_t quality_ = 0;
    std::string name_;
    uint32_t num_ = 0;
    uint16_t icon_ = 0;
    uint32_t itemTempId_ = 0;
};

/// Dresses the mall's avatar in offers before they are bought. Each slot, and the mount, holds at most one offer.
class ShopTryOn {
public:
    /// The preview is only watched; without one the looks stay bare.
    explicit ShopTryOn(RoleShow* preview);

    const std::vector<std::unique_ptr<TryOnData>>& getTryOnDatas() const { return tried_; }

    /// False when the offer is on already. An offer on the same slot comes off first.
    bool tryOn(const ItemDetailShop& offer);
    /// False when the offer was not on.
    bool tryOff(const ItemDetailShop& offer);
    void resetTryOn();
    bool checkIsExist(int16_t packId) const;

    uint32_t getTotalPrice() const;
    size_t getTotalNum() const { return tried_.size(); }
    std::vector<int16_t> getTotalId() const;
    /// The VIP level that the player lacks for the offers, or 0.
    int checkVIP() const;

    const RoleAvatarData& shownLook() const { return shown_; }

private:
    bool check(const ItemDetailShop& offer);
    void initChangeData();
    void resetData() { tried_.clear(); }
    void addTryOn(const TryOnData& data);
    void removeTryOn(const TryOnData& data);
    void changeAvatar();
    void showMount(const RoleAvatarData& look);

    engine::Weak<RoleShow> preview_;
    std::vector<std::unique_ptr<TryOnData>> tried_;
    RoleAvatarData base_;
    RoleAvatarData shown_;
    RoleAvatarData target_;
};

}  // namespace velora
