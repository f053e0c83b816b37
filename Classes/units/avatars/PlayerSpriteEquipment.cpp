/*
 * Dresses the avatar by turning the item ids of equipment slots into files and sprites on the
 * layers. changeEquip queues a change while loading is delayed; otherwise it stores the id, lets
 * the display settings replace it and has drawSlot load the layer. loadSprite later works through
 * the queue, pausing after a file that was not in the cache. Extras in an item file arrive through
 * loadExt and add a shield, particles or an effect. A body slot given 0 falls back to another
 * item, whereas the face and back piece are taken off.
 */
#include <algorithm>

#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/battle/effects/SkillElement.h"
#include "Classes/units/avatars/ParticleManage.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {

namespace {

// An item's file is numbered by its kind and id, and for most kinds by gender.
constexpr uint32_t kClothesFiles = 1000;
constexpr uint32_t kPantsFiles = 2000;
constexpr uint32_t kHairFiles = 3000;
constexpr uint32_t kWeaponFiles = 4000;
constexpr uint32_t kFaceFiles = 6000;
constexpr uint32_t kBackFiles = 7000;
constexpr uint32_t kHeadFiles = 8000;
constexpr uint32_t kGenderStep = 100000;

constexpr float kHeroMemoryLevel = 100;
constexpr float kWeaponMemoryLevel = 95;
constexpr float kBodyMemoryLevel = 85;

/// By profession index, and for the head by gender.
constexpr uint32_t kDefaultWeapons[] = {10, 12, 11};
constexpr uint32_t kDefaultOutfits[] = {1, 3, 2};
constexpr uint32_t kDefaultHeads[] = {5, 2};

// Resource-limited levels.
constexpr uint8_t kOwnLook = 0;
constexpr uint8_t kPlainOutfit = 1;
constexpr uint8_t kPlainMount = 2;
constexpr uint8_t kSharedOutfit = 3;
constexpr uint16_t kPlainMountId = 2;
constexpr int16_t kPlainMountOffset = 3;

constexpr int kPartEffectTag = 101;

/// What a figure cannot be without, in the order in which it is put on.
constexpr int16_t kBodySlots[] = {PlayerSprite::kClothesSlot, PlayerSprite::kPantsSlot, PlayerSprite::kHeadSlot,
                                  PlayerSprite::kHairSlot};

bool isBodySlot(int slot) {
    return std::ranges::count(kBodySlots, slot) > 0;
}

// The range runs from 13 to 17, so the face and the back piece count as fashion too.
bool isFashionSlot(int slot) {
    return slot >= PlayerSprite::kFashionHairSlot && slot <= PlayerSprite::kBackSlot;
}

}  // namespace

// Slots not named here stay 0. The index is not checked; proIndexOf keeps it below 3. Index 1 with
// gender 0 gives weapon 12, outfit 3 and head 5.
PlayerSprite::Equipment PlayerSprite::defaultEquipment(uint8_t gender, int proIndex) {
    Equipment outfit{};
    outfit[kWeaponSlot] = kDefaultWeapons[proIndex];
    outfit[kHairSlot] = outfit[kClothesSlot] = outfit[kPantsSlot] = kDefaultOutfits[proIndex];
    outfit[kHeadSlot] = kDefaultHeads[gender != 0];
    return outfit;
}

// From level 3 on all professions get the body items of index 0, while the weapon still goes by
// the avatar's own profession.
uint32_t PlayerSprite::defaultItem(int slot) const {
    const bool shared = lowResApplied_ >= kSharedOutfit && isBodySlot(slot);
    return defaultEquipment(gender_, shared ? 0 : proIndex_)[slot];
}

// For avatars other than the user's, a resource limit above 0 is enough once low display is agreed
// to; after that the show level decides. The user's own fashion is hidden only at kShowNobody.
bool PlayerSprite::canShowFashion() const {
    const GameSetData* settings = GameSetData::getInstance();
    if (!getIsUser() && settings->getIsAgreeLowShow() && PublicConst::getInstance()->resLimitedLevel > 0) {
        return false;
    }
    return !isHiddenAt(settings->getFashionEquipShowLevel());
}

