#include "Classes/shop/npcstore/NpcTrade.h"

#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/shop/npcstore/NpcTradeUI.h"
#include "Classes/shop/records/NpcStoreMessages.h"
#include "ui/Layout.h"
#include "ui/components/UEPToggleButton.h"

namespace velora {
namespace {

constexpr const char* kLayout = "shangdian/ui_shangdian.gui.xml";
constexpr const char* kTabPrefix = "bq";
constexpr const char* kTabs = "uimenulist";
/// The brave, PvP and exchange shops buy nothing from the player, so they have no tab to buy it back.
constexpr const char* kBuyBackTab = "bq1";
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
    } else {
        initUI();
        addComponent(NpcTradeUI::getNpcTradeUI(npcId_, reply, source_, currentTab_), false);
    }
    checkShownTab();
}

void NpcTrade::initUI() {
    if (!loadLayout(kLayout)) {
        return;
    }
    if (!buysBack()) {
        setShown(kBuyBackTab, false);
    }
    if (const engine::Node* tabs = getUENode(kTabs)) {
        ui::UEPToggleButton::mutexCheckedState(tabs->getChildren());
    }
    closeUpTabs();
    growFromTouch();
}

std::vector<ui::UEPToggleButton*> NpcTrade::tabs() const {
    std::vector<ui::UEPToggleButton*> found;
    if (const engine::Node* row = getUENode(kTabs)) {
        for (const engine::Ref<engine::Node>& child : row->getChildren()) {
            auto* tab = dynamic_cast<ui::UEPToggleButton*>(child.get());
            if (tab && tab->getName().starts_with(kTabPrefix)) {
                found.push_back(tab);
            }
        }
    }
    std::ranges::sort(found, {}, [](const ui::UEPToggleButton* tab) { return tab->getPositionX(); });
    return found;
}

bool NpcTrade::buysBack() const {
    return source_ != kPacksackFromBraveShop && source_ != kPacksackFromPvpShop && source_ != kPacksackFromExchangeShop;
}

int NpcTrade::packOf(const vl_uiedit::UEComponent& tab) const {
    // The last pack is what the player sold here, however many packs come before it, so the buy-back tab shows the
    // last pack rather than the one its tag numbers: a store of two packs would otherwise show what was sold under
    // the tab of its second goods, and its buy-back tab not at all. The other tabs show the pack that they number.
    if (tab.getName() == kBuyBackTab) {
        return reply_ ? static_cast<int>(reply_->getPacks().size()) - 1 : -1;
    }
    return tab.getEditUserTag();
}

void NpcTrade::closeUpTabs() {
    const int packs = reply_ ? static_cast<int>(reply_->getPacks().size()) : 0;
    std::vector<float> places;
    for (ui::UEPToggleButton* tab : tabs()) {
        places.push_back(tab->getPositionX());
        const int pack = packOf(*tab);
        // A tab whose pack the store does not have would show nothing, and the last pack is the buy-back tab's, which
        // a store that buys nothing does not show.
        if (pack < 0 || pack >= packs || (pack + 1 == packs && tab->getName() != kBuyBackTab)) {
            tab->setVisible(false);
        }
    }
    // The tabs that are left take the first places of the row, in their order, so that no gap stands among them.
    size_t place = 0;
    for (ui::UEPToggleButton* tab : tabs()) {
        if (tab->isVisible()) {
            tab->setPositionX(places[place++]);
        }
    }
}

void NpcTrade::checkShownTab() const {
    for (ui::UEPToggleButton* tab : tabs()) {
        tab->setSelected(packOf(*tab) == currentTab_);
    }
}

void NpcTrade::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name.starts_with(kTabPrefix)) {
        if (const auto* tab = dynamic_cast<const vl_uiedit::UEComponent*>(component)) {
            switchLabel(packOf(*tab));
        }
    }
}

}  // namespace velora
