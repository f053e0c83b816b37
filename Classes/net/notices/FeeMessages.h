#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A paid action that the server proposes. Its parameters mean nothing to the client, which sends them back.
class FeeInfo {
public:
    /// A count of 32768 or more carries no entries.
    void read(NetPackage* package);

    uint16_t getId() const { return id_; }
    /// The price.
    uint32_t getDiamond() const { return diamond_; }
    const std::vector<uint32_t>& getParam() const { return param_; }
    const std::vector<uint64_t>& getParam64() const { return param64_; }
    /// The question put to the player.
    const std::string& getInfo() const { return info_; }

    uint16_t getParamCount() const { return static_cast<uint16_t>(param_.size()); }
    uint16_t getParam64count() const { return static_cast<uint16_t>(param64_.size()); }

private:
    uint16_t id_ = 0;
    uint32_t diamond_ = 0;
    std::vector<uint32_t> param_;
    std::vector<uint64_t> param64_;
    std::string info_;
};

/// Asks the player to agree to a fee.
class FeeNoticeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4C16;

    FeeNoticeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    FeeInfo* getFeeInfo() const { return feeInfo_.get(); }
    std::unique_ptr<FeeInfo> takeFeeInfo() { return std::move(feeInfo_); }

private:
    std::unique_ptr<FeeInfo> feeInfo_;
};

/// Agrees to a fee, by sending its record back without the text.
class FeeOKNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x4C17;

    explicit FeeOKNetMsg(FeeInfo info) : NormalNetMsg(kRequest, 0), info_(std::move(info)) {}
    void write(NetPackage* package) override;

private:
    FeeInfo info_;
};

/// A prompt whose OK button leads to a screen, usually the recharge screen, or to a place.
class OpenRechargeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x4C18;

    OpenRechargeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    const std::string& getInfo() const { return info_; }
    /// The function index of the screen.
    uint16_t getGoToUI() const { return goToUI_; }
    uint32_t getBtnLeftIcon() const { return btnLeftIcon_; }
    const std::string& getBtnLeftText() const { return btnLeftText_; }
    uint32_t getBtnRightIcon() const { return btnRightIcon_; }
    const std::string& getBtnRightText() const { return btnRightText_; }
    /// 1 when the place below is sent.
    uint8_t getHasPos() const { return hasPos_; }
    uint32_t getNpc_id() const { return npcId_; }
    uint32_t getMap_id() const { return mapId_; }
    /// In tiles.
    uint16_t getPos_x() const { return posX_; }
    uint16_t getPos_y() const { return posY_; }

private:
    std::string info_;
    uint16_t goToUI_ = 0;
    uint32_t btnLeftIcon_ = 0;
    std::string btnLeftText_;
    uint32_t btnRightIcon_ = 0;
    std::string btnRightText_;
    uint8_t hasPos_ = 0;
    uint32_t npcId_ = 0;
    uint32_t mapId_ = 0;
    uint16_t posX_ = 0;
    uint16_t posY_ = 0;
};

}  // namespace velora
