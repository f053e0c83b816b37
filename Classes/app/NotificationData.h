#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace velora {

/// A reminder that the server wants the device to show while the game is not in front.
class NotificationData {
public:
    /// The group of the reminder.
    uint8_t getKey() const { return key_; }
    void setKey(uint8_t key) { key_ = key; }
    uint8_t getType() const { return type_; }
    void setType(uint8_t type) { type_ = type; }
    /// The same id replaces or cancels a notification on the device.
    uint32_t getId() const { return id_; }
    void setId(uint32_t id) { id_ = id; }
    /// When it is due, or 0.
    uint32_t getTime() const { return time_; }
    void setTime(uint32_t time) { time_ = time; }
    /// Empty for the default text of its type.
    const std::string& getDesc() const { return desc_; }
    void setDesc(std::string desc) { desc_ = std::move(desc); }

private:
    uint8_t key_ = 0;
    uint8_t type_ = 0;
    uint32_t id_ = 0;
    uint32_t time_ = 0;
    std::string desc_;
};

/// Reminders by key, then by id.
using NotificationSchedule = std::map<uint8_t, std::map<uint32_t, NotificationData>>;

}  // namespace velora