bool PlayerSprite::isHiddenAt(int showLevel) const {
    return showLevel == GameSetData::kShowNobody || (showLevel == GameSetData::kShowOwn && !getIsUser());
}

void PlayerSprite::changeEquip(int16_t slot, uint32_t id, bool save) {
    if (slot < 0 || slot >= kSlotCount) {
        return;
    }
    if (getDelayLoad()) {
        // Only the latest id for a slot is kept, and nothing is stored, drawn or reported yet;
        // loadSprite makes the call again with save set.
        pendingEquip_[slot] = id;
        return;
    }
    // A 0 is not stored for clothes, trousers, head or hair, so the last real item remains as the
    // fallback for itemOrWorn.
    if (save && (id != 0 || !isBodySlot(slot))) {
        equip_[slot] = id;
    }
    // With save the id is stored by now, so hidden fashion can come back through refreshEquip. The
    // listeners are not told.
    if (isFashionSlot(slot) && id != 0 && !canShowFashion()) {
        hideFashion(slot);
        return;
    }
    drawSlot(slot, id);
    tellListeners([&](ChangeEquipListener& listener) { listener.changeEquip(slot, id); });
}

void PlayerSprite::hideFashion(int slot) {
    switch (slot) {
        case kFashionHairSlot:
            return addHair(defaultItem(kHairSlot), true, false);
        case kFashionClothesSlot:
            return addClothes(defaultItem(kClothesSlot), true, false);
        case kFashionPantsSlot:
            return addPants(defaultItem(kPantsSlot), true, false);
        default:
            return drawSlot(slot, 0);
    }
}

// With id 0 the fashion item is used, if there is one. Where fashion may not be shown, even a
// given id gives way to the default: below level 3, clothes 7 on profession index 2 are drawn as
// 2.
uint32_t PlayerSprite::baseItem(int slot, uint32_t id, int fashionSlot) const {
    const uint32_t item = id != 0 ? id : equip_[fashionSlot];
    return item != 0 && canShowFashion() ? item : defaultItem(slot);
}

// Falls from the id to the worn item and then to the default, which is not 0 for any body slot.
// Taking off fashion clothes thus brings back the clothes beneath.
uint32_t PlayerSprite::itemOrWorn(uint32_t id, int slot) const {
    const uint32_t item = id != 0 ? id : equip_[slot];
    return item != 0 ? item : defaultItem(slot);
}

void PlayerSprite::drawSlot(int slot, uint32_t id) {
    switch (slot) {
        case kWeaponSlot:
            return drawWeapon(getIsUser() || canShowWeapon() ? id : defaultItem(kWeaponSlot));
        case kHairSlot:
            return addHair(baseItem(slot, id, kFashionHairSlot), true, false);
        case kClothesSlot:
            return addClothes(baseItem(slot, id, kFashionClothesSlot), true, false);
        case kPantsSlot:
            return addPants(baseItem(slot, id, kFashionPantsSlot), true, false);
        case kFashionHairSlot:
            return addHair(itemOrWorn(id, kHairSlot), true, false);
        case kFashionClothesSlot:
            return addClothes(itemOrWorn(id, kClothesSlot), true, false);
        case kFashionPantsSlot:
            return addPants(itemOrWorn(id, kPantsSlot), true, false);
        case kHeadSlot:
            return addHead(itemOrWorn(id, kHeadSlot), true, false);
        case kFaceSlot:
            return addFace(id);
        case kBackSlot:
            return addRoleBack(id);
        default:
            return;
    }
}

void PlayerSprite::drawWeapon(uint32_t id) {
    equipWeapon_ = id != 0;
    if (skillWeapon_ == 0) {
        addWeapon(static_cast<uint16_t>(id));
    }
}

