/*
 * Shows the daily gift and, in a second window, the items of one of its tiers. Opening the main
 * window registers it for three kinds of message and asks for the state; each reply comes to
 * onReceived(), which redraws, opens the tier window or, after a successful claim, takes the HUD
 * icon away and closes. Touches do no more than send requests, so the screen changes when the
 * server has answered. A tier's id travels in the tag of its button: refreshContent() writes it
 * and onTouchFromUEComp() reads it back.
 */
#include "Classes/quests/rewards/DailyAwardUI.h"

#include <algorithm>

#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/items/ItemShow.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/records/AwardMessages.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr const char* kLayout = "lingjiang/ui_meirilibao.gui.xml";
constexpr const char* kDetailLayout = "lingjiang/ui_meirilibao1.gui.xml";
constexpr const char* kClaimButton = "bt1";
constexpr const char* kTierButton = "lht";
constexpr const char* kSlot = "tu";
constexpr size_t kTiers = 5;
constexpr size_t kSlotsInRow = 5;
constexpr float kSlotGap = 5;
// Indexed by tier id minus one: tier 1 has frame 39, tier 2 has 35 and tier 5 has 38.
constexpr uint16_t kTierTitles[kTiers] = {39, 35, 36, 37, 38};

constexpr TextId kDaysClaimed{TextTable::Award, 1};
constexpr TextId kUnclaimed{TextTable::Award, 2};
constexpr TextId kClaimed{TextTable::Award, 3};

// Indices count from 0 and layout names from 1, so index 0 of "lht" gives "lht1".
std::string numbered(const char* name, size_t index) {
    return name + std::to_string(index + 1);
}

// A null slot is skipped before a cell is created, so items beyond the slots of the layout are
// left out.
void putItem(engine::Node* slot, const DailyAwardItemDetail& item, ui::ActionListener* listener) {
    if (slot) {
        // A count of 2^31 or more is the most that an item view shows, not a negative one that it leaves out.
        ItemShow* cell = ItemShow::createFor(item.iconId, vl::clampTo<int>(item.count), item.quality);
        cell->setItemAction(item.itemId, listener);
        slot->addChild(cell);
    }
}

}  // namespace

bool DailyAwardUI::init() {
    if (!loadLayout(kLayout)) {
        return false;
    }
    // Registered before the first request, so that its reply finds a listener.
    NewSendHandler::listenTo<DailyAwardUINetMsg, DailyAwardGetMsg, DailyAwardDetailMsg>(this);
    growFromTouch();
    request(new DailyAwardUINetMsg);
    return true;
}

void DailyAwardUI::refreshContent(const DailyAwardUINetMsg* state) {
    if (!state) {
        return;
    }
    const bool claimed = state->claimed;
    // A day count of 0 before the claim has claimed no day rather than -1.
    setText("tx1", kDaysClaimed.format(std::max(state->dayCount - (claimed ? 0 : 1), 0)));
    setText("tx2", (claimed ? kClaimed : kUnclaimed).text(), claimed ? vl::COLOR_GREEN : vl::COLOR_YELLOW);
    // With a day count of 2 this is picture 2 before the claim and 3 after it. The cap keeps it at
    // 5 from then on.
    const int nextTier = std::min<int>(state->dayCount + (claimed ? 1 : 0), kTiers);
    quests::addCentredPicture(quests::emptied(*this, kSlot),
                              vl::stringFormat("ui_edit/res/big_picture/hd/lb_{%d}.png", nextTier));
    fillSlots(*state);
    setShown(kClaimButton, !claimed);
    // Bounded by both sizes: a shorter list leaves the remaining buttons as they were, and a
    // longer one never reaches past the fifth.
    for (size_t index = 0; index < std::min(kTiers, state->tiers.size()); ++index) {
        if (auto* button = getUENode(numbered(kTierButton, index))) {
            button->setEnable(true);
            button->setTag(static_cast<int>(state->tiers[index].tierId));
        }
    }
}

void DailyAwardUI::fillSlots(const DailyAwardUINetMsg& state) {
    // Empties what the last refresh filled, not what this one will fill: going from five items to
    // three would otherwise leave two old cells standing.
    for (size_t index = 0; index < filledSlots_; ++index) {
        quests::emptied(*this, numbered(kSlot, index));
    }
    filledSlots_ = state.items.size();
    for (size_t index = 0; index < filledSlots_; ++index) {
        putItem(getUENode(numbered(kSlot, index)), state.items[index], this);
    }
}

