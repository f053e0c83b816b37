/*
 * Fills the rows of a trader's candidate list and takes entries out of the dismiss list. A row
 * node is reused for other entries, so filling one first switches off its optional parts, then
 * sets texts and colours, and last the price, the requirement and the portrait. The dismiss list
 * shares the opening and the reporting of a choice, and replaces only the filling. Both work on
 * the list that the caller handed to init(), and keep just a pointer to it.
 */
#include "Classes/mercenaries/trade/MercenaryTradeLists.h"

#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/uiedit/UELabel.h"

namespace velora {

namespace {

constexpr TextId kVipNeeded = mercenary::tradeText(3);
constexpr MarkupTextId kItemNeeded{TextTable::MercenaryTrade, 4};
constexpr MarkupTextId kLevelNeeded{TextTable::MercenaryTrade, 5};
constexpr int kItemFontSize = 22;

// A row tells one price. A diamond price other than 0 wins: with 50 diamonds and 2000 money it
// reads 50 and shows "hb1" in place of "hb".
void showPrice(const ui::NamedComponents& row, const MercenaryTradeMember& candidate) {
    const bool inDiamonds = candidate.getNeedDiamond() != 0;
    row.setText("je", Money{inDiamonds ? candidate.getNeedDiamond() : candidate.getNeedMoney()});
    row.setShown("hb", !inDiamonds);
    row.setShown("hb1", inDiamonds);
}

// One need at most is told in "mms", the level before the item. A hero of level 20 who looks at a
// candidate that needs level 30 and an item reads only about the level; the item is told once the
// level is reached. A hired candidate tells neither.
void showRequirements(const ui::NamedComponents& row, MercenaryTradeMember& candidate) {
    const bool lacksVip = mercenary::heroVipLevel() < candidate.getVipLv();
    row.setShown("dwk", lacksVip);
    row.setShown("dwk1", lacksVip);
    // The name turns red for a candidate with a VIP level even when the hero has reached it. This
    // overrides the colour that createSelectItem() set, so it has to run after that.
    if (candidate.getVipLv() != 0) {
        row.setTextColor("mz2", UtilExt::kTextRed);
        row.setText("dwk1", kVipNeeded.format(candidate.getVipLv()), UtilExt::kTextRed);
    }
    const bool isHired = candidate.getIsEmployed();
    const bool lacksLevel = mercenary::heroLevel() < candidate.getNeedLV();
    std::string markup;
    if (!isHired && lacksLevel) {
        markup = kLevelNeeded.format(candidate.getNeedLV()).text();
    } else if (!isHired && !candidate.getItemNeed().empty()) {
        const auto& item = candidate.getItemNeed().front();
        markup =
            kItemNeeded
                .format(mercenary::inQualityColor(OutsideText{item.getItemName()}, kItemFontSize, item.getQuality()),
                        item.getNeedNum())
                .text();
    }
    mercenary::showMarkup(row.getUENode("mms"), markup);
    row.setShown("mq", !isHired && !lacksLevel);
    row.setShown("dwk2", isHired);
}

}  // namespace

// list_ is set before open(), so that getSelectItemList() already answers while the layout opens.
bool MercenaryTradeEmployUI::init(SelectMercenaryListener* listener, SelectItemList* list, const std::string& layout) {
    list_ = list;
    if (!open(layout, listener)) {
        return false;
    }
    removeSelectItemCallBack(0);
    return true;
}

void MercenaryTradeEmployUI::createSelectItem(ui::UEPFileNode* row, SelectItemData* entry) {
    auto* candidate = dynamic_cast<MercenaryTradeMember*>(entry);
    if (!candidate) {
        return;
    }
    for (const char* name : {"mq", "mms", "dwk2", "tx"}) {
        row->setEnabled(name, false);
    }
    const MercenaryBaseInfo& base = *candidate->getBaseInfo();
    row->setText("mz1", mercenary::kLevelText.format(base.getLevel()));
    row->setText("mz2", base.getName());
    // A row shown before for a hired candidate is grey.
    const vl::Color grey(0.44f, 0.44f, 0.44f, 1);
    // The colour of a free candidate is taken from the row template, as the row itself may still
    // be grey. Without a label in the template the colour stays as it is. `label` is read only for
    // a free candidate, for whom the condition has proved that it is not null.
    for (const char* name : {"mz1", "mz2"}) {
        const auto* original = getRowTemplate() ? getRowTemplate()->find<vl_uiedit::UELabel>(name) : nullptr;
        const engine::Label* label = original ? original->getLabel() : nullptr;
        if (candidate->getIsEmployed() || label) {
            row->setTextColor(
                name, candidate->getIsEmployed() ? grey : vl::Color::fromARGB(0xFF000000 | label->getColor().toRGB()));
        }
    }
    showPrice(*row, *candidate);
    showRequirements(*row, *candidate);
    mercenary::clear(row->getUENode("tx"));
    addPortrait(row->getUENode("tx"), base);
}

void MercenaryTradeEmployUI::runUIAppear() {
    appearWith(UIAppear::createLeftRighAnimation(getUEScrollPan("xznk"), this, UIAppear::kUsualSeconds,
                                                 UIAppear::kUsualSeconds));
}

engine::Node* MercenaryTradeEmployUI::getPlayerHelpNode(const std::string& name) {
    const ui::UEPFileNode* row = getRow(vl::stringToInt(name));
    return row ? row->getUEToggleButton(kRowButton) : nullptr;
}

void MercenaryTradeDismissUIList::removeSelectItemByIndex(uint32_t index) {
    const MercenaryData* entry = entryAt(index);
    if (!entry) {
        return;
    }
    // entryAt(0) is asked after the removal, so the view scrolls only while an entry is left.
    getSelectItemList()->removeMember(entry);
    if (ui::UEPFileNode* row = getRow(static_cast<int>(index)); row && entryAt(0)) {
        getScrollView()->lookAt(row, 0);
    }
    removeSelectItemCallBack(index);
}

}  // namespace velora
