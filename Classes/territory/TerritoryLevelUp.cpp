/*
 * Fills two pop-ups that report a new level from the same kind of message. Both show the title and
 * the old and new level through the shared base; one then adds a row of item slots, the other the
 * exploration gain with its main item. The layout must be loaded by init before refreshContent is
 * called, and the message must not be null.
 */
#include "Classes/territory/TerritoryLevelUp.h"

#include <algorithm>

#include "Classes/territory/records/TerritoryMessages.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "lingdi/ui_ld_jieguo.gui.xml";
constexpr const char* kExplorationLayout = "lingdi/ui_ld_jieguo1.gui.xml";
constexpr const char* kOkButton = "titleshow";

}  // namespace

void TerritoryLevelUpBase::showLevels(const TerriToryLevelUpNetMsg& message) const {
    showTitle("bt", message.type);
    setText("ss2", message.oldLevel);
    setText("ss4", message.newLevel);
}

void TerritoryLevelUpBase::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kOkButton) {
        setClosed();
    }
}

std::vector<std::string> TerritoryLevelUpBase::closeControls() const {
    return {kOkButton};
}

bool TerritoryLevelUp::init() {
    return MenuController::init() && loadLayout(kLayout);
}

void TerritoryLevelUp::refreshContent(const TerriToryLevelUpNetMsg* message) {
    showLevels(*message);
    showYields({"nk", "1", {0.5f, 0.5f}, getItemPositon(message->items.size())}, message->items, "tu1", "zt1");
}

std::vector<engine::Point> TerritoryLevelUp::getItemPositon(size_t count) const {
    const float slot = boxOf("1").size.width;
    // With a slot 80 wide, three items stand at 105, 235 and 365, which leaves 50 between
    // neighbours. They sit 15 above the middle of the canvas.
    return spread(count, "nk", boxOf("nk").size.height / 2 + 15, slot + 25, slot + 50);
}

bool ExplorationLevelUp::init() {
    return MenuController::init() && loadLayout(kExplorationLayout);
}

void ExplorationLevelUp::refreshContent(const TerriToryLevelUpNetMsg* message) {
    setShown("close", false);
    showLevels(*message);
    // The first item of list kind 0 is the main one. If there is none, null is passed and the
    // item's cell stays untouched.
    const auto main = std::ranges::find(message->items, 0, &TerritoryLevelUpItem::listKind);
    showExplorationGain(message->amount, message->extraAmount, main != message->items.end() ? &*main : nullptr);
}

}  // namespace velora
