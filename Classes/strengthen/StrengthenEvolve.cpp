/*
 * Shows what a piece of equipment would evolve into and at what price, and sends the request to
 * evolve it. Three answers are needed in turn: the piece's own details, the conditions, and the
 * details of the evolved form. Each reply selects the piece again, which carries the chain one
 * step further until there is enough to draw. The conditions are kept by the piece's uId, with the
 * evolved details inside them. showCost leaves the outcome in the tag and user data of the
 * button's group, and onTouched acts on it.
 */
#include "Classes/strengthen/StrengthenEvolve.h"

#include <algorithm>

#include "Classes/app/GameScene.h"
#include "Classes/battle/effects/ParticleMercenaryTrained.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/strengthen/StrengthenShared.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr const char* kArea = "nk3";
constexpr const char* kTopArea = "nk2";
constexpr const char* kPresentHolder = "hj1";
constexpr const char* kEvolvedHolder = "hjr2";
constexpr const char* kRequirementLabel = "jlyq";
constexpr const char* kEvolveButton = "fh1";
constexpr const char* kEffectLayer = "k4";
constexpr size_t kCostSlots = 4;

constexpr const char* kBurstFile = "ui_edit/res/big_picture/donghua/particle/baodian.plist";
// What a touch of the evolve button does, by the tag of its group.
constexpr int kReadyTag = 0;
constexpr int kLacksMaterialTag = 25;
constexpr int kLacksFirstMaterialTag = 15;
constexpr int kLevelTooLowTag = 9;

constexpr float kFlightSeconds = 1;
constexpr int kBurstTag = 100;

// The forms of the script that tells where to get a material.
constexpr int kMaterialForm = 1302;
constexpr int kFirstMaterialForm = 1363;
constexpr int kSpecialPartForm = 5001;

constexpr streng::Text kRequirement{"strengthen", "1"};
constexpr streng::Text kFullyEvolvedNote{"strengthen", "3"};
constexpr streng::Text kLevelTooLow{"strengthen", "9"};
constexpr streng::Text kLacksSpecialMaterial{"strengthen", "25"};

}  // namespace

// Both areas start hidden, and showItem shows the right one once its data is there.
void StrengthenEvolve::setVisible(bool visible) {
    visible_ = visible;
    surface_->setShown(kArea, false);
    surface_->setShown(kTopArea, false);
    if (!visible) {
        return;
    }
    if (engine::Node* top = surface_->getUENode(kTopArea)) {
        // Everything in the top area is hidden first, so that only the parts named below appear in
        // it.
        top->setChildrenVisible(false);
    }
    for (const char* part : {"uy1", "uy2", "uy3", "uy4", "k3", "shgxz", "ms1"}) {
        surface_->setShown(part, true);
    }
    surface_->setText("ms1", kFullyEvolvedNote.get());
    // No piece is chosen yet, and touches on the button and the cells are ignored until one is.
    entry_.reset();
}

// Asks for whatever is missing next and returns true only when all of it is there. It is meant to
// be called again after each reply, when it passes the steps already answered.
bool StrengthenEvolve::checkDataReadyNow() {
    if (!ensureDetail()) {
        return false;
    }
    // A reference into the map, so a request assigned to it is kept under the piece's uId. The
    // first look at a piece leaves a null entry here.
    engine::Ref<StrengEvolveConNetMsg>& condition = conditions_[item().uId];
    // There is no evolved form to ask about, so the conditions alone are enough.
    if (condition && condition->fullyEvolved) {
        return true;
    }
    if (needsAsking(condition.get())) {
        // A new request is made only if there is none or the last one has been answered; one still
        // open is used again.
        if (!condition || condition->isComplete()) {
            condition = engine::makeRef<StrengEvolveConNetMsg>(roleId_, item().pos, item().uId);
            condition->setAutoRelease(false);  // kept, so it waits for its reply for as long as it takes
        }
        // Being fully evolved comes as a failure, whose text is not for the player.
        askKept(condition.get(), false);
    }
    if (!condition->isComplete()) {
        return false;
    }
    // Kept inside the conditions, so replacing those also lets go of the evolved details that
    // belonged to them.
    engine::Ref<EquipEvolveDetailNetMsg>& evolved = condition->detailRequest;
    if (needsAsking(evolved.get())) {
        if (!evolved || evolved->isComplete()) {
            evolved = engine::makeRef<EquipEvolveDetailNetMsg>(roleId_, item().pos, item().uId);
            evolved->setAutoRelease(false);
        }
        askKept(evolved.get());
    }
    return evolved->getDetailData() != nullptr;
}

