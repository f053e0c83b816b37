/*
 * Shows the guide to a dungeon for one quality: its elements, the awards to be found and the
 * companions. Choosing a quality draws a guide already held in guides_, or requests it and draws
 * it when onReceived gets the answer. The layout is loaded with the first guide, so the window has
 * no surface before that. A redraw removes the cells listed in cells_ and copies new ones from
 * hidden templates. A touched award is found again through its tag and quality_, so the cells have
 * to keep the order of the award list.
 */
#include "Classes/dungeons/UnderCityStrategyUI.h"

#include <algorithm>
#include <span>

#include "Classes/app/config/PublicConst.h"
#include "Classes/dungeons/DungeonKit.h"
#include "Classes/gameui/hud/HudKit.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {
namespace {

/// The name of the element section, and of each award's button.
constexpr const char* kSharedName = "k1";
constexpr const char* kAward = "1";
constexpr const char* kMember = "a1";
constexpr TextId kElement = dungeon::text(628);
constexpr TextId kBonus = dungeon::text(629);
/// Of the finds and of the companions, far more than a stage has in play. The guide's two grids grow to hold all they
/// show inside the outer pane, so each cell is built; a full frame of either took seconds.
constexpr size_t kMostShown = 60;

// Fills row by row: index 5 in two columns is row 2, column 1, so one width across and two heights
// along.
engine::Point cellOffset(const engine::Node& cell, int index, int columns) {
    const auto [row, column] = std::div(index, columns);
    return {static_cast<float>(column) * cell.getContentSize().width,
            static_cast<float>(row) * cell.getContentSize().height};
}

void createItem(const ui::UEPFileNode& cell, const UnderCiytAwardItem& award) {
    // This name is looked up inside the cell, so it does not clash with the window's award
    // template, which is also called "1".
    if (vl::UICompoment* holder = cell.getUENode("1")) {
        // The touch handler knows an award only by the shared button name, so the holder itself
        // takes no part in touches.
        holder->setEnable(false);
        ItemShow* item = ItemShow::createItemShow(-1, false, holder->getContentSize());
        item->updateItem(static_cast<int>(award.getIcon()), 0, static_cast<int8_t>(award.getQuality()));
        holder->addChild(item);
    }
    cell.setText("2", award.getName(), UtilExt::getColor(UtilExt::getTABLE_ITEMCOLOR(award.getQuality())));
}

void createItemMermey(const ui::UEPFileNode& cell, const UnderCiyteMemery& member) {
    hud::showPicture(cell.getUENode("tx"),
                     vl::stringFormat("ui_edit/res/big_picture/touxiang/ybtx_da_{0%d}.png", member.getId()), -1);
    cell.setText("xx", member.getName());
    cell.setText("xx1", member.getZhiye());
}

}  // namespace

UnderCityStrategyUI* UnderCityStrategyUI::createUnderCityStrategyUI(uint32_t dungeonId, uint8_t, uint8_t quality,
                                                                    engine::Point from) {
    auto* window = engine::make<UnderCityStrategyUI>();
    // The id and the starting point come before setQualityUI, which already sends the request with
    // that id; createUI later grows the window from that point.
    window->dungeonId_ = dungeonId;
    window->from_ = from;
    window->setQualityUI(quality);
    return window;
}

// Null when no guide of this quality has arrived yet. The guide stays in the keeping of guides_.
UnderCiytStrategyNetMsg* UnderCityStrategyUI::getQualityStrategy(uint8_t quality) const {
    const auto found = guides_.find(quality);
    return found != guides_.end() ? found->second.get() : nullptr;
}

void UnderCityStrategyUI::setQualityUI(uint8_t quality) {
    // Remembered even while the guide is still awaited, because getStrategyDetail uses it to pick
    // the award list.
    quality_ = quality;
    const UnderCiytStrategyNetMsg* guide = getQualityStrategy(quality);
    guide ? createUI(*guide) : sendGetStrategy(quality);
}

void UnderCityStrategyUI::sendGetStrategy(uint8_t quality) {
    // The same message type serves as question and answer: here it carries only the id and the
    // quality, and it comes back to onReceived filled in.
    auto* question = new UnderCiytStrategyNetMsg;
    question->setId(dungeonId_);
    question->setQuality(quality);
    NewSendHandler::sendNetMsg(question, this, true, false);
}

void UnderCityStrategyUI::onReceived(NormalNetMsg* message) {
    if (auto* guide = message->as<UnderCiytStrategyNetMsg>(); guide && guide->succeeded()) {
        // Filed under the quality that the answer itself names, so choosing that quality again
        // needs no second request. A failed answer leaves both the store and the display as they
        // were.
        guides_[guide->getQuality()] = guide;
        createUI(*guide);
    }
}

