/*
 * Writes and parses the bodies of the mount messages that are too long for the header. Replies are
 * popped strictly in wire order, so a field moved or dropped shifts everything after it. The
 * advance reply wraps its material list between readSides and readAdditions, which the preview
 * reply uses back to back. The requests take their mount id and locks from HorseController.
 */
#include "Classes/mounts/records/HorseMessages.h"

#include "Classes/mounts/HorseController.h"
#include "platform/engine/base/Log.h"

namespace velora {
namespace {

// Row size handed to popCount: four 32-bit fields and the quality byte make 17 bytes, which leaves
// 3 for the name.
constexpr uint32_t kMaterialBytes = 20;

}  // namespace

void HorseTrainedNetMsg::read(NetPackage* package) {
    attIds_.clear();
    values_.clear();
    critical_.clear();
    // A row is two 32-bit numbers and a byte, hence the 9. The three lists grow together, so one
    // index means the same row in each.
    for (uint8_t rows = package->popCount<uint8_t>(9); rows > 0; --rows) {
        attIds_.push_back(package->popU32());
        values_.push_back(package->popU32());
        critical_.push_back(package->popAnByte());
        engine::log(">>>>>>>>>>>>>>>>>>>isCrib:%d", critical_.back());
    }
    power_ = package->popU32();
    canUseCommon_ = package->popFlag();
    canUseHigh_ = package->popFlag();
    highNeedDiamond_ = package->popU32();
    isMaxQuality_ = package->popFlag();
    commonMetalCount_ = package->popU32();
    highMetalCount_ = package->popU32();
    secondAtts_.clear();
    for (uint8_t count = package->popCount<uint8_t>(5); count > 0; --count) {
        secondAtts_.push_back(_HORSE_SECOND_ATT::readByteTyped(package));
    }
}

void HorseAdvanceSidesNetMsg::readSides(NetPackage* package) {
    for (Side* side : {&res_, &target_}) {
        side->skinId = package->popU32();
        side->effectId = package->popU32();
        side->name = package->popString();
        side->iconId = package->popU32();
        side->animId = package->popU32();
        side->maxAtt = package->popU32();
    }
}

void HorseAdvanceSidesNetMsg::readAdditions(NetPackage* package) {
    isMaxQuality_ = package->popFlag();
    for (uint32_t& addition : additions_) {
        addition = package->popU32();
    }
}

void HorseUpgradeInfoNetMsg::read(NetPackage* package) {
    readSides(package);
    const uint8_t count = package->popCount<uint8_t>(kMaterialBytes);
    // Done even for a count of 0, so that getNeedMaterials() then gives an empty list and not
    // null.
    materials_.emplace();
    materials_->reserve(count);
    for (uint8_t index = 0; index < count; ++index) {
        auto material = engine::makeRef<HorseUpgradeMaterial>();
        material->setItemId(package->popU32());
        material->setItemName(package->popString());
        material->setItemQuality(package->popAnByte());
        material->setItemIcon(package->popU32());
        material->setItemHasNum(package->popU32());
        material->setItemNeedNum(package->popU32());
        materials_->push_back(std::move(material));
    }
    readAdditions(package);
}

void HorsePreviewInfoNetMsg::write(NetPackage* package) {
    package->pushU32(HorseController::selectedSkinId());
}

// The id is taken while the body is written, so a mount changed after the message was built is the
// one sent.
void HorseCurrentMountNetMsg::write(NetPackage* package) {
    package->pushU32(HorseController::getInstance()->getHorseMsg()->getHorseId());
}

void HorseLockedSlotsNetMsg::write(NetPackage* package) {
    HorseCurrentMountNetMsg::write(package);
    package->pushList<uint32_t>(HorseController::getInstance()->getHorseMsg()->getLockPosVec());
}

}  // namespace velora
