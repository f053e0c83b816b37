#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/mercenaries/records/MercenaryData.h"
#include "Classes/net/NormalNetMsg.h"

namespace velora {

/// Carries one whole mercenary, and has the readers of its four blocks.
class MercenaryNetMsg : public NormalNetMsg {
public:
    /// No whole record is shorter.
    static constexpr uint32_t kLeastRecordSize = 200;

    void read(NetPackage* package) override;
    /// Null until read.
    MercenaryInfo* getMercenaryInfo() const { return mercenaryInfo_; }

    static void readMercenaryInfo(NetPackage* package, MercenaryInfo* info);
    /// Without the equipment.
    static void readMercenaryInheritInfo(NetPackage* package, MercenaryInfo* info);
    static void readMercenaryBaseInfo(NetPackage* package, MercenaryBaseInfo* baseInfo) { baseInfo->read(package); }
    static void readMercenaryAttribute(NetPackage* package, MercenaryAttribute* attribute) { attribute->read(package); }
    static void readMercenarySkill(NetPackage* package, MercenarySkill* skill) { skill->read(package); }
    static void readMercenaryEquip(NetPackage* package, MercenaryEquip* equip);

private:
    engine::Ref<MercenaryInfo> mercenaryInfo_;
};

/// Where the mercenary window can send the hero, and the window to open there.
struct MsgAutoRun {
    uint32_t callbackData = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t mapId = 0;
    uint32_t windowId = 0;

    void read(NetPackage* package);
};

/// The player's mercenaries, asked for or pushed. Reading also applies the battle mercenary's way of fighting.
class MercenaryListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6E00;
    static constexpr uint16_t kResponse = 0x6E01;

    MercenaryListNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    const std::vector<engine::Ref<MercenaryInfo>>& getMercenaries() const { return mercenaries_; }
    void clearMercenaryList() { mercenaries_.clear(); }
    /// Null until read.
    const MsgAutoRun* getMsgAutoRun() const { return autoRun_ ? &*autoRun_ : nullptr; }

private:
    std::vector<engine::Ref<MercenaryInfo>> mercenaries_;
    std::optional<MsgAutoRun> autoRun_;
};

/// The base information of every kind of mercenary.
class AllMercenariesNetMsg : public NormalNetMsg {
public:
    /// There are always this many, whatever count the body gives.
    static constexpr size_t kCount = 16;

    void read(NetPackage* package) override;
    const std::vector<engine::Ref<MercenaryBaseInfo>>& getInfoList() const { return infoList_; }

private:
    std::vector<engine::Ref<MercenaryBaseInfo>> infoList_;
};

/// The whole fighting state of one of the player's mercenaries.
class MercenarySaveDataNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x6E60;

    MercenarySaveDataNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    uint64_t getMercenaryId() const { return mercenaryId_; }
    const std::string& getName() const { return name_; }
    uint8_t getGender() const { return gender_; }
    uint8_t getNation() const { return nation_; }
    uint8_t getProf() const { return prof_; }
    uint8_t getLevel() const { return level_; }
    uint32_t getHeadId() const { return headId_; }
    uint32_t getShowIndex() const { return MercenaryBaseInfo::kFirstShowIndex + headId_; }
    uint32_t getExp() const { return exp_; }
    uint32_t getExpMax() const { return expMax_; }
    uint32_t getHp() const { return hp_; }
    uint32_t getHpMax() const { return hpMax_; }
    uint32_t getMp() const { return mp_; }
    uint32_t getMpMax() const { return mpMax_; }
    uint16_t getSpeedMove() const { return speedMove_; }
    /// The server does not send it.
    uint16_t getSpeedAtk() const { return 0; }
    uint16_t getWeaponId() const { return weaponId_; }
    const MercenarySkill::FastMap& getAllFast() const { return shortcuts_; }

private:
    uint64_t mercenaryId_ = 0;
    std::string name_;
    uint8_t gender_ = 0;
    uint8_t nation_ = 0;
    uint8_t prof_ = 0;
    uint8_t level_ = 0;
    uint32_t headId_ = 0;
    uint32_t exp_ = 0;
    uint32_t expMax_ = 0;
    uint32_t hp_ = 0;
    uint32_t hpMax_ = 0;
    uint32_t mp_ = 0;
    uint32_t mpMax_ = 0;
    uint16_t speedMove_ = 0;
    uint16_t weaponId_ = 0;
    MercenarySkill::FastMap shortcuts_;
};

/// Fetches a mercenary's skill book.
class MercenarySkillList : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6E20;
    static constexpr uint16_t kResponse = 0x6E21;

    explicit MercenarySkillList(uint64_t mercenaryId) : NormalNetMsg(kRequest, kResponse), mercenaryId_(mercenaryId) {}
    void write(NetPackage* package) override { package->pushU64(mercenaryId_); }
    void read(NetPackage* package) override;

    /// Null until read. Keep it with a `Ref`.
    MercenarySkill* getMercenarySkill() const { return mercenarySkill_; }

private:
    engine::Ref<MercenarySkill> mercenarySkill_;
    uint64_t mercenaryId_ = 0;
};

/// Fetches the description of a mercenary's skill.
class MercenarySkillDetailData : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6E22;
    static constexpr uint16_t kResponse = 0x6E23;

    MercenarySkillDetailData(uint8_t view, uint64_t mercenary, uint32_t skill)
        : NormalNetMsg(kRequest, kResponse), kind(view), mercenaryId(mercenary), skillId(skill) {}
    void write(NetPackage* package) override;
    std::optional<uint64_t> asksAbout() const override { return uint64_t{skillId}; }
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override {
        reply.skip(sizeof(uint64_t));  // the mercenary
        return reply.popU32();
    }
    void read(NetPackage* package) override;
    void unhappyResult(NetPackage* package) override { reason = package->popString(); }

    uint8_t kind;
    uint64_t mercenaryId;  ///< with kind 0, a template id
    uint32_t skillId;
    uint16_t icon = 0;
    uint8_t skillType = 0;
    uint16_t flag = 0;  ///< chooses between two captions
    std::string name;
    std::string description;           ///< markup
    std::string extraText;             ///< not shown
    std::array<uint16_t, 6> values{};  ///< the second and third are in tenths
    uint32_t extraValue = 0;
    uint16_t extraWord = 0;
    uint32_t needQualityLV = 0;
    std::string reason;  ///< of a failure
};

}  // namespace velora
