/*
 * Reads the equipment part of an item's detail, with `EquipAttrbute::read` calling the nested
 * records in turn. The package is consumed front to back, so the order of the statements is the
 * wire format, and moving or dropping one misreads all that follows. Some parts are present only
 * if a value read just before them says so.
 */
#include "Classes/items/records/EquipAttrbute.h"

#include <algorithm>

#include "Classes/net/NetPackage.h"

namespace velora {
namespace {

/// Reads a list in which the first minimum takes the last maximum as the top of its range. Both entries stay.
void readRangedAttributes(NetPackage* package, std::vector<ITEM_ATRRIBUTE>& attributes) {
    package->popList<uint8_t>(attributes);
    // Entries (104, 30) and (105, 50) leave the first with `value` 30 and `maxValue` 50, so its
    // `mean` is 40. Without a minimum, a maximum stays a plain value.
    const auto minimum = std::ranges::find(attributes, ITEM_ATRRIBUTE::kRangeMinimum, &ITEM_ATRRIBUTE::attrType);
    if (minimum == attributes.end()) {
        return;
    }
    for (const ITEM_ATRRIBUTE& attribute : attributes) {
        if (attribute.attrType == ITEM_ATRRIBUTE::kRangeMaximum) {
            minimum->maxValue = attribute.value;
        }
    }
}

}  // namespace

void ITEM_ATRRIBUTE::read(NetPackage* package) {
    attrType = package->popU32();
    value = package->popU32();
    // A plain value is a range of no width, so `mean` gives the value itself.
    maxValue = value;
}

void ITEM_HOLE::read(NetPackage* package) {
    slotType = package->popU32();
    gemTempId = package->popU32();
    // An empty hole ends after its two ids; reading on would eat into the next one.
    if (gemTempId != 0) {
        gemName = package->popString();
        gemByte = package->popAnByte();
        gemIcon = package->popU16();
        gemLv = package->popAnByte();
        package->popList<uint8_t>(gemAttrs);
    }
}

void SUIT_PART::read(NetPackage* package) {
    text = package->popString();
    active = package->popFlag();
}

void SuitAttrbute::read(NetPackage* package) {
    suitName = package->popString();
    suitValue = package->popAnByte();
    package->popList<uint8_t>(parts);
    package->popList<uint8_t>(effects);
}

void MagicInfo::read(NetPackage* package) {
    magicKind = package->popAnByte();
    magicName = package->popString();
    magicValueA = package->popAnByte();
    magicValueB = package->popAnByte();
    readRangedAttributes(package, attrs);
}

void EquipAttrbute::read(NetPackage* package) {
    needSex = package->popAnByte();
    equipPos = package->popAnByte();
    package->popList<uint8_t>(pros);
    // The count is not sent on its own, but taken from the list.
    proNum = static_cast<uint8_t>(pros.size());
    valueA = package->popU32();
    valueB = package->popU32();
    readRangedAttributes(package, baseAttrs);
    strengLv = package->popAnByte();
    // At level 0 the list is absent altogether, without even a count, so it must not be popped.
    if (strengLv != 0) {
        readRangedAttributes(package, strengAttrs);
    }
    holeMax = package->popAnByte();
    package->popList<uint8_t>(holes);
    hasSuit = package->popFlag();
    if (hasSuit) {
        suit.read(package);
    }
    package->popList<uint8_t>(desLines);
    basePower = package->popU32();
    strengPower = package->popU32();
    extraPower = package->popU32();
    starLv = package->popAnByte();
    // Read without a condition: the enchantment's fields are there even for a piece that has none
    // to show.
    magic.read(package);
}

}  // namespace velora