// A null tier makes the detail window's init() fail, and then nothing is added.
void DailyAwardUI::openAwardDetail(const DailyAwardDetailMsg* tier) {
    if (auto* detail = DailyAwardDetailUI::create(tier)) {
        addComponent(detail);
    }
}

void DailyAwardUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "close") {
        setClosed();
    } else if (name == kClaimButton) {
        // The button is not hidden here; that waits for a state that says claimed.
        request(new DailyAwardGetMsg);
    } else if (name.starts_with(kTierButton)) {
        request(new DailyAwardDetailMsg(component->getTag()));
    }
}

std::vector<NormalNetMsg*> DailyAwardUI::askAgainAfterLoss() {
    // Without a wait of its own: one lost again is asked again by the door on the next link.
    auto* state = new DailyAwardUINetMsg;
    request(state, false);
    return {state};
}

void DailyAwardUI::onReceived(NormalNetMsg* message) {
    const bool answersClaim = message->as<DailyAwardGetMsg>() != nullptr;
    if (answersClaim) {
        // Asked before success is checked, so a refused claim also brings the window back to the
        // server's state.
        request(new DailyAwardUINetMsg);
    }
    if (!message->succeeded()) {
        return;
    }
    if (answersClaim) {
        if (MainUIRewardIcons* icons = hudPart(&MainUI::getRewardIcons)) {
            icons->showDailyRewardIcon(false, 0);
        }
        setClosed();
    } else if (const auto* tier = message->as<DailyAwardDetailMsg>()) {
        openAwardDetail(tier);
    } else {
        // The cast gives null for a message of another type, which refreshContent() ignores.
        refreshContent(message->as<DailyAwardUINetMsg>());
    }
}

void DailyAwardUI::itemAction(ui::UIComponent* source, ui::ActionEvent*) {
    quests::showItemOf(source, *this);
}

bool DailyAwardDetailUI::init(const DailyAwardDetailMsg* tier) {
    if (!tier || !loadLayout(kDetailLayout)) {
        return false;
    }
    growFromTouch();
    // An unknown tier id gives frame 0, and the title stays as the layout has it.
    if (ui::UEPImageBox* title = getUEImageBox("bt"); title && getDayCount(tier->tierId) != 0) {
        title->setImage(atlas::kPath, quests::kCaptions, getDayCount(tier->tierId));
    }
    // The slot serves as the template of the copies below and is not itself shown, which is why
    // each copy is made visible again.
    setShown(kSlot, false);
    // The row is laid out for five slots, in a canvas as wide as they are and with nothing to scroll: the cells of a
    // tier of more items would lie outside the window, where nobody sees or touches them, and a full frame of them
    // took seconds to build. Only those that the row holds are built.
    const std::vector<engine::Point> places = getItemPositon(std::min(tier->items.size(), kSlotsInRow));
    for (int index = 0; index < std::ssize(places); ++index) {
        vl_uiedit::UEComponent* slot = copyTemplate(kSlot, index);
        slot->setPosition(places[index]);
        slot->setVisible(true);
        slot->setEnable(true);
        // Drops the children that came with the template before the item's cell goes in.
        slot->removeAllChildren();
        putItem(slot, tier->items[index], this);
        addTo("neikuang", slot);
    }
    return true;
}

uint16_t DailyAwardDetailUI::getDayCount(uint32_t tierId) {
    // The range is tested first because the ids start at 1: an id of 0 would wrap around in the
    // subtraction.
    return tierId >= 1 && tierId <= kTiers ? kTierTitles[tierId - 1] : 0;
}

std::vector<engine::Point> DailyAwardDetailUI::getItemPositon(size_t count) const {
    std::vector<engine::Point> places;
    if (const engine::Node* slot = getUENode(kSlot)) {
        const float step = slot->getContentSize().width + kSlotGap;
        // Half of the unused places goes to the left: three items start one step in, four start
        // half a step in. The inner minimum stops the unsigned subtraction from wrapping when more
        // than five are asked for.
        const float indent = static_cast<float>(kSlotsInRow - std::min(count, kSlotsInRow)) / 2;
        for (size_t index = 0; index < count; ++index) {
            places.push_back(slot->getPosition() + engine::Point{(indent + static_cast<float>(index)) * step, 0});
        }
    }
    return places;
}

void DailyAwardDetailUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

void DailyAwardDetailUI::itemAction(ui::UIComponent* source, ui::ActionEvent*) {
    quests::showItemOf(source, *this);
}

}  // namespace velora
