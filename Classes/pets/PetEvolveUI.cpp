/*
 * Shows what a pet card becomes by evolving, sends the evolution, and presents the new card before
 * closing. Opening or resetting the window copies the card's details and asks the manager for a
 * preview; the reply fills both sides and the costs, and is kept because the evolve button and the
 * success panel need it. A successful evolution opens that panel, which a touch or a timer ends
 * together with the window. Replies reach the window through onReceived, so it takes itself off
 * the send handler when it is destroyed.
 */
#include "Classes/pets/PetEvolveUI.h"

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSprite.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "Classes/player/RoleShow.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

using vl::stringFormat;

constexpr const char* kLayout = "chongwu/ui_chongwu10.gui.xml";
constexpr const char* kSuccessLayout = "chongwu/ui_chongwu1.gui.xml";
constexpr const char* kWhite = "ffffffff";
constexpr const char* kGreen = "ff00ff00";
constexpr int kStarCount = 4;
constexpr int kLabels = 4;
constexpr int kArrows = 3;
constexpr int kPanelZ = 6;
// Lower than the panel's order, so the dark layer lies beneath the panel although it is added
// after it.
constexpr int kDarkZ = 5;
constexpr int kDarkTag = -65535;
constexpr unsigned char kDarkAlpha = 150;
constexpr float kSuccessSeconds = 3;
/// The per-quality texts of section "desc" start after this key.
constexpr int kQualityTexts = 29;
constexpr Sound kEvolveSound{43};

// Makes a card of one side of the preview, so that the ordinary card fill can draw it. The side
// gives no kind, so the card is set to kind 1 and not an experience card. Fields not named here
// keep what the card held.
void fillSide(PetCardInfo& card, const PetEvolveInfo& side) {
    card.quality = side.quality;
    card.stars = side.stars;
    card.modelId = side.modelId;
    card.name = side.name;
    card.power = side.power;
    card.element = side.element;
    // A level of 300 would come out as 44, since only the low 8 bits stay.
    card.level = static_cast<uint8_t>(side.level);  // the card keeps 8 bits
    card.levelCap = static_cast<uint8_t>(side.levelCap);
    card.kind = 1;
    card.expCard = 0;
}

}  // namespace

PetEvolveUI* PetEvolveUI::create(PetCardDetailInfo* detail, PetCardListItem* listCard) {
    return engine::initialised(new PetEvolveUI, [&](auto* window) { return window->init(detail, listCard); });
}

PetEvolveUI::~PetEvolveUI() {
    // The requests are sent with this window as their receiver, and a reply may still be on its
    // way when it goes.
    NewSendHandler::removeCallBack(this);
}

// The layout must be loaded before reset, which looks up its parts by name. Without details or
// layout it fails before anything is stored; a null `listCard` is accepted.
bool PetEvolveUI::init(PetCardDetailInfo* detail, PetCardListItem* listCard) {
    if (!detail || !loadLayout(kLayout)) {
        return false;
    }
    listCard_ = listCard;
    growFromTouch();
    SceneBuilderBaseLayer::addStandTo(getUEImageBox("dw"));
    reset(detail, false);
    return true;
}

