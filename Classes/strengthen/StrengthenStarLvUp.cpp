/*
 * Runs the window in which a piece of equipment is tried for its next star. Opening it asks the
 * server for the star state, and that reply, kept in state_, drives the drawing of slots, costs,
 * buttons and success rate. An attempt leaves its result in lastResult_ and fetches the detail and
 * the star state anew, so the result is animated when the fresh state is drawn. The chosen rate
 * item is held in rateItem_ and checked against the bag whenever the state is redrawn.
 */
#include "Classes/strengthen/StrengthenStarLvUp.h"

#include <algorithm>
#include <array>

#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/Pack.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"

namespace velora {
namespace {

constexpr const char* kLayout = "qianghua/ui_zhuangbei_fumo.gui.xml";
constexpr const char* kStarsLabel = "fmms3";
constexpr const char* kMagicLabel = "fmms4";
constexpr const char* kStarRow = "xk";
constexpr const char* kRateLabel = "cgl2";
constexpr const char* kRateItemSlot = "glclk";
// One group of buttons is for when all materials are there, the other for a shortage.
constexpr const char* kReadyGroup = "ksnk";
constexpr const char* kStarButton = "jns";
constexpr const char* kTierButton = "jnsj";
constexpr const char* kShortGroup = "ksnk1";
constexpr const char* kShortStarButton = "jns1";
constexpr const char* kShortTierButton = "jnsj1";
/// What the four buttons carry once a price is shown for them.
constexpr int kPricedButtonTag = 1;

/// The window's tag, and its form in the script that tells where to get a material.
constexpr int kScreen = 1360;
constexpr int kRateItemShortage = 2;
// Until the reply tells the real number, this many slots are drawn, all dark.
constexpr int kSlotsBeforeReply = 5;
constexpr float kListX = 44;
/// Where the materials are won.
constexpr const char* kTrialLayout = "shilian/ui_shilian.gui.xml";

constexpr streng::Text kNoRateItem{"warning", "1"};

}  // namespace

// There may be no surface, since init can fail in open. Otherwise the listener must go, so that no
// surface event reaches a destroyed window.
StrengthenStarLvUp::~StrengthenStarLvUp() {
    if (ui::UEEditDecode* decoder = getSurface() ? getSurface()->getMyEdit() : nullptr) {
        decoder->removeGlobalListener(this);
    }
}

bool StrengthenStarLvUp::init(ItemDataAndItemDetail* entry, uint64_t roleId) {
    setTag(kScreen);
    if (!open(kLayout, entry, roleId)) {
        return false;
    }
    // Only after open has succeeded, because the decoder belongs to the surface.
    getSurface()->getMyEdit()->addGlobalListener(this);
    fillSlot(0, kSlotsBeforeReply);
    fillEquipDetailData();
    requestStarInfo();
    return true;
}

// Replacing asked_ leaves state_ alone, so the window keeps showing and pricing by the last answer
// until the new one arrives.
void StrengthenStarLvUp::requestStarInfo() {
    // Kept, so that it waits for its reply for as long as it takes; dropping the one before withdraws it.
    asked_ = engine::makeRef<StrengStarLvUpConNetMsg>(piece_.roleId, piece_.slot, piece_.itemId);
    asked_->setAutoRelease(false);
    NewSendHandler::sendNetMsg(asked_, this, true, true);
}

void StrengthenStarLvUp::onReceived(NormalNetMsg* message) {
    // An attempt is handled first and whatever its outcome, since a failure has to be shown too.
    // The other replies count only when they succeed; a failed one leaves the window as it was.
    if (message->as<StrengStarLvUpEntryNetMsg>()) {
        onAttempt(message->succeeded());
    } else if (message->succeeded() && streng::isWornDetail(*message)) {
        onDetail();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &StrengthenStarLvUp::onStarInfo, &StrengthenStarLvUp::onRate,
                            &StrengthenStarLvUp::onRateItems);
    }
}

void StrengthenStarLvUp::onAttempt(bool success) {
    // Set before the new state is requested: drawing that state is what consumes the result.
    lastResult_ = success;
    streng::playResult(success);
    streng::refetchDetail(*entry_, this);
    requestStarInfo();
}

void StrengthenStarLvUp::onStarInfo(StrengStarLvUpConNetMsg& state) {
    state_ = &state;
    fillStarInfoData();
}

