/*
 * Turns the server's list of fortress battles into guild records and a count for each side. Each
 * record takes its own fields in wire order, but the two start times follow the last record. The
 * records are therefore gathered in a vector first, and get their time and their place in the list
 * in a second pass.
 */
#include "Classes/guild/records/LegionBattleMessages.h"

#include "platform/engine/base/Clock.h"

namespace velora {

void LegionBattleData::read(NetPackage* package) {
    legionID_ = package->popU64();
    legionName_ = package->popString();
    legionLv_ = package->popU16();
    diplomacyState_ = package->popAnByte();
    legionIcon_ = package->popAnByte();
    const uint32_t present = package->popU32();
    const uint32_t places = package->popU32();
    // The same two numbers fill the invade fields for the player's own guild and the attack fields
    // for the others; the pair not chosen stays at 0.
    if (diplomacyState_ == kOwn) {
        invadePopNum_ = present;
        invadeTotalNum_ = places;
        isSelf_ = 1;
    } else {
        atkPopNum_ = present;
        atkTotalNum_ = places;
    }
    defPopNum_ = package->popU32();
    defTotalNum_ = package->popU32();
    legionBattleState_ = package->popAnByte();
    // States 0 and 2 give 1; state 1, or a value outside the enum, gives 0.
    btnState_ = diplomacyState_ == kOwn || diplomacyState_ == kAlly ? 1 : 0;
}

void LegionBattleListNetMsg::read(NetPackage* package) {
    list_ = std::make_unique<LegionBattleList>();
    selfPopNum_ = 0;
    opponentPopNum_ = 0;
    std::vector<engine::Ref<LegionBattleData>> records(package->popCount<uint16_t>());
    for (engine::Ref<LegionBattleData>& record : records) {
        record = engine::makeRef<LegionBattleData>();
        record->read(package);
        if (record->getDiplomacyState() == LegionBattleData::kAlly) {
            ++selfPopNum_;
        } else if (record->getDiplomacyState() == LegionBattleData::kOpponent) {
            ++opponentPopNum_;
        }
    }
    defStartTime_ = package->popU32();
    atkStartTime_ = package->popU32();
    // One clock reading serves all records, so their countdowns start from the same second.
    const auto now = static_cast<uint64_t>(engine::Clock::nowSeconds());
    for (engine::Ref<LegionBattleData>& record : records) {
        record->setStartTime(record->getBtnState() == 1 ? defStartTime_ : atkStartTime_);
        record->setTimeFix(now);
        list_->addSelectItemData(record.get());
    }
}

}  // namespace velora
