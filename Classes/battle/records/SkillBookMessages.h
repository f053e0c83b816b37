#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/battle/records/SkillRecords.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// The base of the skill book's requests, whose failures carry a text.
class SkillBookNetMsg : public NormalNetMsg {
public:
    void unhappyResult(NetPackage* package) override { setWarningText(package->popString()); }

protected:
    using NormalNetMsg::NormalNetMsg;
};

/// Fetches the list of learnt skills.
class NetMsgSkillList : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3300;
    static constexpr uint16_t kResponse = 0x3301;

    NetMsgSkillList() : SkillBookNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    std::vector<engine::Ref<SkillData>> skills;
};

/// Fetches the detail of one skill.
class NetMsgSkillDetail : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3302;
    static constexpr uint16_t kResponse = 0x3303;

    explicit NetMsgSkillDetail(uint32_t id = 0) : SkillBookNetMsg(kRequest, kResponse), skillId(id) {}
    void write(NetPackage* package) override { package->pushU32(skillId); }
    void read(NetPackage* package) override;

    uint32_t skillId;
    engine::Ref<SkillDetailData> detail;  ///< null until read
};

/// Raises a skill by one level. A refusal also reports the true level and points.
class NetMsgSkillLvup : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3304;
    static constexpr uint16_t kResponse = 0x3305;

    explicit NetMsgSkillLvup(uint32_t id = 0) : SkillBookNetMsg(kRequest, kResponse), skillId(id) {}
    void write(NetPackage* package) override { package->pushU32(skillId); }
    void read(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override;

    uint32_t skillId;
    uint16_t level = 0;
    std::string description;
    uint16_t availablePoints = 0;
    uint16_t usedPoints = 0;
};

/// Fetches the runes of one skill.
class NetMsgSkillRuneList : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3306;
    static constexpr uint16_t kResponse = 0x3307;

    explicit NetMsgSkillRuneList(uint32_t id = 0) : SkillBookNetMsg(kRequest, kResponse), skillId(id) {}
    void write(NetPackage* package) override { package->pushU32(skillId); }
    void read(NetPackage* package) override;

    uint32_t skillId;
    engine::Ref<SkillRuneListdata> runeList;  ///< null until read
};

/// Switches a rune on or off.
class NetMsgSkillRuneOP : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3308;
    static constexpr uint16_t kResponse = 0x3309;

    explicit NetMsgSkillRuneOP(uint32_t skill = 0, uint32_t rune = 0, uint8_t wanted = 0)
        : SkillBookNetMsg(kRequest, kResponse), skillId(skill), runeId(rune), state(wanted) {}
    void write(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override;

    uint32_t skillId;
    uint32_t runeId;
    uint8_t state;
    std::vector<SkillRuneListCorrectData> corrections;  ///< after a refusal
};

/// The whole skill book, asked for or pushed.
class NetMsgSkillCookieData : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x330A;
    static constexpr uint16_t kResponse = 0x330B;

    /// Asked for while the game loads, which may take longer than a reply is waited for.
    NetMsgSkillCookieData() : SkillBookNetMsg(kRequest, kResponse) { setNeedCountTime(false); }
    NetMsgSkillCookieData(uint16_t request, uint16_t response) : SkillBookNetMsg(request, response) {}
    void read(NetPackage* package) override { package->popList<uint16_t>(skills); }

    std::vector<SkillCookieData> skills;
};

/// The figures of some skills have changed.
class NetMsgSkillDetailChanged : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x330C;

    NetMsgSkillDetailChanged() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { package->popList<uint16_t>(changes); }

    std::vector<SkillDetailChangedData> changes;
};

/// Some skills have new runes.
class NetMsgSkillRuneUnlocked : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x330D;

    NetMsgSkillRuneUnlocked() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override { package->popList<uint16_t>(unlocked); }

    std::vector<SkillRuneUnlocked> unlocked;
};

/// Reports that the player has looked at a skill's runes.
class NetMsgSkillRuneOpened : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x330E;

    explicit NetMsgSkillRuneOpened(uint32_t id = 0) : NormalNetMsg(kRequest, 0), skillId(id) {}
    void write(NetPackage* package) override { package->pushU32(skillId); }

    uint32_t skillId;
};

/// Fetches the skill points.
class NetMsgGetSkillPoint : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3318;
    static constexpr uint16_t kResponse = 0x3319;

    NetMsgGetSkillPoint() : SkillBookNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t availablePoints = 0;
    uint32_t usedPoints = 0;
};

/// Asks what resetting the skill points costs.
class NetMsgGetResetSkillPoint : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x331A;
    static constexpr uint16_t kResponse = 0x331B;

    NetMsgGetResetSkillPoint() : SkillBookNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override { resetCost = package->popU32(); }

    uint32_t resetCost = 0;
};

/// Resets the skill points. The reply brings the whole book again.
class NetMsgResetSkillPoint : public NetMsgSkillCookieData {
public:
    static constexpr uint16_t kRequest = 0x331C;
    static constexpr uint16_t kResponse = 0x331D;

    NetMsgResetSkillPoint() : NetMsgSkillCookieData(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t availablePoints = 0;
    uint32_t usedPoints = 0;
};

/// Fetches the normal attacks that can be chosen.
class NetMsgNormalAttackList : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x331E;
    static constexpr uint16_t kResponse = 0x331F;

    NetMsgNormalAttackList() : SkillBookNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    uint32_t getCurSkillId() const { return curSkillId_; }
    void setCurSkillId(uint32_t curSkillId) { curSkillId_ = curSkillId; }
    uint32_t getCurEveryExp() const { return curEveryExp_; }
    void setCurEveryExp(uint32_t curEveryExp) { curEveryExp_ = curEveryExp; }
    uint32_t getMaxEveryExp() const { return maxEveryExp_; }
    void setMaxEveryExp(uint32_t maxEveryExp) { maxEveryExp_ = maxEveryExp; }
    const std::vector<NormalAttackSkillData>& getNormalAttackSkillData() const { return attacks_; }

private:
    uint32_t curSkillId_ = 0;
    uint32_t curEveryExp_ = 0;
    uint32_t maxEveryExp_ = 0;
    std::vector<NormalAttackSkillData> attacks_;
};

/// Chooses the normal attack.
class NetMsgSelectNormalSkill : public SkillBookNetMsg {
public:
    static constexpr uint16_t kRequest = 0x3320;
    static constexpr uint16_t kResponse = 0x3321;

    explicit NetMsgSelectNormalSkill(uint32_t skillId = 0)
        : SkillBookNetMsg(kRequest, kResponse), curSkillId_(skillId) {}
    void write(NetPackage* package) override { package->pushU32(curSkillId_); }

    uint32_t getCurSkillId() const { return curSkillId_; }
    void setCurSkillId(uint32_t curSkillId) { curSkillId_ = curSkillId; }

private:
    uint32_t curSkillId_ = 0;
};

/// The soul energy has changed. Reading stores it in the player's record.
class NetMsgNormalAttackSkill : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x3322;

    NetMsgNormalAttackSkill() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;
};

}  // namespace velora