void StrengthenStarLvUp::fillEquipDetailData() {
    streng::showEnchantedItem(*this, *entry_);
    // The star picture is added as a child, so the one from an earlier call has to be removed
    // first or they would pile up.
    streng::emptied(*this, kStarsLabel);
    if (detail().equip.starLv > 0) {
        addTo(kStarsLabel, StrengthenCommon::createStarLv(detail().equip.starLv));
        setText(kMagicLabel, streng::magicName(detail()));
    } else {
        setText(kStarsLabel, streng::kNoMagic.get());
        setText(kMagicLabel, streng::kNoMagic.get());
    }
    streng::showAttributes(getUENode("ga"), detail().equip.magic.attrs, 2);
}

void StrengthenStarLvUp::fillStarInfoData() {
    if (!state_) {
        return;
    }
    fillSlot(state_->getStar(), state_->getTopStar());
    fillItemCost();
    // With a rate item the label is blanked by -1 until onRate brings the raised chance; without
    // one the base rate shows at once, 35 as "35%".
    updateSuccessRatio(fillRatioCost() ? -1 : static_cast<int>(state_->getBaseRate()));
}

// Hides the whole row first, so slots beyond the tier's count stay hidden. With 3 lit of 5, slots
// 1 to 3 show the bright picture and 4 and 5 the dark one. A slot number that lacks either picture
// in the layout ends the loop.
void StrengthenStarLvUp::fillSlot(int lit, int slots) {
    engine::Node* row = getUENode(kStarRow);
    if (!row) {
        return;
    }
    row->setChildrenVisible(false);
    for (int slot = 1; slot <= slots; ++slot) {
        engine::Node* bright = getUENode(vl::stringFormat("dx{0%d}", slot));
        engine::Node* dark = getUENode(vl::stringFormat("dw{0%d}", slot));
        if (!bright || !dark) {
            break;
        }
        bright->setVisible(slot <= lit);
        dark->setVisible(slot > lit);
    }

    // Taking the result out makes it play once; later redraws of the same state find nothing to
    // animate.
    const std::optional<bool> success = std::exchange(lastResult_, std::nullopt);
    if (auto* effect = success ? UtilExt::createSimpleAnimatFromConfig(*success ? "fumochenggong" : "fumoshibai", false)
                               : nullptr) {
        effect->setEnableCyc(false);
        effect->setLifeEndWithPlayEnd(true);
        effect->setPosition(row->getContentSize().center());
        row->addChild(effect);
        effect->play();
    }
}

void StrengthenStarLvUp::fillItemCost() const {
    if (!state_) {
        return;
    }
    const StrengCostMaterial& cost = state_->getCost();
    // Holds indexes into cost.items. The last one short is remembered, and offerLackMaterial later
    // leads the player to it.
    const auto lacking =
        StrengthenCommon::fillCostSlots(*this, "clk", cost.items.size(), streng::playerBag(), cost.items);
    StrengthenCommon::clearLackMaterial();
    if (!lacking.empty()) {
        StrengthenCommon::setLackMaterial(cost.items[lacking.back()]);
    }

    // At 5 stars of 5 in tier 2 of 3, the tier buttons replace the star buttons. In tier 3 of 3
    // nothing is left to buy, so buttons and rate give way to "msmax" and no price is drawn.
    const bool tierIsFull = state_->getStar() >= state_->getTopStar();
    if (tierIsFull && state_->getTier() >= state_->getTopTier()) {
        for (const char* part : {kReadyGroup, kShortGroup, "cgl1", kRateLabel}) {
            setShown(part, false);
        }
        setShown("msmax", true);
        return;
    }
    setShown(kTierButton, tierIsFull);
    setShown(kShortTierButton, tierIsFull);
    setShown(kStarButton, !tierIsFull);
    setShown(kShortStarButton, !tierIsFull);
    const std::array buttons{getUENode(kTierButton), getUENode(kShortTierButton), getUENode(kStarButton),
                             getUENode(kShortStarButton)};
    if (std::ranges::all_of(buttons, [](const engine::Node* button) { return button != nullptr; })) {
        for (engine::Node* button : buttons) {
            button->setTag(kPricedButtonTag);
        }
    }
    // Materials alone choose the group. Too little money only colours the price here, and levelUp
    // deals with it on the tap.
    setShown(kReadyGroup, lacking.empty());
    setShown(kShortGroup, !lacking.empty());
    streng::showPrice(*this, lacking.empty() ? "tlsl1" : "tlsl2", cost.money, streng::playerMoney());
}

