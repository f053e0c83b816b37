#pragma once

#include "Classes/net/NormalNetMsg.h"
#include "Classes/units/motion/Tiles.h"
#include "platform/engine/base/Log.h"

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
/// The world follows the way that answers the run under way (`GameWorld::followRoute`), as the dispatcher hands it to
/// the request's listener: a way that comes after its wait ran out answers a run given up, and moves nobody. It carries
/// the player's wait, whose spinner shows while the hero stands waiting for the way, and whose end tells a server that
/// does not answer.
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
    /// Only the way's two ends are kept; each tile is logged for the developers.
    void read(NetPackage* package) override {
        const int count = package->popCount<uint16_t>(4);
        for (int i = 0; i < count; ++i) {
            const int column = package->popU16();
            const int row = package->popU16();
            engine::log("%d:(%d,%d)", i, column, row);
            last_ = tiles::centreOf({static_cast<float>(column), static_cast<float>(row)});
            first_ = i == 0 ? last_ : first_;
        }
        const uint8_t endFlag = package->popAnByte();
        engine::log("isEnd:%d", endFlag);
        leadsToUnit_ = package->popUnitId() != 0 && endFlag == 1;
    }

    /// The centres of the way's first and last tiles, in pixels of the map; both (0, 0) for a way of no tiles.
    engine::Point getFirst() const { return first_; }
    engine::Point getLast() const { return last_; }
    /// The way ends by the unit that it leads to.
    bool leadsToUnit() const { return leadsToUnit_; }

private:
    int16_t mapId_ = 0;
    int16_t x_ = 0;
    int16_t y_ = 0;
    engine::Point first_;
    engine::Point last_;
    bool leadsToUnit_ = false;
};

}  // namespace velora
