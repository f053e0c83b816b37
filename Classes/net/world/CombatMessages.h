#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "Classes/battle/DamagedData.h"
#include "Classes/battle/SkillDisplay.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The hero uses a skill on a unit. The reply brings its soul energy.
class UserAttackNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x9102;
    static constexpr uint16_t kResponse = 0x9103;

    UserAttackNetMsg(uint32_t skillId, uint64_t unitId)
        : NormalNetMsg(kRequest, kResponse), skillId_(skillId), unitId_(unitId) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint32_t getSkillId() const { return skillId_; }
    uint64_t getUnitId() const { return unitId_; }
    uint32_t getSoulEnergy() const { return soulEnergy_; }
    uint32_t getSoulEnergyMax() const { return soulEnergyMax_; }

private:
    uint32_t skillId_ = 0;
    uint64_t unitId_ = 0;
    uint32_t soulEnergy_ = 0;
    uint32_t soulEnergyMax_ = 0;
};

/// One unit attacks another.
class AttackEffectNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9104;
    /// The skill id of the plain attack, which has no display record.
    static constexpr uint32_t kPlainAttack = 250;

    AttackEffectNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMakerId() const { return makerId_; }
    uint64_t getStruckerId() const { return struckerId_; }
    uint32_t getSkillId() const { return skillId_; }
    uint16_t getDirection() const { return direction_; }
    /// The attacker's tile.
    uint16_t getX() const { return x_; }
    uint16_t getY() const { return y_; }

private:
    uint64_t makerId_ = 0;
    uint64_t struckerId_ = 0;
    uint32_t skillId_ = 0;
    uint16_t direction_ = 0;
    uint16_t x_ = 0;
    uint16_t y_ = 0;
};

/// A skill hits a unit.
class SkillEffectNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9109;

    SkillEffectNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMakerId() const { return makerId_; }
    uint64_t getStruckerId() const { return struckerId_; }
    uint32_t getSkillId() const { return skillId_; }
    uint16_t getDirection() const { return direction_; }

private:
    uint64_t makerId_ = 0;
    uint64_t struckerId_ = 0;
    uint32_t skillId_ = 0;
    uint16_t direction_ = 0;
};

/// The base of the messages that bring one damage record.
class DamageNetMsg : public NormalNetMsg {
public:
    void read(NetPackage* package) override;

    /// Null when the message failed, or once the record has been taken.
    DamagedData* getDamagedData() const { return damagedData_.get(); }
    std::unique_ptr<DamagedData> takeDamagedData() { return std::move(damagedData_); }

protected:
    DamageNetMsg(uint16_t responseType, bool hurtsSelf) : NormalNetMsg(0, responseType), hurtsSelf_(hurtsSelf) {}

    DamagedData& newRecord();

private:
    std::unique_ptr<DamagedData> damagedData_;
    bool hurtsSelf_;
};

/// The hero is hurt or healed.
class UserDamagedNetMsg : public DamageNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9105;

    UserDamagedNetMsg() : DamageNetMsg(kResponse, true) {}
};

/// Another unit is hurt or healed.
class UnitDamagedNetMsg : public DamageNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9106;

    UnitDamagedNetMsg() : DamageNetMsg(kResponse, false) {}
};

/// A robot, or another unit that the server drives, is hurt or healed.
class APCandRobotDamagedNoticeNetMsg : public DamageNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9116;

    APCandRobotDamagedNoticeNetMsg() : DamageNetMsg(kResponse, false) {}
};

/// A state is to be shown over a unit. The message makes the record itself.
class DamageStateNoticeNetMsg : public DamageNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9119;

    DamageStateNoticeNetMsg() : DamageNetMsg(kResponse, false) {}
    void read(NetPackage* package) override;

    /// An entity id, despite the name.
    uint64_t getRoleID() const { return unitId_; }
    void setRoleID(uint64_t unitId) { unitId_ = unitId; }

private:
    uint64_t unitId_ = 0;
};

/// One attribute of a unit has a new value. The result byte names the `Attribute`.
class AttributeUpdateNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9107;
    enum Attribute : uint8_t { kHp, kMp, kMaxHp, kMaxMp, kLevel, kMoveSpeed };

    AttributeUpdateNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override { read(package); }

    uint64_t getUnitId() const { return unitId_; }
    uint32_t getValue() const { return value_; }

private:
    uint64_t unitId_ = 0;
    uint32_t value_ = 0;
};

/// One of the hero's skills has cooled down.
class SkillCoolDownNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x910C;

    SkillCoolDownNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { skillId_ = package->popU32(); }

    uint32_t getSkillId() const { return skillId_; }

private:
    uint32_t skillId_ = 0;
};

/// The channelled skill of a role has ended.
class SkillFinishNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9110;

    SkillFinishNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { roleId_ = package->popU32(); }

    uint32_t getRoleId() const { return roleId_; }

private:
    uint32_t roleId_ = 0;
};

/// Fetches the look of a skill. The server also sends it unasked.
class SkillDisplayConfigNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0xAB02;
    static constexpr uint16_t kResponse = 0xAB03;

    explicit SkillDisplayConfigNetMsg(int32_t skillId = 0) : NormalNetMsg(kRequest, kResponse), skillId_(skillId) {}
    void write(NetPackage* package) override { package->pushU32(skillId_); }
    std::optional<uint64_t> asksAbout() const override { return static_cast<uint32_t>(skillId_); }
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU32(); }
    void read(NetPackage* package) override;

    int32_t getSkillId() const { return skillId_; }
    SkillDisplay* getSkillDisplay() const { return skillDisplay_.get(); }
    std::unique_ptr<SkillDisplay> takeSkillDisplay() { return std::move(skillDisplay_); }

private:
    int32_t skillId_ = 0;
    std::unique_ptr<SkillDisplay> skillDisplay_;
};

}  // namespace velora
