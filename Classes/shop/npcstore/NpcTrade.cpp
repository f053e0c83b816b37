#include "Classes/shop/npcstore/NpcTrade.h"

#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/shop/npcstore/NpcTradeUI.h"
#include "Classes/shop/records/NpcStoreMessages.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "shangdian/ui_shangdian.gui.xml";
constexpr const char* kTabPrefix = "bq";
constexpr int kScreen = 2600;

uint32_t storeKind(tEPacksackFrom source) {
    switch (source) {
        case kPacksackFromPvpShop:
            return 2;
        case kPacksackFromExchangeShop:
            return 0x1000;
        case kPacksackFromBraveShop:
            return 4;
        default:
            return 0;
    }
}

const NativeScreen kRoute({kScreen}, [](const ScreenRequest& request) -> engine::Node* {
    return request.data.npcId ? NpcTrade::create(*request.data.npcId, nullptr, kPacksackFromPvpShop) : nullptr;
});

}  // namespace

NpcTrade* NpcTrade::create(uint64_t npcId, NpcPackRequest* reply, tEPacksackFrom source) {
    auto* window = engine::make<NpcTrade>();
    window->npcId_ = npcId;
    window->reply_ = reply;
    window->source_ = source;
    window->switchLabel(0);
    return window;
}

void NpcTrade::switchLabel(int tab) {
    if (tab == currentTab_) {
        return;
    }
    request(new NpcPackRequest(npcId_, storeKind(source_)));
    currentTab_ = tab;
}

void NpcTrade::onReceived(NormalNetMsg* message) {
    auto* reply = dynamic_cast<NpcPackRequest*>(message);
    if (!reply) {
        return;
    }
    if (!reply->succeeded()) {
        closeIfEmpty();
        return;
    }
    reply_ = reply;
    if (NpcTradeUI* panel = NpcTradeUI::getInstance()) {
        panel->init(npcId_, reply, source_, currentTab_);
        return;
    }
    initUI();
    addComponent(NpcTradeUI::getNpcTradeUI(npcId_, reply, source_, currentTab_), false);
}

void NpcTrade::initUI() {
    if (!loadLayout(kLayout)) {
        return;
    }
    if (source_ == kPacksackFromBraveShop || source_ == kPacksackFromPvpShop || source_ == kPacksackFromExchangeShop) {
        setShown("bq1", false);
    }
    if (const engine::Node* tabs = getUENode("uimenulist")) {
        ui::UEPToggleButton::mutexCheckedState(tabs->getChildren());
    }
    growFromTouch();
}

void NpcTrade::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name.starts_with(kTabPrefix)) {
        if (const auto* tab = dynamic_cast<const vl_uiedit::UEComponent*>(component)) {
            switchLabel(tab->getEditUserTag());
        }
    }
}

}  // namespace velora
