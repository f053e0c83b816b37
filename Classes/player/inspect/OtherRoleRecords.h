/*
 * Holds what the server sends about an inspected player, about that player's mercenary and pet,
 * and about the sources of the player's combat power. A record starts out empty and is filled by
 * read; the player and the mercenary also need readTail, once the items of the reply have been
 * taken from the package. These two share an AttributeBlock through OtherRoleAttributes, which
 * offers it as clamped signed figures, while their own getters return the stored unsigned values.
 * The other records are plain fields with no part in that interface.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Classes/player/LuaUserAttrGetterInterface.h"
#include "platform/engine/base/Ref.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {

// A declaration is enough, since the header uses the package only through pointers; whoever
// includes the records is spared the network header.
class NetPackage;

/// The attributes of an inspected player or mercenary, in the order of the wire.
struct AttributeBlock {
    // The two health figures have no getAttr_ getter; they are reached through the player's and
    // the mercenary's own getters.
    uint32_t currHp = 0;
    uint32_t maxHp = 0;
    // These four are 16 bits wide, so the greatest value, 65535, fits an int32_t and their
    // getAttr_ getters need no clamp.
    uint16_t strength = 0;
    uint16_t skill = 0;
    uint16_t speed = 0;
    uint16_t endurance = 0;
    uint32_t attMin = 0;
    uint32_t attMax = 0;
    // Lower and upper end of the defence. The shared interface has a single defence figure and
    // gets the lower one.
    uint32_t defenseMin = 0;
    uint32_t defenseMax = 0;
    uint32_t deadliness = 0;
    uint32_t tenacity = 0;
    uint32_t dodge = 0;
    uint32_t accuracy = 0;
    // Five attacks and then five defences, both in the order fire, ice, thunder, light, dark. Keep
    // the two runs alike, as the getters and the wire follow the same order.
    uint32_t fireAtt = 0;
    uint32_t iceAtt = 0;
    uint32_t thunderAtt = 0;
    uint32_t lightAtt = 0;
    uint32_t darkAtt = 0;
    uint32_t fireDefense = 0;
    uint32_t iceDefense = 0;
    uint32_t thunderDefense = 0;
    uint32_t lightDefense = 0;
    uint32_t darkDefense = 0;
    // Neither recovery figure is in the shared interface, so OtherRolePersonalAttributeUI passes
    // the player's two beside the record.
    uint32_t hpRecovery = 0;
    uint32_t powerRecovery = 0;
    // Move speed and courage are 16 bits wide, and read must take them as such.
    uint16_t moveSpeed = 0;
    uint16_t courage = 0;
    // Three pairs of a bonus and a reduction: for deadliness, for damage in general and for damage
    // between players. The interface spells them Addittion and Remission.
    uint32_t deadlinessAdd = 0;
    uint32_t deadlinessRem = 0;
    uint32_t damageAdd = 0;
    uint32_t damageRem = 0;
    uint32_t pvpDamageAdd = 0;
    uint32_t pvpDamageRem = 0;

    // Sets every field, so nothing of an earlier read remains. The zeros above count only until
    // the first call.
    void read(NetPackage* package);
};

/// An attribute block as the attribute windows and the scripts read it: a figure sent beyond what an int holds reads
/// as the most, never as a negative figure.
class OtherRoleAttributes : public LuaUserAttrGetterInterface, public engine::Object {
public:
    int32_t getAttr_Str() const override { return attributes.strength; }
    int32_t getAttr_Skill() const override { return attributes.skill; }
    int32_t getAttr_Speed() const override { return attributes.speed; }
    int32_t getAttr_Endurance() const override { return attributes.endurance; }
    // The clamp does its work above 2147483647: a sent 3000000000 reads as 2147483647, where a
    // plain cast to 32 bits would give -1294967296. Smaller figures pass unchanged.
    int32_t getAttr_AtkMin() const override { return vl::clampTo<int32_t>(attributes.attMin); }
    int32_t getAttr_AtkMax() const override { return vl::clampTo<int32_t>(attributes.attMax); }
    // Gives defenseMin; the upper end is left to getRoleDefenseMax and getMencenaryDefenseMax.
    int32_t getAttr_Defense() const override { return vl::clampTo<int32_t>(attributes.defenseMin); }
    int32_t getAttr_Deadliness() const override { return vl::clampTo<int32_t>(attributes.deadliness); }
    int32_t getAttr_Tenacity() const override { return vl::clampTo<int32_t>(attributes.tenacity); }
    int32_t getAttr_Dodge() const override { return vl::clampTo<int32_t>(attributes.dodge); }
    int32_t getAttr_Accuracy() const override { return vl::clampTo<int32_t>(attributes.accuracy); }
    int32_t getAttr_FireAtk() const override { return vl::clampTo<int32_t>(attributes.fireAtt); }
    int32_t getAttr_IceAtk() const override { return vl::clampTo<int32_t>(attributes.iceAtt); }
    int32_t getAttr_ThunderAtk() const override { return vl::clampTo<int32_t>(attributes.thunderAtt); }
    int32_t getAttr_LightAtk() const override { return vl::clampTo<int32_t>(attributes.lightAtt); }
    int32_t getAttr_DarkAtk() const override { return vl::clampTo<int32_t>(attributes.darkAtt); }
    int32_t getAttr_FireDef() const override { return vl::clampTo<int32_t>(attributes.fireDefense); }
    int32_t getAttr_IceDef() const override { return vl::clampTo<int32_t>(attributes.iceDefense); }
    int32_t getAttr_ThunderDef() const override { return vl::clampTo<int32_t>(attributes.thunderDefense); }
    int32_t getAttr_LightDef() const override { return vl::clampTo<int32_t>(attributes.lightDefense); }
    int32_t getAttr_DarkDef() const override { return vl::clampTo<int32_t>(attributes.darkDefense); }
    // Despite the different wording, this is the deadlinessAdd of the block, and the next getter
    // is its deadlinessRem.
    int32_t getAttr_DeadlinessAddittion() const override { return vl::clampTo<int32_t>(attributes.deadlinessAdd); }
    int32_t getAttr_DeadlinessRemission() const override { return vl::clampTo<int32_t>(attributes.deadlinessRem); }
    // "Common" stands for the general damage figures, damageAdd and damageRem, as opposed to the
    // PVP pair below.
    int32_t getAttr_CommonAddittion() const override { return vl::clampTo<int32_t>(attributes.damageAdd); }
    int32_t getAttr_CommonRemission() const override { return vl::clampTo<int32_t>(attributes.damageRem); }
    int32_t getAttr_PVPAddittion() const override { return vl::clampTo<int32_t>(attributes.pvpDamageAdd); }
    int32_t getAttr_PVPRemission() const override { return vl::clampTo<int32_t>(attributes.pvpDamageRem); }
    // The block carries no critical or dodge rates, so these four answer 0 for every inspected
    // player and mercenary. A 0 here doesn't mean that the server sent 0.
    int32_t getAttr_AddCritRate() const override { return 0; }
    int32_t getAttr_DecCritRate() const override { return 0; }
    int32_t getAttr_AddDodgeRate() const override { return 0; }
    int32_t getAttr_DecDodgeRate() const override { return 0; }

    // Held by value and shared by both kinds of getter, so a change made here shows at once in the
    // raw and in the clamped figures. The read of each subclass fills it in place.
    AttributeBlock attributes;
};

/// An inspected player.
class OtherRolePersionInfo : public OtherRoleAttributes {
public:
    // The new record has zeros and empty strings, which read as no guild, no rank, no element and
    // no mount until a reply fills it.
    static OtherRolePersionInfo* create() { return engine::make<OtherRolePersionInfo>(); }

    /// What a reply has before its items, and what it has at its end.
    void read(NetPackage* package);
    // Before this has run, the mount flag and the arena icon are 0, so a record that got only its
    // first part looks like a player without either.
    void readTail(NetPackage* package);

    uint32_t getRoleId() const { return roleId_; }
    // The setters store their value as given, with no check and no notice to a page that shows the
    // record.
    void setRoleId(uint32_t value) { roleId_ = value; }
    const std::string& getRoleName() const { return roleName_; }
    // Taken by value and then moved, so a temporary string is handed over without a copy. The
    // other string setters do the same.
    void setRoleName(std::string value) { roleName_ = std::move(value); }
    // Picks the avatar together with the profession when the page builds the figure.
    uint8_t getRoleSex() const { return roleSex_; }
    void setRoleSex(uint8_t value) { roleSex_ = value; }
    // Used twice by the page: as a number to build the avatar, and to look up the profession's
    // name, which this reply doesn't carry as text.
    uint8_t getRolePro() const { return rolePro_; }
    void setRolePro(uint8_t value) { rolePro_ = value; }
    uint16_t getRoleLevel() const { return roleLevel_; }
    void setRoleLevel(uint16_t value) { roleLevel_ = value; }
    /// Rich text.
    const std::string& getRoleTitle() const { return roleTitle_; }
    void setRoleTitle(std::string value) { roleTitle_ = std::move(value); }
    const std::string& getRoleMilitaryRank() const { return roleMilitaryRank_; }
    void setRoleMilitaryRank(std::string value) { roleMilitaryRank_ = std::move(value); }
    // Counts only beside a rank name that isn't empty. The page tests the name and never this
    // number.
    uint32_t getRolePvpRankIcon() const { return rolePvpRankIcon_; }
    void setRolePvpRankIcon(uint32_t value) { rolePvpRankIcon_ = value; }
    /// Empty without a rank.
    const std::string& getRolePvpRankName() const { return rolePvpRankName_; }
    void setRolePvpRankName(std::string value) { rolePvpRankName_ = std::move(value); }
    // The page shows an emblem when the guild's name isn't empty, whatever this number is.
    uint8_t getRoleCorpIcon() const { return roleCorpIcon_; }
    void setRoleCorpIcon(uint8_t value) { roleCorpIcon_ = value; }
    /// Empty outside a guild.
    const std::string& getRoleCorpName() const { return roleCorpName_; }
    void setRoleCorpName(std::string value) { roleCorpName_ = std::move(value); }
    // Sent as a figure of its own; nothing here works it out from the attributes, so a changed
    // attribute leaves it as it was.
    uint32_t getRolePower() const { return rolePower_; }
    void setRolePower(uint32_t value) { rolePower_ = value; }
    /// 0 for none.
    uint8_t getRoleEleType() const { return roleEleType_; }
    void setRoleEleType(uint8_t value) { roleEleType_ = value; }
    // Any value but 0 counts as mounted. Ask this first, as the other mount fields describe a
    // mount only when there is one.
    uint8_t getRoleHasHorse() const { return roleHasHorse_; }
    void setRoleHasHorse(uint8_t value) { roleHasHorse_ = value; }
    uint32_t getRoleHorseIcon() const { return roleHorseIcon_; }
    void setRoleHorseIcon(uint32_t value) { roleHorseIcon_ = value; }
    // Stored with 32 bits, though the page hands it to the avatar as a uint16_t.
    uint32_t getRoleHorseAnim() const { return roleHorseAnim_; }
    void setRoleHorseAnim(uint32_t value) { roleHorseAnim_ = value; }
    uint32_t getRoleHorseEffect() const { return roleHorseEffect_; }
    void setRoleHorseEffect(uint32_t value) { roleHorseEffect_ = value; }
    /// How far the mount lifts its rider.
    uint32_t getRoleHorseHeight() const { return roleHorseHeight_; }
    void setRoleHorseHeight(uint32_t value) { roleHorseHeight_ = value; }
    /// 0 for none.
    uint16_t getArenaRankIcon() const { return arenaRankIcon_; }
    void setArenaRankIcon(uint16_t value) { arenaRankIcon_ = value; }

    // From here on the getters and setters work straight on the attribute block and keep no copy.
    // After setRoleAttMax(3000000000), getRoleAttMax returns 3000000000 and getAttr_AtkMax returns
    // 2147483647. Use these where the full unsigned figure is wanted, and the getAttr_ ones where
    // a signed int is.
    uint32_t getRoleCurrHp() const { return attributes.currHp; }
    void setRoleCurrHp(uint32_t value) { attributes.currHp = value; }
    uint32_t getRoleMaxHp() const { return attributes.maxHp; }
    void setRoleMaxHp(uint32_t value) { attributes.maxHp = value; }
    uint16_t getRoleStrength() const { return attributes.strength; }
    void setRoleStrength(uint16_t value) { attributes.strength = value; }
    uint16_t getRoleSkill() const { return attributes.skill; }
    void setRoleSkill(uint16_t value) { attributes.skill = value; }
    uint16_t getRoleSpeed() const { return attributes.speed; }
    void setRoleSpeed(uint16_t value) { attributes.speed = value; }
    uint16_t getRoleEndurance() const { return attributes.endurance; }
    void setRoleEndurance(uint16_t value) { attributes.endurance = value; }
    uint32_t getRoleAttMin() const { return attributes.attMin; }
    void setRoleAttMin(uint32_t value) { attributes.attMin = value; }
    uint32_t getRoleAttMax() const { return attributes.attMax; }
    void setRoleAttMax(uint32_t value) { attributes.attMax = value; }
    uint32_t getRoleDefenseMin() const { return attributes.defenseMin; }
    void setRoleDefenseMin(uint32_t value) { attributes.defenseMin = value; }
    // The upper end of the defence has no counterpart among the getAttr_ getters.
    uint32_t getRoleDefenseMax() const { return attributes.defenseMax; }
    void setRoleDefenseMax(uint32_t value) { attributes.defenseMax = value; }
    uint32_t getRoleDeadliness() const { return attributes.deadliness; }
    void setRoleDeadliness(uint32_t value) { attributes.deadliness = value; }
    uint32_t getRoleTenacity() const { return attributes.tenacity; }
    void setRoleTenacity(uint32_t value) { attributes.tenacity = value; }
    uint32_t getRoleDodge() const { return attributes.dodge; }
    void setRoleDodge(uint32_t value) { attributes.dodge = value; }
    uint32_t getRoleAccuracy() const { return attributes.accuracy; }
    void setRoleAccuracy(uint32_t value) { attributes.accuracy = value; }
    uint32_t getRoleFireAtt() const { return attributes.fireAtt; }
    void setRoleFireAtt(uint32_t value) { attributes.fireAtt = value; }
    uint32_t getRoleIceAtt() const { return attributes.iceAtt; }
    void setRoleIceAtt(uint32_t value) { attributes.iceAtt = value; }
    uint32_t getRoleThunderAtt() const { return attributes.thunderAtt; }
    void setRoleThunderAtt(uint32_t value) { attributes.thunderAtt = value; }
    uint32_t getRoleLightAtt() const { return attributes.lightAtt; }
    void setRoleLightAtt(uint32_t value) { attributes.lightAtt = value; }
    uint32_t getRoleDarkAtt() const { return attributes.darkAtt; }
    void setRoleDarkAtt(uint32_t value) { attributes.darkAtt = value; }
    uint32_t getRoleFireDefense() const { return attributes.fireDefense; }
    void setRoleFireDefense(uint32_t value) { attributes.fireDefense = value; }
    uint32_t getRoleIceDefense() const { return attributes.iceDefense; }
    void setRoleIceDefense(uint32_t value) { attributes.iceDefense = value; }
    uint32_t getRoleThunderDefense() const { return attributes.thunderDefense; }
    void setRoleThunderDefense(uint32_t value) { attributes.thunderDefense = value; }
    uint32_t getRoleLightDefense() const { return attributes.lightDefense; }
    void setRoleLightDefense(uint32_t value) { attributes.lightDefense = value; }
    uint32_t getRoleDarkDefense() const { return attributes.darkDefense; }
    void setRoleDarkDefense(uint32_t value) { attributes.darkDefense = value; }
    // shownAttributes hands this and the power recovery to the detail window as separate values,
    // next to the record itself.
    uint32_t getRoleHpRecovery() const { return attributes.hpRecovery; }
    void setRoleHpRecovery(uint32_t value) { attributes.hpRecovery = value; }
    uint32_t getRolePowerRecovery() const { return attributes.powerRecovery; }
    void setRolePowerRecovery(uint32_t value) { attributes.powerRecovery = value; }
    // Like courage below, found only here and not among the getAttr_ getters.
    uint16_t getRoleMoveSpeed() const { return attributes.moveSpeed; }
    void setRoleMoveSpeed(uint16_t value) { attributes.moveSpeed = value; }
    uint16_t getRoleCourage() const { return attributes.courage; }
    void setRoleCourage(uint16_t value) { attributes.courage = value; }
    // The raw form of getAttr_DeadlinessAddittion.
    uint32_t getRoleDeadlinessAdd() const { return attributes.deadlinessAdd; }
    void setRoleDeadlinessAdd(uint32_t value) { attributes.deadlinessAdd = value; }
    uint32_t getRoleDeadlinessRem() const { return attributes.deadlinessRem; }
    void setRoleDeadlinessRem(uint32_t value) { attributes.deadlinessRem = value; }
    // The raw form of getAttr_CommonAddittion; the reduction after it belongs to
    // getAttr_CommonRemission.
    uint32_t getRoleDamageAdd() const { return attributes.damageAdd; }
    void setRoleDamageAdd(uint32_t value) { attributes.damageAdd = value; }
    uint32_t getRoleDamageRem() const { return attributes.damageRem; }
    void setRoleDamageRem(uint32_t value) { attributes.damageRem = value; }
    uint32_t getRolePvpDamageAdd() const { return attributes.pvpDamageAdd; }
    void setRolePvpDamageAdd(uint32_t value) { attributes.pvpDamageAdd = value; }
    uint32_t getRolePvpDamageRem() const { return attributes.pvpDamageRem; }
    void setRolePvpDamageRem(uint32_t value) { attributes.pvpDamageRem = value; }

private:
    // The fields stand in the order of the wire, with the attribute block of the base class coming
    // between the element and the mount. Keeping that order makes it easy to check them against
    // read and readTail.
    uint32_t roleId_ = 0;
    std::string roleName_;
    uint8_t roleSex_ = 0;
    uint8_t rolePro_ = 0;
    uint16_t roleLevel_ = 0;
    std::string roleTitle_;
    std::string roleMilitaryRank_;
    uint32_t rolePvpRankIcon_ = 0;
    std::string rolePvpRankName_;
    uint8_t roleCorpIcon_ = 0;
    std::string roleCorpName_;
    uint32_t rolePower_ = 0;
    uint8_t roleEleType_ = 0;
    // From here down the fields belong to readTail.
    uint8_t roleHasHorse_ = 0;
    uint32_t roleHorseIcon_ = 0;
    uint32_t roleHorseAnim_ = 0;
    uint32_t roleHorseEffect_ = 0;
    uint32_t roleHorseHeight_ = 0;
    uint16_t arenaRankIcon_ = 0;
};

/// How one piece of an inspected player's equipment looks on the avatar.
class OtherRoleEquipAnim : public engine::Object {
public:
    // A fresh record names part 0 and animation 0, so read has to run before it is used to dress
    // an avatar.
    static OtherRoleEquipAnim* create() { return engine::make<OtherRoleEquipAnim>(); }

    // Takes three 16-bit values and replaces all the fields. A reply with several pieces needs one
    // record and one read for each.
    void read(NetPackage* package);

    /// The avatar's part.
    uint16_t getEquipPosistion() const { return equipPosistion_; }
    void setEquipPosistion(uint16_t value) { equipPosistion_ = value; }
    // Comes along with the animation id, but the figure on the page is dressed by the animation id
    // and not by this one.
    uint16_t getEquipPicId() const { return equipPicId_; }
    void setEquipPicId(uint16_t value) { equipPicId_ = value; }
    // Goes to the avatar's changeEquip together with the part it belongs to.
    uint16_t getEquipAnimId() const { return equipAnimId_; }
    void setEquipAnimId(uint16_t value) { equipAnimId_ = value; }

private:
    uint16_t equipPosistion_ = 0;
    uint16_t equipPicId_ = 0;
    uint16_t equipAnimId_ = 0;
};

/// Where a player's combat power comes from. The elves are the pet, and the sit-ride skin is the mount's skin.
class OtherRoleCombatInfo : public engine::Object {
public:
    // Starts with all three flags at 0 and all names empty.
    static OtherRoleCombatInfo* create() { return engine::make<OtherRoleCombatInfo>(); }

    // Reads the whole record in one step; there is no readTail, as the qualities at the end follow
    // directly on the rest.
    void read(NetPackage* package);

    // The record has no role id, so this name is all that tells whose power it describes.
    const std::string& getOtherRoleName() const { return otherRoleName_; }
    void setOtherRoleName(std::string value) { otherRoleName_ = std::move(value); }
    uint32_t getOtherCombat() const { return otherCombat_; }
    void setOtherCombat(uint32_t value) { otherCombat_ = value; }
    // Kept as the byte that was sent. The name and the power beside it are stored even when the
    // flag is 0, so look at the flag before using them.
    uint8_t getIsActiceMercenary() const { return isActiceMercenary_; }
    void setIsActiceMercenary(uint8_t value) { isActiceMercenary_ = value; }
    const std::string& getMercenaryName() const { return mercenaryName_; }
    void setMercenaryName(std::string value) { mercenaryName_ = std::move(value); }
    uint32_t getMercenaryCombat() const { return mercenaryCombat_; }
    void setMercenaryCombat(uint32_t value) { mercenaryCombat_ = value; }
    // The flag of the pet, whose quality is found under getPetQuality and not under an elves name.
    uint8_t getIsActiceElves() const { return isActiceElves_; }
    void setIsActiceElves(uint8_t value) { isActiceElves_ = value; }
    const std::string& getElvesName() const { return elvesName_; }
    void setElvesName(std::string value) { elvesName_ = std::move(value); }
    uint32_t getElvesCombat() const { return elvesCombat_; }
    void setElvesCombat(uint32_t value) { elvesCombat_ = value; }
    // The flag of the mount's skin; the quality that goes with this group is getHorseQuality.
    uint8_t getIsActiceSitRideSkin() const { return isActiceSitRideSkin_; }
    void setIsActiceSitRideSkin(uint8_t value) { isActiceSitRideSkin_ = value; }
    const std::string& getSitRideSkinName() const { return sitRideSkinName_; }
    void setSitRideSkinName(std::string value) { sitRideSkinName_ = std::move(value); }
    uint32_t getSitRideSkinCombat() const { return sitRideSkinCombat_; }
    void setSitRideSkinCombat(uint32_t value) { sitRideSkinCombat_ = value; }
    // The three qualities are sent after all the groups, and read stores them whatever the flags
    // say.
    uint32_t getMercenaryQuality() const { return mercenaryQuality_; }
    void setMercenaryQuality(uint32_t value) { mercenaryQuality_ = value; }
    uint32_t getPetQuality() const { return petQuality_; }
    void setPetQuality(uint32_t value) { petQuality_ = value; }
    uint32_t getHorseQuality() const { return horseQuality_; }
    void setHorseQuality(uint32_t value) { horseQuality_ = value; }

    // The same under the names that scripts use.
    const std::string& getAttr_OtherRoleName() const { return otherRoleName_; }
    // Returned unsigned and without a clamp, unlike the getAttr_ getters of OtherRoleAttributes: a
    // script can get figures above 2147483647 here.
    uint32_t getAttr_OtherCombat() const { return otherCombat_; }
    // The only one of the three flags with a getAttr_ name. For the pet and the mount's skin,
    // getIsActiceElves and getIsActiceSitRideSkin are the way to ask.
    uint8_t getAttr_IsActiceMercenary() const { return isActiceMercenary_; }
    const std::string& getAttr_MercenaryName() const { return mercenaryName_; }
    uint32_t getAttr_MercenaryCombat() const { return mercenaryCombat_; }
    const std::string& getAttr_ElvesName() const { return elvesName_; }
    uint32_t getAttr_ElvesCombat() const { return elvesCombat_; }
    const std::string& getAttr_SitRideSkinName() const { return sitRideSkinName_; }
    uint32_t getAttr_SitRideSkinCombat() const { return sitRideSkinCombat_; }
    uint32_t getAttr_MercenaryQuality() const { return mercenaryQuality_; }
    uint32_t getAttr_PetQuality() const { return petQuality_; }
    uint32_t getAttr_HorseQuality() const { return horseQuality_; }

private:
    // Listed in the order in which read takes them, qualities last.
    std::string otherRoleName_;
    uint32_t otherCombat_ = 0;
    uint8_t isActiceMercenary_ = 0;
    std::string mercenaryName_;
    uint32_t mercenaryCombat_ = 0;
    uint8_t isActiceElves_ = 0;
    std::string elvesName_;
    uint32_t elvesCombat_ = 0;
    uint8_t isActiceSitRideSkin_ = 0;
    std::string sitRideSkinName_;
    uint32_t sitRideSkinCombat_ = 0;
    uint32_t mercenaryQuality_ = 0;
    uint32_t petQuality_ = 0;
    uint32_t horseQuality_ = 0;
};

/// An inspected player's mercenary.
class OtherRoleMercenaryInfo : public OtherRoleAttributes {
public:
    // Empty until read; its profession name and quality stay so until readTail.
    static OtherRoleMercenaryInfo* create() { return engine::make<OtherRoleMercenaryInfo>(); }

    /// What a reply has before its items, and what it has at its end.
    void read(NetPackage* package);
    // Brings only the profession's name and the quality, and has to wait until the items are out
    // of the package.
    void readTail(NetPackage* package);

    /// Of its owner.
    uint32_t getRoleId() const { return roleId_; }
    void setRoleId(uint32_t value) { roleId_ = value; }
    const std::string& getMencenaryName() const { return mencenaryName_; }
    void setMencenaryName(std::string value) { mencenaryName_ = std::move(value); }
    // Unlike the player's, this number comes with a name for display, which getProName returns.
    uint8_t getMencenaryPro() const { return mencenaryPro_; }
    void setMencenaryPro(uint8_t value) { mencenaryPro_ = value; }
    uint16_t getMencenaryLevel() const { return mencenaryLevel_; }
    void setMencenaryLevel(uint16_t value) { mencenaryLevel_ = value; }
    uint8_t getMencenarySex() const { return mencenarySex_; }
    void setMencenarySex(uint8_t value) { mencenarySex_ = value; }
    // A number of its own with 32 bits, apart from the owner's role id and from the 16-bit
    // resource and animation ids below.
    uint32_t getMencenaryId() const { return mencenaryId_; }
    void setMencenaryId(uint32_t value) { mencenaryId_ = value; }
    uint16_t getMencenaryResId() const { return mencenaryResId_; }
    void setMencenaryResId(uint16_t value) { mencenaryResId_ = value; }
    uint16_t getMencenaryAnimId() const { return mencenaryAnimId_; }
    void setMencenaryAnimId(uint16_t value) { mencenaryAnimId_ = value; }
    // As with the player, a figure from the server that isn't derived from the attributes.
    uint32_t getMencenaryPower() const { return mencenaryPower_; }
    void setMencenaryPower(uint32_t value) { mencenaryPower_ = value; }
    /// 0 for none.
    uint8_t getMencenaryEleType() const { return mencenaryEleType_; }
    void setMencenaryEleType(uint8_t value) { mencenaryEleType_ = value; }
    // Sent as text at the end of the reply, so it is empty while only read has run.
    const std::string& getProName() const { return proName_; }
    void setProName(std::string value) { proName_ = std::move(value); }
    // Also part of the tail: a 0 before readTail means that nothing has been read yet.
    uint32_t getQualityLV() const { return qualityLV_; }
    void setQualityLV(uint32_t value) { qualityLV_ = value; }

    // The mercenary's attribute getters have no setters beside them. Its figures change through
    // read, or through the public attributes member. Like the player's, they return the stored
    // unsigned values without a clamp.
    uint32_t getMencenaryCurrHp() const { return attributes.currHp; }
    uint32_t getMencenaryMaxHp() const { return attributes.maxHp; }
    uint16_t getMencenaryStrength() const { return attributes.strength; }
    uint16_t getMencenarySkill() const { return attributes.skill; }
    uint16_t getMencenarySpeed() const { return attributes.speed; }
    uint16_t getMencenaryEndurance() const { return attributes.endurance; }
    uint32_t getMencenaryAttMin() const { return attributes.attMin; }
    uint32_t getMencenaryAttMax() const { return attributes.attMax; }
    uint32_t getMencenaryDefenseMin() const { return attributes.defenseMin; }
    // The upper end of the defence, which getAttr_Defense leaves out.
    uint32_t getMencenaryDefenseMax() const { return attributes.defenseMax; }
    uint32_t getMencenaryDeadliness() const { return attributes.deadliness; }
    uint32_t getMencenaryTenacity() const { return attributes.tenacity; }
    uint32_t getMencenaryDodge() const { return attributes.dodge; }
    uint32_t getMencenaryAccuracy() const { return attributes.accuracy; }
    uint32_t getMencenaryFireAtt() const { return attributes.fireAtt; }
    uint32_t getMencenaryIceAtt() const { return attributes.iceAtt; }
    uint32_t getMencenaryThunderAtt() const { return attributes.thunderAtt; }
    uint32_t getMencenaryLightAtt() const { return attributes.lightAtt; }
    uint32_t getMencenaryDarkAtt() const { return attributes.darkAtt; }
    uint32_t getMencenaryFireDefense() const { return attributes.fireDefense; }
    uint32_t getMencenaryIceDefense() const { return attributes.iceDefense; }
    uint32_t getMencenaryThunderDefense() const { return attributes.thunderDefense; }
    uint32_t getMencenaryLightDefense() const { return attributes.lightDefense; }
    uint32_t getMencenaryDarkDefense() const { return attributes.darkDefense; }
    // This and the power recovery are not offered by the getAttr_ getters, so a window that wants
    // them must be given them separately.
    uint32_t getMencenaryHpRecovery() const { return attributes.hpRecovery; }
    uint32_t getMencenaryPowerRecovery() const { return attributes.powerRecovery; }
    uint16_t getMencenaryMoveSpeed() const { return attributes.moveSpeed; }
    uint16_t getMencenaryCourage() const { return attributes.courage; }
    uint32_t getMencenaryDeadlinessAdd() const { return attributes.deadlinessAdd; }
    uint32_t getMencenaryDeadlinessRem() const { return attributes.deadlinessRem; }
    uint32_t getMencenaryDamageAdd() const { return attributes.damageAdd; }
    uint32_t getMencenaryDamageRem() const { return attributes.damageRem; }
    uint32_t getMencenaryPvpDamageAdd() const { return attributes.pvpDamageAdd; }
    uint32_t getMencenaryPvpDamageRem() const { return attributes.pvpDamageRem; }

private:
    // In wire order too, with the attribute block read after the element and before the
    // profession's name.
    uint32_t roleId_ = 0;
    std::string mencenaryName_;
    uint8_t mencenaryPro_ = 0;
    uint16_t mencenaryLevel_ = 0;
    uint8_t mencenarySex_ = 0;
    uint32_t mencenaryId_ = 0;
    uint16_t mencenaryResId_ = 0;
    uint16_t mencenaryAnimId_ = 0;
    uint32_t mencenaryPower_ = 0;
    uint8_t mencenaryEleType_ = 0;
    // The first of the two fields that readTail fills.
    std::string proName_;
    uint32_t qualityLV_ = 0;
};

/// An inspected player's pet.
class OtherRoleSpriteInfo : public engine::Object {
public:
    // Derived straight from engine::Object: a pet has no attribute block, so it can't serve as a
    // source of getAttr_ figures.
    static OtherRoleSpriteInfo* create() { return engine::make<OtherRoleSpriteInfo>(); }

    // One call fills the whole record, since it has no tail to wait for.
    void read(NetPackage* package);

    uint32_t getRoleId() const { return roleId_; }
    void setRoleId(uint32_t value) { roleId_ = value; }
    const std::string& getSpriteName() const { return spriteName_; }
    void setSpriteName(std::string value) { spriteName_ = std::move(value); }
    uint16_t getSpriteIconId() const { return spriteIconId_; }
    void setSpriteIconId(uint16_t value) { spriteIconId_ = value; }
    uint8_t getSpriteStarNum() const { return spriteStarNum_; }
    void setSpriteStarNum(uint8_t value) { spriteStarNum_ = value; }
    uint8_t getSpriteQuality() const { return spriteQuality_; }
    void setSpriteQuality(uint8_t value) { spriteQuality_ = value; }
    // Current and greatest level are sent as two separate values, and nothing here holds the first
    // to the second.
    uint16_t getSpriteCurrLevel() const { return spriteCurrLevel_; }
    void setSpriteCurrLevel(uint16_t value) { spriteCurrLevel_ = value; }
    uint16_t getSpriteMaxLevel() const { return spriteMaxLevel_; }
    void setSpriteMaxLevel(uint16_t value) { spriteMaxLevel_ = value; }
    uint32_t getSpritePower() const { return spritePower_; }
    void setSpritePower(uint32_t value) { spritePower_ = value; }
    /// 0 for none.
    uint8_t getSpriteEleType() const { return spriteEleType_; }
    void setSpriteEleType(uint8_t value) { spriteEleType_ = value; }
    // One attack and one defence figure, where the block of a player or a mercenary has five of
    // each. Both are 32 bits wide and returned without a clamp.
    uint32_t getSpriteEleAttack() const { return spriteEleAttack_; }
    void setSpriteEleAttack(uint32_t value) { spriteEleAttack_ = value; }
    uint32_t getSpriteEleDefence() const { return spriteEleDefence_; }
    void setSpriteEleDefence(uint32_t value) { spriteEleDefence_ = value; }

private:
    // Follows the order of read. The widths differ from field to field, so a changed type here
    // calls for a look at the matching pop.
    uint32_t roleId_ = 0;
    std::string spriteName_;
    uint16_t spriteIconId_ = 0;
    uint8_t spriteStarNum_ = 0;
    uint8_t spriteQuality_ = 0;
    uint16_t spriteCurrLevel_ = 0;
    uint16_t spriteMaxLevel_ = 0;
    uint32_t spritePower_ = 0;
    uint8_t spriteEleType_ = 0;
    uint32_t spriteEleAttack_ = 0;
    uint32_t spriteEleDefence_ = 0;
};

}  // namespace velora
