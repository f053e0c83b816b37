/*
 * Registers the reward notices for server push and decodes these and the replies about online and
 * timed rewards. Every read takes its fields in wire order from the one package it is handed, so a
 * nested record continues where its owner stopped.
 */
#include "Classes/net/notices/RewardMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<TimeRewardInfoNetMsg, ItemNormalGetNetMsg, ItemFashionGetNetMsg, ItemMountGetNetMsg,
                     RewardItemGetNetMsg, GoldCoinGetNetMsg, AchievementGetNetMsg>
    kPushed;

}  // namespace

void OnlineRewardItem::read(NetPackage* package) {
    id_ = package->popU32();
    iconId_ = package->popU32();
    quality_ = package->popAnByte();
    count_ = package->popU32();
    isBind_ = package->popAnByte();
    name_ = package->popString();
    timeStr_ = package->popString();
    status_ = package->popAnByte();
}

void OnlineRewardInfoNetMsg::read(NetPackage* package) {
    totalOnlineTime_ = package->popU32();
    leftTime_ = package->popU32();
    package->popList<uint16_t>(rewards_);
}

void TimeRewardInfoNetMsg::read(NetPackage* package) {
    rewardState_ = package->popAnByte();
    // A float holds whole numbers exactly only up to 16777216; 16777217 would be rounded to that.
    itemRewardTime_ = static_cast<float>(package->popU32());
    rewardItemId_ = package->popU32();
    itemIconId_ = package->popU32();
    itemQualityId_ = package->popAnByte();
    rewardItemNum_ = package->popU32();
    itemName_ = package->popString();
    canLv_ = package->popU16();
    canValue_ = package->popU32();
}

void TimeRewardGetNetMsg::read(NetPackage* package) {
    // A new record for each reply, so one already handed out keeps its values. It reads from the
    // same package, which means the reply has the layout of the pushed notice.
    next_ = engine::makeRef<TimeRewardInfoNetMsg>();
    next_->read(package);
}

void ItemGetNetMsg::read(NetPackage* package) {
    unitId = package->popUnitId();
    name = package->popString();
    quality = package->popAnByte();
    count = package->popU16();
    iconId = package->popU16();
    // Popped although not used, or equipType would start two bytes early.
    extra = package->popU16();
    equipType = package->popAnByte();
    templateId = package->popU32();
    // The payload does not say which kind of item it is; the package's type does. 0x6809 gives
    // true, 0x250F and 0x600C give false.
    isFashion = package->getType() == ItemFashionGetNetMsg::kResponse;
}

void REWARD_ITEM_DETAIL::read(NetPackage* package) {
    templateId = package->popU32();
    iconId = package->popU32();
    quality = package->popAnByte();
    count = package->popU32();
    extra = package->popAnByte();
    name = package->popString();
}

void GoldCoinGetNetMsg::read(NetPackage* package) {
    templateId = package->popU32();
    // Two bytes here, but four in REWARD_ITEM_DETAIL.
    iconId = package->popU16();
    quality = package->popAnByte();
    amount = package->popU64();
}

void AchievementGetNetMsg::read(NetPackage* package) {
    firstValue = package->popU32();
    secondValue = package->popU32();
    name = package->popString();
}

}  // namespace velora
