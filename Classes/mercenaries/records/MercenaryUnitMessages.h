#pragma once

#include <cstdint>

#include "Classes/net/world/CombatMessages.h"

namespace velora {

class MercenaryInfo;

/// One of the player's mercenaries enters the world.
class MercenaryCreateNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9015;

    MercenaryCreateNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMercenaryId() const { return mercenaryId_; }
    uint64_t getUnitId() const { return unitId_; }
    uint16_t getPosX() const { return posX_; }
    uint16_t getPosY() const { return posY_; }

private:
    uint64_t mercenaryId_ = 0;
    uint64_t unitId_ = 0;
    uint16_t posX_ = 0;
    uint16_t posY_ = 0;
};

/// One of the player's mercenaries leaves the world.
class MercenaryRemoveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9019;

    MercenaryRemoveNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMercenaryId() const { return mercenaryId_; }
    uint64_t getUnitId() const { return unitId_; }

private:
    uint64_t mercenaryId_ = 0;
    uint64_t unitId_ = 0;
};

/// Puts the mercenary's unit back where the server has it, whatever the result byte says.
class MercenaryMoveErrorNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0xA002;

    MercenaryMoveErrorNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override { read(package); }

    uint64_t getMercenaryId() const { return mercenaryId_; }
    uint64_t getUnitId() const { return unitId_; }
    uint16_t getX() const { return x_; }
    uint16_t getY() const { return y_; }
    uint8_t getDir() const { return dir_; }

private:
    uint64_t mercenaryId_ = 0;
    uint64_t unitId_ = 0;
    uint16_t x_ = 0;
    uint16_t y_ = 0;
    uint8_t dir_ = 0;
};

/// A mercenary has gained a level.
class MercenaryLevelUpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E12;

    MercenaryLevelUpNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMercenaryId() const { return mercenaryId_; }
    uint8_t getLevel() const { return level_; }
    uint32_t getHP() const { return hp_; }
    uint32_t getMaxHp() const { return maxHp_; }
    uint32_t getMp() const { return mp_; }
    uint32_t getMaxMp() const { return maxMp_; }
    uint32_t getExp() const { return exp_; }
    uint32_t getMaxExp() const { return maxExp_; }
    uint16_t getStrengthAdd() const { return strengthAdd_; }
    uint16_t getSkillAdd() const { return skillAdd_; }
    uint16_t getSpeedAdd() const { return speedAdd_; }
    uint16_t getEnduranceAdd() const { return enduranceAdd_; }

private:
    uint64_t mercenaryId_ = 0;
    uint8_t level_ = 0;
    uint32_t hp_ = 0;
    uint32_t maxHp_ = 0;
    uint32_t mp_ = 0;
    uint32_t maxMp_ = 0;
    uint32_t exp_ = 0;
    uint32_t maxExp_ = 0;
    uint16_t strengthAdd_ = 0;
    uint16_t skillAdd_ = 0;
    uint16_t speedAdd_ = 0;
    uint16_t enduranceAdd_ = 0;
};

/// A mercenary has gained experience: `getExpOb` is the gain, `getExp` the new total.
class MercenaryExpNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E13;

    MercenaryExpNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMercenaryId() const { return mercenaryId_; }
    uint32_t getExpOb() const { return expOb_; }
    uint32_t getExp() const { return exp_; }

private:
    uint64_t mercenaryId_ = 0;
    uint32_t expOb_ = 0;
    uint32_t exp_ = 0;
};

/// One of the player's mercenaries holds another weapon.
class MercenaryOwnWeaponChangedNoticeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E49;

    MercenaryOwnWeaponChangedNoticeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMercenaryId() const { return mercenaryId_; }
    uint64_t getResourceId() const { return resourceId_; }
    uint64_t getAnimId() const { return animId_; }

private:
    uint64_t mercenaryId_ = 0;
    uint64_t resourceId_ = 0;
    uint64_t animId_ = 0;
};

/// Another player's mercenary holds another weapon.
class MercenaryOtherWeaponChangedNoticeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9020;

    MercenaryOtherWeaponChangedNoticeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMercenaryId() const { return mercenaryId_; }
    uint64_t getMercenaryUnitId() const { return mercenaryUnitId_; }
    uint64_t getResourceId() const { return resourceId_; }
    uint64_t getAnimId() const { return animId_; }

private:
    uint64_t mercenaryId_ = 0;
    uint64_t mercenaryUnitId_ = 0;
    uint64_t resourceId_ = 0;
    uint64_t animId_ = 0;
};

/// A mercenary is hurt or healed.
class MercenaryDamagedNoticeNetMsg : public DamageNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9115;

    MercenaryDamagedNoticeNetMsg() : DamageNetMsg(kResponse, false) {}
};

