/*
 * Reads the records that the dungeon messages carry inside them, such as chapters, awards, results
 * and companions. A message's read reaches these methods directly or through popList, and each
 * takes exactly its own fields, so the next record starts where the last one ended. The order of
 * the pops is therefore part of the format.
 */
#include "Classes/dungeons/records/UnderCityRecords.h"

namespace velora {

void UnderCityChapterItemData::read(NetPackage* package) {
    id_ = package->popU32();
    name_ = package->popString();
    icon_ = package->popU32();
    mopUpQuality_ = package->popAnByte();
    mopUpTime_ = static_cast<float>(package->popU32());
    // Inverted on the wire: 0 means unlocked.
    unLock_ = package->popAnByte() == 0;
    unlockLv_ = package->popAnByte();
    unlockInfo_ = package->popString();
    scoreStage_ = package->popAnByte();
}

void UnderCityChapterData::read(NetPackage* package) {
    titleName_ = package->popString();
    package->popList<uint8_t>(items_);
}

void UnderCiytAwardItem::read(NetPackage* package) {
    id_ = package->popU32();
    name_ = package->popString();
    quality_ = package->popAnByte();
    icon_ = package->popU32();
}

void UnderCiyteMemery::read(NetPackage* package) {
    id_ = package->popU32();
    name_ = package->popString();
    zhiye_ = package->popString();
}

void UnderCityResult::read(NetPackage* package) {
    lv_ = package->popAnByte();
    gold_ = package->popU32();
    exp_ = package->popU32();
    diamond_ = package->popU32();
    totalTime_ = package->popU32();
    isFirstTime_ = package->popFlag();
}

void UnderCityReward::read(NetPackage* package) {
    rewardTime_ = static_cast<float>(package->popU32());
    closeTime_ = static_cast<float>(package->popU32());
    cardTypes_.resize(package->popCount<uint8_t>());
    // Both lists take their length from the one count, so an index valid for a type is valid for
    // its fee. The values come in pairs: for 2 cards, type, fee, type, fee.
    cardFees_.resize(cardTypes_.size());
    for (size_t i = 0; i < cardTypes_.size(); ++i) {
        cardTypes_[i] = package->popAnByte();
        cardFees_[i] = package->popU32();
    }
    vipCardNum_ = package->popAnByte();
    needVip_ = package->popAnByte();
}

void UnderCityeHeroInfo::read(NetPackage* package) {
    id_ = package->popU64();
    name_ = package->popString();
    icon_ = package->popU32();
    level_ = package->popU32();
    hp_ = package->popU32();
    hpMax_ = package->popU32();
    diamond_ = package->popU32();
    // A fixed value that UnderCityUiHp hands to the revival window.
    dungeonId_ = 1;  // not on the wire
}

void StamianInfo::read(NetPackage* package) {
    claimId = package->popU32();
    firstState = package->popU32();
    secondState = package->popU32();
    description = package->popString();
}

}  // namespace velora
