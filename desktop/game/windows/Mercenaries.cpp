#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/mercenaries/MercenaryReborn.h"
#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/trade/MercenaryTrade.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

using namespace velora;

constexpr uint64_t kTrader = 1;

/// The mercenary window as the game's menu opens it, through the router and its script, which puts each tab's page
/// under its frame: the window on its own shows an empty frame under the equipment tab. It shows itself.
engine::Node* throughTheRouter(int function) {
    GotoUI::withMainAndSubIndex(function);
    return nullptr;
}

/// With a trader who takes back the whole roster.
engine::Node* createDismissal() {
    const MercenaryList& roster = *MercenaryList::getInstance();
    std::vector<engine::Ref<MercenaryData>> entries;
    for (int index = 0; index < roster.getListNum(); ++index) {
        entries.emplace_back(roster.getItemData(index));
    }
    const auto reply = engine::makeRef<MercenaryDismissListTradeRequest>(kTrader);
    reply->setMercenaryList(std::move(entries));
    return asInItsFrame(MercenaryTradeDisMissUI::create(kTrader, reply));
}

// The game shows the equipment page only inside the window, on its equipment tab, where the router's function 202
// opens it.
constexpr int kMercenaries = 200;
constexpr int kMercenariesEquipment = 202;
const NamedWindow kMain("MercenaryMainUI", [] { return throughTheRouter(kMercenaries); });
const NamedWindow kEquipment("MercenaryEquipUI", [] { return throughTheRouter(kMercenariesEquipment); });
const NamedWindow kTrade("MercenaryTrade", [] { return MercenaryTrade::create(kTrader); });
const NamedWindow kDismissal("MercenaryTradeDisMissUI", &createDismissal);
const NamedWindow kPicker("SelectMercenary", [] { return SelectMercenary::createSelectMercenaryUI(nullptr, true); });
const NamedWindow kMopUpPicker("UnderCitySelectMercenaryUI",
                               [] { return UnderCitySelectMercenaryUI::createUnderCitySelectMercenaryUI(nullptr); });
const NamedWindow kNotice("MercenaryRebornMessage", &MercenaryRebornMessage::create);

}  // namespace
}  // namespace desktop
