#pragma once

#include <cstdint>

#include "Classes/items/records/Pack.h"
#include "Classes/net/NormalNetMsg.h"

// Whole bags, and changes to them. The packs of a failed message are null.
namespace velora {

/// The base of the messages that bring a pack.
class PackCommonNetMsg : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;

    engine::Ref<Pack> pack;
};

/// Fetches the player's bag.
class EquipBagPackNetMsg : public PackCommonNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2500;
    static constexpr uint16_t kResponse = 0x2501;

    EquipBagPackNetMsg() : PackCommonNetMsg(kRequest, kResponse) { setNeedCountTime(false); }
    void read(NetPackage* package) override { pack = Pack::createWithFullPackage(package, tEPackBagType::Bag); }
};

/// Fetches the fashion bag.
class FashionBagPackNetMsg : public PackCommonNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6800;
    static constexpr uint16_t kResponse = 0x6801;

    FashionBagPackNetMsg() : PackCommonNetMsg(kRequest, kResponse) { setNeedCountTime(false); }
    void read(NetPackage* package) override { pack = Pack::createWithFullPackage(package, tEPackBagType::FashionBag); }
};

/// Fetches the mercenary bag.
class MercenaryBagPackNetMsg : public PackCommonNetMsg {
public:
    static constexpr uint16_t kRequest = 0x7100;
    static constexpr uint16_t kResponse = 0x7101;

    MercenaryBagPackNetMsg() : PackCommonNetMsg(kRequest, kResponse) { setNeedCountTime(false); }
    void read(NetPackage* package) override {
        pack = Pack::createWithMercenaryFullPackage(package, tEPackBagType::MercenaryBag);
    }
};

/// Fetches what the hero wears: the equipment in `pack`, and the fashion.
class RoleEquipNetMsg : public PackCommonNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2800;
    static constexpr uint16_t kResponse = 0x2801;

    RoleEquipNetMsg() : PackCommonNetMsg(kRequest, kResponse) { setNeedCountTime(false); }
    void read(NetPackage* package) override;

    engine::Ref<Pack> fashionPack;
};

/// Opens the warehouse that an NPC keeps.
class StorePackNetMsg : public PackCommonNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2900;
    static constexpr uint16_t kResponse = 0x2901;

    explicit StorePackNetMsg(uint64_t keeperId = 0) : PackCommonNetMsg(kRequest, kResponse), keeperId_(keeperId) {}
    void write(NetPackage* package) override { package->pushU64(keeperId_); }
    void read(NetPackage* package) override;

    uint64_t getRequestUnitId() const { return keeperId_; }
    void setRequestUnitId(uint64_t keeperId) { keeperId_ = keeperId; }

private:
    uint64_t keeperId_ = 0;
};

/// The base of the pushed changes: `command` applies to every item in `pack`.
class PackChangeNetMsg : public PackCommonNetMsg {
public:
    tEPackCMDTppe command = tEPackCMDTppe::Add;

protected:
    explicit PackChangeNetMsg(uint16_t responseType) : PackCommonNetMsg(0, responseType) {}

    void readCommand(NetPackage* package) { command = static_cast<tEPackCMDTppe>(package->popAnByte()); }
};

/// Changes to the player's bag.
class EquipBagChangeNetMsg : public PackChangeNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2504;

    EquipBagChangeNetMsg() : PackChangeNetMsg(kResponse) {}
    void read(NetPackage* package) override;
};

/// Changes to the fashion bag.
class FashionBagChangeNetMsg : public PackChangeNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6804;

    FashionBagChangeNetMsg() : PackChangeNetMsg(kResponse) {}
    void read(NetPackage* package) override;
};

/// Changes to the mercenary bag.
class MercenaryBagChangeNetMsg : public PackChangeNetMsg {
public:
    static constexpr uint16_t kResponse = 0x7104;

    MercenaryBagChangeNetMsg() : PackChangeNetMsg(kResponse) {}
    void read(NetPackage* package) override;
};

/// Changes to the warehouse.
class StoreBagChangeNetMsg : public PackChangeNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2904;

    StoreBagChangeNetMsg() : PackChangeNetMsg(kResponse) {}
    void read(NetPackage* package) override;
};

/// Changes to what the hero wears: the equipment in `pack`, and the fashion.
class RoleEquipChangeNetMsg : public PackChangeNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2806;

    RoleEquipChangeNetMsg() : PackChangeNetMsg(kResponse) {}
    void read(NetPackage* package) override;

    engine::Ref<Pack> fashionPack;
};

/// The base of the requests to sort a bag. The reply brings the sorted bag.
class TrimNetMsgCommon : public PackCommonNetMsg {
public:
    using PackCommonNetMsg::PackCommonNetMsg;
    void read(NetPackage* package) override { coolTime = package->popU32(); }

    uint32_t coolTime = 0;  ///< seconds until the next sort
};

/// Sorts the player's bag.
class TrimRoleBagNetMsg : public TrimNetMsgCommon {
public:
    static constexpr uint16_t kRequest = 0x2502;
    static constexpr uint16_t kResponse = 0x2503;

    TrimRoleBagNetMsg() : TrimNetMsgCommon(kRequest, kResponse) {}
    void read(NetPackage* package) override;
};

/// Sorts the fashion bag.
class TrimRoleFashionBagNetMsg : public TrimNetMsgCommon {
public:
    static constexpr uint16_t kRequest = 0x6802;
    static constexpr uint16_t kResponse = 0x6803;

    TrimRoleFashionBagNetMsg() : TrimNetMsgCommon(kRequest, kResponse) {}
    void read(NetPackage* package) override;
};

/// Sorts the mercenary bag.
class TrimMercenaryBagNetMsg : public TrimNetMsgCommon {
public:
    static constexpr uint16_t kRequest = 0x7106;
    static constexpr uint16_t kResponse = 0x7107;

    TrimMercenaryBagNetMsg() : TrimNetMsgCommon(kRequest, kResponse) {}
    void read(NetPackage* package) override;
};

/// Sorts the warehouse.
class TrimStorePackNetMsg : public TrimNetMsgCommon {
public:
    static constexpr uint16_t kRequest = 0x2902;
    static constexpr uint16_t kResponse = 0x2903;

    explicit TrimStorePackNetMsg(uint64_t keeperId) : TrimNetMsgCommon(kRequest, kResponse), keeperId_(keeperId) {}
    void write(NetPackage* package) override { package->pushU64(keeperId_); }
    void read(NetPackage* package) override;

private:
    uint64_t keeperId_ = 0;
};

}  // namespace velora
