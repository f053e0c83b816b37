/*
 * Shows the yields of a building or an exploration, each window being filled from one message by
 * refreshContent. The plain window spreads its items across a single frame. The exploration window
 * places up to six finds by a table and gives more than six to recycled cells on a strip that
 * turns pages, whose arrows update shows and hides. The strip is looked up in init and used
 * without a check afterwards, so init must have succeeded before anything else is called.
 */
#include "Classes/territory/TerritoryProfitUI.h"

#include "Classes/territory/records/TerritoryMessages.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "lingdi/ui_ld_shouhuo1.gui.xml";
constexpr const char* kExplorationLayout = "lingdi/ui_ld_jieguo2.gui.xml";
constexpr const char* kStrip = "wdf";
constexpr const char* kFindCell = "dxc1";
constexpr const char* kBackArrow = "yjt";
constexpr const char* kOnwardArrow = "zjt";
constexpr size_t kFindsOnAPage = 6;
constexpr float kFindGap = 5;
constexpr int kHorizontal = 1;
constexpr int kVertical = 2;

/// For two to six finds: how many cells' widths and points the first stands from the left, and the gap between them.
struct StripRule {
    float cells;
    float shift;
    float gap;
};
// One row for each count from two to six, read at count - 2. The table is tied to kFindsOnAPage: a
// larger page needs more rows here, or getItemPositon would read past the end.
constexpr StripRule kStripRules[] = {
    {3, -20, kFindGap}, {2, 20, kFindGap}, {2, -20, kFindGap}, {1, 20, kFindGap}, {1, -15, 0}};

}  // namespace

bool TerritoryProfitUI::init() {
    return openAtTouch(kLayout);
}

void TerritoryProfitUI::refreshContent(const NetMsgTEChildUIProfit* profit) {
    showTitle("pytitle1", profit->type);
    setText("dj1", profit->level);
    setText("dj3", profit->nextLevel);
    showYields({"mk", "1", {0.5f, 0.5f}, getItemPositon(profit->mainItems.size())}, profit->mainItems, "k", "tx1");
}

std::vector<engine::Point> TerritoryProfitUI::getItemPositon(size_t count) const {
    // The last two measures passed below are half a slot with half the gap, and a whole slot with
    // the whole gap of 50: a slot 80 wide gives 65 and 130.
    const float slot = boxOf("1").size.width;
    return spread(count, "mk", boxOf("mk").size.height / 2 + 15, slot / 2 + 25, slot + 50);
}

void TerritoryProfitUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

ExplorationProfitUI::ExplorationProfitUI() = default;

// Defined here, where RecycledRows is a complete type: the header only declares it, and the
// unique_ptr must be able to delete it.
ExplorationProfitUI::~ExplorationProfitUI() = default;

bool ExplorationProfitUI::init() {
    // A layout without the strip makes the window fail to open, which is why strip_ needs no null
    // test later.
    return openAtTouch(kExplorationLayout) && (strip_ = scrollView(kStrip));
}

void ExplorationProfitUI::refreshContent(const NetMsgTEChildUIProfit* profit) {
    showTitle("bt", profit->type);
    setText("ss2", profit->level);
    setText("ss4", profit->nextLevel);
    showExplorationGain(profit->amount, profit->extraAmount,
                        profit->mainItems.empty() ? nullptr : &profit->mainItems[0]);
    showFinds(profit->otherItems);

    setShown(kBackArrow, false);
    if (profit->otherItems.size() > kFindsOnAPage) {
        startPaging();
    } else {
        setShown(kOnwardArrow, false);
        strip_->setEnableScrollH(false);
    }
}

void ExplorationProfitUI::showFinds(std::span<const TerritoryLevelUpItem> finds) {
    const engine::Rect model = boxOf(kFindCell);
    // The copies bear the template's name: it is taken before they are made.
    vl_uiedit::UEComponent* original = getUENode(kFindCell);
    const std::vector<engine::Point> places = getItemPositon(finds.size());
    if (places.empty() && !finds.empty()) {
        // More than a page: the cells stand side by side from the template's place, and only those in view are built.
        finds_.assign(finds.begin(), finds.end());
        if (!cells_) {
            cells_ = std::make_unique<ui::RecycledRows>(
                strip_, model.origin, [this](int tag) -> engine::Node* { return copyTemplate(kFindCell, tag); },
                [this](engine::Node& cell, int index) { fillFind(cell, index); });
            cells_->setPages(1, model.size.width + kFindGap);
            // The strip ends where the last cell does.
            cells_->setTail(model.origin.x - kFindGap);
        }
        cells_->setCount(vl::clampTo<int>(finds_.size()));
    }
    // With more than a page of finds, places is empty and the sizes differ, so this loop does not
    // run and the recycled cells stand alone.
    for (size_t index = 0; places.size() == finds.size() && index < finds.size(); ++index) {
        auto* cell = copyTemplate(kFindCell, static_cast<int>(index));
        if (!cell) {
            continue;
        }
        addItemCell(cell, finds[index]);
        // The anchor is the middle of the lower edge, so the x of each place is the centre of a
        // cell and not its left side.
        cell->setAnchorPoint({0.5f, 0});
        cell->setPosition(places[index]);
        strip_->addComponent(cell);
    }
    if (original) {
        original->removeFromParent(true);
    }
}

void ExplorationProfitUI::fillFind(engine::Node& cell, int index) {
    if (index < 0 || static_cast<size_t>(index) >= finds_.size()) {
        return;
    }
    // A cell shown before for another find shows this one's item alone.
    removeItemCells(&cell);
    addItemCell(&cell, finds_[index]);
}

std::vector<engine::Point> ExplorationProfitUI::getItemPositon(size_t count) const {
    const engine::Rect cell = boxOf(kFindCell);
    if (count == 1) {
        return {{boxOf(kStrip).size.width / 2, cell.origin.y}};
    }
    std::vector<engine::Point> places;
    // Above six the list stays empty, which showFinds takes as the sign to page. A count of zero
    // never enters the loop, so count - 2 cannot wrap round.
    for (size_t index = 0; count <= kFindsOnAPage && index < count; ++index) {
        const StripRule& rule = kStripRules[count - 2];
        const auto i = static_cast<float>(index);
        // For cells 100 wide, two finds stand at 3 * 100 - 20 = 280 and 4 * 100 + 5 - 20 = 385;
        // six stand at 85, 185 and so on up to 585.
        places.emplace_back((i + rule.cells) * cell.size.width + rule.gap * i + rule.shift, cell.origin.y);
    }
    return places;
}

void ExplorationProfitUI::startPaging() {
    strip_->lookAt(0, 0, false);
    strip_->setViewPortAlignPage(true);
    strip_->setPageViewAttribute(true, true, 0);
    strip_->setPageIndex(kHorizontal, 0, false);
    scheduleUpdate();
}

void ExplorationProfitUI::update(float) {
    // An arrow is shown only while part of the strip lies hidden on its side.
    setShown(kBackArrow, strip_->getEdgeOfLeft() > 0);
    setShown(kOnwardArrow, strip_->getEdgeOfRight() > 0);
}

void ExplorationProfitUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    const int axis = strip_->isEnableScrollH() ? kHorizontal : kVertical;
    if (name == "close") {
        unscheduleUpdate();
        setClosed();
    } else if (name == kBackArrow || name == kOnwardArrow) {
        // The new page is not checked against the ends here; update hides the arrow that would
        // lead past one.
        strip_->setPageIndex(axis, strip_->getPageIndex(axis) + (name == kBackArrow ? -1 : 1), true);
    }
}

}  // namespace velora
