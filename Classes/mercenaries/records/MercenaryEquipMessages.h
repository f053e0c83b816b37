#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Classes/net/bags/BagContentMessages.h"

namespace velora {

/// The equipment of one mercenary. Every mercenary record keeps one as the holder of its bag.
class MercenaryEquipNetMsg : public PackCommonNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6E40;
    static constexpr uint16_t kResponse = 0x6E41;

    MercenaryEquipNetMsg() : PackCommonNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;
    /// Makes the bag if there is none, and adds the items to it.
    void readEquipList(NetPackage* package);
    static void readMercenaryPack(NetPackage* package, Pack* bag);

    uint64_t getUnitId() const { return unitId_; }
    void setUnitId(uint64_t unitId) { unitId_ = unitId; }

private:
    uint64_t unitId_ = 0;
};

/// The base of the requests that put a piece of equipment on a mercenary or take it off.
class MercenaryWearNetMsg : public NormalNetMsg {
public:
    void write(NetPackage* package) override;
    void read(NetPackage* package) override { package->popU64(); }

protected:
    MercenaryWearNetMsg(uint16_t request, uint16_t response, uint64_t mercenaryId, uint64_t itemId, uint16_t slot)
        : NormalNetMsg(request, response), mercenaryId_(mercenaryId), itemId_(itemId), slot_(slot) {}

private:
    uint64_t mercenaryId_;
    uint64_t itemId_;
    uint16_t slot_;
};

/// Puts a piece on a mercenary.
class MercenaryToEquip : public MercenaryWearNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6E44;
    static constexpr uint16_t kResponse = 0x6E45;

    MercenaryToEquip(uint64_t mercenaryId, uint64_t itemId, uint16_t slot)
        : MercenaryWearNetMsg(kRequest, kResponse, mercenaryId, itemId, slot) {}
};

/// Takes a piece off a mercenary.
class MercenaryUnEquip : public MercenaryWearNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6E46;
    static constexpr uint16_t kResponse = 0x6E47;

    MercenaryUnEquip(uint64_t mercenaryId, uint64_t itemId, uint16_t slot)
        : MercenaryWearNetMsg(kRequest, kResponse, mercenaryId, itemId, slot) {}
};

/// A mercenary's equipment has changed. The roster applies it.
class MercenaryEquipChanged : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E48;

    MercenaryEquipChanged() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMercenaryId() const { return mercenaryId_; }
    void setMercenaryId(uint64_t mercenaryId) { mercenaryId_ = mercenaryId; }
    tEPackCMDTppe getType() const { return type_; }
    void setType(tEPackCMDTppe type) { type_ = type; }
    /// The items concerned.
    Pack* getPack() const { return pack_; }
    void setPack(engine::Ref<Pack> pack) { pack_ = std::move(pack); }

private:
    uint64_t mercenaryId_ = 0;
    tEPackCMDTppe type_ = tEPackCMDTppe::Add;
    engine::Ref<Pack> pack_;
};

/// Some equipment slots of a mercenary have opened.
class MercenaryUnlockEquipTipNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6EB2;

    MercenaryUnlockEquipTipNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMercenaryId() const { return mercenaryId_; }
    void setMercenaryId(uint64_t mercenaryId) { mercenaryId_ = mercenaryId; }
    uint32_t getNum() const { return num_; }
    void setNum(uint32_t num) { num_ = num; }

private:
    uint64_t mercenaryId_ = 0;
    uint32_t num_ = 0;
};

/// Feeds pieces of mercenary equipment into another.
class MercenarySmeltNetMessage : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6EA7;
    static constexpr uint16_t kResponse = 0x6EA8;

    MercenarySmeltNetMessage(uint64_t owner, uint64_t item, uint8_t sourceFlag, std::vector<uint64_t> materials)
        : NormalNetMsg(kRequest, kResponse),
          ownerId(owner),
          itemId(item),
          source(sourceFlag),
          materialIds(std::move(materials)) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint64_t ownerId;
    uint64_t itemId;
    uint8_t source;  ///< 0 for a piece that the mercenary wears, otherwise 1
    std::vector<uint64_t> materialIds;
    uint32_t level = 0;  ///< like the rest, what the piece has afterwards
    uint32_t curExp = 0;
    uint32_t maxExp = 0;
    uint8_t refresh = 0;
};

}  // namespace velora
