/*
 * Draws what the next refine level brings and costs, and sends single and quick attempts. A
 * selection or a reply leads through itemSelectUpdate to show, which either asks for missing data
 * and stops, or draws the attributes and then the cost. showCost leaves its verdict in the
 * buttons' tags and the price in their user data, and onTouched acts on those alone. Costs are
 * reckoned against bagCopy_ and money_, local figures that a single attempt lowers at once. Its
 * outcome arrives through noticeRefineResult, while a quick attempt is answered in onReceived.
 */
#include "Classes/strengthen/StrengthenRefine.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "Classes/strengthen/records/RefineMessages.h"
#include "Classes/strengthen/records/StrengthenCache.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

constexpr const char* kArea = "nk1";
constexpr const char* kTopArea = "nk2";
constexpr const char* kDescription = "k1";
constexpr const char* kTopDescription = "k3";
constexpr const char* kOnceButton = "jinghuabtn";
constexpr const char* kQuickButton = "ksqh1";
constexpr const char* kPriceLabel = "hfs1";
constexpr size_t kCostSlots = 4;
constexpr float kPriceX = 80;
constexpr float kRequirementX = 60;

// These two mark the nodes that a draw adds, so that removeDescription can find them again.
constexpr int kHeaderTag = 0xFF01;
constexpr int kColumnsTag = 0xFF02;
// What a touch of a button does: its tag, or that of the single attempt's group.
constexpr int kReadyTag = 0xFFFF;
constexpr int kCappedTag = 0xFF04;
constexpr int kLacksMaterialTag = 0xFF05;
constexpr int kNoQuickRefineTag = 0xFF03;
constexpr int kRefineScreen = 1301;

constexpr streng::Text kAtTopLevel{"strengthen", "2"};
constexpr streng::Text kNeedsHeroLevel{"strengthen", "4"};
constexpr streng::Text kNotNow{"strengthen", "11"};

StrengthenRefine* instance = nullptr;

// Takes out just the two tagged nodes, so whatever else the holder contains stays. The ordinary
// description is emptied whole in show instead.
void removeDescription(engine::Node* holder) {
    if (holder) {
        holder->removeChildByTag(kHeaderTag);
        holder->removeChildByTag(kColumnsTag);
    }
}

// A kind without an entry counts as 0, so a bonus that first appears at the next level shows up in
// full as a gain.
int32_t valueOf(const StrengthenCommon::AttrChanges& values, uint32_t kind) {
    const auto found = values.find(static_cast<uint16_t>(kind));
    return found != values.end() ? found->second : 0;
}

}  // namespace

StrengthenRefine* StrengthenRefine::getInstance() {
    return instance;
}

StrengthenRefine::StrengthenRefine(ui::UESurfaceNode* surface) : StrengthenFun(surface), money_(streng::playerMoney()) {
    NewSendHandler::listenTo<StrengRefineInfoNetMsg, StrengRefineCommonInfoNetMsg, VipLvChangeNotify>(this);
    instance = this;
}

StrengthenRefine::~StrengthenRefine() {
    // A hidden panel has already let go of the bag in setVisible.
    if (visible_) {
        releaseBag();
    }
    // A newer panel may have registered itself before this one goes. Clearing without the check
    // would make getInstance lose it.
    if (instance == this) {
        instance = nullptr;
    }
}

void StrengthenRefine::releaseBag() {
    // The bag drops the server's changes while this panel holds it: without a fetch they would be lost for good.
    if (streng::thawBag()) {
        NewSendHandler::sendNetMsg(new EquipBagPackNetMsg);
    }
}

void StrengthenRefine::setVisible(bool visible) {
    // The earlier state decides how the bag is let go below, so it is kept before being
    // overwritten.
    const bool wasVisible = std::exchange(visible_, visible);
    if (!visible) {
        surface_->setShown(kArea, false);
        surface_->setShown(kTopArea, false);
        removeDescription(surface_->getUENode(kTopDescription));
        if (wasVisible) {
            releaseBag();
        } else {
            streng::freezeBag(false);  // it held nothing: what the gem tab dropped, that tab fetches itself
        }
        return;
    }
    // Without a selection, touches and replies do nothing until a piece is picked again.
    entry_.reset();
    // These belong to the evolve panel, which shares the surface.
    for (const char* evolvePart : {"uy1", "uy2", "uy3", "uy4", "shgxz"}) {
        surface_->setShown(evolvePart, false);
    }
    for (const char* note : {"ms1", "ms2", "ms3"}) {
        surface_->setShown(note, true);
    }
    surface_->setText("ms1", kAtTopLevel.get());
    streng::freezeBag(true);
    // Drops the amounts that refineOnce took off during an earlier showing. bagCopy_ is not
    // renewed here; updateBagPack does that.
    money_ = streng::playerMoney();
}

