/*
 * Defines the requests and replies of the mount screens. A concrete message hands its two numbers
 * to NormalNetMsg, the reply's being the request's plus one, fills the body in write where it has
 * one, and keeps what read parsed until the getters are asked. Larger replies are parsed by the
 * records of HorseRecords.h. Three bases hold what several messages share: both forms of an
 * advance, the current mount's id, and that id followed by the locked slots. Many setters change
 * only the message object and never reach the body.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/mounts/records/HorseRecords.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Fetches everything about the player's mounts.
class HorseDataNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6001;
    static constexpr uint16_t kResponse = 0x6002;

    HorseDataNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // The trained part of the record, traAtt, is not in this reply and stays empty here;
    // HorseTrainedUiNetMsg brings it.
    void read(NetPackage* package) override { data_.read(package); }

    /// Set when a change asks again, so that the main screen plays the mount's sound.
    bool getIsNeedPlaySound() const { return playSound_; }
    // The flag stays on this object. The class writes no body of its own, so the server does not
    // learn of it.
    void setIsNeedPlaySound(bool playSound) { playSound_ = playSound; }
    const _HORSE_DATA& getHorseData() const { return data_; }

private:
    bool playSound_ = false;
    _HORSE_DATA data_;
};

/// Makes an owned mount the chosen one.
class HorseChangeSkinNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6003;
    static constexpr uint16_t kResponse = 0x6004;

    HorseChangeSkinNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // The width is given explicitly: the id takes four bytes whatever type the member has.
    void write(NetPackage* package) override { package->pushDataToBody(skinId_, 4); }

    // To be called before sending: the id starts at 0, which marks an empty _HORSE_SKIN.
    void setSkinId(int32_t skinId) { skinId_ = skinId; }
    /// Nothing fills it.
    const std::string& getDesc() const { return desc_; }

private:
    int32_t skinId_ = 0;
    std::string desc_;
};

/// Fetches the trained attributes of the current mount.
class HorseTrainedUiNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6005;
    static constexpr uint16_t kResponse = 0x6006;

    HorseTrainedUiNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // Also empties the new values and critical flags of the record, since they belong to a
    // training and not to this reply.
    void read(NetPackage* package) override { trained_.read(package); }

    const _HORSE_TRA_ATT& getHorseTrainedAtt() const { return trained_; }

private:
    _HORSE_TRA_ATT trained_;
};

/// Trains the current mount once. A refusal carries its reason.
class HorseTrainedNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6007;
    static constexpr uint16_t kResponse = 0x6008;
    // These numbers go into the body as they are, so they cannot be renumbered on this side alone.
    enum Kind : uint8_t { kCommon = 2, kHigh = 3 };

    explicit HorseTrainedNetMsg(uint8_t kind = kCommon) : NormalNetMsg(kRequest, kResponse), kind_(kind) {}

    void write(NetPackage* package) override { package->pushDataToBody(kind_, 1); }
    void read(NetPackage* package) override;
    // The body of a refusal is read as a single text and kept as the warning. The result fields
    // are not touched here, so they still hold their defaults or the values of an earlier reply.
    void unhappyResult(NetPackage* package) override { setWarningText(package->popString()); }

    // Replaces the kind given to the constructor and counts only until the body is written. The
    // byte is not checked against Kind.
    void setTrainedType(uint8_t kind) { kind_ = kind; }
    /// One entry per row of the reply.
    const std::vector<uint32_t>& getAttId() const { return attIds_; }
    // Parallel to getAttId(): entry 2 here is the value for the attribute whose id is entry 2
    // there, and getAttIsCrib() follows the same index.
    const std::vector<uint32_t>& getUpdataVal() const { return values_; }
    const std::vector<uint8_t>& getAttIsCrib() const { return critical_; }

    uint32_t getHorsePower() const { return power_; }
    bool getCanUseCommon() const { return canUseCommon_; }
    // This setter and those below it change only the local copy of the result; the request carries
    // nothing but the kind.
    void setCanUseCommon(bool canUse) { canUseCommon_ = canUse; }
    bool getCanUseHigh() const { return canUseHigh_; }
    void setCanUseHigh(bool canUse) { canUseHigh_ = canUse; }
    uint32_t getHighNeedDiamond() const { return highNeedDiamond_; }
    void setHighNeedDiamond(uint32_t diamonds) { highNeedDiamond_ = diamonds; }
    bool getIsMaxQuality() const { return isMaxQuality_; }
    void setIsMaxQuality(bool isMax) { isMaxQuality_ = isMax; }
    uint32_t getCommonMetalCount() const { return commonMetalCount_; }
    void setCommonMetalCount(uint32_t count) { commonMetalCount_ = count; }
    uint32_t getHighMetalCount() const { return highMetalCount_; }
    void setHighMetalCount(uint32_t count) { highMetalCount_ = count; }
    const std::vector<_HORSE_SECOND_ATT>& getAttVec() const { return secondAtts_; }
    // Taken by value and moved in, so a caller done with its list can move it here without a copy.
    void setAttVec(std::vector<_HORSE_SECOND_ATT> atts) { secondAtts_ = std::move(atts); }
    /// Not on the wire.
    uint32_t getLeftTrainTimes() const { return 0; }

private:
    // Has no initializer because the constructor sets it in every case.
    uint8_t kind_;
    std::vector<uint32_t> attIds_;
    std::vector<uint32_t> values_;
    std::vector<uint8_t> critical_;
    uint32_t power_ = 0;
    bool canUseCommon_ = false;
    bool canUseHigh_ = false;
    uint32_t highNeedDiamond_ = 0;
    bool isMaxQuality_ = false;
    uint32_t commonMetalCount_ = 0;
    uint32_t highMetalCount_ = 0;
    // Filled from pairs with a type of one byte, five bytes in all, unlike the unlocked totals in
    // _HORSE_DEBLOCKING, whose type takes four.
    std::vector<_HORSE_SECOND_ATT> secondAtts_;
};

/// Rides the selected mount, or gets off it.
class HorseChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x600D;
    static constexpr uint16_t kResponse = 0x600E;

    HorseChangeNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // The state byte goes first and the four bytes of the id follow, five in all. Swapping the two
    // calls would change the format.
    void write(NetPackage* package) override {
        package->pushAnByte(rideState_);
        package->pushU32(skinId_);
    }

    uint8_t getRideState() const { return rideState_; }
    /// 1 when the selected mount is the one in use.
    void setRideState(uint8_t state) { rideState_ = state; }
    uint32_t getHorseSkinId() const { return skinId_; }
    void setHorseSkinId(uint32_t skinId) { skinId_ = skinId; }
    /// Nothing fills it.
    const std::string& getDesc() const { return desc_; }

private:
    // Both this and the id start at 0 and are written unchecked, so both have to be set before the
    // message is sent.
    uint8_t rideState_ = 0;
    uint32_t skinId_ = 0;
    std::string desc_;
};

/// One material of an advance.
class HorseUpgradeMaterial : public engine::Object {
public:
    virtual uint32_t getItemId() const { return itemId_; }
    virtual void setItemId(uint32_t id) { itemId_ = id; }
    virtual const std::string& getItemName() const { return name_; }
    virtual void setItemName(std::string name) { name_ = std::move(name); }
    virtual uint8_t getItemQuality() const { return quality_; }
    virtual void setItemQuality(uint8_t quality) { quality_ = quality; }
    virtual uint32_t getItemIcon() const { return icon_; }
    virtual void setItemIcon(uint32_t icon) { icon_ = icon; }
    // The count as it stood when the server replied. It does not follow later changes, so a fresh
    // figure needs another HorseUpgradeInfoNetMsg.
    virtual uint32_t getItemHasNum() const { return has_; }
    virtual void setItemHasNum(uint32_t count) { has_ = count; }
    // Nothing here compares it with the count held; that is left to the user of the list.
    virtual uint32_t getItemNeedNum() const { return need_; }
    virtual void setItemNeedNum(uint32_t count) { need_ = count; }

private:
    uint32_t itemId_ = 0;
    std::string name_;
    uint8_t quality_ = 0;
    uint32_t icon_ = 0;
    uint32_t has_ = 0;
    uint32_t need_ = 0;
};

/// The current mount beside the one it advances into; the common part of the advance and preview replies.
class HorseAdvanceSidesNetMsg : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;

    uint32_t getResSkinId() const { return res_.skinId; }
    void setResSkinId(uint32_t skinId) { res_.skinId = skinId; }
    // Stored unsigned, as it is read, and handed out signed: 0xFFFFFFFF from the wire comes out as
    // -1.
    int32_t getResEffectId() const { return static_cast<int32_t>(res_.effectId); }
    // The reverse cast keeps the bits, so -1 is stored as 0xFFFFFFFF and getResEffectId() gives -1
    // again.
    void setResEffectId(int32_t effectId) { res_.effectId = static_cast<uint32_t>(effectId); }
    const std::string& getResName() const { return res_.name; }
    void setResName(std::string name) { res_.name = std::move(name); }
    uint32_t getResIconId() const { return res_.iconId; }
    void setResIconId(uint32_t iconId) { res_.iconId = iconId; }
    uint32_t getResAnimId() const { return res_.animId; }
    void setResAnimId(uint32_t animId) { res_.animId = animId; }
    uint32_t getResMaxAtt() const { return res_.maxAtt; }
    void setResMaxAtt(uint32_t maxAtt) { res_.maxAtt = maxAtt; }
    uint32_t getTargetSkinId() const { return target_.skinId; }
    void setTargetSkinId(uint32_t skinId) { target_.skinId = skinId; }
    // Follows the same signed view as getResEffectId(), so the two effect ids can be treated
    // alike.
    int32_t getTargetEffectId() const { return static_cast<int32_t>(target_.effectId); }
    void setTargetEffectId(int32_t effectId) { target_.effectId = static_cast<uint32_t>(effectId); }
    const std::string& getTargetName() const { return target_.name; }
    void setTargetName(std::string name) { target_.name = std::move(name); }
    uint32_t getTargetIconId() const { return target_.iconId; }
    void setTargetIconId(uint32_t iconId) { target_.iconId = iconId; }
    uint32_t getTargetAnimId() const { return target_.animId; }
    void setTargetAnimId(uint32_t animId) { target_.animId = animId; }
    uint32_t getTargetMaxAtt() const { return target_.maxAtt; }
    void setTargetMaxAtt(uint32_t maxAtt) { target_.maxAtt = maxAtt; }
    bool getIsMaxQuality() const { return isMaxQuality_; }
    void setIsMaxQuality(bool isMax) { isMaxQuality_ = isMax; }
    // The index is the place of the number in the reply. The four getters and readAdditions must
    // agree on it, since a swapped pair would still compile and only show the wrong figures.
    uint32_t getLiLiangAdd() const { return additions_[0]; }
    void setLiLiangAdd(uint32_t addition) { additions_[0] = addition; }
    uint32_t getJiQiaoAdd() const { return additions_[1]; }
    void setJiQiaoAdd(uint32_t addition) { additions_[1] = addition; }
    uint32_t getSuDuAdd() const { return additions_[2]; }
    void setSuDuAdd(uint32_t addition) { additions_[2] = addition; }
    uint32_t getNaiLiAdd() const { return additions_[3]; }
    void setNaiLiAdd(uint32_t addition) { additions_[3] = addition; }
    /// Not sent.
    uint32_t getHorseSkinId() const { return skinId_; }
    void setHorseSkinId(uint32_t skinId) { skinId_ = skinId; }

protected:
    // Reads the current form and then the target. A derived read calls it first, because the body
    // begins with the two forms.
    void readSides(NetPackage* package);
    /// What follows the materials.
    void readAdditions(NetPackage* package);

private:
    // One form of the mount. Both forms use the same layout, which lets readSides fill them in a
    // single loop.
    struct Side {
        uint32_t skinId = 0;
        uint32_t effectId = 0;
        std::string name;
        uint32_t iconId = 0;
        uint32_t animId = 0;
        uint32_t maxAtt = 0;
    };
    Side res_;
    Side target_;
    // Sent after the forms and the materials, just before the four additions, and therefore read
    // by readAdditions.
    bool isMaxQuality_ = false;
    uint32_t additions_[4] = {};
    // Set only by the setter above, and separate from the skin ids of the two forms, which come
    // from the reply.
    uint32_t skinId_ = 0;
};

/// What advancing the mount in use would give, and what it costs.
class HorseUpgradeInfoNetMsg : public HorseAdvanceSidesNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6010;
    static constexpr uint16_t kResponse = 0x6011;

    HorseUpgradeInfoNetMsg() : HorseAdvanceSidesNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    /// Null until a reply has been read. The list lives with the reply.
    const std::vector<engine::Ref<HorseUpgradeMaterial>>* getNeedMaterials() const {
        return materials_ ? &*materials_ : nullptr;
    }
    // After this getNeedMaterials() is no longer null, even if the list given is empty.
    void setNeedMaterials(std::vector<engine::Ref<HorseUpgradeMaterial>> materials) {
        materials_ = std::move(materials);
    }

private:
    // Optional so that two cases stay apart: no reply yet gives null, while a reply with 0
    // materials gives an empty list.
    std::optional<std::vector<engine::Ref<HorseUpgradeMaterial>>> materials_;
};

/// The same for the mount selected on the main screen, without the materials.
class HorsePreviewInfoNetMsg : public HorseAdvanceSidesNetMsg {
public:
    static constexpr uint16_t kRequest = 0x602A;
    static constexpr uint16_t kResponse = 0x602B;

    HorsePreviewInfoNetMsg() : HorseAdvanceSidesNetMsg(kRequest, kResponse) {}

    // Sends the mount selected when the body is written, which need not be the one in use.
    void write(NetPackage* package) override;
    // With no materials in this reply the additions follow the forms directly. Both helpers also
    // serve HorseUpgradeInfoNetMsg, so a change of format in either affects both replies.
    void read(NetPackage* package) override {
        readSides(package);
        readAdditions(package);
    }
};

/// Advances the mount in use. The body is empty: the server knows which.
class HorseUpgradeHandleNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6012;
    static constexpr uint16_t kResponse = 0x6013;

    HorseUpgradeHandleNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    uint32_t getHorseSkinId() const { return skinId_; }
    // Stays on this object. Setting it does not choose which mount advances.
    void setHorseSkinId(uint32_t skinId) { skinId_ = skinId; }

private:
    uint32_t skinId_ = 0;
};

/// Fetches the sealed positions and the totals unlocked.
class HorseDeblockingHandleNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6020;
    static constexpr uint16_t kResponse = 0x6021;

    HorseDeblockingHandleNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    // Replaces both lists of the record, so reading again into the same message does not add to
    // the old entries.
    void read(NetPackage* package) override { overview_.read(package); }

    const _HORSE_DEBLOCKING& getHorseDeblocking() const { return overview_; }

private:
    _HORSE_DEBLOCKING overview_;
};

/// The base of the requests that name the hub's current mount, which they write when they are sent.
class HorseCurrentMountNetMsg : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;

    // A derived class that sends more calls this first and appends its own data, as
    // HorseLockedSlotsNetMsg does, so that the id stays at the start of the body.
    void write(NetPackage* package) override;

    /// Not sent.
    uint32_t getHorseSkinId() const { return skinId_; }
    void setHorseSkinId(uint32_t skinId) { skinId_ = skinId; }

private:
    // Not the id that write sends, which comes from the controller; setting this does not direct
    // the request to another mount.
    uint32_t skinId_ = 0;
};

/// Fetches the detail of the position of the hub's mount.
class HorseDeblockingDetailHandleNetMsg : public HorseCurrentMountNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6022;
    static constexpr uint16_t kResponse = 0x6023;

    HorseDeblockingDetailHandleNetMsg() : HorseCurrentMountNetMsg(kRequest, kResponse) {}

    // The reply describes one position only, that of the mount named in the request, and replaces
    // the detail read before.
    void read(NetPackage* package) override { detail_.read(package); }

    const _HORSE_DEBLOCKING_DETAIL& getHorseDeblockingDetail() const { return detail_; }

private:
    _HORSE_DEBLOCKING_DETAIL detail_;
};

/// Takes one unlocking step of that position.
class HorseDeblockingReqHandleNetMsg : public HorseCurrentMountNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6024;
    static constexpr uint16_t kResponse = 0x6025;

    // There is no read here, so the message keeps nothing of the position after the step.
    // HorseDeblockingDetailHandleNetMsg is the one that carries that state.
    HorseDeblockingReqHandleNetMsg() : HorseCurrentMountNetMsg(kRequest, kResponse) {}
};

/// The base of the re-roll requests, which also send the hub's locked slots.
class HorseLockedSlotsNetMsg : public HorseCurrentMountNetMsg {
public:
    using HorseCurrentMountNetMsg::HorseCurrentMountNetMsg;

    // Appends the locks to the mount id. Both are looked up at the moment of writing, so locks
    // changed until then are included.
    void write(NetPackage* package) override;
};

/// Fetches the attributes that a re-roll may change, and its cost with those locks.
class HorseXiLianUIHandleNetMsg : public HorseLockedSlotsNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6026;
    static constexpr uint16_t kResponse = 0x6027;

    HorseXiLianUIHandleNetMsg() : HorseLockedSlotsNetMsg(kRequest, kResponse) {}

    // The cost belongs to the locks sent with this request. Once a lock changes, the figures held
    // here are out of date until the request is sent again.
    void read(NetPackage* package) override { reroll_.read(package); }

    const _HORSE_XILIAN_INFO& getHorseXiLianInfo() const { return reroll_; }

private:
    _HORSE_XILIAN_INFO reroll_;
};

/// Re-rolls the attributes that are not locked.
class HorseXiLianReqHandleNetMsg : public HorseLockedSlotsNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6028;
    static constexpr uint16_t kResponse = 0x6029;

    // Sends the same body as HorseXiLianUIHandleNetMsg but parses no attributes from the reply, so
    // the new ones have to be fetched with that message.
    HorseXiLianReqHandleNetMsg() : HorseLockedSlotsNetMsg(kRequest, kResponse) {}
};

}  // namespace velora
