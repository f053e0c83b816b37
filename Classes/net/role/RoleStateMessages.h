#pragma once

#include <cstdint>
#include <string>

#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The hero has entered or left a fight.
class FightStatusChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3525;

    FightStatusChangeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    /// 0 on entering.
    int32_t getFightStatus() const { return fightStatus_; }
    const std::string& getFightTips() const { return fightTips_; }

private:
    int32_t fightStatus_ = 1;
    std::string fightTips_;
};

/// The hero's fight value has changed.
class FightValueChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3526;

    FightValueChangeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    int32_t getAddValue() const { return addValue_; }
    int32_t getBeforeValue() const { return beforeValue_; }
    int32_t getAfterValue() const { return afterValue_; }

private:
    int32_t addValue_ = 0;
    int32_t beforeValue_ = 0;
    int32_t afterValue_ = 0;
};

/// The kill count over a player's head has changed.
class KillCountUpdateNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3524;

    KillCountUpdateNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    int32_t getRoleId() const { return roleId_; }
    void setRoleId(int32_t roleId) { roleId_ = roleId; }
    int32_t getRoleKillCount() const { return roleKillCount_; }
    void setRoleKillCount(int32_t roleKillCount) { roleKillCount_ = roleKillCount; }
    /// 1 to show it enlarged.
    uint8_t getNeedScaleView() const { return needScaleView_; }
    void setNeedScaleView(uint8_t needScaleView) { needScaleView_ = needScaleView; }

private:
    int32_t roleId_ = 0;
    int32_t roleKillCount_ = 0;
    uint8_t needScaleView_ = 0;
};

/// A player has a new name.
class NickNameChangeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x5615;

    NickNameChangeNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    int32_t getRoleId() const { return roleId_; }
    const std::string& getNickName() const { return nickName_; }

private:
    int32_t roleId_ = 0;
    std::string nickName_;
};

/// A player has a new element type.
class EleTypeChangeNotifyNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3521;

    EleTypeChangeNotifyNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    int32_t getRoleId() const { return roleId_; }
    uint8_t getEleType() const { return eleType_; }

private:
    int32_t roleId_ = 0;
    uint8_t eleType_ = 0;
};

/// The hero's gear score, asked for or pushed.
class RoleGSNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3517;
    static constexpr uint16_t kResponse = 0x3518;

    RoleGSNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { gearScore = package->popI32(); }

    int32_t gearScore = 0;
};

/// A feature has opened to the player.
class NewFeatureNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3522;

    NewFeatureNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { featureId = package->popI32(); }

    int32_t featureId = 0;
};

/// A skill rune has changed.
class SkillRunnesChange : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9117;

    SkillRunnesChange() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { value = package->popAnByte(); }

    uint8_t value = 0;
};

/// A pet attacks.
class PetspriteActionNt : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9118;

    PetspriteActionNt() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { petId = package->popUnitId(); }

    uint64_t petId = 0;
};

/// The skills that the hero has learned. Reading it writes them into the player data.
class SkillLearnInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3422;

    SkillLearnInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;
};

/// The role record. Reading it fills the player data.
class NetMsgArchive : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x2101;

    NetMsgArchive() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;
};

}  // namespace velora
