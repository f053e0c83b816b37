/*
 * Keeps the offers that the player is trying on and dresses a preview avatar in them. It works
 * with three looks: the base read from the preview at the start, the target that trying on and
 * taking off rewrite, and the shown one, which records what the preview was last given. The target
 * is changed first, and changeAvatar then passes on only the differences. A slot belongs to one
 * tried offer at a time, so taking an offer off can simply go back to the base. The price, the
 * pack ids and the VIP check are all worked out from the same list of offers.
 */
#include "Classes/shop/mall/ShopTryOn.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

// This position stands for the mount, not for a place in the equipment array, so trying on leaves
// array slot 0 as it was in the base.
constexpr uint8_t kMountPosition = 0;
// Positions above this are passed over both when putting on and when taking off, which also bounds
// the index into the array.
constexpr uint8_t kLastSlot = 18;

void playMountSound(uint16_t mount) {
    if (SoundController* sound = SoundController::getInstance(true)) {
        sound->playMountSoundEffect(UtilExt::getMountSound(mount), false);
    }
}

}  // namespace

// An offer without detail data, or without shop parameters in it, has nothing to put on: it joins
// the list but leaves the avatar unchanged.
TryOnData::TryOnData(const ItemDetailShop& offer) : packId_(offer.getPackId()), vipLv_(offer.getVIPLv()) {
    if (const PropItemDetailCommonData* detail = offer.getDetailData()) {
        if (detail->shopParam) {
            params_ = detail->shopParam->getTryOnParam();
            price_ = detail->shopParam->getCurrentPrice();
        }
        quality_ = detail->quality;
        name_ = detail->name;
        num_ = detail->num;
        icon_ = detail->icon;
        itemTempId_ = detail->tempId;
    }
}

ShopTryOn::ShopTryOn(RoleShow* preview) : preview_(preview) {
    // Without a preview, or with a sprite of another type, the base look stays as it was
    // constructed.
    if (const auto* sprite = preview ? dynamic_cast<PlayerSprite*>(preview->getSprite()) : nullptr) {
        std::ranges::copy(sprite->getEquipArray(), base_.getEquipArray().begin());
        base_.setHorseId(sprite->getHorse());
        base_.setHorseOffset(sprite->getHorseOffset());
        base_.setHorseEffectId(sprite->getHorseEffectId());
    }
    initChangeData();
}

void ShopTryOn::initChangeData() {
    shown_.copyWith(base_);
    target_.copyWith(base_);
}

bool ShopTryOn::checkIsExist(int16_t packId) const {
    return std::ranges::any_of(tried_, [packId](const auto& data) { return data->getPackId() == packId; });
}

// Besides answering, this makes room: every tried offer that shares a slot with the new one is
// removed. It returns false only for an offer already in the list. The avatar is not touched yet,
// so a replaced slot goes straight from the old item to the new one when tryOn calls changeAvatar.
bool ShopTryOn::check(const ItemDetailShop& offer) {
    if (tried_.empty()) {
        return true;
    }
    if (checkIsExist(offer.getPackId())) {
        return false;
    }
    const TryOnData incoming(offer);
    for (const ShopTryOnParam& param : incoming.getTryOnParam()) {
        const auto sameSlot = [&param](const auto& data) {
            return std::ranges::any_of(data->getTryOnParam(), [&param](const ShopTryOnParam& other) {
                return other.getEquipPos() == param.getEquipPos();
            });
        };
        // Erasing invalidates the iterator, so the search starts afresh. An offer goes as a whole:
        // if one covering slots 3 and 5 meets a new one for slot 5, slot 3 returns to the base as
        // well.
        for (auto found = std::ranges::find_if(tried_, sameSlot); found != tried_.end();
             found = std::ranges::find_if(tried_, sameSlot)) {
            removeTryOn(**found);
            tried_.erase(found);
        }
    }
    return true;
}

bool ShopTryOn::tryOn(const ItemDetailShop& offer) {
    if (!check(offer)) {
        return false;
    }
    tried_.push_back(std::make_unique<TryOnData>(offer));
    addTryOn(*tried_.back());
    changeAvatar();
    return true;
}

bool ShopTryOn::tryOff(const ItemDetailShop& offer) {
    // Matched by pack id, since the offer passed in need not be the object that was tried on.
    const auto found =
        std::ranges::find_if(tried_, [&offer](const auto& data) { return data->getPackId() == offer.getPackId(); });
    if (found == tried_.end()) {
        return false;
    }
    // The look is restored before the erase, which destroys the data that says which slots to
    // restore.
    removeTryOn(**found);
    changeAvatar();
    tried_.erase(found);
    return true;
}