// `detail` must not be null. The window keeps its own copy, so the caller's may go afterwards; the
// second parameter is ignored.
void PetEvolveUI::reset(PetCardDetailInfo* detail, bool) {
    detail_ = std::make_unique<PetCardDetailInfo>(*detail);
    const PetCardInfo& card = detail_->card;
    for (int label = 1; label <= kLabels; ++label) {
        setShown(stringFormat("jt{0%d}", label), false);
        setShown(stringFormat("sjw{0%d}", label), false);
    }
    // The reply has to arrive after reset returns. If it were handled within this call, the loop
    // below would hide the two cards and the costs again.
    pets::manager().evolvePreview(card.cardId, this);
    for (const char* name : {"expsk", "titleshow1", "jhq", "jhh", "shdj1", "shdj2", "shdj3"}) {
        setShown(name, false);
    }
    // Until a preview says that the card can evolve, "titleshow2" stands in place of "titleshow1",
    // the part that starts the evolution.
    setShown("titleshow2", true);
    setText("mks3", pets::text("desc", "24"));
    setShown("mks4", false);
    // A card of quality 3 takes the text with key "32", as 29 + 3 = 32.
    canvasSetString(getUENode("bfd3"), pets::text("desc", std::to_string(card.quality + kQualityTexts)));
    setText("mz", card.name);
    for (int star = 1; star <= kStarCount; ++star) {
        setShown(stringFormat("xx{0%d}", star), star <= card.stars);
        setShown(stringFormat("x{0%d}", star), star < card.quality);
    }
    // The level is red until it reaches the cap, and white once it has.
    const std::string levelColour = card.level != card.levelCap ? UtilExt::kTextRed.markup() : kWhite;
    canvasSetString(getUENode("bfd1"), pets::text("desc", "21", levelColour, card.level, card.levelCap));
    canvasSetString(getUENode("bfd2"), pets::text("desc", "22", kWhite, card.power));
    pets::showOnStand(getUENode("dw"), card.modelId);
    pets::manager().fillElementImg(card.element, getUEImageBox("sx"));
    setText("exp2", "");
}

void PetEvolveUI::fillPreViewInfo(NormalNetMsg* reply) {
    auto* preview = reply->as<PetCardEvoPreviewNetMsg>();
    if (!preview) {
        return;
    }
    // Kept beyond this call: the evolve button reads the card id from it and the success panel the
    // evolved side.
    evolvePreview_ = preview;
    fillSide(before_, preview->before);
    fillSide(after_, preview->after);
    setShown("titleshow1", preview->canEvolve);
    setShown("titleshow2", !preview->canEvolve);
    for (int arrow = 1; arrow <= kArrows; ++arrow) {
        canvasSetString(getUENode(stringFormat("jt{0%d}", arrow)), pets::text("desc", "23"));
    }
    canvasSetString(getUENode("sjw1"), pets::text("desc", "21", kGreen, preview->after.level, preview->after.levelCap));
    canvasSetString(getUENode("sjw2"), pets::text("desc", "22", kGreen, preview->after.power));
    canvasSetString(getUENode("sjw3"), pets::text("desc", std::to_string(preview->after.quality + kQualityTexts)));
    for (auto [name, card] : {std::pair("jhq", &before_), std::pair("jhh", &after_)}) {
        ui::UEPFileNode* view = getUEFileNode(name);
        setShown(name, true);
        pets::manager().fillCard(view, card, true, 0, true);
        // updatePetAvatar empties its holder first, so a figure already placed by the large fill
        // is replaced, not doubled.
        pets::manager().updatePetAvatar(view, card->modelId);
    }
    // The warning appears when the preview changes neither stars nor quality.
    if (before_.stars == after_.stars && before_.quality == after_.quality) {
        pets::warnWith(*this, "19");
    }
    updateCostList(preview->costs);
}

// Builds the cost cells afresh for each preview. The cells belong to their holders in the window,
// and the list only refers to them weakly, so one that is already gone is skipped when the old
// cells are removed. Costs beyond the last slot are not shown.
void PetEvolveUI::updateCostList(const std::vector<PetEvolveCostInfo>& costs) {
    for (const engine::Weak<ItemShow>& view : costViews_) {
        if (ItemShow* cell = view) {
            cell->removeFromParent();
        }
    }
    costViews_.clear();
    for (int slot = 1; slot <= kCostSlots; ++slot) {
        const std::string box = stringFormat("shdj{0%d}", slot);
        const std::string label = stringFormat("shsl{0%d}", slot);
        // Slots count from 1 and costs from 0. With two costs, slots 1 and 2 show the first and
        // second, and later slots are hidden.
        const bool shown = static_cast<size_t>(slot) <= costs.size();
        setShown(box, shown);
        setShown(label, shown);
        engine::Node* holder = getUENode(box);
        if (!shown || !holder) {
            continue;
        }
        const PetEvolveCostInfo& cost = costs[static_cast<size_t>(slot - 1)];
        ItemShow* cell = ItemShow::createItemShow(-1, true, holder->getContentSize());
        cell->updateItem(cost.iconId, 0, static_cast<int8_t>(cost.quality));
        // The item id travels as the action's tag, and itemAction reads it back to open the
        // details of the right item.
        cell->setItemAction(static_cast<int>(cost.itemId), this, "TagAction");
        costViews_.emplace_back(cell);
        holder->addChild(cell);
        // Owning 3 of 5 shows "3/5" in red; 5 of 5 is enough and shows in white.
        const bool short_ = cost.owned < cost.needed;
        setText(label, stringFormat("{0%d}/{1%d}", cost.owned, cost.needed),
                short_ ? vl::Color(UtilExt::kTextRed) : vl::COLOR_WHITE);
    }
}

