/*
 * Turns the dungeon messages into bytes and back. Each write pushes the request's fields and each
 * read pops the reply's into the message's own members, where the getters find them. Nothing in
 * the stream names a field, so the order of pushes and pops is the format itself: moving, adding
 * or dropping one shifts the meaning of what follows it.
 */
#include "Classes/dungeons/records/UnderCityMessages.h"

#include "Classes/net/PushedMessages.h"
#include "platform/engine/base/Clock.h"

namespace velora {
namespace {

// These three types pass 0 as their request number, since they arrive without having been asked
// for.
const PushedMessages<UnderCityResultAndRewardNetMsg, UnderCityeHeroMerHpMsg, UnderCityeHeroMerMsg> kPushed;

}  // namespace

void UnderCityDetailNetMsg::write(NetPackage* package) {
    package->pushU32(id_);
    package->pushAnByte(quality_);
}

void UnderCityDetailNetMsg::read(NetPackage* package) {
    id_ = package->popU32();
    titleName_ = package->popString();
    missionInfo_ = package->popString();
    ticketNum_ = package->popU16();
    totalTicketNum_ = package->popU16();
    canMopUp_ = package->popFlag();
    mopUpQuality_ = package->popAnByte();
    mopUpTime_ = static_cast<float>(package->popU32());
    resourceLv_ = package->popAnByte();
    // The byte is inverted: 0 means unlocked, and any other value means locked. isFirst_ below
    // follows the same rule, while canMopUp_ is an ordinary flag.
    unLock_ = package->popAnByte() == 0;
    expendPower_ = package->popAnByte();
    qualityNum_ = package->popAnByte();
    isFirst_ = package->popAnByte() == 0;
    awardExp_ = package->popU32();
    awardGold_ = package->popU32();
    awardDiamond_ = package->popU32();
    needSec_ = package->popU32();
    canHelp_ = package->popAnByte();
}

void UnderCityEnterNetMsg::write(NetPackage* package) {
    package->pushU32(id_);
    package->pushAnByte(quality_);
    package->pushU32(friendId_);
    package->pushAnByte(enterType_);
}

void UnderCiytStrategyNetMsg::write(NetPackage* package) {
    package->pushU32(id_);
    package->pushAnByte(quality_);
}

void UnderCiytStrategyNetMsg::read(NetPackage* package) {
    attribute_ = package->popAnByte();
    recommendAttribute_ = package->popAnByte();
    markupPercentage_ = package->popU16();
    package->popList<int32_t>(awardList_);
    package->popList<int32_t>(memeryList_);
    // Taken from the list just read, so it replaces whatever setNum had stored.
    num_ = static_cast<int32_t>(memeryList_.size());
}

void UnderCityResultAndRewardNetMsg::read(NetPackage* package) {
    readTime_ = engine::Clock::nowSeconds();
    id_ = package->popU32();
    type_ = package->popAnByte();
    // emplace starts from a fresh record, so a result read earlier leaves nothing behind.
    result_.emplace().read(package);
    // Without the flag no card data follows. reward_ is then left alone, and in a new message
    // getRewardData gives null.
    if (package->popFlag()) {
        reward_.emplace().read(package);
    }
}

void UnderCityFriendListNetMsg::read(NetPackage* package) {
    // The count is popped once, as the loop starts; a count of 0 adds no friends.
    for (auto left = package->popCount<uint8_t>(); left > 0; --left) {
        auto entry = engine::makeRef<SelectFriendData>();
        entry->readUC(package);
        addSelectItemData(entry);
    }
}

void UnderCityCardNetMsg::read(NetPackage* package) {
    index_ = package->popAnByte();
    quality_ = package->popAnByte();
    icon_ = package->popU16();
    num_ = package->popU16();
    itemName_ = package->popString();
}

void UnderCityMopUpNetMsg::write(NetPackage* package) {
    package->pushU32(id_);
    package->pushAnByte(quality_);
    package->pushU64(mid_);
    package->pushAnByte(num_);
    package->pushAnByte(enterType_);
}

void UnderCityMopUpNetMsg::read(NetPackage* package) {
    mopUpTime_ = package->popU32();
    fee_ = package->popU32();
}

// After a refusal mopUpTime_ holds the server's count, so writing the same message again sends
// that number instead of the first one.
void UnderCityFinishMopUpNetMsg::write(NetPackage* package) {
    package->pushU32(id_);
    package->pushU32(mopUpTime_);
}

void UnderCityGetTimesMsg::write(NetPackage* package) {
    package->pushU32(id_);
    package->pushAnByte(quality_);
    package->pushU64(mid_);
    package->pushAnByte(num_);
}

void UnderCityPowerFeeNetMsg::read(NetPackage* package) {
    // answersAbout reads this same leading byte, so it has to stay first.
    uiType_ = package->popAnByte();
    addNum_ = package->popU16();
    nowStrength_ = package->popU16();
    maxStrength_ = package->popU16();
    surplusNum_ = package->popU16();
    surplusNumMax_ = package->popU16();
    needDiamonds_ = package->popU16();
    time_ = package->popU32();
    allTime_ = package->popU32();
    package->popList<uint32_t>(offers);
}

void UnderCityPowerNetMsg::read(NetPackage* package) {
    currentPower_ = package->popU32();
    maxPower_ = package->popU32();
    recoverTime_ = static_cast<float>(package->popU32());
    recoverPower_ = package->popU32();
}

void UnderCityeHeroMerHpMsg::read(NetPackage* package) {
    // The id is 64 bits wide here and in UnderCityeHeroInfo; updataHP compares the two to find the
    // companion.
    id_ = package->popU64();
    hp_ = package->popU32();
    hpMax_ = package->popU32();
}

}  // namespace velora
