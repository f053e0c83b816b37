#pragma once

#include <cstdint>
#include <string>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// A unit other than a player has come into view. The type of its id decides which fields the body carries; the
/// others stay 0.
class UnitEnterViewNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9006;

    UnitEnterViewNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getUnitId() const { return unitId_; }
    /// In tiles.
    uint16_t getX() const { return x_; }
    uint16_t getY() const { return y_; }
    /// Pets: how many pixels the picture is raised.
    uint16_t getZ() const { return z_; }
    uint8_t getDirection() const { return direction_; }
    /// The template that gives the unit its look.
    uint32_t getModeId() const { return modeId_; }
    /// As sent: 0 is hostile.
    uint8_t getIsEnemy() const { return isEnemy_; }
    uint16_t getLv() const { return lv_; }
    uint16_t getFlag() const { return flag_; }
    uint32_t getHp() const { return hp_; }
    uint32_t getMaxHp() const { return maxHp_; }
    uint32_t getMp() const { return mp_; }
    uint32_t getMaxMp() const { return maxMp_; }
    /// Not 0 for a unit that enters moving.
    uint16_t getSpeed() const { return speed_; }
    bool getDeath() const { return death_; }
    /// Not 0 for a unit that has just been born.
    uint8_t getfristShow() const { return firstShow_; }
    /// Traps: who laid it.
    uint64_t getOwnerUnitId() const { return ownerUnitId_; }
    /// Traps and materials: the look.
    uint16_t getAnimi() const { return animation_; }
    uint16_t getSound() const { return sound_; }
    void setSound(uint16_t sound) { sound_ = sound; }
    /// Materials and mercenaries.
    const std::string& getName() const { return name_; }
    /// Materials: the description.
    const std::string& getDis() const { return description_; }
    /// Materials: how long gathering takes.
    uint16_t getTime() const { return time_; }
    /// Mercenaries, like the three below.
    uint8_t getNation() const { return nation_; }
    const std::string& getMasterName() const { return masterName_; }
    uint64_t getMercenaryId() const { return mercenaryId_; }
    uint16_t getPvpFlag() const { return pvpFlag_; }

    bool isMine = false;  ///< a pet that belongs to the player

private:
    void readNpc(NetPackage* package);
    void readFighter(NetPackage* package);
    void readPet(NetPackage* package);
    void readMercenary(NetPackage* package);
    void readMaterial(NetPackage* package);

    uint64_t unitId_ = 0;
    uint16_t x_ = 0;
    uint16_t y_ = 0;
    uint16_t z_ = 0;
    uint8_t direction_ = 0;
    uint32_t modeId_ = 0;
    uint8_t isEnemy_ = 0;
    uint16_t lv_ = 0;
    uint16_t flag_ = 0;
    uint32_t hp_ = 0;
    uint32_t maxHp_ = 0;
    uint32_t mp_ = 0;
    uint32_t maxMp_ = 0;
    uint16_t speed_ = 0;
    bool death_ = false;
    uint8_t firstShow_ = 0;
    uint64_t ownerUnitId_ = 0;
    uint16_t animation_ = 0;
    uint16_t sound_ = 0;
    std::string name_;
    std::string description_;
    uint16_t time_ = 0;
    uint8_t nation_ = 0;
    std::string masterName_;
    uint64_t mercenaryId_ = 0;
    uint16_t pvpFlag_ = 0;
};

/// Another player has come into view.
class PlayerEnterViewNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x900F;
    /// The heading follows from the four-way direction.
    static constexpr uint16_t kNoDegree = 1000;

    PlayerEnterViewNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getUnitId() const { return unitId_; }
    /// In tiles.
    uint16_t getX() const { return x_; }
    uint16_t getY() const { return y_; }
    uint8_t getDirection() const { return direction_; }
    /// The role id, which selects the player's template.
    uint32_t getModeId() const { return modeId_; }
    /// As sent: 0 is hostile.
    uint8_t getIsEnemy() const { return isEnemy_; }
    uint16_t getLv() const { return lv_; }
    uint16_t getFlag() const { return flag_; }
    uint32_t getHp() const { return hp_; }
    uint32_t getMaxHp() const { return maxHp_; }
    uint32_t getMp() const { return mp_; }
    uint32_t getMaxMp() const { return maxMp_; }
    /// Not 0 for a player who enters moving.
    uint16_t getSpeed() const { return speed_; }
    bool getDeath() const { return death_; }
    /// The heading, or `kNoDegree`.
    uint16_t getDegree() const { return degree_; }
    bool getIsFriendEmeny() const { return isFriendEnemy_; }

private:
    uint64_t unitId_ = 0;
    uint16_t x_ = 0;
    uint16_t y_ = 0;
    uint8_t direction_ = 0;
    uint32_t modeId_ = 0;
    uint8_t isEnemy_ = 0;
    uint16_t lv_ = 0;
    uint16_t flag_ = 0;
    uint32_t hp_ = 0;
    uint32_t maxHp_ = 0;
    uint32_t mp_ = 0;
    uint32_t maxMp_ = 0;
    uint16_t speed_ = 0;
    bool death_ = false;
    uint16_t degree_ = 0;
    bool isFriendEnemy_ = false;
};

/// A unit has left the view.
class UnitOutViewNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9007;

    UnitOutViewNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { unitId_ = package->popUnitId(); }

    uint64_t getUnitId() const { return unitId_; }

private:
    uint64_t unitId_ = 0;
};

/// A unit in view has died.
class UnitDeadNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9903;

    UnitDeadNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { unitId_ = package->popUnitId(); }

    uint64_t getUnitId() const { return unitId_; }

private:
    uint64_t unitId_ = 0;
};

}  // namespace velora