void StrengthenRefine::itemSelectUpdate() {
    if (visible_) {
        StrengthenFun::itemSelectUpdate();
        // Some paths thaw the bag while the panel stays open, such as a quick attempt or the offer
        // of a missing material. This freezes it again.
        streng::freezeBag(true);
    }
}

// Replaces the local figures with the real ones, which undoes the deductions made by refineOnce.
// Both are taken together, so materials and coins match in time.
void StrengthenRefine::updateBagPack() {
    if (bagCopy_) {
        bagCopy_->updateWithPack(streng::playerBag());
    } else {
        bagCopy_ = engine::makeRef<Pack>(streng::playerBag());
    }
    money_ = streng::playerMoney();
}

// Asks for one thing at a time, in the order detail, level table, cost table. Each reply leads
// back here through onReceived and so to the next request.
bool StrengthenRefine::checkDataReadyNow(bool acceptsStale) {
    if (!ensureDetail(acceptsStale)) {
        return false;
    }
    StrengthenCache& cache = *StrengthenCache::getInstance();
    const StrengRefineInfoNetMsg* info = cache.getRefineInfo(item().uId);
    if (!info) {
        cache.requestRefineAttrInfo(roleId_, item().pos, item().uId);
    }
    // A request still under way is just waited for, not sent a second time.
    if (!info || !info->isComplete()) {
        return false;
    }
    if (!cache.getRefineCostNetMsg() || cache.getRefineCostNetMsg()->costs.empty()) {
        cache.requestRefineCostConfig(true, true);
        return false;
    }
    return true;
}

// With acceptsStale a detail marked as out of date is still drawn, which lets the result of an
// attempt appear without waiting for a fetch.
void StrengthenRefine::show(bool acceptsStale) {
    if (!checkDataReadyNow(acceptsStale)) {
        return;
    }
    const engine::Node* description = streng::emptied(*surface_, kDescription);
    removeDescription(surface_->getUENode(kTopDescription));

    const int level = entry_->getDetailData()->equip.strengLv;
    const bool atTop = level >= streng::topRefineLevel();
    surface_->setShown(kArea, !atTop);
    surface_->setShown(kTopArea, atTop);
    engine::Node* header = StrengthenCommon::createSimpleItemDesc(
        entry_->getPropItemDetailMsg(), description ? description->getContentSize().width : 0, kStrengRefine);
    header->setTag(kHeaderTag);
    surface_->addTo(atTop ? kTopDescription : kDescription, header);

    const StrengthenCache& cache = *StrengthenCache::getInstance();
    const StrengRefineInfoNetMsg& info = *cache.getRefineInfo(item().uId);
    if (!showAttributes(info, atTop, header->getContentSize().height - 5)) {
        return;
    }

    // The missing material is shared by the whole window. Cleared before showCost may name a new
    // one, or a touch could offer what an earlier piece lacked.
    StrengthenCommon::clearLackMaterial();
    // With a cap of 40 and a top level of 150, a piece at 39 may go on and one at 40 is capped. At
    // 150 the other area is shown and the cap no longer matters.
    const bool capped = level != streng::topRefineLevel() && static_cast<uint32_t>(level) >= info.getLevelCap();
    // The price is filed under the level to be reached: a piece at 12 looks up 13.
    const StrengCostMaterial* cost = cache.getRefineCostMaterial(item().equipPos, static_cast<uint16_t>(level + 1));
    // A capped piece may do without a price, as its label shows a requirement instead.
    if (!cost && !capped) {
        surface_->setShown(kArea, false);
        return;
    }
    // The buttons point into cost_, so showCost has to follow and renew or clear those pointers.
    cost_ = cost ? std::optional(*cost) : std::nullopt;
    showCost(capped, info.getCanQuickRefine());
    shown_ = true;
}

