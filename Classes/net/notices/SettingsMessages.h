/*
 * Messages for feature gates, notification switches, the sync level and device reminders. The
 * gates come as a reply or a push through the same class, the reminders only as a push. The
 * switches are fetched by one message and stored by another, each with its own copy of the value,
 * so storing does not update a fetched one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/app/NotificationData.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// What the hero must have reached before a feature opens.
class FuncionLimitInfo {
public:
    static constexpr uint8_t kTaskNotDone = 2;
    void read(NetPackage* package);

    uint32_t getFunctionLimitId() const { return id_; }
    void setFunctionLimitId(uint32_t id) { id_ = id; }
    uint32_t getFunctionLimitLevel() const { return level_; }
    void setFunctionLimitLevel(uint32_t level) { level_ = level; }
    /// `kTaskNotDone` keeps the feature closed.
    uint8_t getFunctionLimitTask() const { return taskState_; }
    void setFunctionLimitTask(uint8_t taskState) { taskState_ = taskState; }
    const std::string& getFunctionLimitTaskName() const { return taskName_; }
    void setFunctionLimitTaskName(std::string taskName) { taskName_ = std::move(taskName); }
    uint8_t getFunctionLimitVipLv() const { return vipLevel_; }
    void setFunctionLimitVipLv(uint8_t vipLevel) { vipLevel_ = vipLevel; }

private:
    uint32_t id_ = 0;
    uint32_t level_ = 0;
    // Starts at 0, not kTaskNotDone, so a record that was never read does not report an unfinished
    // task.
    uint8_t taskState_ = 0;
    std::string taskName_;
    uint8_t vipLevel_ = 0;
};

/// The table of feature gates, asked for or pushed.
class GameFunctionLimitNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x341B;
    static constexpr uint16_t kResponse = 0x341C;

    GameFunctionLimitNetMsg() : NormalNetMsg(kRequest, kResponse) { setNeedCountTime(false); }
    // The emplace comes before the list is read, so a reply with no gates still leaves a table
    // that is present and empty. Reading again discards the former table instead of adding to it.
    void read(NetPackage* package) override { package->popList<uint32_t>(gates_.emplace()); }

    /// Absent when the message failed, which is not the same as an empty table.
    const std::optional<std::vector<FuncionLimitInfo>>& getFunctionLimitInfo() const { return gates_; }

private:
    std::optional<std::vector<FuncionLimitInfo>> gates_;
};

/// Fetches the player's notification switches, one bit each.
class GetSystemNotifyConfigNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x341D;
    static constexpr uint16_t kResponse = 0x341E;

    GetSystemNotifyConfigNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { configValue_ = package->popI32(); }

    // Reads 0 until a reply has been decoded, the same as when every switch is off; the value
    // alone does not tell the two apart.
    int32_t getConfigValue() const { return configValue_; }
    void setConfigValue(int32_t configValue) { configValue_ = configValue; }

private:
    int32_t configValue_ = 0;
};

/// Stores the player's notification switches.
class SetSystemNotifyConfigNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x341F;
    static constexpr uint16_t kResponse = 0x3420;

    explicit SetSystemNotifyConfigNetMsg(int32_t configValue = 0)
        : NormalNetMsg(kRequest, kResponse), configValue_(configValue) {}
    // Pushed as unsigned but fetched as signed. The conversion keeps the bits: -1 goes out as
    // 0xFFFFFFFF, so a switch in the top bit survives.
    void write(NetPackage* package) override { package->pushU32(configValue_); }

    int32_t getConfigValue() const { return configValue_; }
    void setConfigValue(int32_t configValue) { configValue_ = configValue; }

private:
    int32_t configValue_ = 0;
};

/// Sets how many other players the server keeps in view.
class SetSystemSyncLevelNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2030;
    static constexpr uint16_t kResponse = 0x2031;

    // The default of 2 comes from here; the member's own initial 0 is always overridden by this
    // constructor.
    explicit SetSystemSyncLevelNetMsg(uint8_t syncLevel = 2)
        : NormalNetMsg(kRequest, kResponse), syncLevel_(syncLevel) {}
    // One byte, sent as it is: no range is checked here or in the setter.
    void write(NetPackage* package) override { package->pushAnByte(syncLevel_); }

    uint8_t getSyncLevel() const { return syncLevel_; }
    void setSyncLevel(uint8_t syncLevel) { syncLevel_ = syncLevel; }

private:
    uint8_t syncLevel_ = 0;
};

/// The reminders that the device should raise.
class NotificationDataNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3421;

    NotificationDataNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    // The reference lives only as long as this message; copy the schedule to keep it longer.
    const NotificationSchedule& getData() const { return data_; }

private:
    NotificationSchedule data_;
};

}  // namespace velora
