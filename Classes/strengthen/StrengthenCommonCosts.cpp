// What a step of strengthening costs, and where to get what is missing.

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/dialogs/PopUpUI2.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/PacksackFilter.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

constexpr const char* kDetailAction = "equip_item";
constexpr int kDetailActionTag = 255;
/// A material's detail offers the dungeons that drop it.
constexpr const char* kDungeonLinks = "fb";

// messageAction strips this prefix and reads the rest as a screen number, so "goto_7" opens screen
// 7. The dungeon action shares the prefix but ends in no number, which is why it is matched by its
// whole name first.
constexpr std::string_view kGotoPrefix = "goto_";
constexpr const char* kGotoDungeon = "goto_fb";
constexpr int kDungeonsScreen = 1100;
constexpr int kFixedDungeonScreen = 1103;
constexpr int kNoFrame = 9999;

/// The action of a cell that stands for a worn piece. It keeps the detail, which the bag may replace at any time.
struct DetailAction : ui::Action {
    explicit DetailAction(ItemDetailTempNetMsg* detail) : Action(kDetailAction), message(detail) {
        setTag(kDetailActionTag);
    }

    engine::Ref<ItemDetailTempNetMsg> message;
};

// Looks at direct children only, in child order. A null parent gives null, so calls can be nested
// without a check in between, as getUnitCostItem does.
template <class Kind>
Kind* firstChild(const engine::Node* parent) {
    for (size_t index = 0; parent && index < parent->getChildren().size(); ++index) {
        if (auto* child = dynamic_cast<Kind*>(parent->getChildren()[index].get())) {
            return child;
        }
    }
    return nullptr;
}

// Relies on stringToInt leaving its output untouched when the text is no number, so the fallback
// passed in is what comes back.
int numberOr(std::string_view text, int fallback) {
    vl::stringToInt(text, fallback);
    return fallback;
}

// An empty entry becomes an empty vector rather than a list with one blank field, so callers can
// test empty() before they read index 0.
std::vector<std::string> configuredList(const char* section, int templateId) {
    const std::string list = GlobalConfig::getString(itemart::kConfig, section, std::to_string(templateId));
    return list.empty() ? std::vector<std::string>() : vl::stringSplit(list, ",");
}

// A list with its no-update flag set has the flag lifted for this one call and set again
// afterwards, so it leaves as it came. Other grids are updated directly, and a null grid is
// skipped.
void refreshCell(Packsack* grid, tEPackCMDTppe command, PropItemData* item, tEPackBagType bagType) {
    auto* list = dynamic_cast<PacksackFilterVertical*>(grid);
    if (list && list->isNoAutoUpdate()) {
        list->setNoAutoUpdate(false);
        list->updateItem(command, item, bagType);
        list->setNoAutoUpdate(true);
    } else if (grid) {
        grid->updateItem(command, item, bagType);
    }
}

}  // namespace

// Gives true when the bag covers the cost. A null bag counts as owning nothing, and a null item is
// never short. Without a slot the answer comes straight from the counts, so the method also serves
// as a plain check; with one it comes from the label that was drawn.
bool StrengthenCommon::fillUnitCostMaterial(const Pack* bag, vl_uiedit::UEComponent* slot, const CostItem* item,
                                            ItemShow** cellOut) {
    const int owned = bag && item ? bag->countTempIdItems(item->templateId) : 0;
    // Owning 3 of 5 is short and shows "3/5" in red; owning 5 of 5 is enough and stays white.
    const bool isShort = item && static_cast<uint32_t>(owned) < item->count;
    if (!slot) {
        return !isShort;
    }
    bool showsShortage = false;
    for (const auto& child : slot->getChildren()) {
        if (auto* canvas = dynamic_cast<ui::UEPCanvas*>(child.get())) {
            // Cleared even when there is no item, so a reused slot does not keep the cell of an
            // earlier cost.
            canvas->removeAllChildren();
            if (item) {
                ItemShow* cell = streng::addCell(canvas, static_cast<int>(item->icon), static_cast<int>(item->quality));
                // The template id travels as the tag of the cell, and createItemDetail reads it
                // back from there after a click.
                cell->setItemAction(static_cast<int>(item->templateId), getInstance());
                if (cellOut) {
                    *cellOut = cell;
                }
            }
        } else if (auto* label = dynamic_cast<ui::UEPLabel*>(child.get())) {
            label->removeAllChildren();
            if (item) {
                label->setTextAnchor(vl::C_T);
                label->setText(vl::stringFormat("{0%d}/{1%d}", owned, item->count));
                label->setTextColor(isShort ? UtilExt::kTextRed : vl::COLOR_WHITE);
                showsShortage = isShort;
            }
        }
    }
    return !showsShortage;
}

// Slots are named from 1, but the result holds indexes from 0. With three slots and two items, the
// third slot is hidden and emptied; if the second item is short, the result is {1}. Items beyond
// the number of slots are neither drawn nor checked.
std::vector<size_t> StrengthenCommon::fillCostSlots(const ui::NamedComponents& view, const std::string& prefix,
                                                    size_t slots, const Pack* bag, const std::vector<CostItem>& items) {
    std::vector<size_t> lacking;
    for (size_t index = 0; index < slots; ++index) {
        const std::string name = prefix + std::to_string(index + 1);
        const CostItem* item = index < items.size() ? &items[index] : nullptr;
        view.setShown(name, item != nullptr);
        if (!fillUnitCostMaterial(bag, view.getUENode(name), item)) {
            lacking.push_back(index);
        }
    }
    return lacking;
}

ItemShow* StrengthenCommon::getUnitCostItem(const vl_uiedit::UEComponent* slot) {
    return firstChild<ItemShow>(firstChild<ui::UEPCanvas>(slot));
}

