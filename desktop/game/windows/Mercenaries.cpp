#include "Classes/mercenaries/MercenaryMainUI.h"
#include "Classes/mercenaries/MercenaryReborn.h"
#include "Classes/mercenaries/equipment/MercenaryEquipUI.h"
#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/trade/MercenaryTrade.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

using namespace velora;

constexpr uint64_t kTrader = 1;

engine::Node* createEquipment() {
    MercenaryEquipUI* page = MercenaryEquipUI::createMercenaryEquipUI();
    if (page && MercenaryMainUI::hasMercenary()) {
        page->resetMercenaryData(MercenaryList::getInstance()->getItemData(0));
    }
    return asInItsFrame(page);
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

const NamedWindow kMain("MercenaryMainUI",
                        [] { return MercenaryMainUI::createMercenaryMainUI(MercenaryMainUI::kAttributes); });
const NamedWindow kEquipment("MercenaryEquipUI", &createEquipment);
const NamedWindow kTrade("MercenaryTrade", [] { return MercenaryTrade::create(kTrader); });
const NamedWindow kDismissal("MercenaryTradeDisMissUI", &createDismissal);
const NamedWindow kPicker("SelectMercenary", [] { return SelectMercenary::createSelectMercenaryUI(nullptr, true); });
const NamedWindow kMopUpPicker("UnderCitySelectMercenaryUI",
                               [] { return UnderCitySelectMercenaryUI::createUnderCitySelectMercenaryUI(nullptr); });
const NamedWindow kNotice("MercenaryRebornMessage", &MercenaryRebornMessage::create);

}  // namespace
}  // namespace desktop