/// The base of the pushes that update a roster entry as they are read. One about a stranger changes nothing.
class MercenaryUpdateNetMsg : public NormalNetMsg {
public:
    void read(NetPackage* package) final;

    uint64_t getMercenaryId() const { return mercenaryId_; }

protected:
    explicit MercenaryUpdateNetMsg(uint16_t response) : NormalNetMsg(0, response) {}

private:
    /// Reads what follows the id.
    virtual void update(NetPackage* package, MercenaryInfo& mercenary) = 0;

    uint64_t mercenaryId_ = 0;
};

/// A mercenary's combat values have changed.
class MercenaryAttributeChgNetMsg : public MercenaryUpdateNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E14;

    MercenaryAttributeChgNetMsg() : MercenaryUpdateNetMsg(kResponse) {}

private:
    void update(NetPackage* package, MercenaryInfo& mercenary) override;
};

/// A mercenary's skills have changed.
class MercenarySkillChgNetMsg : public MercenaryUpdateNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E25;

    MercenarySkillChgNetMsg() : MercenaryUpdateNetMsg(kResponse) {}

private:
    void update(NetPackage* package, MercenaryInfo& mercenary) override;
};

/// The cool-down of a mercenary's shortcut has changed.
class MercenaryFastCDNetMsg : public MercenaryUpdateNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E72;

    MercenaryFastCDNetMsg() : MercenaryUpdateNetMsg(kResponse) {}

private:
    void update(NetPackage* package, MercenaryInfo& mercenary) override;
};

/// Replaces all shortcuts of a mercenary.
class MercenaryFastUpdateNetMsg : public MercenaryUpdateNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E73;

    MercenaryFastUpdateNetMsg() : MercenaryUpdateNetMsg(kResponse) {}

private:
    void update(NetPackage* package, MercenaryInfo& mercenary) override;
};

/// A mercenary has died, revived, or taken up or left a duty.
class MercenaryStateUpdateNetMsg : public MercenaryUpdateNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E15;

    MercenaryStateUpdateNetMsg() : MercenaryUpdateNetMsg(kResponse) {}

private:
    void update(NetPackage* package, MercenaryInfo& mercenary) override;
};

/// A mercenary has gone exploring, or come back.
class MercenaryExploreUpdateNetMsg : public MercenaryUpdateNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E16;

    MercenaryExploreUpdateNetMsg() : MercenaryUpdateNetMsg(kResponse) {}

private:
    void update(NetPackage* package, MercenaryInfo& mercenary) override;
};

/// When a dead mercenary revives, and what reviving it now costs.
class MercenaryReliveNoticeNetMsg : public MercenaryUpdateNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E94;

    MercenaryReliveNoticeNetMsg() : MercenaryUpdateNetMsg(kResponse) {}

private:
    void update(NetPackage* package, MercenaryInfo& mercenary) override;
};

/// Reports where the mercenary's unit is, in map pixels, and its heading in degrees.
class MercenaryMoveNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xA001;

    MercenaryMoveNetMsg(uint64_t unitId, uint16_t mapId, uint16_t x, uint16_t y, uint8_t dir, int8_t moveType,
                        uint16_t speed, uint16_t heading)
        : NormalNetMsg(kRequest, 0),
          unitId_(unitId),
          mapId_(mapId),
          x_(x),
          y_(y),
          dir_(dir),
          moveType_(moveType),
          speed_(speed),
          heading_(heading) {}
    /// The move type goes into the head, not the body.
    void write(NetPackage* package) override;

private:
    uint64_t unitId_ = 0;
    uint16_t mapId_ = 0;
    uint16_t x_ = 0;
    uint16_t y_ = 0;
    uint8_t dir_ = 0;
    int8_t moveType_ = 0;
    uint16_t speed_ = 0;
    uint16_t heading_ = 0;
};

/// The mercenary's unit uses a skill.
class MercenaryAttackNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xA003;
    static constexpr uint16_t kResponse = 0xA004;

    MercenaryAttackNetMsg(uint64_t attackerId, uint64_t targetId, uint32_t skillId)
        : NormalNetMsg(kRequest, kResponse), atkUnitid_(attackerId), targetId_(targetId), skillId_(skillId) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint64_t getAtkUnitid() const { return atkUnitid_; }
    void setAtkUnitid(uint64_t atkUnitid) { atkUnitid_ = atkUnitid; }
    uint64_t getMercenaryId() const { return mercenaryId_; }
    uint64_t getUnitId() const { return unitId_; }

private:
    uint64_t atkUnitid_ = 0;
    uint64_t targetId_ = 0;
    uint32_t skillId_ = 0;
    uint64_t mercenaryId_ = 0;
    uint64_t unitId_ = 0;
};

}  // namespace velora
