/*
 * Packs the requests and unpacks the replies for stars and magic papers. Each write() lets the
 * base send the item's identity first and then adds the one field of its own, while the reads pop
 * their fields in the order of the wire. SuitData and StrengItemInfo decode one list entry each,
 * for the messages that hold them in lists.
 */
#include "Classes/strengthen/records/StarAndMagicMessages.h"

namespace velora {

void StrengStarLvUpConNetMsg::read(NetPackage* package) {
    tier_ = package->popAnByte();
    star_ = package->popAnByte();
    baseRate_ = package->popU32();
    rateItemType_ = package->popU32();
    rateItemSubtype_ = package->popU32();
    topTier_ = package->popAnByte();
    topStar_ = package->popAnByte();
    cost_.read(package);
}

void StrengStarLvUpEntryNetMsg::write(NetPackage* package) {
    StrengItemNetMsg::write(package);
    package->pushU32(rateItemId_);
}

void StrengStarPropRatioNetMsg::write(NetPackage* package) {
    StrengItemNetMsg::write(package);
    package->pushU32(rateItemId_);
}

void StrengMagicLvUpEntryNetMsg::write(NetPackage* package) {
    StrengItemNetMsg::write(package);
    package->pushU32(paperId_);
}

void StrengMagicPreInfoNetMsg::write(NetPackage* package) {
    StrengItemNetMsg::write(package);
    package->pushU32(paperId_);
}

void StrengMagicPreInfoNetMsg::read(NetPackage* package) {
    money_ = package->popU32();
    package->appendList<uint8_t>(attributes_);
}

void StrengMagicPaperTypeInfoNetMsg::read(NetPackage* package) {
    paperType_ = package->popU32();
    paperSubtype_ = package->popU32();
}

void SuitData::read(NetPackage* package) {
    suitId = package->popU32();
    currentCount = package->popU32();
    requiredCount = package->popU32();
    bonusValue = package->popU32();
    name = package->popString();
    description = package->popString();
}

void StrengMagicSuitNetMsg::read(NetPackage* package) {
    for (auto left = package->popCount<uint32_t>(); left > 0; --left) {
        SuitData suit;
        suit.read(package);
        // The map keeps the first entry for a suit id. A repeated id is dropped only after its
        // fields have been popped, which keeps the entries behind it aligned.
        suits_.try_emplace(suit.suitId, suit);
    }
}

void StrengItemInfo::read(NetPackage* package) {
    templateId = package->popU32();
    // The icon is 16 bits wide here but 32 in a cost item, so the two layouts cannot share a
    // reader.
    icon = package->popU16();
    quality = package->popAnByte();
    name = package->popString();
    description = package->popString();
    package->popList<uint8_t>(attributes);
}

void StrengMagicItemBagNetMsg::write(NetPackage* package) {
    StrengItemNetMsg::write(package);
    package->pushAnByte(kind_);
}

}  // namespace velora