void UnderCityStrategyUI::createUI(const UnderCiytStrategyNetMsg& guide) {
    if (!getSurface()) {
        if (!loadLayout("fuben/ui_dllb.gui.xml")) {
            return;
        }
        // The element section shares its name with the award buttons, so it is disabled lest a
        // touch on it be taken for an award.
        setEnabled(kSharedName, false);
        growFrom(from_);
    }
    // The old copies go before new ones are made, or the guides would lie on top of one another.
    // The exchange leaves cells_ empty for showAwards and showMembers to fill.
    for (const auto& cell : std::exchange(cells_, {})) {
        if (cell) {
            cell->removeFromParent(true);
        }
    }
    showAwards(guide, showElements(guide));
    showMembers(guide);
    // Comes last, since the awards and companions have to be in place before the outer pane
    // measures its bounds anew.
    if (const ui::UEPScrollPan* outer = getUEScrollPan("nrk")) {
        outer->getUIScrollView()->resetBounds();
    }
}

// Returns the height of the section for showAwards to add to its pane, or 0 when the guide has no
// element and the section is hidden.
float UnderCityStrategyUI::showElements(const UnderCiytStrategyNetMsg& guide) const {
    const engine::Node* section = getUENode(kSharedName);
    setShown(kSharedName, guide.getAttribute() != 0);
    if (!section || guide.getAttribute() == 0) {
        return 0;
    }
    const auto name = [](uint8_t element) {
        return PublicConst::getInstance()->getElementAttributeName(static_cast<int8_t>(element));
    };
    const auto show = [this](const char* box, uint8_t element) {
        hud::showPicture(getUENode(box), UtilExt::getElementAttributeForPic(element), 1);
    };
    setText("sx", kElement.format(name(guide.getAttribute())));
    show("ys3", guide.getAttribute());
    show("ys1", guide.getRecommendAttribute());
    setText("ysms", name(guide.getRecommendAttribute()));
    show("ys2", guide.getAttribute());
    setText("ysms1", name(guide.getAttribute()));
    setText("shms", kBonus.format(guide.getMarkupPercentage()));
    return section->getContentSize().height;
}

void UnderCityStrategyUI::showAwards(const UnderCiytStrategyNetMsg& guide, float extraHeight) {
    ui::UEPScrollPan* pane = getUEScrollPan("k3");
    ui::UEPFileNode* model = getUEFileNode(kAward);
    if (!pane || !model) {
        return;
    }
    model->setVisible(false);
    // The span starts at the front of the list, so an index here means the same award in the full
    // list. With 75 awards the first 60 are shown; an empty list gives no cells.
    const std::span awards(guide.getAwardList().data(), std::min(guide.getAwardList().size(), kMostShown));
    for (int index = 0; index < std::ssize(awards); ++index) {
        auto* cell = static_cast<ui::UEPFileNode*>(copyTemplate(kAward, index));
        // The copy comes from a template that was hidden just above, so it has to be made visible
        // itself.
        cell->setVisible(true);
        cell->setPosition(cellOffset(*cell, index, 2));
        createItem(*cell, awards[index]);
        pane->getUIScrollView()->addComponent(cell);
        cells_.emplace_back(cell);
    }
    // Whole-number division rounds up to full rows: 5 awards give (5 + 1) / 2 = 3.
    const float rows = static_cast<float>((awards.size() + 1) / 2);
    const engine::Size size = pane->getContentSize();
    pane->setContentSize({size.width, std::max(rows * model->getContentSize().height, size.height + extraHeight)});
}

void UnderCityStrategyUI::showMembers(const UnderCiytStrategyNetMsg& guide) {
    setShown(kMember, false);
    const std::span members(guide.getMemeryList().data(), std::min(guide.getMemeryList().size(), kMostShown));
    // Without the template the loop ends before its first copy.
    for (int index = 0; getUEFileNode(kMember) && index < std::ssize(members); ++index) {
        auto* cell = static_cast<ui::UEPFileNode*>(copyTemplate(kMember, index));
        cell->setVisible(true);
        // The copy still has the x of its template, which is added as a left margin: index 4 of
        // three columns lands one width right of that margin and one height along.
        cell->setPosition(cellOffset(*cell, index, 3) + engine::Point(cell->getPositionX(), 0));
        createItemMermey(*cell, members[index]);
        addTo("k4", cell);
        cells_.emplace_back(cell);
    }
}

void UnderCityStrategyUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "close") {
        setClosed();
    } else if (name == kSharedName) {
        getStrategyDetail(touched->getTag());
    }
}

// The index is the tag of the touched component, so it is checked against the list before use; one
// that fits no award opens nothing.
void UnderCityStrategyUI::getStrategyDetail(int index) {
    const UnderCiytStrategyNetMsg* guide = getQualityStrategy(quality_);
    if (guide && index >= 0 && index < std::ssize(guide->getAwardList())) {
        addComponent(ItemDetail::create(new VipItemDetailNetMsg(guide->getAwardList()[index].getId())));
    }
}

}  // namespace velora
