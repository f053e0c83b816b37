/*
 * Adapts the mercenary list to a trade run, a dungeon's mop-up and an exploration. Each init opens
 * a layout through the base's open and then sets its own texts, and a tap on a row leads to
 * entryAt with the row's tag as the index. The trade and exploration pickers close on one choice,
 * while the mop-up picker gathers ids and hands them over when the return button is touched.
 */
#include "Classes/mercenaries/pickers/FeaturePickers.h"

#include <algorithm>

#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "ui/Layout.h"

namespace velora {

namespace {

constexpr const char* kTitledLayout = "paoshang/ui_ps_kuang_fujian1.gui.xml";
constexpr const char* kMopUpLayout = "fuben/ui_fb_kuang_fujian2.gui.xml";
constexpr TextId kTradeTitle{TextTable{22}, 32};
constexpr TextId kMopUpTitle{TextTable{20}, 613};
constexpr TextId kMopUpHint{TextTable{20}, 614};
constexpr TextId kExploreTitle{TextTable{23}, 1036};
constexpr TextId kAlreadyExploring{TextTable{23}, 1404};
constexpr TextId kExploringText = mercenary::text(5);
constexpr size_t kMopUpParty = 2;

// Accepts null, so the result of fillRow can be passed straight in; for a mercenary in another
// state the text stays as it was.
void markBattleMercenary(const ui::NamedComponents& row, const MercenaryBaseInfo* base) {
    if (base && base->getMercenaryState() == MercenaryBaseInfo::kInBattle) {
        row.setText("mz", mercenary::kInBattleText.text(), vl::COLOR_GREEN);
    }
}

bool isExploring(const MercenaryBaseInfo* base) {
    return base && base->getMercenaryExploreState() == MercenaryBaseInfo::kExploring;
}

}  // namespace

bool TradeSelectMercenaryUI::init(SelectMercenaryListener* listener) {
    const bool opened = open(kTitledLayout, listener);
    setText("wzts", kTradeTitle);
    return opened;
}

void TradeSelectMercenaryUI::createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) {
    markBattleMercenary(*row, fillRow(*row, entry));
}

void TradeSelectMercenaryUI::announce(const MercenaryData* entry) {
    const MercenaryBaseInfo* base = entry ? entry->getBaseInfo() : nullptr;
    // No entry gives 0 and two empty strings, a chosen one gives 1, its id and its name. The end
    // event follows in both cases.
    eventTradeSelectMercenary(base ? 1 : 0, base ? base->getU64IDstr() : "", base ? base->getName() : "");
    eventTradeSelectMercenaryEnd(0);
}

void TradeSelectMercenaryUI::selectItem(uint32_t index) {
    // The reference keeps the entry alive while handlers of the events run, since finishWith uses
    // it afterwards.
    const engine::Ref<MercenaryData> entry(entryAt(index));
    announce(entry);
    finishWith(entry);
}

void TradeSelectMercenaryUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == kBackdrop || name == getReturnBtnName()) {
        report(nullptr);
        announce(nullptr);
        setClosed();
    } else if (name == kRowButton) {
        selectItem(touched->getTag());
    }
}

bool UnderCitySelectMercenaryUI::init(SelectMercenaryListener* listener) {
    const bool opened = open(kMopUpLayout, listener);
    setText("tex2", kMopUpTitle);
    setText("tex1", kMopUpHint);
    return opened;
}

std::string UnderCitySelectMercenaryUI::selectItemII(uint32_t index) {
    const engine::Ref<MercenaryData> entry(entryAt(index));
    report(entry);
    return entry ? entry->getBaseInfo()->getU64IDstr() : std::string();
}

void UnderCitySelectMercenaryUI::toggle(const std::string& id) {
    // The count of removed ids tells whether the mercenary was chosen. With A and B chosen,
    // touching C removes nothing, finds the party full, drops A and leaves B and C; touching B
    // then leaves C alone.
    if (std::erase(party_, id) == 0) {
        if (party_.size() == kMopUpParty) {
            party_.erase(party_.begin());
        }
        party_.push_back(id);
    }
    // The row of a choice that gave way may show it, and the row touched shows its own.
    refillRows();
}

void UnderCitySelectMercenaryUI::rowShown(ui::UEPFileNode& row, int index) {
    // The signed size keeps the comparison with an int index correct. A row past the end of the
    // list gets no entry and so ends up unchecked.
    const auto* entry = index < std::ssize(getShownEntries())
                            ? dynamic_cast<const MercenaryData*>(getShownEntries()[index].get())
                            : nullptr;
    const MercenaryBaseInfo* base = entry ? entry->getBaseInfo() : nullptr;
    if (ui::UEPToggleButton* button = row.getUEToggleButton(kRowButton)) {
        // Set to false as well as true, or a row reused for another entry would keep its old
        // check.
        button->setChecked(base && std::ranges::find(party_, base->getU64IDstr()) != party_.end());
    }
}

void UnderCitySelectMercenaryUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == kBackdrop) {
        // The backdrop abandons the party: the listener hears null and the event with the ids is
        // not raised.
        finishWith(nullptr);
    } else if (name == getReturnBtnName()) {
        // With one mercenary chosen the second id is empty, with none both are.
        eventUndercitySelectMercenary(chosenId(0), chosenId(1));
        setClosed();
    } else if (name == kRowButton) {
        // Each tap on a row is reported to the listener, including the one that takes a mercenary
        // out of the party.
        const std::string id = selectItemII(touched->getTag());
        if (dynamic_cast<ui::UEPToggleButton*>(touched) && !id.empty()) {
            toggle(id);
        }
    }
}

bool ExploreSelectMercenaryUI::init(SelectMercenaryListener* listener) {
    const bool opened = open(kTitledLayout, listener);
    setText("wzts", kExploreTitle);
    return opened;
}

void ExploreSelectMercenaryUI::createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) {
    const MercenaryBaseInfo* base = fillRow(*row, entry);
    markBattleMercenary(*row, base);
    // Comes after the battle mark, so the exploring text wins for a mercenary to which both apply.
    if (isExploring(base)) {
        row->setText("mz", kExploringText.text(), UtilExt::kTextRed);
    }
}

void ExploreSelectMercenaryUI::selectItem(uint32_t index) {
    MercenaryData* entry = entryAt(index);
    if (entry && isExploring(entry->getBaseInfo())) {
        warn(kAlreadyExploring);
    } else if (entry) {
        finishWith(entry);
    }
}

// Closes the picker in either case, where the base refreshes the list and stays open. The listener
// hears of the changed status before it is given the entry as the choice.
void ExploreSelectMercenaryUI::onCalledBack(MercenaryData* entry) {
    if (entry && listener_) {
        listener_->mercenaryStatusChange(entry);
        report(entry);
    }
    setClosed();
}

}  // namespace velora