void StrengthenStarLvUp::updateSuccessRatio(int percent) const {
    setText(kRateLabel, percent > 0 ? std::to_string(percent) + '%' : std::string());
}

void StrengthenStarLvUp::createLittlePack() {
    if (!state_) {
        return;
    }
    // The state names the type and subtype of item that can raise the rate, so the list cannot be
    // asked for before the first reply.
    if (ownsAny(state_->getRateItemType(), state_->getRateItemSubtype(), kRateItemShortage)) {
        requestList(StrengMagicItemBagNetMsg::kRateItems, [](engine::Node& panel) { panel.setPositionX(kListX); });
    } else {
        warn(kNoRateItem.getOrEmpty());
    }
}

void StrengthenStarLvUp::onRateItems(StrengMagicItemBagNetMsg& reply) {
    showList(reply.getItems(), [](const StrengItemInfo& item, const ui::NamedComponents& row, vl::UICompoment& textArea,
                                  engine::Node& name) {
        // A copy, widened by the hidden "dfv" component: an area 200 wide beside a spare of 60
        // gives words 260 wide. The area itself keeps its size, which is why its clipping is
        // turned off below.
        engine::Size box = textArea.getContentSize();
        if (engine::Node* spare = row.getUENode("dfv")) {
            spare->setVisible(false);
            box.width += spare->getContentSize().width;
        }
        textArea.setClipBounds(false);
        name.setPositionY(10);
        engine::Label* words = engine::Label::create(item.description, "song", 20, box, engine::TextAlignment::Left);
        // The flip turns about the anchor set next, so both are needed to lay the words on the
        // area's side of its origin.
        words->setScaleY(-1);
        words->setAnchorPoint({0, 1});
        textArea.addChild(words);
    });
}

bool StrengthenStarLvUp::onPicked(uint32_t templateId) {
    updateRatioCost(templateId);
    return true;
}

// Choosing none returns to the base rate. An id of which the bag holds nothing leaves rateItem_
// unchanged. Otherwise one piece is the cost, with icon and quality taken from the first entry
// found.
void StrengthenStarLvUp::updateRatioCost(uint32_t templateId) {
    showPicked(kRateItemSlot, templateId != 0);
    if (templateId == 0) {
        rateItem_.reset();
        updateSuccessRatio(static_cast<int>(state_->getBaseRate()));
    } else if (const auto owned = streng::playerBag()->getItemsByTempId(templateId); !owned.empty()) {
        rateItem_ = StrengCostMaterial::CostItem{templateId, owned.front()->icon, 1, owned.front()->quality};
        fillRatioCost();
    }
}

bool StrengthenStarLvUp::fillRatioCost() {
    if (!rateItem_) {
        return false;
    }
    ItemShow* cell = nullptr;
    if (!StrengthenCommon::fillUnitCostMaterial(streng::playerBag(), getUENode(kRateItemSlot), &*rateItem_, &cell)) {
        // This cannot loop: the 0 case clears rateItem_ and does not call back here.
        updateRatioCost(0);
        return false;
    }
    if (cell) {
        cell->setItemAction(static_cast<int>(rateItem_->templateId), this);
    }
    request(streng::about<StrengStarPropRatioNetMsg>(piece_, rateItem_->templateId));
    return true;
}

void StrengthenStarLvUp::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // Star and tier attempts send the same request, which does not say which of the two was
    // tapped.
    if (name == kStarButton || name == kTierButton) {
        levelUp();
    } else if (name == kShortStarButton || name == kShortTierButton) {
        streng::offerLackMaterial(kScreen);
    }
}

void StrengthenStarLvUp::levelUp() {
    // With a price of 500, 499 coins lead to the offer and 500 send the attempt. A template id of
    // 0 in the request means that no rate item is used.
    if (state_ && streng::playerMoney() < state_->getCost().money) {
        streng::offerCoins();
    } else {
        request(streng::about<StrengStarLvUpEntryNetMsg>(piece_, rateItem_ ? rateItem_->templateId : 0));
    }
}

// Materials may have been won on the trial screen, so costs and rate item are checked against the
// bag again, using the state already held.
void StrengthenStarLvUp::onDestorySurface(ui::UESurfaceNode* surface) {
    if (isRunning() && surface->getConfigXmlName() == kTrialLayout) {
        fillStarInfoData();
    }
}

}  // namespace velora