// Below the top level both the present and the next level must be in the table. At the top the
// next one is not needed, and the present one can be replaced by the detail's own figures.
bool StrengthenRefine::showAttributes(const StrengRefineInfoNetMsg& info, bool atTop, float y) {
    const PropItemDetailCommonData& detail = *entry_->getDetailData();
    const auto& levels = info.getAttributes();
    const auto current = levels.find(detail.equip.strengLv);
    const auto next = levels.find(detail.equip.strengLv + 1);
    if (!atTop && (current == levels.end() || next == levels.end())) {
        return false;
    }

    StrengthenCommon::AttrChanges bonuses;
    if (current != levels.end()) {
        bonuses = current->second;
    } else {
        // Reached at the top level alone, as a missing present level has ended the call otherwise.
        for (const ITEM_ATRRIBUTE& bonus : detail.equip.strengAttrs) {
            int32_t& sum = bonuses[static_cast<uint16_t>(bonus.attrType)];
            sum = vl::addClamped(sum, vl::clampTo<int32_t>(bonus.value));
        }
    }
    std::vector<ITEM_ATRRIBUTE> totals = detail.attrs;
    for (ITEM_ATRRIBUTE& total : totals) {
        // Summed in 64 bits and then clamped, so a base of 10 with a bonus of -15 gives 0 and does
        // not wrap round. Rows come from the detail's attributes: a bonus raises a row but does
        // not create one.
        total.value = vl::clampTo<uint32_t>(int64_t{total.value} + valueOf(bonuses, total.attrType));
    }
    StrengthenCommon::AttrChanges gains;
    if (!atTop) {
        for (const auto& [kind, value] : next->second) {
            // The gain is the difference between two levels, not the next level's whole bonus. A
            // base of 500 with a bonus of 120 now and 150 next shows 620 and a gain of 30.
            gains[kind] = vl::clampTo<int32_t>(int64_t{value} - valueOf(bonuses, kind));
        }
    }

    if (engine::Node* columns = StrengthenCommon::createAttrDesc(totals, atTop ? nullptr : &gains)) {
        columns->setPosition(0, y);
        columns->setTag(kColumnsTag);
        surface_->addTo(atTop ? kTopDescription : kDescription, columns);
    }
    return true;
}

engine::Node* StrengthenRefine::onceGroup() const {
    // The evolve panel has components of the same names.
    return ui::Descendants(surface_->getUENode(kArea)).getUENode("an1");
}

engine::Node* StrengthenRefine::quickButton() const {
    return surface_->getUENode(kQuickButton);
}

void StrengthenRefine::showCost(bool capped, bool allowsQuick) {
    const StrengCostMaterial cost = cost_.value_or(StrengCostMaterial());
    const auto lacking = StrengthenCommon::fillCostSlots(*surface_, "wpk", kCostSlots, bagCopy_, cost.items);
    if (!lacking.empty()) {
        // The slots that fall short come back by index, and the last of them is the material that
        // will be offered.
        StrengthenCommon::setLackMaterial(cost.items[lacking.back()]);
    }
    // Lack of material outranks the cap: a capped piece that also lacks something leads to the
    // offer, not to the notice.
    const int state = !lacking.empty() ? kLacksMaterialTag : capped ? kCappedTag : kReadyTag;
    for (engine::Node* button : {onceGroup(), quickButton()}) {
        if (button) {
            button->setTag(state);
            button->setUserData(cost_ ? &*cost_ : nullptr);
        }
    }
    // Comes after the loop because it overrides the shared state, for the quick button alone.
    if (engine::Node* quick = quickButton(); quick && !allowsQuick) {
        quick->setTag(kNoQuickRefineTag);
    }
    surface_->setShown("ll", !cost.items.empty());
    surface_->setShown("ksqh2", false);

    const ui::Descendants area(surface_->getUENode(kArea));
    const ui::Descendants group(onceGroup());
    area.setShown("an2", false);
    group.setShown("fhan1", !capped);
    engine::Node* label = group.getUENode(kPriceLabel);
    if (!label) {
        return;
    }
    // One label serves two ends: the price, or for a capped piece the hero level that is needed,
    // each with its own position.
    if (!capped) {
        label->setPositionX(kPriceX);
        streng::showPrice(group, kPriceLabel, cost.money, money_);
        return;
    }
    if (streng::config()) {
        const int heroLevel = streng::hero() ? streng::hero()->getLevel() : 0;
        // Names the level after the hero's present one: a hero at 34 reads 35. Without a hero it
        // counts from 0.
        group.setText(kPriceLabel, vl::stringFormat(kNeedsHeroLevel.get(), heroLevel + 1));
        label->setVisible(true);
        label->setPositionX(kRequirementX);
    }
    group.setTextColor(kPriceLabel, UtilExt::kTextRed);
}

void StrengthenRefine::onTouched(vl_uiedit::UEComponent* component) {
    const std::string& name = component->getName();
    engine::Node* carrier = name == kOnceButton ? onceGroup() : name == kQuickButton ? quickButton() : nullptr;
    // Coins are checked before the tag, so a player short of both coins and material is offered
    // coins first.
    if (!visible_ || !carrier || lessCoinCheck(static_cast<const StrengCostMaterial*>(carrier->getUserData())) ||
        !entry_) {
        return;
    }
    if (name == kQuickButton) {
        refineQuickly();
    } else if (entry_->getDetailData()) {
        refineOnce();
    } else {
        // Without the detail there is nothing to refine by, so the piece is selected afresh, which
        // fetches it.
        itemSelect(entry_, roleId_, worn_);
    }
}

// Having exactly the price is enough. money_ already lacks what pending attempts cost, and without
// a price the check passes.
bool StrengthenRefine::lessCoinCheck(const StrengCostMaterial* cost) const {
    const bool isShort = cost && cost->money > money_;
    if (isShort) {
        streng::offerCoins();
    }
    return isShort;
}

