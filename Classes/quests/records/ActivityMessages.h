#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// One activity of the week. Times are seconds since midnight.
struct ActivityUnit {
    uint32_t id = 0;
    uint32_t startTime = 0;
    uint32_t endTime = 0;
    uint32_t pictureId = 0;
    std::string name;
    std::string desc;
    uint8_t state = 0;              ///< for today
    std::vector<uint8_t> weekDays;  ///< 0 is Sunday
    uint32_t kind = 0;              ///< what joining does, any unnamed kind sending a join request

    void read(NetPackage* package);

    enum State : uint8_t { kNotStarted = 0, kUnderWay = 1, kOver = 2 };
    enum Kind : uint32_t { kNoJoining = 0, kStamina = 3, kBossRaid = 9, kStanding = 100 };
};

/// Fetches the week's activities, and the server's clock.
class ActivityListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3C00;
    static constexpr uint16_t kResponse = 0x3C01;

    ActivityListNetMsg() : NormalNetMsg(kRequest, kResponse) {}

    void read(NetPackage* package) override;

    using Unit = ActivityUnit;

    uint32_t serverTime = 0;  ///< seconds since midnight
    uint32_t weekDay = 0;     ///< 0 is Sunday
    std::vector<ActivityUnit> units;
};

/// Joins an activity.
class ActivityJoinNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3C02;
    static constexpr uint16_t kResponse = 0x3C03;

    explicit ActivityJoinNetMsg(uint32_t activityId) : NormalNetMsg(kRequest, kResponse), activityId_(activityId) {}

    void write(NetPackage* package) override { package->pushU32(activityId_); }

private:
    uint32_t activityId_ = 0;
};

/// The screen to open for an activity that has been joined.
class ActivityJoinNotify : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3C04;

    ActivityJoinNotify() : NormalNetMsg(0, kResponse) {}

    void read(NetPackage* package) override;

    uint32_t mainIndex = 0;
    uint32_t subIndex = 0;
};

/// Takes the stamina that an activity gives.
class PhyPowerActiveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3C05;
    static constexpr uint16_t kResponse = 0x3C06;

    explicit PhyPowerActiveNetMsg(uint32_t activityId) : NormalNetMsg(kRequest, kResponse), activityId_(activityId) {}

    void write(NetPackage* package) override { package->pushU32(activityId_); }
    void read(NetPackage* package) override;

    uint8_t addPower = 0;
    uint8_t curPower = 0;
    uint8_t maxPower = 0;

private:
    uint32_t activityId_ = 0;
};

}  // namespace velora