void PlayerSprite::setEquipArray(std::span<const uint32_t, kSlotCount> ids) {
    for (int16_t slot = 0; slot < kSlotCount; ++slot) {
        // Stored here as well, because changeEquip refuses 0 for body slots and stores nothing
        // while loading is delayed. Slots go up in number, so fashion hair, clothes and trousers
        // (13, 15, 16) are drawn after the base items (3, 4, 5) and win the layer they share.
        equip_[slot] = ids[slot];
        changeEquip(slot, ids[slot], true);
    }
}

void PlayerSprite::setFashion(std::span<const uint32_t, kSlotCount> ids) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!isBodySlot(slot)) {
            equip_[slot] = ids[slot];
        }
    }
}

void PlayerSprite::setDefaultEquip(uint8_t gender, uint8_t pro) {
    equip_ = defaultEquipment(gender, proIndexOf(pro));
}

void PlayerSprite::refreshEquip() {
    const bool armed = getEquipWeapon();
    setEquipArray(equip_);
    setEquipWeapon(armed);
    setAction(current_);
}

// The default weapon is stored but not drawn here. setAction returns early when action and art are
// unchanged, so stacking and frames are redone explicitly.
void PlayerSprite::reset() {
    setDefaultEquip(gender_, pro_);
    for (const int16_t slot : kBodySlots) {
        changeEquip(slot, equip_[slot], true);
    }
    setAction(current_);
    resetZorder();
    setFrame();
}

void PlayerSprite::changePro(uint8_t pro) {
    setPro(pro);
    const Equipment outfit = defaultEquipment(gender_, proIndex_);
    for (const int16_t slot : {kHeadSlot, kHairSlot, kClothesSlot, kPantsSlot}) {
        equip_[slot] = outfit[slot];
        changeEquip(slot, outfit[slot], true);
    }
}

void PlayerSprite::changeToLowResEquip(bool /*unused*/) {
    const uint8_t level = PublicConst::getInstance()->resLimitedLevel;
    if (level == lowResApplied_) {
        return;
    }
    // Set before any item is chosen, because defaultItem reads it to decide on the shared outfit.
    lowResApplied_ = level;
    if (level == kOwnLook) {
        setEquipArray(equip_);
        return;
    }
    // Level 1 gives the default outfit, 2 adds the default weapon and a plain mount, and 3
    // combines the default weapon with the shared outfit.
    for (const int16_t slot : kBodySlots) {
        changeEquip(slot, defaultItem(slot), true);
    }
    // Taken off the layers but left in equip_, so the face and back piece can return at level 0.
    addRoleBack(0);
    addFace(0);
    if (level != kPlainOutfit) {
        changeEquip(kWeaponSlot, defaultItem(kWeaponSlot), true);
        setEquipWeapon(true);
    }
    if (level == kPlainMount) {
        changeHorse(kPlainMountId, kPlainMountOffset, 0, false);
    }
}

void PlayerSprite::registeredChangeEquipListener(ChangeEquipListener* listener) {
    changeListeners_.addUnique(listener);
}

void PlayerSprite::cancellationChangeEquipListener(ChangeEquipListener* listener) {
    changeListeners_.removeIf([&](const ChangeEquipListener* other) { return !other || other == listener; });
}

void PlayerSprite::tellListeners(const std::function<void(ChangeEquipListener&)>& tell) const {
    changeListeners_.forEach([&](ChangeEquipListener* listener) {
        if (listener) {
            tell(*listener);
        }
    });
}

// Layers

uint32_t PlayerSprite::withGender(uint32_t number) const {
    return gender_ * kGenderStep + number;
}

float PlayerSprite::bodyMemoryLevel() const {
    return getIsUser() ? kHeroMemoryLevel : kBodyMemoryLevel;
}

void PlayerSprite::loadItemFile(int part, uint32_t file, uint32_t sprite, bool async, bool isConst, float memLv) {
    // Both numbers are padded to six digits: weapon 12 for gender 1 is sprite 104012 in
    // item_004012.
    loadLayer(parts_[part], engine::format("vista2d/avatar/item_%06u/output/item.xml.bin", file),
              engine::format("%06u", sprite), async, isConst, memLv);
}

