/*
 * Holds the gem recipes, the refine costs and the items' refine attributes as the request messages
 * that fetch them. The request methods create a message if there is none and send it, and the
 * getters read what its reply has filled in. The two tables are sent for only while incomplete,
 * whereas an item's attributes are requested on each call.
 */
#include "Classes/strengthen/records/StrengthenCache.h"

#include <utility>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/strengthen/records/GemMessages.h"
#include "Classes/strengthen/records/RefineMessages.h"
#include "Classes/world/GameWorld.h"

namespace velora {
namespace {

/// With auto release off the cache is the only owner, so dropping a request also withdraws it from the dispatcher.
template <class Message, class... Args>
engine::Ref<Message> makeKept(Args... args) {
    auto message = engine::makeRef<Message>(args...);
    message->setAutoRelease(false);
    return message;
}

// Uses the world's user while there is a world, and MainController's user data otherwise.
int heroLevel() {
    const GameWorld* world = GameWorld::current();
    return world ? world->user->getLevel() : MainController::userData->getLevel();
}

}  // namespace

StrengthenCache* StrengthenCache::getInstance() {
    return LoginSession::hold<StrengthenCache>(
        LoginStore::strengthen, [] { return new StrengthenCache; },
        [](StrengthenCache* cache) { cache->requestGemCompConfig(); });
}

void StrengthenCache::purge() {
    LoginSession::drop(LoginStore::strengthen);
}

void StrengthenCache::requestGemCompConfig() {
    if (!gemRecipes_) {
        gemRecipes_ = makeKept<StrengGemCompConfigNetMsg>();
    }
    if (!gemRecipes_->isComplete()) {
        NewSendHandler::sendNetMsg(gemRecipes_, nullptr, true, true);
    }
}

void StrengthenCache::requestRefineCostConfig(bool showWait, bool force) {
    if (!refineCosts_ || force) {
        refineCosts_ = makeKept<StrengRefineCommonInfoNetMsg>();
    }
    if (!refineCosts_->isComplete()) {
        NewSendHandler::sendNetMsg(refineCosts_, this, showWait, true);
    }
}

void StrengthenCache::requestRefineAttrInfo(uint64_t ownerId, uint16_t slot, uint64_t itemId) {
    // A new item gets an empty entry here, which the next step fills. The owner and slot of the
    // first call stay in use until clearRefineAttrInfo() drops the entry.
    engine::Ref<StrengRefineInfoNetMsg>& request = refineInfos_[itemId];
    if (!request) {
        request = makeKept<StrengRefineInfoNetMsg>(ownerId, slot, itemId);
    }
    NewSendHandler::sendNetMsg(request, this, true, true);
}

void StrengthenCache::clearRefineAttrInfo() {
    refineInfos_.clear();
}

void StrengthenCache::autoResetRefineCostAndAttrInfo() {
    clearRefineAttrInfo();
    if (!refineCosts_ || refineCosts_->getMaxRefineLevel() < heroLevel()) {
        // With a hero at level 60 and costs up to 50, a finished table is replaced by a new
        // request, while one still waiting for its reply is kept and sent again.
        requestRefineCostConfig(false, refineCosts_ && refineCosts_->isComplete());
    }
}

StrengRefineInfoNetMsg* StrengthenCache::getRefineInfo(uint64_t itemId) const {
    const auto info = refineInfos_.find(itemId);
    return info != refineInfos_.end() ? info->second.get() : nullptr;
}

const StrengCostMaterial* StrengthenCache::getRefineCostMaterial(uint32_t part, uint16_t level) const {
    if (!refineCosts_ || !refineCosts_->costs.contains(part)) {
        return nullptr;
    }
    const auto& levels = refineCosts_->costs.at(part);
    return levels.contains(level) ? &levels.at(level) : nullptr;
}

void StrengthenCache::getRefineCostMaterial(StrengCostMaterial* sum, uint32_t part, uint16_t fromLevel,
                                            uint16_t toLevel) const {
    // This lookup also proves that the table and the part exist, so at() below cannot throw. If it
    // fails, the sum is left as it was.
    if (!sum || !getRefineCostMaterial(part, fromLevel)) {
        return;
    }
    for (const auto& [level, cost] : refineCosts_->costs.at(part)) {
        if (level >= fromLevel && level < toLevel) {
            sum->money += cost.money;
            // Levels come in rising order and each goes to the front: from 3 to 6, the list ends
            // up with the items of 5, 4 and 3, then what the sum held before. Items that recur are
            // not merged.
            sum->items.insert(sum->items.begin(), cost.items.begin(), cost.items.end());
        }
    }
}

}  // namespace velora
