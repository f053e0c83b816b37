/*
 * Holds the looks of NPCs, monsters, players, robots and mercenaries, together with the pushed
 * messages that carry them. An info object starts from defaults and is filled by its read method;
 * the message owns it through a unique_ptr that stays null until read has run. A listener either
 * looks at it through the getter or takes ownership, after which the message holds null. Player
 * and mercenary infos also have setters, so a cached one can be changed later.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Classes/net/NormalNetMsg.h"

// The looks of units, which the server sends before the units that use them. The info of a failed message is null; a
// listener that caches one takes it out of the message.
namespace velora {

/// The look of a kind of NPC.
class NpcInfo {
public:
    // Overwrites every field, in wire order, which differs from the order of the members below.
    void read(NetPackage* package);

    uint32_t getTemplateId() const { return templateId_; }
    // Refers to the stored string, so the reference must not be kept beyond the life of this
    // object.
    const std::string& getName() const { return name_; }
    const std::string& getTitle() const { return title_; }
    uint16_t getAnim() const { return anim_; }
    uint16_t getScaleValue() const { return scaleValue_; }
    uint16_t getShadowId() const { return shadowId_; }

private:
    uint32_t templateId_ = 0;
    std::string name_;
    std::string title_;
    uint16_t anim_ = 0;
    uint16_t scaleValue_ = 0;
    uint16_t shadowId_ = 0;
};

/// The look of a kind of monster.
class MonsterInfo {
public:
    // Overwrites every field. Two bytes after the template id and a string after the shadow id are
    // consumed without being stored.
    void read(NetPackage* package);

    uint32_t getTemplateId() const { return templateId_; }
    uint8_t getTemplateType() const { return templateType_; }
    const std::string& getName() const { return name_; }
    uint16_t getAnim() const { return anim_; }
    uint16_t getScaleValue() const { return scaleValue_; }
    uint16_t getShadowId() const { return shadowId_; }
    uint32_t getElement() const { return element_; }
    uint8_t getDeadEffect() const { return deadEffect_; }

private:
    uint32_t templateId_ = 0;
    uint8_t templateType_ = 0;
    std::string name_;
    uint16_t anim_ = 0;
    uint16_t scaleValue_ = 0;
    uint16_t shadowId_ = 0;
    uint32_t element_ = 0;
    uint8_t deadEffect_ = 0;
};

/// The look of another player, known by role id, or of a robot, known by unit id.
class PlayerInfo {
public:
    // Both the size of the avatar array and the bound that readRobot checks: slots 0 to 18 are
    // stored.
    static constexpr size_t kAvatarSlots = 19;
    // Sets the role id, name, nation, pro and sex and leaves the other fields as they are.
    void readPlayer(NetPackage* package);
    // Sets the unit id instead of the role id, and adds the element, avatar parts, mount and
    // shadow. A slot that the package does not mention keeps its value, 0 on a new object.
    void readRobot(NetPackage* package);

    uint32_t getRoleId() const { return roleId_; }
    uint64_t getUnitId() const { return unitId_; }
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    uint8_t getNation() const { return nation_; }
    uint8_t getPro() const { return pro_; }
    void setPro(uint8_t pro) { pro_ = pro; }
    uint8_t getSex() const { return sex_; }
    /// The mount, or 0.
    uint16_t getHorse() const { return horse_; }
    // Changes the id alone; the offset and the effect id have their own setters and keep their old
    // values.
    void setHorse(uint16_t horse) { horse_ = horse; }
    /// How high the rider sits.
    int16_t getHorseOffset() const { return horseOffset_; }
    void setHorseOffset(int16_t horseOffset) { horseOffset_ = horseOffset; }
    uint32_t getHorseEffectId() const { return horseEffectId_; }
    void setHorseEffectId(uint32_t horseEffectId) { horseEffectId_ = horseEffectId; }
    const std::string& getFirstTitle() const { return firstTitle_; }
    void setFirstTitle(std::string firstTitle) { firstTitle_ = std::move(firstTitle); }
    const std::string& getLegionName() const { return legionName_; }
    void setLegionName(std::string legionName) { legionName_ = std::move(legionName); }
    uint32_t getHandAnimIndex() const { return handAnimIndex_; }
    uint8_t getEleType() const { return eleType_; }
    void setEleType(uint8_t eleType) { eleType_ = eleType; }
    uint16_t getScaleValue() const { return scaleValue_; }
    uint16_t getShadowId() const { return shadowId_; }
    void setShadowId(uint16_t shadowId) { shadowId_ = shadowId; }
    uint32_t getElement() const { return element_; }
    uint32_t getParticleEffect1() const { return particleEffect1_; }
    void setParticleEffect1(uint32_t particleEffect1) { particleEffect1_ = particleEffect1; }
    uint32_t getParticleEffect2() const { return particleEffect2_; }
    void setParticleEffect2(uint32_t particleEffect2) { particleEffect2_ = particleEffect2; }
    int32_t getShowKillingCount() const { return showKillingCount_; }
    void setShowKillingCount(int32_t showKillingCount) { showKillingCount_ = showKillingCount; }
    bool getIsScaleKillingCount() const { return isScaleKillingCount_; }
    void setIsScaleKillingCount(bool isScaleKillingCount) { isScaleKillingCount_ = isScaleKillingCount; }

    /// The avatar part worn in each slot.
    std::array<int16_t, kAvatarSlots>& getDis() { return avatarParts_; }
    // Read-only access for const holders; the overload above hands out the array itself, so writes
    // through it change this info.
    const std::array<int16_t, kAvatarSlots>& getDis() const { return avatarParts_; }

private:
    // On a new object a read fills just one of the two ids: readPlayer sets roleId_, readRobot
    // sets unitId_, and the other stays 0.
    uint32_t roleId_ = 0;
    uint64_t unitId_ = 0;
    std::string name_;
    uint8_t nation_ = 0;
    uint8_t pro_ = 0;
    uint8_t sex_ = 0;
    uint16_t horse_ = 0;
    int16_t horseOffset_ = 0;
    uint32_t horseEffectId_ = 0;
    std::string firstTitle_;
    std::string legionName_;
    uint32_t handAnimIndex_ = 0;
    uint8_t eleType_ = 0;
    // Neither read method writes the scale, so players and robots both keep this value.
    uint16_t scaleValue_ = 10;
    // A player's template carries no shadow id, so 1 stands until setShadowId is called; a robot's
    // template replaces it.
    uint16_t shadowId_ = 1;
    uint32_t element_ = 0;
    uint32_t particleEffect1_ = 0;
    uint32_t particleEffect2_ = 0;
    int32_t showKillingCount_ = 0;
    bool isScaleKillingCount_ = false;
    // The braces zero the array, so a slot without a part reads 0.
    std::array<int16_t, kAvatarSlots> avatarParts_{};
};

/// The look of one mercenary.
class MercenaryShowInfo {
public:
    // Overwrites every field. The show index is not sent but derived from the head id.
    void read(NetPackage* package);
    // Copies every field, including the mercenary id and the owner; other must not be null.
    void copy(const MercenaryShowInfo* other) { *this = *other; }

    uint64_t getMercenaryId() const { return mercenaryId_; }
    const std::string& getName() const { return name_; }
    uint8_t getNation() const { return nation_; }
    uint8_t getPro() const { return pro_; }
    uint8_t getSex() const { return sex_; }
    uint32_t getShowIndex() const { return showIndex_; }
    uint32_t getHeadId() const { return headId_; }
    uint16_t getWeaponIndex() const { return weaponIndex_; }
    void setWeaponIndex(uint16_t weaponIndex) { weaponIndex_ = weaponIndex; }
    /// The role id of its owner.
    uint32_t getMasterId() const { return masterId_; }
    void setMasterId(uint32_t masterId) { masterId_ = masterId; }

private:
    uint64_t mercenaryId_ = 0;
    std::string name_;
    uint8_t nation_ = 0;
    uint8_t pro_ = 0;
    uint8_t sex_ = 0;
    uint32_t showIndex_ = 0;
    uint32_t headId_ = 0;
    // Narrowed from a 32-bit wire value, so 65537 would be stored as 1.
    uint16_t weaponIndex_ = 0;
    uint32_t masterId_ = 0;
};

/// Brings an NPC template.
class NPCInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9002;

    NPCInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    // Ownership stays with the message: the pointer is null before read and after takeInfo, and
    // must not be used once the message is gone.
    NpcInfo* getInfo() const { return info_.get(); }
    // Moves the object out, so a second call, or a later getInfo, gives null.
    std::unique_ptr<NpcInfo> takeInfo() { return std::move(info_); }

private:
    std::unique_ptr<NpcInfo> info_;
};

/// Brings a monster template.
class MonsterInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9003;

    MonsterInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    MonsterInfo* getInfo() const { return info_.get(); }
    // The caller owns the result. A pointer got earlier from getInfo stays valid for as long as
    // the caller keeps the object.
    std::unique_ptr<MonsterInfo> takeInfo() { return std::move(info_); }

private:
    std::unique_ptr<MonsterInfo> info_;
};

/// Brings a player template.
class PlayerInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x900E;

    PlayerInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    PlayerInfo* getInfo() const { return info_.get(); }
    // The object itself changes hands, without a copy, so its setters can be used on it after the
    // message has been destroyed.
    std::unique_ptr<PlayerInfo> takeInfo() { return std::move(info_); }

private:
    std::unique_ptr<PlayerInfo> info_;
};

/// Brings the template of a robot, which looks like either a player or a monster.
class RobotInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9011;

    RobotInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    // Null when the robot looks like a monster, so a listener has to test this and getMonsterInf
    // before using either.
    PlayerInfo* getInfo() const { return info_.get(); }
    std::unique_ptr<PlayerInfo> takeInfo() { return std::move(info_); }
    MonsterInfo* getMonsterInf() const { return monsterInfo_.get(); }
    // Independent of takeInfo: taking one look does not affect the other pointer.
    std::unique_ptr<MonsterInfo> takeMonsterInf() { return std::move(monsterInfo_); }

private:
    // One read fills at most one of these, chosen by the kind byte: 0 fills monsterInfo_, 1 fills
    // info_, and another value fills neither.
    std::unique_ptr<PlayerInfo> info_;
    std::unique_ptr<MonsterInfo> monsterInfo_;
};

/// Brings a mercenary template.
class MercenaryInfoNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kResponse = 0x9014;

    MercenaryInfoNetMsg() : NormalNetMsg(0, kResponse) {}
    void read(NetPackage* package) override;

    MercenaryShowInfo* getInfo() const { return info_.get(); }
    // Each read makes a new object, so an info taken earlier is not changed if the message is read
    // again.
    std::unique_ptr<MercenaryShowInfo> takeInfo() { return std::move(info_); }

private:
    std::unique_ptr<MercenaryShowInfo> info_;
};

}  // namespace velora
