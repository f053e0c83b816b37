/*
 * Fills one attribute record from either of two layouts; the caller picks the method that fits the
 * package, since read is not overridden here.
 */
#include "Classes/net/standalone/SingleAttribute.h"

namespace velora {

void SingleAttackAttribute::read(NetPackage* package) {
    package->popEach(values);
}

void SingleAttributeResponse::readPlayer(NetPackage* package) {
    // Clears the name, looks and other fields that an earlier monster may have left.
    attribute = {};
    attribute.attack.read(package);
    package->popEach(attribute.playerValues);
}

void SingleAttributeResponse::readMonster(NetPackage* package) {
    // Two fewer than the array holds: values[8] and values[9] stay 0 after the reset, while the
    // defense at index 7 is still filled.
    constexpr size_t kAttackValuesSent = 8;
    attribute = {};
    attribute.id = package->popU32();
    attribute.value2 = package->popAnByte();
    attribute.value3 = package->popU32();
    attribute.value4 = package->popU32();
    attribute.value5 = package->popAnByte();
    package->skip(3);
    attribute.name = package->popString();
    package->popEach(attribute.looks);
    attribute.text = package->popString();
    for (size_t i = 0; i < kAttackValuesSent; ++i) {
        attribute.attack.values[i] = package->popI32();
    }
    attribute.value21 = package->popAnByte();
    package->popEach(attribute.words);
    package->popEach(attribute.bytes);
}

}  // namespace velora