// Does nothing until the data is complete, and is reached again when a reply selects the piece
// anew.
void StrengthenEvolve::showItem() {
    if (!checkDataReadyNow()) {
        return;
    }
    const StrengEvolveConNetMsg& condition = *conditions_[item().uId];
    surface_->setShown(kArea, !condition.fullyEvolved);
    surface_->setShown(kTopArea, condition.fullyEvolved);
    // Must return before showBothForms, which reads the evolved details without a check; a fully
    // evolved piece may have none.
    if (condition.fullyEvolved) {
        showFullyEvolved();
        return;
    }
    showBothForms(condition);
    showCost(condition);
    shown_ = true;
}

// Replaces whatever the holder had. The action tag is what itemAction later uses to tell the two
// cells apart.
ItemShow* StrengthenEvolve::showCell(const char* holder, int icon, int quality, Cell which) {
    ItemShow* cell = streng::addCell(streng::emptied(*surface_, holder), icon, quality);
    cell->setItemAction(which, this);
    return cell;
}

void StrengthenEvolve::showFullyEvolved() {
    const PropItemDetailCommonData& detail = *entry_->getDetailData();
    showCell("uy1", detail.icon, detail.quality, kPresentCell)->setLv(detail.equip.strengLv);
    surface_->setText("uy4", detail.name, streng::qualityColor(detail.quality));
    streng::emptied(*surface_, "shgxz");
    surface_->addTo("shgxz", StrengthenCommon::createAttrDesc(detail.attrs));
}

void StrengthenEvolve::showBothForms(const StrengEvolveConNetMsg& condition) {
    const PropItemDetailCommonData& detail = *entry_->getDetailData();
    streng::showLevels(*showCell(kPresentHolder, detail.icon, detail.quality, kPresentCell), detail);
    surface_->setText("gfc1", detail.name, streng::qualityColor(detail.quality));

    const int quality = condition.getEvolvedQuality();
    ItemShow* cell = showCell(kEvolvedHolder, static_cast<int>(condition.getEvolvedIcon()), quality, kEvolvedCell);
    cell->setTag(static_cast<int>(condition.getEvolvedTemplateId()));
    // The evolved cell is given the present piece's levels too.
    streng::showLevels(*cell, detail);
    surface_->setText("gfc2", condition.getEvolvedName(), streng::qualityColor(quality));

    const auto& evolved = condition.detailRequest->getDetailData()->attrs;
    StrengthenCommon::AttrChanges changes;
    // Pairs the attributes by type: 120 now and 150 evolved gives a change of 30. One that the
    // evolved form lacks gets 0, and one that only the evolved form has is not listed.
    for (const ITEM_ATRRIBUTE& present : detail.attrs) {
        const auto same = std::ranges::find(evolved, present.attrType, &ITEM_ATRRIBUTE::attrType);
        // Widened before the subtraction, so that it cannot overflow 32 bits, and then limited to
        // what the change can hold.
        changes.emplace(present.attrType,
                        same != evolved.end() ? vl::clampTo<int32_t>(int64_t{same->value} - present.value) : 0);
    }
    streng::emptied(*surface_, "qhxms");
    surface_->addTo("qhxms", StrengthenCommon::createAttrDesc(detail.attrs, &changes));
}

