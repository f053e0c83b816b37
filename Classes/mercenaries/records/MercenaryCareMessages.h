#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/app/NotificationMsg.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The base of the requests that name one mercenary, as their replies do.
class MercenaryRequest : public NormalNetMsg {
public:
    void write(NetPackage* package) override { package->pushU64(mercenaryId_); }
    void read(NetPackage* package) override { mercenaryId_ = package->popU64(); }

    uint64_t getMercenaryId() const { return mercenaryId_; }

protected:
    MercenaryRequest(uint16_t request, uint16_t response, uint64_t mercenaryId)
        : NormalNetMsg(request, response), mercenaryId_(mercenaryId) {}

private:
    uint64_t mercenaryId_ = 0;
};

/// Sends a mercenary into battle, or lets it rest; the latter reply clears the player's battle mercenary.
class MercenaryReleaseNetMsg : public MercenaryRequest {
public:
    static constexpr uint16_t kRequest = 0x6E80;
    static constexpr uint16_t kResponse = 0x6E81;

    enum Type : uint8_t { kSummon = 0, kRest = 1 };

    MercenaryReleaseNetMsg(uint64_t mercenaryId, uint8_t type)
        : MercenaryRequest(kRequest, kResponse, mercenaryId), type_(type) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint8_t getType() const { return type_; }

private:
    uint8_t type_ = 0;
};

/// Asks what reviving a mercenary costs now. Reading also stores the price in the roster.
class MercenaryReliveDiamondNetMsg : public MercenaryRequest {
public:
    static constexpr uint16_t kRequest = 0x6E90;
    static constexpr uint16_t kResponse = 0x6E91;

    explicit MercenaryReliveDiamondNetMsg(uint64_t mercenaryId) : MercenaryRequest(kRequest, kResponse, mercenaryId) {}
    void read(NetPackage* package) override;

    uint32_t getReliveDiamond() const { return reliveDiamond_; }

private:
    uint32_t reliveDiamond_ = 0;
};

/// Revives a mercenary.
class MercenaryReliveNetMsg : public MercenaryRequest {
public:
    static constexpr uint16_t kRequest = 0x6E92;
    static constexpr uint16_t kResponse = 0x6E93;

    explicit MercenaryReliveNetMsg(uint64_t mercenaryId) : MercenaryRequest(kRequest, kResponse, mercenaryId) {}
};

/// Revives a mercenary inside a dungeon.
class MercenaryReliveNetMsgInHero : public MercenaryRequest {
public:
    static constexpr uint16_t kRequest = 0x437A;
    static constexpr uint16_t kResponse = 0x437B;

    MercenaryReliveNetMsgInHero(uint64_t mercenaryId, int32_t dungeonId)
        : MercenaryRequest(kRequest, kResponse, mercenaryId), dungonId_(dungeonId) {}
    void read(NetPackage*) override {}

    /// Kept for the sender, and never sent.
    int32_t getDungonId() const { return dungonId_; }

private:
    int32_t dungonId_ = 0;
};

/// Asks what keeps a mercenary busy.
class MercenaryBusyNetMsg : public MercenaryRequest {
public:
    static constexpr uint16_t kRequest = 0x6E95;
    static constexpr uint16_t kResponse = 0x6E96;

    explicit MercenaryBusyNetMsg(uint64_t mercenaryId) : MercenaryRequest(kRequest, kResponse, mercenaryId) {}
    void read(NetPackage* package) override;

    /// The question whether to call it back.
    const std::string& getPrompt() const { return prompt_; }

private:
    std::string prompt_;
};

/// Calls a busy mercenary back. Reading tells the screen of the duty that it has left.
class MercenaryBusyFinishNetMsg : public MercenaryRequest {
public:
    static constexpr uint16_t kRequest = 0x6E97;
    static constexpr uint16_t kResponse = 0x6E98;

    explicit MercenaryBusyFinishNetMsg(uint64_t mercenaryId) : MercenaryRequest(kRequest, kResponse, mercenaryId) {}
    void read(NetPackage* package) override;

    uint8_t getKind() const { return kind_; }
    uint32_t getValue() const { return value_; }

private:
    uint8_t kind_ = 0;
    uint32_t value_ = 0;
};

/// A mercenary has been called back from a trade run.
class NotificationRefreshTrade : public TypedNotification<NotificationRefreshTrade, 38> {
public:
    explicit NotificationRefreshTrade(uint32_t value = 0) : value(value) {}

    uint32_t value;
};

/// A mercenary has been called back from a dungeon.
class NotificationRefreshUnderCity : public TypedNotification<NotificationRefreshUnderCity, 39> {
public:
    explicit NotificationRefreshUnderCity(uint32_t value = 0) : value(value) {}

    uint32_t value;
};

/// What training has made, or will make, of a mercenary.
struct MercenaryTrainedAttr {
    uint64_t mercenaryId = 0;
    uint32_t templateId = 0;
    uint32_t qualityLV = 0;
    std::array<uint32_t, 8> values{};

    void read(NetPackage* package);
};

/// The training of one mercenary. The spare values are not used.
struct MercenaryTrainedInfo {
    MercenaryTrainedAttr now;
    MercenaryTrainedAttr next;
    uint32_t spare1 = 0;
    uint32_t spare2 = 0;
    uint32_t heldAmount = 0;  ///< of the training material
    uint32_t cost = 0;        ///< of one step
    uint32_t spare3 = 0;
    uint32_t progress = 0;
    uint32_t maxProgress = 0;
    uint8_t state = 0;  ///< not 0 when there is no further step

    void read(NetPackage* package);
};

/// One skill line of a training result.
struct MercenaryTrainedSkill {
    uint32_t id = 0;
    uint32_t icon = 0;
    std::string name;

    void read(NetPackage* package);
};

/// Fetches the training of all mercenaries.
class MercenaryTrainedUINetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6EA0;
    static constexpr uint16_t kResponse = 0x6EA1;

    MercenaryTrainedUINetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    std::vector<MercenaryTrainedInfo> entries;
    uint32_t heldAmount = 0;  ///< as the last entry gives it
};

/// Trains a mercenary by one step.
class MercenaryTrainedNetMsg : public MercenaryRequest {
public:
    static constexpr uint16_t kRequest = 0x6EA2;
    static constexpr uint16_t kResponse = 0x6EA3;

    explicit MercenaryTrainedNetMsg(uint64_t mercenaryId) : MercenaryRequest(kRequest, kResponse, mercenaryId) {}
    void read(NetPackage* package) override;

    uint32_t spare1 = 0;
    uint32_t spare2 = 0;
    bool levelUp = false;
    MercenaryTrainedInfo entry;
    uint32_t qualityLV = 0;
    uint32_t countTarget = 0;  ///< what the level-up show counts up to
    std::vector<MercenaryTrainedSkill> skills;
};

}  // namespace velora
