/*
 * Decodes the pet card records from a package, field by field in wire order. Records that extend
 * the plain card read its part first and then their own fields, and the detail record nests a
 * whole card. The pops carry no field names, so order and width must match what the server sends.
 */
#include "Classes/pets/records/PetCardRecords.h"

#include <iterator>

#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NetPackage.h"

namespace velora {
namespace {

/// The element modifier travels as one byte, offset so that it can be negative.
constexpr int32_t kModifierOffset = 100;

}  // namespace

uint32_t qualityColour(uint8_t index) {
    return UtilExt::getTABLE_ITEMCOLOR(index);
}

void PetCardInfo::read(NetPackage* package) {
    kind = package->popAnByte();
    cardId = package->popU64();
    templateId = package->popU32();
    name = package->popString();
    modelId = package->popU16();
    level = package->popAnByte();
    levelCap = package->popAnByte();
    quality = package->popAnByte();
    stars = package->popAnByte();
    power = package->popU32();
    element = package->popAnByte();
    expCard = package->popAnByte();
    locked = package->popAnByte();
    onAltar = package->popAnByte();
    // The byte's 0 to 255 become -100 to 155: 85 is read as -15, and 100 means no modifier.
    elementModifier = static_cast<int32_t>(package->popAnByte()) - kModifierOffset;
    count = package->popU16();
}

void PetCardListItem::read(NetPackage* package) {
    // The qualified call runs the base version; an unqualified `read` would call this override
    // again without end.
    PetCardInfo::read(package);
    fighting = package->popAnByte();
    listValue = package->popU32();
    isNew = package->popAnByte();
}

void PetCardInfoUpgrade::read(NetPackage* package) {
    PetCardInfo::read(package);
    experience = package->popU32();
    cost = package->popU32();
}

void PetMeltInfo::read(NetPackage* package) {
    PetCardInfo::read(package);
    meltYield = package->popU32();
    meltCost = package->popU32();
}

void PetCardSkillBase::read(NetPackage* package) {
    skillId = package->popU32();
    iconId = package->popU16();
    group = package->popAnByte();
    level = package->popAnByte();
}

void PetCardDetailInfo::read(NetPackage* package) {
    // The card leads on the wire, although the struct declares it after the experience fields.
    card.read(package);
    experience = package->popU32();
    experienceToLevel = package->popU32();
    experienceCap = package->popU32();
    evolveState = package->popAnByte();
    upgradeState = package->popAnByte();
    bonus1 = package->popU32();
    bonus2 = package->popU32();
    package->popList<uint8_t>(skills);
}

void PetCardSkillDetailInfo::read(NetPackage* package) {
    // Both strings precede the numbers, so the numbers have no fixed offset in the package.
    name = package->popString();
    description = package->popString();
    iconId = package->popU16();
    valueA = package->popU16();
    valueB = package->popU16();
    valueC = package->popU16();
    valueD = package->popU32();
}

// Not interchangeable with the plain card's `read`: level and cap take 16 bits here against 8
// there, and no card id is sent.
void PetEvolveInfo::read(NetPackage* package) {
    quality = package->popAnByte();
    stars = package->popAnByte();
    modelId = package->popU16();
    level = package->popU16();
    levelCap = package->popU16();
    name = package->popString();
    power = package->popU32();
    element = package->popAnByte();
}

void PetEvolveCostInfo::read(NetPackage* package) {
    itemId = package->popU32();
    iconId = package->popU16();
    needed = package->popU32();
    owned = package->popU32();
    quality = package->popAnByte();
}

}  // namespace velora
