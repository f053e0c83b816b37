/*
 * Asks an NPC for its warehouse and builds the two-grid window from the reply. `create` sends the
 * request at once, and the grids exist only after `createUI` has run on a successful reply. The
 * NPC's id is kept from the request on, because both grids take it as their control id.
 */
#include "Classes/items/StorePack.h"

#include "Classes/app/MainController.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/player/records/UserData.h"

namespace velora {

StorePack* StorePack::create(uint64_t npcId) {
    auto* window = engine::make<StorePack>();
    window->requestPack(npcId);
    return window;
}

void StorePack::requestPack(uint64_t npcId) {
    npcId_ = npcId;
    request(new StorePackNetMsg(npcId));
}

void StorePack::onReceived(NormalNetMsg* message) {
    const auto* reply = message->as<StorePackNetMsg>();
    if (reply && reply->succeeded()) {
        createUI(reply);
    }
    // Reached after a failed reply too, for which no grid has been made.
    closeIfEmpty();
}

void StorePack::createUI(const StorePackNetMsg* reply) {
    // Once there is a surface, a further reply changes nothing, so the grids are made and bound
    // only once.
    if (getSurface() || !loadLayout("cangku/ui_cangku.gui.xml")) {
        return;
    }
    createGrids();
    bagGrid_->setPackData(MainController::userData->getPacksack(), 0);
    bagGrid_->setPackControlID(npcId_);
    bagGrid_->reqTrimCoolTime();
    otherGrid_->setPackData(reply->pack, 0);
    otherGrid_->setPackControlID(npcId_);
    Packsack::twoPacksackBind(bagGrid_, otherGrid_);
    growFromTouch();
    reply->pack->requestItemDetailCache();
}

int StorePack::dragDropType(Packsack* grid) {
    return grid == bagGrid_ ? kDragBagAtWarehouse : PacksackCommonDataSource::dragDropType(grid);
}

void StorePack::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == kSortButton && canSort()) {
        // Both grids are sorted, though `canSort` asks only for the wait of the bag's pack.
        bagGrid_->trimPacksack();
        otherGrid_->trimPacksack();
    }
}

}  // namespace velora
