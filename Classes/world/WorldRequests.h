#pragma once

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Asks the server to introduce every unit in view again.
class ResetAllUnitNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x9023;

    ResetAllUnitNetMsg() : NormalNetMsg(kRequest, 0) {}
};

/// Goes on to the next floor of a guild raid.
class GetLegionNextFloor : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3836;
    static constexpr uint16_t kResponse = 0x3839;

    GetLegionNextFloor() : NormalNetMsg(kRequest, kResponse) {}
};

/// Fetches the seconds that are left of a guild raid. The server also sends them unasked.
class LegionRiadTimeRushMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x38C0;
    static constexpr uint16_t kResponse = 0x38C1;

    LegionRiadTimeRushMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { showTime_ = package->popU32(); }

    uint32_t getShowTime() const { return showTime_; }

private:
    uint32_t showTime_ = 0;
};

/// Asks the server for the way to a place of a map: the tiles across this map to it, or to the portal that leads on.
/// The world follows the route as the reply comes (`GameWorld::processMess`), so the message reads nothing of it; it
/// carries the player's wait, whose spinner shows while the hero stands waiting for the way, and whose end tells a
/// server that does not answer.
class RouteNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x9300;
    static constexpr uint16_t kResponse = 0x9301;

    /// A place of (0, 0) or of a negative tile asks for the map itself, where the server chooses the end.
    RouteNetMsg(int16_t mapId, int16_t x, int16_t y) : NormalNetMsg(kRequest, kResponse), mapId_(mapId), x_(x), y_(y) {}
    void write(NetPackage* package) override {
        package->pushDataToBody(mapId_);
        package->pushDataToBody(uint8_t{x_ > 0 || y_ > 0});
        package->pushDataToBody(x_);
        package->pushDataToBody(y_);
    }

private:
    int16_t mapId_ = 0;
    int16_t x_ = 0;
    int16_t y_ = 0;
};

}  // namespace velora
