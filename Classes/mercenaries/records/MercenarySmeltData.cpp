/*
 * Caches, for one login, what each smelt level of a kind of equipment needs and gives. A request
 * first marks the table as asked for and creates it empty, then the reply fills it level by level,
 * and the look-ups read it without ever sending anything. A look-up made before the reply
 * therefore finds nothing, just as for an unknown table.
 */
#include "Classes/mercenaries/records/MercenarySmeltData.h"

#include <memory>

#include "Classes/app/Session.h"
#include "Classes/items/records/Pack.h"
#include "Classes/net/NewSendHandler.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {

// The values come before the text they belong to. Both are strings, so swapping them would still
// read without an error.
void SmeltItemDetail::read(NetPackage* package) {
    searchId_ = package->popU32();
    level_ = package->popU32();
    eatExp_ = package->popU32();
    maxExp_ = package->popU32();
    itemEffectValue_ = package->popString();
    itemEffectContent_ = package->popString();
    power_ = package->popU32();
}

void MercenarySmeltItemDetailListNetMsg::read(NetPackage* package) {
    package->popList<uint32_t>(levels_);
    if (!levels_.empty()) {
        // The reply is filed under the id that its records carry. An empty list leaves the id
        // given to the constructor.
        searchId_ = levels_.front().getSearchId();
    }
}

MercenarySmeltData* MercenarySmeltData::getInstance() {
    return LoginSession::hold<MercenarySmeltData>(LoginStore::smelting, [] { return new MercenarySmeltData; });
}

MercenarySmeltData::MercenarySmeltData() {
    NewSendHandler::listenTo<MercenarySmeltItemDetailListNetMsg>(this);
}

void MercenarySmeltData::reqItemListNetMsg(uint32_t searchId) {
    if (!asked_.mark(searchId)) {
        return;
    }
    // The empty table must exist before the reply arrives, since onReceived drops replies for
    // tables that are not there.
    tables_.try_emplace(searchId);
    auto* request = new MercenarySmeltItemDetailListNetMsg(searchId);
    NewSendHandler::sendNetMsg(request, this, false, true);
    // The mark alone would bar this table for good; handing over the request is what allows
    // another try when it goes unanswered.
    asked_.sent(searchId, request);
}

void MercenarySmeltData::initBagByPack(const Pack* bag) {
    for (const auto& [slot, entry] : bag->getItems()) {
        if (const PropItemData* item = bag->getItem(slot)) {
            // Pieces of the same kind share a table, so repeats end at the mark and send nothing.
            reqItemListNetMsg(item->getSearchId());
        }
    }
}

void MercenarySmeltData::onReceived(NormalNetMsg* message) {
    const auto* reply = message->as<MercenarySmeltItemDetailListNetMsg>();
    if (reply == nullptr || !reply->succeeded() || !tables_.contains(reply->getSearchId())) {
        return;
    }
    for (const SmeltItemDetail& detail : reply->getItemDetalList()) {
        // A level that is already cached is overwritten in place, so pointers given out earlier
        // stay valid and show the new values.
        tables_[reply->getSearchId()][detail.getLevel()] = detail;
    }
}

const MercenarySmeltData::Table& MercenarySmeltData::tableOf(uint32_t searchId) const {
    static const Table kNone;
    const auto found = tables_.find(searchId);
    return found != tables_.end() ? found->second : kNone;
}

const SmeltItemDetail* MercenarySmeltData::getSmeltItemDetail(uint32_t searchId, uint32_t level) const {
    const Table& table = tableOf(searchId);
    const auto found = table.find(level);
    return found != table.end() ? &found->second : nullptr;
}

// The map is ordered by level, so its last entry is the highest one.
const SmeltItemDetail* MercenarySmeltData::getLastSmeltItem(uint32_t searchId) const {
    const Table& table = tableOf(searchId);
    return table.empty() ? nullptr : &table.rbegin()->second;
}

const SmeltItemDetail* MercenarySmeltData::getPreviewSmeltItem(uint32_t searchId, uint32_t level, uint32_t curExp,
                                                               uint32_t addedExp) const {
    // The experience is the server's: a sum beyond 32 bits fills every bar, never wraps to a little.
    uint32_t exp = vl::addClamped(curExp, addedExp);
    const SmeltItemDetail* reached = getSmeltItemDetail(searchId, level);
    // An exactly full bar moves up. With bars of 100 at level 3 and 120 at level 4, 80 plus 150
    // makes 230: 130 are left at level 4 and 10 at level 5, whose record is returned. An uncached
    // starting level gives null at once.
    while (reached != nullptr && exp >= reached->getMaxExp()) {
        exp -= reached->getMaxExp();
        reached = getSmeltItemDetail(searchId, ++level);
    }
    return reached;
}

uint32_t MercenarySmeltData::getTotalSmeltItemExp(uint32_t searchId, uint32_t firstLevel, uint32_t lastLevel) const {
    uint32_t total = 0;
    for (const auto& [level, detail] : tableOf(searchId)) {
        // Levels missing from the table add nothing, and neither does a range whose first level is
        // above its last.
        if (firstLevel <= level && level <= lastLevel) {
            total = vl::addClamped(total, detail.getMaxExp());
        }
    }
    return total;
}

std::vector<std::string> MercenarySmeltData::getSmeltItemEffect(uint32_t searchId, uint32_t level) const {
    if (const SmeltItemDetail* detail = getSmeltItemDetail(searchId, level)) {
        return {detail->getItemEffectContent(), detail->getItemEffectValue()};
    }
    // Callers must check for an empty result before they index the two strings.
    return {};
}

}  // namespace velora
