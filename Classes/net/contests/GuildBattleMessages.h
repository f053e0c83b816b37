#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One target in the chain that a side follows in a battle between guilds.
class GVGTargetData {
public:
    /// Everything but the failure flag.
    void read(NetPackage* package);

    int32_t getTargetType() const { return type_; }
    void setTargetType(int32_t type) { type_ = type; }
    const std::string& getTargetDesc() const { return description_; }
    void setTargetDesc(std::string description) { description_ = std::move(description); }
    int32_t getTargetCurrNum() const { return progress_; }
    void setTargetCurrNum(int32_t progress) { progress_ = progress; }
    int32_t getTargetMaxNum() const { return goal_; }
    void setTargetMaxNum(int32_t goal) { goal_ = goal; }
    bool getTargetFailure() const { return failed_; }
    void setTargetFailure(bool failed) { failed_ = failed; }

private:
    int32_t type_ = 0;
    std::string description_;
    int32_t progress_ = 0;
    int32_t goal_ = 0;
    bool failed_ = false;
};

/// The targets of the player's side.
class GVGTargetListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38A0;

    GVGTargetListNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { package->popList<uint8_t>(targetList_); }

    const std::vector<GVGTargetData>& getTargetList() const { return targetList_; }
    void setTargetList(std::vector<GVGTargetData> targetList) { targetList_ = std::move(targetList); }

private:
    std::vector<GVGTargetData> targetList_;
};

/// Progress on the current target. It comes without its description.
class GVGTargetChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38A1;

    GVGTargetChangeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    const GVGTargetData& getTargetData() const { return targetData_; }
    void setTargetData(GVGTargetData targetData) { targetData_ = std::move(targetData); }

private:
    GVGTargetData targetData_;
};

/// The side moves on to its next target.
class GVGTargetGoNextNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38A2;

    GVGTargetGoNextNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    /// The target just left.
    const GVGTargetData& getTargetData() const { return targetData_; }
    void setTargetData(GVGTargetData targetData) { targetData_ = std::move(targetData); }
    const std::string& getDesc() const { return desc_; }
    void setDesc(std::string desc) { desc_ = std::move(desc); }
    int32_t getCurLevel() const { return curLevel_; }
    void setCurLevel(int32_t curLevel) { curLevel_ = curLevel; }
    int32_t getMaxLevel() const { return maxLevel_; }
    void setMaxLevel(int32_t maxLevel) { maxLevel_ = maxLevel; }

private:
    GVGTargetData targetData_;
    std::string desc_;
    int32_t curLevel_ = 0;
    int32_t maxLevel_ = 0;
};

/// The base of the two ways to ask on which tile the current target stands.
class GVGTargetTileNetMsg : public NormalNetMsg {
public:
    using NormalNetMsg::NormalNetMsg;
    void read(NetPackage* package) override;

    int32_t getPosGridX() const { return posGridX_; }
    void setPosGridX(int32_t posGridX) { posGridX_ = posGridX; }
    int32_t getPosGridY() const { return posGridY_; }
    void setPosGridY(int32_t posGridY) { posGridY_ = posGridY; }

private:
    int32_t posGridX_ = 0;
    int32_t posGridY_ = 0;
};

/// Asks for the tile in most battle maps.
class GVGTargetPosNetMsg : public GVGTargetTileNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38A3;
    static constexpr uint16_t kResponse = 0x38A4;

    GVGTargetPosNetMsg() : GVGTargetTileNetMsg(kRequest, kResponse) {}
};

/// Asks for the tile in maps of type 18.
class GVGTargetPosNetMsg2 : public GVGTargetTileNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38B9;
    static constexpr uint16_t kResponse = 0x38BA;

    GVGTargetPosNetMsg2() : GVGTargetTileNetMsg(kRequest, kResponse) {}
};

/// A portal of the battle map appears.
class GVGShowPortalNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38A5;

    GVGShowPortalNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { portalIdName_ = package->popString(); }

    /// Its name in the map's scene data.
    const std::string& getPortalIdName() const { return portalIdName_; }
    void setPortalIdName(std::string portalIdName) { portalIdName_ = std::move(portalIdName); }

private:
    std::string portalIdName_;
};

/// The strength of both sides in the defence of a fortress.
class LegionDefenderBattleInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38A6;

    LegionDefenderBattleInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint8_t getAtkType() const { return atkType_; }
    void setAtkType(uint8_t atkType) { atkType_ = atkType; }
    uint32_t getAtkNum() const { return atkNum_; }
    void setAtkNum(uint32_t atkNum) { atkNum_ = atkNum; }
    uint32_t getDefNum() const { return defNum_; }
    void setDefNum(uint32_t defNum) { defNum_ = defNum; }

private:
    uint8_t atkType_ = 0;
    uint32_t atkNum_ = 0;
    uint32_t defNum_ = 0;
};

/// The time to show in the defence of a fortress.
class LegionDefenderBattleTimeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x38B6;

    LegionDefenderBattleTimeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { showTime_ = package->popU32(); }

    uint32_t getShowTime() const { return showTime_; }
    void setShowTime(uint32_t showTime) { showTime_ = showTime; }

private:
    uint32_t showTime_ = 0;
};

}  // namespace velora
