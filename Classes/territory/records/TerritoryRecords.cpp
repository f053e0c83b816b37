/*
 * Unpacks the records that the manor's messages carry, each from the place where the package
 * stands, leaving it at the start of what follows. Nothing marks where a record ends, so one that
 * takes a byte too few or too many spoils every later entry of its list. Each pop is a statement
 * of its own, which fixes their order.
 */
#include "Classes/territory/records/TerritoryRecords.h"

namespace velora {

// Twelve bytes for each plot: 1 + 1 + 4 + 2 + 4.
void _TERRITORY_UI_DATA::read(NetPackage* package) {
    plotId = package->popAnByte();
    state = package->popAnByte();
    seconds = package->popU32();
    level = package->popU16();
    stateValue = package->popU32();
}

void STerritoryAcceptFriendHelp::read(NetPackage* package) {
    roleId = package->popU32();
    name = package->popString();
}

// The two lists differ in their popList type, uint8_t for the plots and uint16_t for the helpers,
// and the help counts stand between them.
void _TERRITORY_UI::read(NetPackage* package) {
    buildingState = package->popAnByte();
    buildingSeconds = package->popU32();
    package->popList<uint8_t>(plots);
    helpCount = package->popU16();
    helpMax = package->popU16();
    package->popList<uint16_t>(acceptHelps);
}

void STerritoryHelpFriend::read(NetPackage* package) {
    roleId = package->popU32();
    name = package->popString();
    pro = package->popAnByte();
    level = package->popU16();
    status = package->popAnByte();
    // This number and the text after it are not shown, but must still be popped to reach
    // `helpState`.
    extraNumber = package->popU32();
    extraText = package->popString();
    helpState = package->popAnByte();
    guildFlag = package->popAnByte();
    guildName = package->popString();
}

void STerritoryHelpResult::read(NetPackage* package) {
    plotId = package->popAnByte();
    seconds = package->popU32();
}

void TerritoryProfitItem::read(NetPackage* package) {
    itemId = package->popU32();
    count = package->popU32();
    name = package->popString();
    quality = package->popAnByte();
    icon = package->popU16();
}

// Hides the base's read() rather than overriding it, as neither is virtual. Called through a
// TerritoryProfitItem, the base's version would run and leave the last six bytes (4 + 1 + 1) in
// the package.
void TerritoryLevelUpItem::read(NetPackage* package) {
    TerritoryProfitItem::read(package);
    bonus = package->popU32();
    isNew = package->popAnByte();
    listKind = package->popAnByte();
}

void STerritoryExploreLevel::read(NetPackage* package) {
    levelId = package->popAnByte();
    state = package->popAnByte();
    seconds = package->popU32();
    finishCost = package->popU32();
    mercenaryId = package->popU64();
}

void STerritoryExploreLevelLocked::read(NetPackage* package) {
    levelId = package->popAnByte();
    roleLevel = package->popU16();
    openCost = package->popU32();
}

void STerritoryExploreTimeType::read(NetPackage* package) {
    timeType = package->popAnByte();
    seconds = package->popU32();
    cost = package->popU32();
    // The item is embedded, not a list, so exactly one is read for each duration.
    item.read(package);
}

void STerritoryExploreQualityConfig::read(NetPackage* package) {
    quality = package->popAnByte();
    value = package->popU32();
}

void _TERRITORY_LIST::read(NetPackage* package) {
    type = package->popAnByte();
    level = package->popU16();
    upgradeCost = package->popU32();
    needLevel = package->popU16();
    upgradeSeconds = package->popU32();
    fastCost = package->popU32();
    text = package->popString();
    // The full length of an upgrade, apart from `upgradeSeconds`, which is what is left of a
    // running one.
    upgradeDuration = package->popU32();
    isMax = package->popAnByte();
    isOpen = package->popAnByte();
    openLevel = package->popU32();
    // Unused, yet popped, since the next building begins right after it.
    extra = package->popAnByte();
}

}  // namespace velora