// Takes each material stack by stack and lowers the counts in place. Owing 5 with stacks of 3 and
// 4 empties the first, leaves 2 in the second, and stops at the next stack because nothing is
// owed. A shortage is not reported, so check the cost beforehand. The bag must not be null; the
// grid may be.
void StrengthenCommon::calcCost(const StrengCostMaterial& cost, Pack* bag, Packsack* grid) {
    for (const CostItem& material : cost.items) {
        uint32_t owed = material.count;
        for (PropItemData* stack : bag->getItemsByTempId(material.templateId)) {
            const auto taken = static_cast<uint16_t>(std::min<uint32_t>(owed, stack->num));
            if (taken == 0) {
                break;
            }
            owed -= taken;
            stack->num -= taken;
            refreshCell(grid, stack->num > 0 ? tEPackCMDTppe::Update : tEPackCMDTppe::Delete, stack,
                        bag->getPackType());
        }
    }
}

// Returns null, and builds no dialog, when the template has no target or its first field is not a
// positive number. Callers have to expect that.
PopUpUI* StrengthenCommon::lessCostItemLogic(int templateId) {
    const std::vector<std::string> target = configuredList("cost_goto", templateId);
    const int screen = target.empty() ? 0 : numberOr(target[0], 0);
    if (screen <= 0) {
        return nullptr;
    }
    const std::vector<std::string> looks = configuredList("cost_desc", templateId);
    std::string tips = GlobalConfig::getString(itemart::kConfig, "cost_tips", std::to_string(templateId));
    if (!tips.empty() && !looks.empty()) {
        tips = vl::stringFormat(tips, looks[0]);
    }

    // The fields after the screen decide the action. "1100,2,3,4" becomes the dungeon action with
    // target {2, 3, 4}, "7,2" becomes "goto_7" with the number 2, and "7" alone carries no data.
    const bool namesDungeon = screen == kDungeonsScreen && target.size() > 3;
    PopUpUI* dialog = PopUpUI2::createPopUpUI(
        namesDungeon ? kGotoDungeon : std::string(kGotoPrefix) + std::to_string(screen), tips, getInstance());
    if (namesDungeon) {
        const auto part = [&](size_t index) { return static_cast<int16_t>(numberOr(target[index], 0)); };
        dialog->setOKActionData(std::make_unique<DungeonTarget>(DungeonTarget{part(1), part(2), part(3)}));
    } else if (target.size() == 2) {
        // The data is read back through an untyped pointer, so an action with a numeric name must
        // carry an int and the dungeon action a DungeonTarget. Change this together with
        // messageAction.
        dialog->setOKActionData(std::make_unique<int>(numberOr(target[1], 0)));
    }
    // The first field of the list has gone into the tips; the next three describe the icon and are
    // used only when all of them are present.
    if (looks.size() > 3) {
        dialog->setOkIcon(looks[1], looks[2], numberOr(looks[3], kNoFrame));
    }
    dialog->createUI();
    return dialog;
}

void StrengthenCommon::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string name = actionName(event);
    if (!name.starts_with(kGotoPrefix)) {
        return;
    }
    const void* data = event->action->getActionData();
    // The name tells which type the data has. A dungeon action without data falls to the other
    // branch, where "fb" does not parse as a number, so nothing opens.
    if (name == kGotoDungeon && data) {
        GotoUI::withMainAndSubIndex(kFixedDungeonScreen, 0, {.dungeon = *static_cast<const DungeonTarget*>(data)});
    } else if (int screen = 0; vl::stringToInt(name.substr(kGotoPrefix.size()), screen)) {
        GotoUI::withMainAndSubIndex(screen, data ? *static_cast<const int*>(data) : 0);
    }
}

void StrengthenCommon::bindDetail(ItemShow& cell, ItemDetailTempNetMsg* message) {
    cell.setItemAction(kDetailActionTag, getInstance(), kDetailAction);
    // Set after setItemAction, so that this is the action createItemDetail finds on the cell, with
    // the message inside it.
    cell.setAction(std::make_unique<DetailAction>(message));
}

void StrengthenCommon::itemAction(ui::UIComponent* source, ui::ActionEvent* event) {
    createItemDetail(dynamic_cast<ItemShow*>(source), actionName(event));
}

// Picks the detail from one of three sources: the message kept in a worn piece's action, a message
// built from the template id alone when the bag has no such item, or the first matching entry of
// the bag.
void StrengthenCommon::createItemDetail(const ItemShow* cell, const std::string& actionName) {
    if (!cell) {
        return;
    }
    if (const auto* piece = dynamic_cast<DetailAction*>(cell->getAction()); piece && actionName == kDetailAction) {
        openWindow(ItemDetail::create(piece->message));
        return;
    }
    const uint32_t templateId = cell->getEventActionTag();
    Pack* bag = streng::playerBag();
    const auto entries = bag->getItemAndDetailByTempId(templateId);
    if (entries.empty()) {
        openWindow(ItemDetail::create(new VipItemDetailNetMsg(templateId), nullptr, kDungeonLinks));
        return;
    }
    ItemDataAndItemDetail* entry = entries.front();
    if (!entry->getPropItemDetailMsg()) {
        bag->searchItemDetail(entry);
    }
    // The detail can still be missing after the search, hence the test. It has a count of its own,
    // which calcCost does not lower, so the number is copied from the item before the window
    // opens.
    if (PropItemDetailCommonData* detail = entry->getDetailData()) {
        detail->num = entry->getPropItem()->num;
    }
    openWindow(ItemDetail::create(entry->getPropItemDetailMsg(), nullptr, kDungeonLinks));
}

}  // namespace velora
