/*
 * Decodes the server's messages for raids, temples and bosses into plain fields, popped in wire
 * order. Awards and boss bars have record types with a read of their own, which the enclosing
 * message calls.
 */
#include "Classes/net/contests/RaidMessages.h"

#include <algorithm>
#include <vector>

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<LegionRaidMsg, LegionRaidOKMsg, GetLegionNextFloorTips, GetRaidOverMsg, GetPower, GetMoterPointMsg,
                     UnderTempleProgressNetMsg, BossButtonMsg, BossSkillMsg, UIbossHpMsg>
    kPushed;

}  // namespace

void LegionRaidMsg::read(NetPackage* package) {
    seconds = package->popI32();
    text = package->popString();
    firstValue = package->popAnByte();
    secondValue = package->popAnByte();
}

void AwardItem::read(NetPackage* package) {
    id = package->popU32();
    name = package->popString();
    value1 = package->popU32();
    value2 = package->popU16();
    value3 = package->popAnByte();
}

void LegionRaidAwardMsg::read(NetPackage* package) {
    value1 = package->popAnByte();
    value2 = package->popAnByte();
    value3 = package->popU32();
    // Takes the full list first, whatever its length, so that the entries beyond the array are
    // popped from the package too.
    std::vector<AwardItem> sent;
    package->popList<uint16_t>(sent);
    // With 6 sent, count is 4 and the last two are dropped. With 2 sent, count is 2 and awards[2]
    // and awards[3] keep what they held, so loops must stop at count.
    count = static_cast<uint16_t>(std::min(sent.size(), awards.size()));
    std::copy_n(sent.begin(), count, awards.begin());
}

void GetPower::read(NetPackage* package) {
    current = package->popI32();
    maximum = package->popI32();
}

void GetMoterPointMsg::read(NetPackage* package) {
    x = package->popU16();
    y = package->popU16();
}

void UnderTempleProgressNetMsg::read(NetPackage* package) {
    curNum_ = package->popU32();
    totalNum_ = package->popU32();
    templeName_ = package->popString();
}

void BossSkillMsg::read(NetPackage* package) {
    text = package->popString();
    milliseconds = package->popI32();
}

// Forms the whole body of UIbossHpMsg. Check hpPerBar for 0 before dividing by it.
void BossHp::read(NetPackage* package) {
    show = package->popAnByte();
    name = package->popString();
    hp = package->popU32();
    secondHp = package->popU32();
    bossId = package->popUnitId();
    hpPerBar = package->popU32();
    barStyle = package->popAnByte();
    level = package->popU16();
}

}  // namespace velora
