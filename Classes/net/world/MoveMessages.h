#pragma once

#include <cstdint>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The hero reports its position, in map pixels. The move state travels in the head's result byte.
class MoveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x9100;

    MoveNetMsg(uint16_t mapId, uint16_t x, uint16_t y, uint8_t dir, int8_t moveState, uint16_t speed, int16_t degree)
        : NormalNetMsg(kRequest, 0),
          mapId_(mapId),
          x_(x),
          y_(y),
          dir_(dir),
          moveState_(moveState),
          speed_(speed),
          degree_(degree) {}
    void write(NetPackage* package) override;

private:
    uint16_t mapId_ = 0;
    uint16_t x_ = 0;
    uint16_t y_ = 0;
    uint8_t dir_ = 0;
    int8_t moveState_ = 0;
    uint16_t speed_ = 0;
    int16_t degree_ = 0;
};

/// A unit other than a player moves. The result byte is the kind of move, not an error.
class UnitMoveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9101;

    UnitMoveNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override { read(package); }

    /// The centre of the target tile, in map pixels.
    int32_t getX() const { return x_; }
    int32_t getY() const { return y_; }
    uint8_t getDir() const { return dir_; }
    uint16_t getSpeed() const { return speed_; }
    uint64_t getUnitId() const { return unitId_; }
    uint16_t getDegree() const { return degree_; }

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
    uint8_t dir_ = 0;
    uint16_t speed_ = 0;
    uint64_t unitId_ = 0;
    uint16_t degree_ = 0;
};

/// Another player moves. The result byte is the kind of move, not an error.
class PlayerMoveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9111;

    PlayerMoveNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override { read(package); }

    /// In map pixels.
    int32_t getX() const { return x_; }
    int32_t getY() const { return y_; }
    uint8_t getDir() const { return dir_; }
    uint16_t getSpeed() const { return speed_; }
    uint32_t getRoleId() const { return roleId_; }
    /// The heading, or 1000 when it follows from the direction.
    uint16_t getDegree() const { return degree_; }

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
    uint8_t dir_ = 0;
    uint16_t speed_ = 0;
    uint32_t roleId_ = 0;
    uint16_t degree_ = 0;
};

/// The server has refused a step, and says where the hero is.
class MoveErrorNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9114;

    MoveErrorNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override { read(package); }

    /// In map pixels.
    uint16_t getX() const { return x_; }
    uint16_t getY() const { return y_; }
    uint8_t getDir() const { return dir_; }

private:
    uint16_t x_ = 0;
    uint16_t y_ = 0;
    uint8_t dir_ = 0;
};

}  // namespace velora