void ShopTryOn::addTryOn(const TryOnData& data) {
    for (const ShopTryOnParam& param : data.getTryOnParam()) {
        if (param.getEquipPos() == kMountPosition) {
            target_.setHorseId(param.getTryOnId());
            target_.setHorseOffset(param.getHorseOffset());
            target_.setHorseEffectId(param.getHorseEffectId());
        } else if (param.getEquipPos() <= kLastSlot) {
            target_.getEquipArray()[param.getEquipPos()] = param.getTryOnId();
        }
    }
}

// Puts the offer's slots in the target back to the player's own look. The preview follows only at
// the next changeAvatar.
void ShopTryOn::removeTryOn(const TryOnData& data) {
    for (const ShopTryOnParam& param : data.getTryOnParam()) {
        if (param.getEquipPos() == kMountPosition) {
            target_.setHorseId(base_.getHorseId());
            target_.setHorseOffset(base_.getHorseOffset());
            target_.setHorseEffectId(base_.getHorseEffectId());
        } else if (param.getEquipPos() <= kLastSlot) {
            target_.getEquipArray()[param.getEquipPos()] = base_.getEquipArray()[param.getEquipPos()];
        }
    }
}

// Brings the preview to the target, slot by slot. With 100 shown in slot 4 and 200 wanted, it
// sends one change and records 200, so a second call sends nothing. The record is kept up even
// when the preview is gone.
void ShopTryOn::changeAvatar() {
    RoleShow* preview = preview_.get();
    for (size_t slot = 0; slot < RoleAvatarData::kSlots; ++slot) {
        const uint32_t wanted = target_.getEquipArray()[slot];
        if (wanted != shown_.getEquipArray()[slot]) {
            if (preview) {
                preview->changeEquip(static_cast<int16_t>(slot), wanted);
            }
            shown_.getEquipArray()[slot] = wanted;
        }
    }
    if (target_.getHorseId() != shown_.getHorseId()) {
        showMount(target_);
    }
}

void ShopTryOn::showMount(const RoleAvatarData& look) {
    if (RoleShow* preview = preview_.get()) {
        preview->changeHorse(look.getHorseId(), look.getHorseOffset(), look.getHorseEffectId(), false);
    }
    shown_.setHorseId(look.getHorseId());
    shown_.setHorseOffset(look.getHorseOffset());
    shown_.setHorseEffectId(look.getHorseEffectId());
    // Heard on the way back to the player's own mount too, since taking off and resetting also
    // come through here.
    playMountSound(look.getHorseId());
}

// Goes from the shown look directly to the base, without passing through the target.
void ShopTryOn::resetTryOn() {
    if (RoleShow* preview = preview_.get()) {
        for (size_t slot = 0; slot < RoleAvatarData::kSlots; ++slot) {
            if (base_.getEquipArray()[slot] != shown_.getEquipArray()[slot]) {
                preview->changeEquip(static_cast<int16_t>(slot), base_.getEquipArray()[slot]);
            }
        }
    }
    if (base_.getHorseId() != shown_.getHorseId()) {
        showMount(base_);
    }
    resetData();
    // This must come after the comparisons above: once the shown look equals the base, there would
    // be no differences left to send.
    initChangeData();
}

uint32_t ShopTryOn::getTotalPrice() const {
    uint32_t total = 0;
    for (const auto& data : tried_) {
        // Clamped, so that a very large sum does not wrap round to a small price.
        total = vl::addClamped(total, data->getPrice());
    }
    return total;
}

std::vector<int16_t> ShopTryOn::getTotalId() const {
    std::vector<int16_t> ids;
    for (const auto& data : tried_) {
        ids.push_back(data->getPackId());
    }
    return ids;
}

// Returns the highest level that the tried offers ask for if the player is below it, otherwise 0.
// With offers asking for 0, 3 and 5, a player at level 4 gets 5 and a player at level 5 gets 0.
int ShopTryOn::checkVIP() const {
    int highest = 0;
    for (const auto& data : tried_) {
        highest = std::max<int>(highest, data->getVIPLv());
    }
    const int own = MainController::userData->getVipInfo().m_nVipLv;
    return own < highest ? highest : 0;
}

}  // namespace velora
