/*
 * Gives the territory pop-ups a common way to lay out and fill item slots. A caller gets positions
 * from spread, puts them into an ItemRow, and fillRow then makes one copy of the template per
 * position and hands it to a callback. showYields is such a callback for items with a bonus, while
 * showExplorationGain fills fixed components instead of copies.
 */
#include "Classes/territory/TerritoryItemPopUp.h"

#include "Classes/app/config/Money.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/territory/records/TerritoryRecords.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr TextId kBonus = territoryText(1052);
constexpr Sound kAwardSound{80};

}  // namespace

engine::Rect TerritoryItemPopUp::boxOf(const char* name) const {
    const auto* found = getUENode(name);
    return found ? engine::Rect(found->getPosition(), found->getContentSize()) : engine::Rect();
}

std::vector<engine::Point> TerritoryItemPopUp::spread(size_t count, const char* canvas, float y, float firstOfThree,
                                                      float pitch) const {
    const float width = boxOf(canvas).size.width;
    // On a canvas 300 wide, one item stands at 150 and two at 100 and 200. A count of 5 still
    // gives three places, so the result can be shorter than the item list.
    switch (count) {
        case 0:
            return {};
        case 1:
            return {{width / 2, y}};
        case 2:
            return {{width / 3, y}, {width / 3 * 2, y}};
        default:
            return {{firstOfThree, y}, {firstOfThree + pitch, y}, {firstOfThree + 2 * pitch, y}};
    }
}

void TerritoryItemPopUp::fillRow(const ItemRow& row,
                                 const std::function<void(const ui::NamedComponents&, size_t)>& fill) {
    setShown(row.slot, false);
    auto* canvas = getUENode(row.canvas);
    for (size_t index = 0; canvas && index < row.places.size(); ++index) {
        if (auto* slot = copyTemplate(row.slot, static_cast<int>(index))) {
            slot->setAnchorPoint(row.anchor);
            slot->setPosition(row.places[index]);
            // The template was hidden above, so each copy has to be enabled and shown itself.
            slot->setEnable(true);
            slot->setVisible(true);
            fill(ui::Descendants(slot), index);
            canvas->addChild(slot);
        }
    }
}

void TerritoryItemPopUp::showYields(const ItemRow& row, std::span<const TerritoryLevelUpItem> items, const char* cell,
                                    const char* bonus) {
    fillRow(row, [&](const ui::NamedComponents& slot, size_t index) {
        // There must be at least as many items as places; the index isn't checked here. Places
        // made by spread for the same item count meet this.
        const TerritoryLevelUpItem& item = items[index];
        slot.setShown("new1", item.isNew != 0);
        slot.setText(bonus, kBonus.format(item.bonus));
        slot.setShown(bonus, item.bonus != 0);
        addItemCell(slot.getUENode(cell), item);
    });
}

void TerritoryItemPopUp::showExplorationGain(uint32_t amount, uint32_t extraAmount,
                                             const TerritoryLevelUpItem* mainItem) {
    setText("jl2", vl::stringFormat("+{0%s}", Money{amount}.text()));
    setText("jl3", vl::stringFormat("(+{0%s})", Money{extraAmount}.text()));
    if (mainItem) {
        addItemCell(getUENode("wfs"), *mainItem);
        // With no bonus the label keeps whatever text the layout gave it.
        if (mainItem->bonus != 0) {
            setText("fbc", vl::stringFormat("+{0%d}", mainItem->bonus));
        }
    }
}

void TerritoryItemPopUp::playAwardSound() {
    playSound(kAwardSound);
}

}  // namespace velora
