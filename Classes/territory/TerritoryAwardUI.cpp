#include "Classes/territory/TerritoryAwardUI.h"

#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/territory/records/TerritoryMessages.h"
#include "ui/Layout.h"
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

constexpr TextId kAward = territoryText(1208);
constexpr TextId kExtraAward = territoryText(1209);
constexpr TextId kFirstQualityName = territoryText(1210);
constexpr TextId kFirstQualityLine = territoryText(1220);

}  // namespace

bool TerritoryAwardUI::init(bool full) {
    full_ = full;
    schedule(&TerritoryAwardUI::update, 1);
    return openAtTouch(full ? kFullLayout : kPlainLayout);
}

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
    const engine::Rect slot = boxOf("a1");
    return spread(count, "nk", slot.origin.y, slot.size.width / 2 + kSlotGap, slot.size.width + kSlotGap);
}

TerritoryAwardListUI* TerritoryAwardListUI::create(const NetMsgTEClaimExploreAward* reply) {
    return engine::initialised(new TerritoryAwardListUI, &TerritoryAwardListUI::initWithMsg, reply);
}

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
    if (reply.quality != 0) {
        showFirstOf(reply.extraItems, "2", kExtraAward);
        return;
    }
    setShown("2", false);
    if (auto* first = getUENode("1")) {
        first->setPositionX(first->getPositionX() + kLoneItemShift);
    }
}

void TerritoryAwardListUI::showFirstOf(std::span<const TerritoryProfitItem> items, const char* slot, TextId caption) {
    if (!items.empty()) {
        addItemCell(ui::Descendants(getUENode(slot)).getUENode("bg"), items.front());
    }
    ui::Descendants(getUENode(slot)).setText("tx1", caption.text());
}

void TerritoryAwardListUI::showAwardList(const NetMsgTEClaimExploreAward& reply) {
    vl::UIScrollView* list = scrollView("bbk1");
    if (reply.qualities.empty() || !getUENode("a1") || !list) {
        return;
    }
    setShown("a1", false);
    const engine::Rect model = boxOf("a1");
    for (int index = 0; index < std::ssize(reply.qualities); ++index) {
        auto* row = copyTemplate("a1", index + 1);
        auto* name = ui::Descendants(row).find<vl_uiedit::UELabel>("ynx1");
        auto* line = ui::Descendants(row).find<vl_uiedit::UELabel>("ynx2");
        if (!name || !line) {
            continue;
        }
        const auto [quality, value] = reply.qualities[index];
        const vl::Color colour =
            quality == reply.quality ? MercenaryList::getMercenaryColorByRank(quality) : vl::Color(0.5f, 0.5f, 0.5f, 1);
        ui::Descendants(row).setText("ynx1", (kFirstQualityName + quality).text(), colour);
        ui::Descendants(row).setText("ynx2", (kFirstQualityLine + quality).format(value), colour);
        name->setTextAnchor(kCentreRight);
        line->setTextAnchor(kCentreLeft);
        row->setPositionY(model.origin.y + model.size.height * static_cast<float>(index));
        row->setVisible(true);
        list->addComponent(row);
    }
}

void TerritoryAwardListUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close" || name == "fh1") {
        setClosed();
    }
}

}  // namespace velora