// Fills the cost slots and decides what a touch of the button will do. Missing coins are not part
// of that state; onTouched checks them.
void StrengthenEvolve::showCost(const StrengEvolveConNetMsg& condition) {
    const int required = condition.getRequiredRefineLevel();
    const bool isBelow = entry_->getDetailData()->equip.strengLv < required;
    const bool needsLevel = !streng::isSpecialPart(item().equipPos);
    surface_->setShown(kRequirementLabel, needsLevel);
    surface_->setText(kRequirementLabel, vl::stringFormat(kRequirement.get(), required),
                      isBelow ? UtilExt::kTextRed : vl::COLOR_WHITE);

    // Copied into a member because the group's user data points at it long after this method has
    // returned.
    cost_ = condition.getCost();
    const auto lacking = StrengthenCommon::fillCostSlots(*surface_, "kw", kCostSlots, streng::playerBag(), cost_.items);
    StrengthenCommon::clearLackMaterial();
    int state = kReadyTag;
    void* shown = &cost_;
    if (!lacking.empty()) {
        // The first missing material is the one offered to the player.
        StrengthenCommon::setLackMaterial(cost_.items[lacking.front()]);
        state = kLacksMaterialTag;
    }
    // A level too low outranks missing materials. With level 7 of a required 10, an ordinary piece
    // gets tag 9 even if all materials are there, while a special part with all of them stays
    // ready. At a sufficient level, lacking the first material gives 15 and lacking only a later
    // one gives 25.
    if (isBelow && (needsLevel || !lacking.empty())) {
        state = kLevelTooLowTag;
    } else if (!lacking.empty() && lacking.front() == 0) {
        state = kLacksFirstMaterialTag;
        shown = StrengthenCommon::getUnitCostItem(surface_->getUENode("kw1"));
    }
    surface_->setShown("ll", !cost_.items.empty());

    const ui::Descendants area(surface_->getUENode(kArea));
    area.setShown("an2", false);
    if (engine::Node* group = buttonGroup()) {
        group->setTag(state);
        // A plain pointer, either to cost_ or to the first material's cell, and the tag does not
        // say which; onTouched finds out by comparing it with the address of cost_.
        group->setUserData(shown);
    }
    streng::showPrice(ui::Descendants(buttonGroup()), "hfs1", cost_.money, streng::playerMoney());
}

engine::Node* StrengthenEvolve::buttonGroup() const {
    // The refine panel has components of the same names.
    return ui::Descendants(surface_->getUENode(kArea)).getUENode("an1");
}

// Acts on the state that showCost stored, the shortages before the coins.
void StrengthenEvolve::onTouched(vl_uiedit::UEComponent* component) {
    const engine::Node* group = buttonGroup();
    if (!visible_ || !entry_ || !group || component->getName() != kEvolveButton) {
        return;
    }
    const int state = group->getTag();
    // The user data is the price unless it is the first material's cell.
    const StrengCostMaterial* cost = group->getUserData() == &cost_ ? &cost_ : nullptr;
    if (state == kLevelTooLowTag || state == kLacksFirstMaterialTag || state == kLacksMaterialTag) {
        warningCost(state, group->getUserData());
    } else if (cost && streng::playerMoney() < cost->money) {
        streng::offerCoins();
    } else {
        streng::request(streng::about<StrengEvolveEntryNetMsg>(target()), this);
        // Remembered because onEvolved looks the piece up again by its slot in the pack.
        pendingSlot_ = item().pos;
        shown_ = false;
    }
}

// Tells the player what is missing, by a warning or by offering ways to get the material. Says
// nothing while there is no configuration.
void StrengthenEvolve::warningCost(int state, const void* shown) const {
    if (!streng::config()) {
        return;
    }
    const bool lacksFirst = state == kLacksFirstMaterialTag;
    if (state == kLevelTooLowTag) {
        kLevelTooLow.warn(*surface_);
    } else if (item().equipPos == streng::kSecondSpecialPart) {
        kLacksSpecialMaterial.warn(*surface_);
        // Only a cell that is still in its slot is opened.
        const ItemShow* cell = StrengthenCommon::getUnitCostItem(surface_->getUENode("kw1"));
        // The stored pointer is only compared, never followed; the window is opened on the cell
        // that was just looked up.
        if (lacksFirst && cell && cell == shown) {
            StrengthenCommon::createItemDetail(cell, "paper");
        }
    } else {
        const int usualForm = lacksFirst ? kFirstMaterialForm : kMaterialForm;
        // The first special part has one form for all its materials; for other pieces the form
        // depends on whether the first material is the one missing.
        streng::offerLackMaterial(item().equipPos == streng::kFirstSpecialPart ? kSpecialPartForm : usualForm);
        // Thawed so that materials gained elsewhere can reach the bag.
        streng::freezeBag(false);
    }
}

