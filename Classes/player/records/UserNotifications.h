#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/app/NotificationMsg.h"

namespace velora {

/// A badge has a new value.
class NotificationCornerInfoUpdated : public TypedNotification<NotificationCornerInfoUpdated, 30> {
public:
    explicit NotificationCornerInfoUpdated(int32_t type = 0, int32_t value = 0) : cornerType(type), value(value) {}

    int32_t cornerType;  ///< a `CornerType`
    int32_t value;
};

/// The player's role has a new name.
class NotificationNickNameUpdated : public TypedNotification<NotificationNickNameUpdated, 41> {
public:
    explicit NotificationNickNameUpdated(std::string name = {}) : name(std::move(name)) {}

    std::string name;
};

/// The grade of the finished dungeon is to be shown.
class NotificationShowUnderCityGrade : public TypedNotification<NotificationShowUnderCityGrade, 45> {};

}  // namespace velora
