#pragma once

#include <vector>

#include "Classes/items/records/Pack.h"
#include "Classes/net/NormalNetMsg.h"
#include "Classes/player/inspect/OtherRoleRecords.h"

namespace velora {

using OtherRoleEquipAnims = std::vector<engine::Ref<OtherRoleEquipAnim>>;

/// The base of the questions about another player. Their records and bags are null until a reply has been read.
class OtherRoleNetMsg : public NormalNetMsg {
public:
    void write(NetPackage* package) override { package->pushU32(roleId_); }
    /// Its replies begin with the player that they are about.
    std::optional<uint64_t> asksAbout() const override { return roleId_; }
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU32(); }

protected:
    OtherRoleNetMsg(uint16_t request, uint16_t response, uint32_t roleId)
        : NormalNetMsg(request, response), roleId_(roleId) {}

private:
    uint32_t roleId_;
};

/// Another player, with what it wears.
class OtherRolePersionNetMsg : public OtherRoleNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2206;
    static constexpr uint16_t kResponse = 0x2207;

    explicit OtherRolePersionNetMsg(uint32_t roleId = 0) : OtherRoleNetMsg(kRequest, kResponse, roleId) {}

    void read(NetPackage* package) override;

    OtherRolePersionInfo* getPersionInfo() const { return info_; }
    Pack* getPackEquip() const { return equipment_; }
    Pack* getPackFashionEquip() const { return fashion_; }
    const OtherRoleEquipAnims& getRoleEquipAnim() const { return looks_; }

private:
    engine::Ref<OtherRolePersionInfo> info_;
    engine::Ref<Pack> equipment_;
    engine::Ref<Pack> fashion_;
    OtherRoleEquipAnims looks_;
};

/// Another player's mercenary, with what it wears.
class OtherRoleMercenaryNetMsg : public OtherRoleNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2218;
    static constexpr uint16_t kResponse = 0x2219;

    explicit OtherRoleMercenaryNetMsg(uint32_t roleId = 0) : OtherRoleNetMsg(kRequest, kResponse, roleId) {}

    void read(NetPackage* package) override;

    OtherRoleMercenaryInfo* getMencenaryInfo() const { return info_; }
    Pack* getPackEquip() const { return equipment_; }

private:
    engine::Ref<OtherRoleMercenaryInfo> info_;
    engine::Ref<Pack> equipment_;
};

/// Another player's pet.
class OtherRoleSpriteNetMsg : public OtherRoleNetMsg {
public:
    static constexpr uint16_t kRequest = 0x221A;
    static constexpr uint16_t kResponse = 0x221B;

    explicit OtherRoleSpriteNetMsg(uint32_t roleId = 0) : OtherRoleNetMsg(kRequest, kResponse, roleId) {}

    void read(NetPackage* package) override;

    OtherRoleSpriteInfo* getORSpriteInfo() const { return info_; }

private:
    engine::Ref<OtherRoleSpriteInfo> info_;
};

/// The sources of another player's combat power.
class OtherCombatSpriteNetMsg : public OtherRoleNetMsg {
public:
    static constexpr uint16_t kRequest = 0x2222;
    static constexpr uint16_t kResponse = 0x2223;

    explicit OtherCombatSpriteNetMsg(uint32_t roleId = 0) : OtherRoleNetMsg(kRequest, kResponse, roleId) {}
    std::optional<uint64_t> asksAbout() const override { return std::nullopt; }  // the reply names the player by name

    void read(NetPackage* package) override;

    OtherRoleCombatInfo* getOtherRoleCombatInfo() const { return info_; }

private:
    engine::Ref<OtherRoleCombatInfo> info_;
};

}  // namespace velora