void PlayerSprite::loadPart(int part, uint32_t file, uint32_t sprite, bool async, bool isConst, float memLv) {
    // The old item's effects hang on the layer, and a load can add new ones through loadExt, so
    // they are removed before it and not after.
    removePartEffect(part);
    loadItemFile(part, file, sprite, async, isConst, memLv);
}

void PlayerSprite::addClothes(uint32_t id, bool async, bool isConst) {
    const uint32_t file = withGender(kClothesFiles + id);
    loadPart(kClothesPart, file, file, async, isConst, bodyMemoryLevel());
}

void PlayerSprite::addPants(uint32_t id, bool async, bool isConst) {
    const uint32_t file = withGender(kPantsFiles + id);
    loadPart(kPantsPart, file, file, async, isConst, bodyMemoryLevel());
}

// Both halves come from one file, and only its number carries the gender: hair 3 for gender 1 is
// file 103003, with sprite 003003 in front and 103003 behind.
void PlayerSprite::addHair(uint32_t id, bool async, bool isConst) {
    const uint32_t hair = kHairFiles + id;
    loadPart(kHairPart, withGender(hair), hair, async, isConst, bodyMemoryLevel());
    loadPart(kBackHairPart, withGender(hair), kBackLayerSprites + hair, async, isConst, bodyMemoryLevel());
}

void PlayerSprite::addHead(uint32_t id, bool async, bool isConst) {
    const uint32_t file = withGender(kHeadFiles + id);
    loadPart(kHeadPart, file, file, async, isConst, bodyMemoryLevel());
}

void PlayerSprite::addFace(uint32_t id) {
    if (id == 0) {
        removePartAnime(kFacePart);
        return;
    }
    const uint32_t file = withGender(kFaceFiles + id);
    loadPart(kFacePart, file, file, true, false, bodyMemoryLevel());
}

void PlayerSprite::addRoleBack(uint32_t id) {
    if (id == 0) {
        removePartAnime(kBackPart);
        return;
    }
    const uint32_t file = withGender(kBackFiles + id);
    loadPart(kBackPart, file, file, true, false, kBodyMemoryLevel);
}

void PlayerSprite::addWeapon(uint16_t id) {
    if (id == 0) {
        removePartAnime(kWeaponPart);
        // A shield comes with the weapon, through loadExt, so it goes with it.
        removePartAnime(kShieldPart);
        return;
    }
    const auto file = static_cast<uint16_t>(kWeaponFiles + id);
    // The listener is set for this load alone, which is not asynchronous, so that the extras in
    // the weapon's file reach loadExt.
    parts_[kWeaponPart]->setLoadListener(this);
    loadPart(kWeaponPart, file, withGender(file), false, false, kWeaponMemoryLevel);
    parts_[kWeaponPart]->setLoadListener(nullptr);
}

void PlayerSprite::addShield(uint16_t id) {
    if (id == 0) {
        removePartAnime(kShieldPart);
        return;
    }
    loadPart(kShieldPart, id, withGender(id), false, false, kWeaponMemoryLevel);
}

void PlayerSprite::removePartAnime(int part) {
    if (SpriteExt1* layer = getPart(part)) {
        layer->removeAnim();
        removePartEffect(part);
    }
}

// Effects on layers

void PlayerSprite::addParticleOnParts(int part, int effectId) {
    if (!getPart(part)) {
        return;
    }
    if (!particles_) {
        particles_ = std::make_unique<ParticleManage>();
    }
    // A refusal can leave the manager made just above without effects, and then it is dropped
    // again. The listeners are told either way.
    if (!particles_->addParticleEffect(part, effectId, parts_[part], nullptr)) {
        dropEmptyParticles();
    }
    tellListeners([&](ChangeEquipListener& listener) { listener.createParticleEffect(effectId, part); });
}