void StrengthenRefine::lessMaterialLogic() {
    // The bag must take changes again, so that what the player gets on the supply screen reaches
    // it.
    streng::freezeBag(false);
    streng::offerLackMaterial(kRefineScreen);
}

bool StrengthenRefine::allows(int state) const {
    if (state == kCappedTag || state == kNoQuickRefineTag) {
        kNotNow.warn(*surface_);
        return false;
    }
    if (state == kLacksMaterialTag) {
        lessMaterialLogic();
        return false;
    }
    return true;
}

void StrengthenRefine::refineOnce() {
    const engine::Node* group = onceGroup();
    if (!allows(group->getTag())) {
        return;
    }
    // Tells noticeRefineResult that a draw is due.
    shown_ = false;
    // The selection may change before the result comes, and the level must go to the piece that
    // was refined.
    refining_ = entry_;
    // No listener is given, as the outcome comes through noticeRefineResult.
    streng::request(streng::about<StrengRefineEntryNetMsg>(target()), nullptr, surface_);
    if (const auto* cost = static_cast<const StrengCostMaterial*>(group->getUserData())) {
        StrengthenCommon::calcCost(*cost, bagCopy_, nullptr);
        // With 1000 coins and a price of 300 this leaves 700, so a second touch before the result
        // is already measured against 700.
        money_ -= cost->money;
    }
}

void StrengthenRefine::refineQuickly() {
    if (allows(quickButton()->getTag())) {
        // Nothing is deducted locally here. The bag is opened to the server's changes instead, and
        // onReceived copies it when the reply comes.
        streng::freezeBag(false);
        streng::request(streng::about<StrengRefineQuickEntryNetMsg>(target()), this);
    }
}

void StrengthenRefine::onReceived(NormalNetMsg* message) {
    if (!visible_ || !entry_ || !message->succeeded()) {
        return;
    }
    if (const auto* table = message->as<StrengRefineCommonInfoNetMsg>(); table && table->costs.empty()) {
        return;  // drawing would ask for it again, without end
    }
    if (message->as<StrengRefineQuickEntryNetMsg>()) {
        // Has to precede the redraw below, which counts the materials in bagCopy_.
        updateBagPack();
        streng::playResult(true);
    }
    // A change of VIP level leaves money_ with its pending deductions. Other replies set it back
    // to the player's recorded coins.
    if (!message->as<VipLvChangeNotify>()) {
        money_ = streng::playerMoney();
    }
    itemSelectUpdate();
}

void StrengthenRefine::noticeRefineResult(bool success) {
    const ItemDataAndItemDetail* refined = std::exchange(refining_, nullptr);
    if (PropItemDetailCommonData* detail = success && refined ? refined->getDetailData() : nullptr) {
        // Raised here so that show(true) draws the new level at once: a piece at 12 becomes 13 and
        // is compared with 14. It must come before that draw.
        ++detail->equip.strengLv;
    }
    streng::playResult(success);
    // Skipped if another reply has already redrawn the panel since the attempt was sent.
    if (visible_ && entry_ && !shown_) {
        show(true);
    }
    if (StrengthenCommon* window = StrengthenCommon::getInstance()) {
        window->updateGS();
    }
}

// Neither fetches nor redraws. The mark makes the next ensureDetail that refuses stale data ask
// the server, whose answer replaces a level raised locally.
void StrengthenRefine::revertIfRefineError(uint64_t roleId, uint16_t slot) {
    const Pack* worn = MainController::userData->getEquipPack();
    if (roleId != streng::playerRoleId()) {
        const MercenaryData* mercenary = MercenaryList::getInstance()->getMercenaryDataByID(roleId);
        worn = mercenary ? mercenary->getMercenaryInfo()->getMercenaryEquip()->getPack() : nullptr;
    }
    const ItemDataAndItemDetail* entry = worn ? worn->getItemAndDetail(slot) : nullptr;
    if (PropItemDetailCommonData* detail = entry ? entry->getDetailData() : nullptr) {
        detail->isRecycled = true;
    }
}

engine::Node* StrengthenRefine::getPlayerHelpNode(const std::string& name) const {
    const int tag = vl::stringToInt(name);
    const ui::UEPScrollPan* roles = surface_->getUEScrollPan("ggfk");
    if (tag == -1 || !roles) {
        return nullptr;
    }
    return ui::Descendants(roles->getUIScrollView()->getComponentByTag<ui::UEPCanvas>(tag)).getUENode("txbq");
}

void StrengthenRefine::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == "goto_1") {
        GotoUI::withMainAndSubIndex(streng::kDailyTaskScreen);
    } else if (actionName(event) == "goto_2") {
        GotoUI::withMainAndSubIndex(streng::kShopScreen);
        streng::freezeBag(false);
    }
}

}  // namespace velora
