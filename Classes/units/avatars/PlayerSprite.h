#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "Classes/units/avatars/AvatarListeners.h"
#include "Classes/units/avatars/SpriteBase.h"

namespace velora {

class HorseTailEffect;
class ParticleManage;
class SkillHorseEffect;

/// The avatar of a player: eleven layers that play the body's animation, dressed by the equipment slots, the mount and
/// the display settings.
class PlayerSprite : public SpriteBase, public LoadResutlListener {
public:
    enum Action : int {
        kWait = 0,
        kWalk = 1,
        kBattleWait = 2,
        kAttack = 4,
        kSecondAttack = 5,
        kCharge = 6,
        kUseItem = 7,
        kCheer = 8,
        kDead = 9,
        kChannel = 10,
    };
    /// The layers.
    enum Part : int {
        kClothesPart,
        kPantsPart,
        kBackHairPart,
        kFacePart,
        kBackPart,
        kWeaponPart,
        kBackHorsePart,
        kHorsePart,
        kShieldPart,
        kHeadPart,
        kHairPart,
        kPartCount,
    };
    /// The equipment slots that change the figure; the others are only stored.
    enum Slot : int16_t {
        kWeaponSlot = 1,
        kHairSlot = 3,
        kClothesSlot = 4,
        kPantsSlot = 5,
        kFashionHairSlot = 13,
        kFaceSlot = 14,
        kFashionClothesSlot = 15,
        kFashionPantsSlot = 16,
        kBackSlot = 17,
        kHeadSlot = 18,
        kSlotCount = 19,
    };
    using Equipment = std::array<uint32_t, kSlotCount>;

    /// Both face down and left, and wear nothing until they are given equipment or `reset`.
    static PlayerSprite* initPlayerSprite();
    static PlayerSprite* initPlayerSprite(uint8_t pro, uint8_t gender);

    PlayerSprite();
    ~PlayerSprite() override;
    bool init() override;
    SpriteBase* copySpriteSelf() override;

    virtual uint8_t getGender() const { return gender_; }
    virtual void setGender(uint8_t gender);
    /// 1, 11 or 21.
    virtual uint8_t getPro() const { return pro_; }
    virtual void setPro(uint8_t pro);
    /// Null for a number that is no part.
    SpriteExt1* getPart(int part) const;

    // Equipment

    /// With `save` the id goes into the equipment array too. A number that is no slot is ignored.
    void changeEquip(int16_t slot, uint32_t id, bool save);
    void setEquipArray(std::span<const uint32_t, kSlotCount> ids);
    /// Stores all but hair, clothes, trousers and head, and redraws nothing.
    void setFashion(std::span<const uint32_t, kSlotCount> ids);
    const Equipment& getEquipArray() const { return equip_; }
    /// Redraws nothing.
    void setDefaultEquip(uint8_t gender, uint8_t pro);
    void refreshEquip();
    /// Puts on the profession's own outfit.
    void reset();
    void changePro(uint8_t pro);
    /// Follows the resource-limited level. The reduced look replaces the stored equipment.
    void changeToLowResEquip(bool unused);
    uint32_t loadEquipWithCheck(int16_t /*slot*/, uint32_t id) const { return id; }
    bool canShowFashion() const;
    bool canShowWeapon() const { return canShowFashion(); }
    void registeredChangeEquipListener(ChangeEquipListener* listener);
    void cancellationChangeEquipListener(ChangeEquipListener* listener);

    /// Every avatar counts as armed, whatever was set.
    virtual bool getEquipWeapon() const { return true; }
    virtual void setEquipWeapon(bool equipped) { equipWeapon_ = equipped; }
    /// While a skill shows a weapon of its own, the weapon slot leaves the layer alone.
    virtual uint32_t getSkillWeapon() const { return skillWeapon_; }
    virtual void setSkillWeapon(uint32_t weapon) { skillWeapon_ = weapon; }
    virtual uint32_t getSkillWeaponNum() const { return skillWeaponNum_; }
    virtual void setSkillWeaponNum(uint32_t count) { skillWeaponNum_ = count; }

    // Single layers. An id of 0 takes a face, back piece, weapon or shield off.

    void addClothes(uint32_t id, bool async, bool isConst);
    void addPants(uint32_t id, bool async, bool isConst);
    void addHair(uint32_t id, bool async, bool isConst);
    void addHead(uint32_t id, bool async, bool isConst);
    void addFace(uint32_t id);
    void addRoleBack(uint32_t id);
    void addWeapon(uint16_t id);
    void addShield(uint16_t id);
    void addWeaponEffect();
    void removePartAnime(int part);

    // Effects on layers

    void addParticleOnParts(int part, int effectId);
    /// An effect id of 0 removes those of all parts.
    void removeParticleOnParts(int part, int effectId);
    void addEffectOnParts(const std::string& effectId, int part);
    void removePartEffect(int part);

    // The mount

    /// 0 dismounts. Unless `mustShow` is set, the display settings may replace or hide the mount.
    void changeHorse(uint16_t horse, int16_t offset, uint32_t effect, bool mustShow);
    /// Draws nothing.
    void setHorseData(uint16_t horse, int16_t offset, uint32_t effect);
    void setHorse(uint16_t horse);
    void addHorse(uint16_t horse, uint32_t effect, bool async, bool isConst);
    /// Lifts the rider.
    void setEquipPos(int16_t offset);
    uint16_t getHorse() const { return mount_.id; }
    int16_t getHorseOffset() const { return mount_.offset; }
    uint32_t getHorseEffectId() const { return mount_.effect; }
    bool isRiding() const { return riding_; }
    virtual bool getMustShowHorse() const { return mustShowHorse_; }
    virtual void setMustShowHorse(bool mustShow) { mustShowHorse_ = mustShow; }
    void onlyHorse();
    void showAll();
    /// The `GameSetData::ShowLevel` in force for mounts.
    int showHorseQuality() const;
    void changeToLowResHorse(bool /*unused*/) {}

