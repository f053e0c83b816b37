/*
 * Shows what a territory has yielded, in two kinds of window. TerritoryAwardUI is opened by init()
 * and filled afterwards by refreshContent(), since the rows are measured from the open layout, and
 * a countdown closes it. TerritoryAwardListUI does both steps in initWithMsg(): it shows the first
 * item of each award, then a scrolling list of the qualities with the reached one picked out in
 * colour.
 */
#include "Classes/territory/TerritoryAwardUI.h"

#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/territory/records/TerritoryMessages.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kFullLayout = "lingdi/ui_ld_shouhuo.gui.xml";
constexpr const char* kPlainLayout = "lingdi/ui_ld_shouhuo2.gui.xml";
constexpr const char* kExplorationLayout = "lingdi/ui_ld_tanxian1.gui.xml";
constexpr float kSlotGap = 20;
/// Moves a lone item to the middle.
constexpr float kLoneItemShift = 75;
constexpr int kCentreLeft = 3;
constexpr int kCentreRight = 5;
constexpr int kTemplateTag = -1;

constexpr TextId kAward = territoryText(1208);
constexpr TextId kExtraAward = territoryText(1209);
constexpr TextId kFirstQualityName = territoryText(1210);
constexpr TextId kFirstQualityLine = territoryText(1220);

}  // namespace

bool TerritoryAwardUI::init(bool full) {
    full_ = full;
    schedule(&TerritoryAwardUI::update, 1);
    if (!openAtTouch(full ? kFullLayout : kPlainLayout)) {
        return false;
    }
    // The award stands over the plot that yielded it until a touch or its time closes it.
    WindowShade::layUnder(*this);
    return true;
}

// Runs on the one-second schedule set in init(). With secondsToLive_ at 3, three calls count it
// down to 0 and the fourth closes the window.
void TerritoryAwardUI::update(float) {
    if (secondsToLive_ > 0) {
        --secondsToLive_;
    } else {
        setClosed();
    }
}

void TerritoryAwardUI::refreshContent(const NetMsgTEChildUICollect* collect) {
    playAwardSound();
    showItems("nk", "a1", collect->items);
    // Extra items appear only in the full layout, and only when the first row has items too.
    if (full_ && !collect->items.empty() && !collect->extraItems.empty()) {
        showItems("nk1", "b1", collect->extraItems);
    }
}

void TerritoryAwardUI::showItems(const char* canvas, const char* slot, std::span<const TerritoryProfitItem> items) {
    fillRow({canvas, slot, {0.5f, 0}, getItemPositon(items.size())},
            [&](const ui::NamedComponents& copy, size_t index) {
                copy.setText("tx1", items[index].name);
                addItemCell(copy.getUENode("k"), items[index]);
            });
}

std::vector<engine::Point> TerritoryAwardUI::getItemPositon(size_t count) const {
    // Both rows are placed by the measures of a1 and nk, even the extras that go into nk1, so a
    // change to those two in the layout moves both. A slot 80 wide gives 80 / 2 + 20 = 60 and 80 +
    // 20 = 100.
    const engine::Rect slot = boxOf("a1");
    return spread(count, "nk", slot.origin.y, slot.size.width / 2 + kSlotGap, slot.size.width + kSlotGap);
}

TerritoryAwardListUI* TerritoryAwardListUI::create(const NetMsgTEClaimExploreAward* reply) {
    return engine::initialised(new TerritoryAwardListUI, &TerritoryAwardListUI::initWithMsg, reply);
}

// The reply must not be null, as it is dereferenced once the layout has opened.
bool TerritoryAwardListUI::initWithMsg(const NetMsgTEClaimExploreAward* reply) {
    if (!openAtCentre(kExplorationLayout)) {
        return false;
    }
    showAwardItem(*reply);
    showAwardList(*reply);
    return true;
}

void TerritoryAwardListUI::showAwardItem(const NetMsgTEClaimExploreAward& reply) {
    playAwardSound();
    showFirstOf(reply.items, "1", kAward);
    // A quality of 0 means that there is no extra award, so slot 2 is hidden and slot 1 is moved.
    if (reply.quality != 0) {
        showFirstOf(reply.extraItems, "2", kExtraAward);
        return;
    }
    setShown("2", false);
    if (auto* first = getUENode("1")) {
        // The shift is relative to the present position, so this may run only once per window: an
        // item at 200 goes to 275, and a second call would take it to 350.
        first->setPositionX(first->getPositionX() + kLoneItemShift);
    }
}

// Shows just the first item, even if there are more. The caption is set for an empty list as well,
// which then has no cell.
void TerritoryAwardListUI::showFirstOf(std::span<const TerritoryProfitItem> items, const char* slot, TextId caption) {
    if (!items.empty()) {
        addItemCell(ui::Descendants(getUENode(slot)).getUENode("bg"), items.front());
    }
    ui::Descendants(getUENode(slot)).setText("tx1", caption.text());
}

void TerritoryAwardListUI::showAwardList(const NetMsgTEClaimExploreAward& reply) {
    vl::UIScrollView* list = scrollView("bbk1");
    vl_uiedit::UEComponent* pattern = getUENode("a1");
    if (reply.qualities.empty() || !pattern || !list) {
        return;
    }
    setShown("a1", false);
    // Both members are set before the rows are made, because the fill callback reads them and not
    // the reply.
    qualities_ = reply.qualities;
    reached_ = reply.quality;
    const engine::Point first(pattern->getPositionX(), boxOf("a1").origin.y);
    // The template stays hidden where it lies, under a tag that no row has.
    pattern->setTag(kTemplateTag);
    rows_ = std::make_unique<ui::RecycledRows>(
        list, first, [this](int tag) -> engine::Node* { return copyTemplate("a1", tag); },
        [this](engine::Node& row, int index) {
            // An index past the last quality leaves the row as it is.
            if (index < std::ssize(qualities_)) {
                showQuality(ui::Descendants(&row), qualities_[index]);
            }
        });
    rows_->setCount(static_cast<int>(qualities_.size()));
}

void TerritoryAwardListUI::showQuality(const ui::Descendants& row, const STerritoryExploreQualityConfig& entry) const {
    auto* name = row.find<vl_uiedit::UELabel>("ynx1");
    auto* line = row.find<vl_uiedit::UELabel>("ynx2");
    if (!name || !line) {
        return;
    }
    const auto [quality, value] = entry;
    // If quality 3 was reached, row 3 takes the colour of its rank, while 2 and 4 are grey.
    const vl::Color colour =
        quality == reached_ ? MercenaryList::getMercenaryColorByRank(quality) : vl::Color(0.5f, 0.5f, 0.5f, 1);
    // The quality is an offset from the first text: quality 2 takes the name at 1210 + 2 and the
    // line at 1220 + 2. The two ranges start ten apart, which leaves room for qualities 0 to 9.
    row.setText("ynx1", (kFirstQualityName + quality).text(), colour);
    row.setText("ynx2", (kFirstQualityLine + quality).format(value), colour);
    name->setTextAnchor(kCentreRight);
    line->setTextAnchor(kCentreLeft);
}

TerritoryAwardListUI::TerritoryAwardListUI() = default;

// Defined here, where RecycledRows is a complete type, as the unique_ptr in rows_ needs in order
// to destroy it.
TerritoryAwardListUI::~TerritoryAwardListUI() = default;

void TerritoryAwardListUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close" || name == "fh1") {
        setClosed();
    }
}

}  // namespace velora