void StrengthenEvolve::onReceived(NormalNetMsg* message) {
    auto* condition = message->as<StrengEvolveConNetMsg>();
    // Tested before success, because this answer arrives as a failure and would otherwise be
    // dropped by the return below.
    if (condition && condition->getResult() == StrengEvolveConNetMsg::kFullyEvolved) {
        condition->fullyEvolved = true;
    } else if (!message->succeeded()) {
        return;
    }
    if (visible_ && message->as<StrengEvolveEntryNetMsg>()) {
        onEvolved();
    } else {
        // Selecting the same piece again lets checkDataReadyNow go on from the reply that has just
        // come. A reply about evolving also ends here if the panel has been hidden meanwhile.
        itemSelect(entry_, roleId_, worn_);
    }
}

// The avatar and the score are refreshed through the common panel because the evolved piece may
// change both. The piece is then read anew from its slot, as entry_ still describes it from
// before.
void StrengthenEvolve::onEvolved() {
    streng::playResult(true);
    playParticleFlyEffect();
    StrengthenCommon::getInstance()->updateMercenaryAvatar();
    StrengthenCommon::getInstance()->updateGS();
    itemSelect(worn_->getItemAndDetail(pendingSlot_), roleId_, worn_);
}

// Sends a comet from the present cell to the evolved one and sets off the burst after a second. If
// a component is missing it returns before the button is disabled, so the button cannot stay that
// way.
void StrengthenEvolve::playParticleFlyEffect() {
    const engine::Node* from = surface_->getUENode(kPresentHolder);
    const engine::Node* to = surface_->getUENode(kEvolvedHolder);
    engine::Node* layer = surface_->getUENode(kEffectLayer);
    if (!from || !to || !layer) {
        return;
    }
    auto* comet = ParticleMercenaryTrained::create(from->getPosition(), to->getPosition(), 0);
    comet->setPosition(from->getPosition());
    layer->addChild(comet, 9);
    // The panel may be gone by the time the flight ends, so the callback holds it weakly and
    // checks.
    const auto burst = [panel = engine::Weak(this)] {
        if (panel) {
            panel->playParticleBombEffect();
        }
    };
    layer->runAction(engine::act::sequence(engine::act::delay(kFlightSeconds), engine::act::call(burst)));
    // No second evolution can be started while the comet flies; playParticleBombEffect enables the
    // button again.
    surface_->setEnabled(kEvolveButton, false);
}

void StrengthenEvolve::playParticleBombEffect() {
    const engine::Node* cell = surface_->getUENode(kEvolvedHolder);
    engine::Node* layer = surface_->getUENode(kEffectLayer);
    // The burst of the evolution before may still be there, and its tag finds it.
    layer->removeChildByTag(kBurstTag);
    if (engine::Node* burst = engine::ParticleEmitter::createFromFile(kBurstFile)) {
        burst->setScale(-1);
        burst->setAnchorPoint({0.5f, 0.5f});
        burst->setPosition(cell->getPosition() + cell->getContentSize().center());
        // One level above the comet, so the burst is drawn over it.
        layer->addChild(burst, 10, kBurstTag);
    }
    surface_->setEnabled(kEvolveButton, true);
}

// The present cell opens the piece the player owns, the other one the evolved form.
void StrengthenEvolve::itemAction(ui::UIComponent* source, ui::ActionEvent*) {
    if (!entry_) {
        return;
    }
    if (source->getEventActionTag() == kPresentCell) {
        // Looked up with find, because indexing the map would leave an empty entry for a piece not
        // asked about yet.
        openWindow(ItemDetail::create(StrengthenCommon::getInstance()->getRolePack(), entry_, nullptr));
    } else if (const auto kept = conditions_.find(item().uId); kept != conditions_.end() &&
                                                               kept->second->detailRequest &&
                                                               kept->second->detailRequest->getDetailData()) {
        openWindow(ItemDetail::create(kept->second->detailRequest));
    } else {
        // The evolved details have not come yet, so the window is given a request of its own.
        openWindow(ItemDetail::create(streng::about<EquipEvolveDetailNetMsg>(target())));
    }
}

void StrengthenEvolve::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == "goto_1") {
        GotoUI::withMainAndSubIndex(streng::kDailyTaskScreen);
    } else if (actionName(event) == "goto_2") {
        GotoUI::withMainAndSubIndex(streng::kShopScreen);
    }
}

}  // namespace velora