void PlayerSprite::removeParticleOnParts(int part, int effectId) {
    if (!particles_) {
        return;
    }
    if (effectId == 0) {
        particles_->removeAllEffect();
    } else {
        particles_->removeParticleEffect(part);
    }
    dropEmptyParticles();
    tellListeners([&](ChangeEquipListener& listener) { listener.removeParticleEffect(effectId, part); });
}

void PlayerSprite::dropEmptyParticles() {
    if (particles_->isEmpty()) {
        particles_.reset();
    }
}

void PlayerSprite::addEffectOnParts(const std::string& effectId, int part) {
    if (SpriteExt1* layer = getPart(part)) {
        SkillElement* effect = SkillElement::initSkillElement(0, nullptr, nullptr);
        effect->setIsBuff(true);
        effect->setShow(0, static_cast<uint16_t>(vl::stringToInt(effectId)));
        layer->addChild(effect, 0, kPartEffectTag);
    }
}

void PlayerSprite::removePartEffect(int part) {
    SpriteExt1* layer = getPart(part);
    if (!layer) {
        return;
    }
    if (engine::Node* effect = layer->getChildByTag(kPartEffectTag)) {
        layer->removeChild(effect);
    }
    if (particles_) {
        particles_->removeParticleEffect(part);
    }
}

// Loading

void PlayerSprite::loadResutl(int identify, bool ok, int /*reserved*/) {
    // The clothes layer is the body, so only its arrival calls for the action to be set; the other
    // layers copy it in setFrame.
    if (ok && identify == kClothesPart) {
        setAction(current_);
    }
}

void PlayerSprite::loadExt(int identify, std::string key, std::string value) {
    // Particles on the user's own avatar ignore the fashion setting, while an effect needs
    // canShowFashion for everyone.
    if (int shield = 0; key == "shield" && vl::stringToInt(value, shield)) {
        addShield(static_cast<uint16_t>(shield));
    } else if (key == "avatar" && (getIsUser() || canShowWeapon())) {
        addParticleOnParts(identify, vl::stringToInt(value));
    } else if (key == "effect" && canShowFashion()) {
        addEffectOnParts(value, identify);
    }
}

int PlayerSprite::loadSprite() {
    setDelayLoad(false);
    notResident_ = false;
    // Queued slots are applied in rising order, as in setEquipArray. The first that needs a file
    // from outside the cache ends the call, with kMoreToLoad if a slot or the mount still waits
    // and kLastRead if not.
    while (!pendingEquip_.empty()) {
        const auto change = pendingEquip_.extract(pendingEquip_.begin());
        changeEquip(change.key(), change.mapped(), true);
        if (notResident_) {
            return pendingEquip_.empty() && !pendingHorse_ ? kLastRead : kMoreToLoad;
        }
    }
    if (pendingHorse_) {
        pendingHorse_ = false;
        changeHorse(mount_.id, mount_.offset, mount_.effect, pendingMustShow_);
    }
    return notResident_ ? kLastRead : kNothingRead;
}

bool PlayerSprite::isLoaded(int part) const {
    const SpriteExt1* layer = getPart(part);
    return layer && layer->getMeta();
}

bool PlayerSprite::checkLoading() const {
    return isLoaded(kClothesPart) && isLoaded(kPantsPart) && isLoaded(kHairPart);
}

bool PlayerSprite::isEquipReady() const {
    return isBodyLoaded() && parts_[kPantsPart]->isLoadFinish() && parts_[kHairPart]->isLoadFinish();
}

bool PlayerSprite::checkEquipIsLoadFinish() const {
    // An empty slot counts as finished. Face and back piece are not waited for while fashion is
    // hidden, because hideFashion takes them off.
    const auto finished = [&](int slot, int part) { return equip_[slot] == 0 || parts_[part]->isLoadFinish(true); };
    const bool fashionFinished =
        !canShowFashion() || (finished(kFaceSlot, kFacePart) && finished(kBackSlot, kBackPart));
    return isEquipReady() && fashionFinished && finished(kWeaponSlot, kWeaponPart) && isMountLoaded();
}

}  // namespace velora
