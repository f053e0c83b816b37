#pragma once

#include <cstdint>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One of the rewards for having downloaded a part.
struct SlicedDownloadDetail {
    void read(NetPackage* package);

    bool claimable = false;
    uint32_t awardId = 0;
    /// Shown on its card.
    uint32_t entryNumber = 0;
    uint32_t rewardValue = 0;
};

/// The rewards for downloading.
class SlicedDownloadUINetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5331;
    static constexpr uint16_t kResponse = 0x5332;

    SlicedDownloadUINetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;
    const std::vector<SlicedDownloadDetail>& getDetails() const { return details_; }

private:
    std::vector<SlicedDownloadDetail> details_;
};

/// Claims one of them.
class SlicedDownloadAwardNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5333;
    static constexpr uint16_t kResponse = 0x5334;

    explicit SlicedDownloadAwardNetMsg(uint32_t awardId) : NormalNetMsg(kRequest, kResponse), awardId_(awardId) {}

    void write(NetPackage* package) override;

private:
    uint32_t awardId_;
};

/// Pushed for the window's icon. Only scripts give its two numbers a meaning.
class SlicedDownloadIconNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5330;

    SlicedDownloadIconNetMsg() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;
    uint8_t getState() const { return state_; }
    uint16_t getValue() const { return value_; }

private:
    uint8_t state_ = 0;
    uint16_t value_ = 0;
};

}  // namespace velora