    // A mount that callers keep here while it is not shown.
    virtual uint16_t getSaveHorseIndex() const { return savedMount_.id; }
    virtual void setSaveHorseIndex(uint16_t horse) { savedMount_.id = horse; }
    virtual int16_t getSaveHorseOffset() const { return savedMount_.offset; }
    virtual void setSaveHorseOffset(int16_t offset) { savedMount_.offset = offset; }
    virtual uint32_t getSaveHorseEffect() const { return savedMount_.effect; }
    virtual void setSaveHorseEffect(uint32_t effect) { savedMount_.effect = effect; }

    // Loading

    /// Reads at most one file that is not in the cache.
    int loadSprite() override;
    bool isLoaded(int part) const;
    virtual bool checkLoading() const;
    bool isEquipReady() const;
    bool checkEquipIsLoadFinish() const;
    bool isLoadFinish() override { return checkEquipIsLoadFinish(); }
    void loadResutl(int identify, bool ok, int reserved) override;
    void loadExt(int identify, std::string key, std::string value) override;

    // Actions

    void setAction(int action) override;
    void toWait() override { setAction(kWait); }
    void setWalk() override;
    void setAttackWait() override { setAction(kBattleWait); }
    void setAttackAction() override;
    void toCharger() override { setAction(kCharge); }
    void toChannel() override { setAction(kChannel); }
    void toUseItemAction() override { setAction(kUseItem); }
    void toDead() override { setAction(kDead); }
    void battleToWait() override;
    void setBattle(bool battle) override;
    bool isFireAction() const override;
    bool canStopAction() const override { return !isAttacking() && current_ != kUseItem; }
    bool isWaiting() const override { return current_ <= kBattleWait; }
    bool isMoveAction() const override { return current_ == kWalk; }
    bool isCanAttack() const override { return getEquipWeapon(); }
    void changeDir(int16_t direction) override;
    void doing(float dt) override;
    void pauseAction() { playing_ = false; }
    void resumeAction() { playing_ = true; }
    virtual void setAtkActionListener(AtkActionListener* listener);

    /// One of the profession's two swings, at random.
    virtual uint32_t getFireSound() const;
    virtual uint32_t getHitSound(int pro, bool second) const;
    uint32_t getDefaultSoundFromAction(uint32_t /*action*/) override { return getFireSound(); }

    /// Stacks the layers for the direction.
    void resetZorder();
    /// Brings all layers into step with the body.
    void setFrame();
    void setAlpha(float alpha) override;
    void visit() override;

private:
    struct Mount {
        uint16_t id = 0;
        int16_t offset = 0;
        uint32_t effect = 0;
    };

    /// Added to the number of a hair or mount sprite, it names the half that lies behind the figure.
    static constexpr uint32_t kBackLayerSprites = 100000;

    static Equipment defaultEquipment(uint8_t gender, int proIndex);
    static int proIndexOf(uint8_t pro);

    bool isAttacking() const { return current_ == kAttack || current_ == kSecondAttack; }
    int artOf(int action) const;
    int zOrderOf(int part) const;
    void reportAttackFrame();
    void stepBody();
    void loadWeaponFlash();
    void syncWeaponFlash();

    uint32_t defaultItem(int slot) const;
    uint32_t itemOrWorn(uint32_t id, int slot) const;
    uint32_t baseItem(int slot, uint32_t id, int fashionSlot) const;
    void hideFashion(int slot);
    void drawSlot(int slot, uint32_t id);
    void drawWeapon(uint32_t id);
    void tellListeners(const std::function<void(ChangeEquipListener&)>& tell) const;
    /// Whether a `GameSetData::ShowLevel` leaves this avatar out.
    bool isHiddenAt(int showLevel) const;
    uint32_t withGender(uint32_t number) const;
    float bodyMemoryLevel() const;
    void loadPart(int part, uint32_t file, uint32_t sprite, bool async, bool isConst, float memLv);
    void loadItemFile(int part, uint32_t file, uint32_t sprite, bool async, bool isConst, float memLv);
    void dropEmptyParticles();

    Mount allowedMount(Mount mount) const;
    void dismountIfHidden();
    bool isMountLoaded() const;
    int tailZOrder() const;
    void syncTail();
    void fadeMountEffects(float alpha);

    engine::Node* layerNode_ = nullptr;
    std::array<SpriteExt1*, kPartCount> parts_{};
    engine::Weak<SpriteExt1> weaponFlash_;
    Equipment equip_;
    std::map<int16_t, uint32_t> pendingEquip_;
    engine::ListenerList<engine::Weak<ChangeEquipListener>> changeListeners_;
    engine::Weak<AtkActionListener> atkActionListener_;
    std::unique_ptr<ParticleManage> particles_;
    uint32_t skillWeapon_ = 0;
    uint32_t skillWeaponNum_ = 0;
    uint8_t gender_ = 0;
    uint8_t pro_ = 0;
    uint8_t proIndex_ = 0;
    uint8_t attackVariant_ = 0;
    uint8_t lowResApplied_ = 0;
    bool playing_ = true;
    bool bodyShown_ = false;
    bool equipWeapon_ = false;

    Mount mount_;
    Mount savedMount_;
    engine::Weak<HorseTailEffect> tailEffect_;
    engine::Weak<SkillHorseEffect> horseSkillEffect_;
    bool riding_ = false;
    bool mustShowHorse_ = false;
    bool pendingHorse_ = false;
    bool pendingMustShow_ = false;
};

}  // namespace velora
