#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "platform/engine/base/Ref.h"

// The battlefield, a battle of two camps (1 and 2) on a map of its own. Its main and result screens are scripts; the
// native side hears the pushes of the battle itself for its panel.
namespace velora {

/// One line of a battle's result.
class BattlefieldResultList : public engine::Object {
public:
    virtual void read(NetPackage* package);

    std::string name;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    uint8_t value3 = 0;
};

/// A battle's result, in the server's order.
class BattlefieldResultInfo : public engine::Object {
public:
    virtual void read(NetPackage* package);
    void clearList() { list.clear(); }

    uint8_t value1 = 0;
    uint32_t value2 = 0;
    std::string text;
    uint32_t value3 = 0;
    std::vector<engine::Ref<BattlefieldResultList>> list;
};

/// The battlefield's main screen: the awards taken today and one item.
class BattlefieldMainUINetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5C2D;
    static constexpr uint16_t kResponse = 0x5C2E;

    BattlefieldMainUINetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    uint8_t getCurAward() const { return curAward_; }
    uint8_t getMaxAward() const { return maxAward_; }
    uint32_t getIcon() const { return icon_; }
    uint32_t getItem_id() const { return itemId_; }
    uint8_t getQuality() const { return quality_; }

private:
    uint8_t curAward_ = 0;
    uint8_t maxAward_ = 0;
    uint32_t icon_ = 0;
    uint32_t itemId_ = 0;
    uint8_t quality_ = 0;
};

/// Joins the battlefield's queue.
class BattlefieldQueueJoinNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5C00;
    static constexpr uint16_t kResponse = 0x5C01;

    BattlefieldQueueJoinNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t getWaitTime() const { return waitTime_; }
    uint32_t getEscapeTime() const { return escapeTime_; }
    uint32_t getAverageWaitTime() const { return averageWaitTime_; }

private:
    uint32_t waitTime_ = 0;
    uint32_t escapeTime_ = 0;
    uint32_t averageWaitTime_ = 0;
};

/// Leaves the battlefield's queue.
class BattlefieldQueueQuitNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x5C0D;
    static constexpr uint16_t kResponse = 0x5C0E;

    BattlefieldQueueQuitNetMsg() : NormalNetMsg(kRequest, kResponse) {}
};

/// The phase of the battle that the player has entered, and the player's camp.
class BattlefieldStartInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C05;
    enum Status : uint8_t { kReady = 1, kFighting = 2 };

    BattlefieldStartInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint8_t getType() const { return type_; }
    uint8_t getStatus() const { return status_; }
    /// Seconds.
    uint32_t getWaitTime() const { return waitTime_; }
    uint8_t getCamp() const { return camp_; }

private:
    uint8_t type_ = 0;
    uint8_t status_ = 0;
    uint32_t waitTime_ = 0;
    uint8_t camp_ = 0;
};

/// A camp's progress.
class BattlefieldProgressNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C06;

    BattlefieldProgressNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint8_t getCamp() const { return camp_; }
    uint16_t getValue() const { return value_; }

private:
    uint8_t camp_ = 0;
    uint16_t value_ = 0;
};

/// The progress that wins.
class BattlefieldRuleNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C07;

    BattlefieldRuleNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { rule_ = package->popU16(); }

    uint16_t getRule() const { return rule_; }

private:
    uint16_t rule_ = 0;
};

/// The fighting has begun.
class BattlefieldStartNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C08;

    BattlefieldStartNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { waitTime_ = package->popU32(); }

    /// Seconds of fighting left.
    uint32_t getWaitTime() const { return waitTime_; }

private:
    uint32_t waitTime_ = 0;
};

/// The player will revive.
class BattlefieldReliveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3706;

    BattlefieldReliveNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { waitTime_ = package->popU32(); }

    uint32_t getWaitTime() const { return waitTime_; }

private:
    uint32_t waitTime_ = 0;
};

/// The battle's result.
class BattlefieldResultNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5C04;

    BattlefieldResultNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    /// Null before a successful read.
    BattlefieldResultInfo* getResultInfo() const { return info_; }

private:
    engine::Ref<BattlefieldResultInfo> info_;
};

}  // namespace velora