void PetEvolveUI::itemAction(ui::UIComponent* source, ui::ActionEvent*) {
    if (source) {
        addComponent(ItemDetail::create(new VipItemDetailNetMsg(source->getEventActionTag()), nullptr, ""), false);
    }
}

void PetEvolveUI::onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) {
    // The success panel reports its touches here as well. This test comes first so that any touch
    // on it ends it, whatever part was touched.
    if (surface == successPanel_.get()) {
        autoRemoveUpAnima(0);
        return;
    }
    const std::string& name = component->getName();
    if (name == "close") {
        // Without a preview there is no card id to send, so the touch does nothing until the reply
        // has come.
        setClosed();
    } else if (name.starts_with("titleshow1") && evolvePreview_) {
        pets::manager().evolve(evolvePreview_->getCardId(), this);
        playSound(kEvolveSound);
    }
}

void PetEvolveUI::onReceived(NormalNetMsg* message) {
    // A failed reply changes nothing, so the window stays as it was and can be used again.
    if (!message->succeeded()) {
        return;
    }
    if (message->as<PetCardEvoPreviewNetMsg>()) {
        fillPreViewInfo(message);
    } else if (message->as<PetEvolveMsg>()) {
        complete_ = true;
        showGetPetUI();
    }
}

void PetEvolveUI::showGetPetUI() {
    ui::UESurfaceNode* panel = ui::UEEditDecode::getInstance()->createFromFile(kSuccessLayout);
    if (!panel) {
        setClosed();  // nothing to show the new card in
        return;
    }
    successPanel_ = panel;
    addChild(panel, kPanelZ);
    // Sends the panel's touches to this window, where onTouchFromUEComp tells them apart by the
    // surface.
    panel->setTouchListener(this);
    if (ui::UEPRoot* root = panel->getUERoot("root")) {
        root->setTouchCallBack(true);
    }
    if (evolvePreview_) {
        // The evolved side has no element of its own, so that of the card before evolving is used.
        pets::manager().fillCard(panel->getUEFileNode("1"), &evolvePreview_->after, detail_->card.element, true, false);
    }
    pets::addDarkLayer(this, kDarkZ, kDarkTag, kDarkAlpha);
    // A touch may end the panel before the three seconds are over; a later call then finds no
    // panel.
    scheduleOnce(&PetEvolveUI::autoRemoveUpAnima, kSuccessSeconds);
    pets::addTurningLights(panel->getUENode("xg1"));
}

// Runs from the timer or from a touch. Clearing successPanel_ keeps a second call from closing
// anything again, while removing the dark layer is tried each time. Ending the panel closes the
// whole window too.
void PetEvolveUI::autoRemoveUpAnima(float) {
    if (ui::UESurfaceNode* panel = successPanel_) {
        panel->setClose(true);
        successPanel_ = nullptr;
        setClosed();
    }
    removeChildByTag(kDarkTag, true);
}

void PetEvolveUI::canvasSetString(vl_uiedit::UEComponent* component, const std::string& markup) {
    pets::showMarkup(component, GameMarkup(markup));
}

}  // namespace velora
