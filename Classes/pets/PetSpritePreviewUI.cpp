/*
 * Shows one pet card and lets the player feed it other cards, to raise its level or to evolve it,
 * as `type_` decides. Materials are fetched on first need and kept until a result arrives; the
 * choice is held in `selected_` as pointers into that list. For an upgrade, a finished choice asks
 * the server for a preview, which also prepares the level-up panel. Sending the upgrade clears
 * `idle_`, and the end of the animation sets it again. An accepted result goes through onResult
 * into reset, which copies the new details and redraws.
 */
#include "Classes/pets/PetSpritePreviewUI.h"

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/widgets/Progress.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/pets/PetCardSelect.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSprite.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "Classes/player/RoleShow.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UILayerImage.h"
#include "velorasoft/uiedit/UEGauge.h"

namespace velora {
namespace {

namespace act = engine::act;
using vl::stringFormat;

constexpr const char* kLayout = "chongwu/ui_chongwu4.gui.xml";
constexpr const char* kLevelUpLayout = "chongwu/ui_chongwu8.gui.xml";
constexpr const char* kUpgradeAction = "upgrade";
constexpr const char* kWhite = "ffffffff";
constexpr const char* kGreen = "ff00ff00";
constexpr int kStarCount = 4;
constexpr int kArrows = 4;
constexpr int kPanelZ = 6;
constexpr int kDarkZ = 5;
constexpr int kDarkTag = -65535;
constexpr unsigned char kDarkAlpha = 150;
constexpr int kCelebrationZ = 100;
constexpr float kGaugeSeconds = 0.3f;
constexpr float kLevelUpSeconds = 1;
constexpr int kCaptionFrame = 118;
/// A material of this quality is worth a question before it is eaten.
constexpr uint8_t kHighQuality = 3;
constexpr Sound kUpgradeSound{41};
constexpr Sound kLevelUpSound{42};
constexpr Sound kEvolveSound{43};

}  // namespace

PetSpritePreviewUI* PetSpritePreviewUI::create(PetCardDetailInfo* detail, tEUIType type, PetCardListItem* listCard) {
    return engine::initialised(new PetSpritePreviewUI,
                               [&](auto* screen) { return screen->init(detail, type, listCard); });
}

PetSpritePreviewUI::~PetSpritePreviewUI() {
    NewSendHandler::removeCallBack(this);
}

bool PetSpritePreviewUI::init(PetCardDetailInfo* detail, tEUIType type, PetCardListItem* listCard) {
    if (!detail || !loadLayout(kLayout)) {
        return false;
    }
    type_ = type;
    listCard_ = listCard;
    growFromTouch();
    SceneBuilderBaseLayer::addStandTo(getUEImageBox("dw"));
    reset(detail, false);
    return true;
}

void PetSpritePreviewUI::reset(PetCardDetailInfo* detail, bool animate) {
    // The screen keeps its own copy, so the caller's record may go away afterwards; passing
    // `detail_` itself redraws without copying.
    if (detail != detail_.get()) {
        detail_ = std::make_unique<PetCardDetailInfo>(*detail);
    }
    const PetCardDetailInfo& info = *detail_;
    const PetCardInfo& card = info.card;
    for (int arrow = 1; arrow <= kArrows; ++arrow) {
        setShown(stringFormat("jt{0%d}", arrow), false);
        setShown(stringFormat("sjw{0%d}", arrow), false);
    }
    if (isUpgrade()) {
        setText("msts1", pets::text("tips", "tip1"));
        setShown("titleshow1", false);
        setShown("titleshow2", false);
        const std::string element = pets::manager().getElementText(card.element);
        setText("mks3", pets::text("desc", "25", element));
        setText("mks4", pets::text("desc", "26", element));
        canvasSetString(getUENode("bfd3"), pets::text("desc", "22", kWhite, info.bonus1));
        canvasSetString(getUENode("bfd4"), pets::text("desc", "22", kWhite, info.bonus2));
    } else if (isEvolve()) {
        // The evolve dialog draws both its cards from this preview, so it is asked for whenever
        // the screen is filled with new details.
        pets::manager().evolvePreview(card.cardId, this);
        setShown("expsk", false);
        setShown("an", false);
        setText("msts1", pets::text("tips", "tip2"));
        setText("mks3", pets::text("desc", "24"));
        setShown("mks4", false);
        // The key is built from the quality, so a card of quality 2 reads entry 31.
        canvasSetString(getUENode("bfd3"), pets::text("desc", std::to_string(card.quality + 29)));
    }
    setText("mz", card.name);
    for (int star = 1; star <= kStarCount; ++star) {
        // With 2 stars and quality 3, xx1 and xx2 are shown for the stars, and x1 and x2 for the
        // quality, which is compared with less-than and so counts one fewer.
        setShown(stringFormat("xx{0%d}", star), star <= card.stars);
        setShown(stringFormat("x{0%d}", star), star < card.quality);
    }
    // An evolving card below its level cap has its level in red; at the cap, or for an upgrade, it
    // is white.
    const bool redLevel = isEvolve() && card.level != card.levelCap;
    canvasSetString(getUENode("bfd1"), pets::text("desc", "21", redLevel ? UtilExt::kTextRed.markup() : kWhite,
                                                  card.level, card.levelCap));
    canvasSetString(getUENode("bfd2"), pets::text("desc", "22", kWhite, card.power));
    // The animation starts from what the gauge still shows, so the values may be set directly only
    // when it does not run.
    if (animate) {
        upGradeAction(detail_.get());
    } else if (isUpgrade()) {
        setGauge("exp3", static_cast<float>(info.experience), static_cast<float>(info.experienceToLevel));
        setGauge("exp", static_cast<float>(info.experience), static_cast<float>(info.experienceToLevel));
        setText("exp1", stringFormat("{0%d}/{1%d}", info.experience, info.experienceToLevel));
    }
    setShown("ck", false);
    setShown("fhan", false);
    setShown("hfs", false);
    setShown("titleshow", true);
    pets::showOnStand(getUENode("dw"), card.modelId);

    auto caption = [] {
        return ui::UEEditDecode::getInstance()->createUILayerImageFromAtlas(atlas::kPath, "zi", kCaptionFrame);
    };
    for (int slot = 1; slot <= kSlots; ++slot) {
        ui::UEPButton* button = nullptr;
        ui::UEPFileNode* view = nullptr;
        if (!slotParts(slot, button, view)) {
            continue;
        }
        view->setVisible(false);
        button->setVisible(true);
        button->setEnable(true);
        button->setImgTextUp(caption());
        button->setImgTextDown(caption());
    }
    pets::manager().fillElementImg(card.element, getUEImageBox("sx"));
    setText("exp2", "");
}

// Looks up the button and the card view of a slot, counted from 1, so slot 2 means ts2 and fpk2.
// Both references are written even on failure, and false means that at least one is null, so
// callers leave the slot alone.
bool PetSpritePreviewUI::slotParts(int slot, ui::UEPButton*& button, ui::UEPFileNode*& view) const {
    button = getUEButton(stringFormat("ts{0%d}", slot));
    view = getUEFileNode(stringFormat("fpk{0%d}", slot));
    return button && view;
}

void PetSpritePreviewUI::showSlot(int slot, PetCardInfo* card) const {
    ui::UEPButton* button = nullptr;
    ui::UEPFileNode* view = nullptr;
    if (!slotParts(slot, button, view)) {
        return;
    }
    if (card) {
        pets::manager().fillCard(view, card, false, 0, true);
    }
    view->setVisible(card != nullptr);
    button->setVisible(card == nullptr);
}

void PetSpritePreviewUI::showUpgradeButton(bool chosen) const {
    for (const char* name : {"ck", "fhan", "hfs"}) {
        setShown(name, chosen);
    }
    setShown("titleshow", !chosen);
}

// Takes in the server's answer to a preview request. For an evolution it is only kept, for
// secondConfirm to draw from; for an upgrade it sets the figures, the gauge and
// `pendingLevelGain_`, and prepares the hidden level-up panel that UEPGaugeActionCb shows later.
void PetSpritePreviewUI::fillPreViewInfo(NormalNetMsg* reply) {
    if (isEvolve()) {
        if (auto* preview = reply->as<PetCardEvoPreviewNetMsg>()) {
            evolvePreview_ = preview;
        }
        return;
    }
    auto* preview = isUpgrade() ? reply->as<PetCardUpPreViewNetMsg>() : nullptr;
    if (!preview) {
        return;
    }
    const PetCardDetailInfo& info = *detail_;
    pendingLevelGain_ = preview->levelGain;
    setText("exp2", preview->experienceAdded != 0 ? stringFormat("+{0%d}", preview->experienceAdded) : "",
            vl::Color(1, 1, 0, 1));
    // Summed in 64 bits, as the server's figures may pass what 32 bits hold: the gauge is then full, the power whole.
    setGauge("exp3", static_cast<float>(uint64_t{info.experience} + preview->experienceAdded),
             static_cast<float>(info.experienceToLevel));
    for (int arrow = 1; arrow <= kArrows; ++arrow) {
        canvasSetString(getUENode(stringFormat("jt{0%d}", arrow)), pets::text("desc", "23"));
    }
    canvasSetString(getUENode("sjw1"),
                    pets::text("desc", "21", kGreen, info.card.level + preview->levelGain, info.card.levelCap));
    canvasSetString(getUENode("sjw2"),
                    pets::text("desc", "22", kGreen, uint64_t{info.card.power} + preview->powerGain));
    canvasSetString(getUENode("sjw3"), pets::text("desc", "22", kGreen, preview->bonus1After));
    canvasSetString(getUENode("sjw4"), pets::text("desc", "22", kGreen, preview->bonus2After));

    // A panel from an earlier choice may state the wrong level, so it is closed before the new
    // gain is looked at; with no gain none is left, and UEPGaugeActionCb then ends the upgrade at
    // once.
    if (ui::UESurfaceNode* old = levelUpPanel_) {
        old->setClose(true);
        levelUpPanel_ = nullptr;
    }
    if (preview->levelGain == 0) {
        return;
    }
    if (ui::UESurfaceNode* panel = ui::UEEditDecode::getInstance()->createFromFile(kLevelUpLayout)) {
        addChild(panel, kPanelZ);
        panel->setTouchListener(this);
        if (ui::UEPRoot* root = panel->getUERoot("root")) {
            root->setTouchCallBack(true);
        }
        panel->setVisible(false);
        canvasSetString(panel->getUENode("xkk"), pets::text("desc", "5", info.card.level + preview->levelGain));
        levelUpPanel_ = panel;
    }
}

// Runs the gauge from its old position to the new experience. `detail` already holds the state
// after the upgrade, while `pendingLevelGain_` still comes from the preview and tells how many
// full turns lie between.
void PetSpritePreviewUI::upGradeAction(PetCardDetailInfo* detail) {
    vl_uiedit::UEGauge* gauge = getUEGauge("exp");
    if (!gauge) {
        return;
    }
    const float maximum = static_cast<float>(detail->experienceToLevel);
    // The old maximum has to be read before setRange replaces it. It rescales the start to the
    // same fraction: if the maximum goes from 100 to 200, the ratio is 2 and a value of 50 starts
    // at 100. An old maximum of 0 leaves the value as it is.
    const float ratio = gauge->getMax() > 0 ? maximum / gauge->getMax() : 1;
    gauge->setRange(0, maximum);
    const float start = gauge->getValue() * ratio;
    // In 64 bits: a level's experience of 2^31 or more, times the levels gained, runs the gauge round once for each.
    const uint64_t end = uint64_t{detail->experience} + uint64_t{detail->experienceToLevel} * pendingLevelGain_;
    // With 30 of 200 experience after a gain of 2 levels the end is 430, which is two full turns
    // and 30 more. The callback comes last in the sequence, so the level-up panel waits for the
    // gauge.
    gauge->runAction(act::sequence(UEPGaugeAction::create(kGaugeSeconds, start, static_cast<float>(end), maximum),
                                   act::call(this, &PetSpritePreviewUI::UEPGaugeActionCb)));
    if (vl_uiedit::UEGauge* behind = getUEGauge("exp3")) {
        behind->setRange(0, maximum);
        behind->runAction(UEPGaugeBgAction::create(kGaugeSeconds, start, static_cast<float>(end), maximum));
    }
    setText("exp1", stringFormat("{0%d}/{1%d}", detail->experience, detail->experienceToLevel));
}

// Follows the gauge animation. Without a prepared panel the upgrade is over and quick select is
// free again; otherwise `idle_` stays false until autoRemoveUpAnima has taken the panel away.
void PetSpritePreviewUI::UEPGaugeActionCb() {
    ui::UESurfaceNode* panel = levelUpPanel_;
    if (!panel) {
        idle_ = true;
        return;
    }
    pets::addDarkLayer(this, kDarkZ, kDarkTag, kDarkAlpha);
    for (const char* box : {"dw", "dw1"}) {
        if (auto* component = panel->getUEImageBox(box)) {
            component->setLayerRect(nullptr);
        }
    }
    if (engine::Node* box = panel->getUENode("dw")) {
        SceneBuilderBaseLayer* celebration = SceneBuilderBaseLayer::create();
        celebration->loadFile("qianghuawin.ccbi", box->getContentSize());
        celebration->setContentSize(box->getContentSize());
        celebration->setScaleY(-1);
        box->addChild(celebration, kCelebrationZ, 0);
    }
    scheduleOnce(&PetSpritePreviewUI::autoRemoveUpAnima, kLevelUpSeconds);
    panel->setVisible(true);
    pendingLevelGain_ = 0;
}

// Ends the celebration, called by the timer or directly by a touch on a panel, so the time
// argument goes unused. Each panel is looked at on its own and skipped when null, which lets a
// second call pass.
void PetSpritePreviewUI::autoRemoveUpAnima(float) {
    if (ui::UESurfaceNode* panel = levelUpPanel_) {
        panel->setClose(true);
        levelUpPanel_ = nullptr;
        // `detail_` was replaced by reset before the panel came up, so this tests the state after
        // the upgrade, and any value but 1 closes the whole screen.
        if (detail_->upgradeState != 1) {
            setClosed();
        }
    }
    if (ui::UESurfaceNode* panel = successPanel_) {
        panel->setClose(true);
        successPanel_ = nullptr;
        if (detail_->evolveState != PetCardDetailInfo::kCanEvolve) {
            setClosed();
        }
    }
    removeChildByTag(kDarkTag, true);
    idle_ = true;
}

// True when a chosen card has quality 3 or more and its `expCard` is 0, so a quality 4 card with
// another `expCard` value raises no question. An empty choice gives false.
bool PetSpritePreviewUI::hasHighQualityCard() const {
    return std::ranges::any_of(
        selected_, [](const PetCardInfo* card) { return card->quality >= kHighQuality && card->expCard == 0; });
}

void PetSpritePreviewUI::sendUpgradeMessage() {
    // Stays false until the gauge animation or the level-up panel is done, and onQuickSelectTouch
    // ignores touches meanwhile.
    idle_ = false;
    std::vector<unsigned long long> ids;
    for (const PetCardInfo* card : selected_) {
        ids.push_back(card->cardId);
    }
    pets::manager().upgrade(detail_->card.cardId, ids, this);
    // The sound goes by the gain that the last preview promised, as the server's result is not yet
    // known.
    playSound(pendingLevelGain_ != 0 ? kLevelUpSound : kUpgradeSound);
}

void PetSpritePreviewUI::gotoSelectUI(NormalNetMsg* message, bool refill) {
    auto* list = message && isUpgrade() ? message->as<PetCardUpSListNetMsg>() : nullptr;
    if (!list || !list->succeeded()) {
        return;
    }
    if (list->getMaterials().empty()) {
        pets::warnWith(*this, "5");
        return;
    }
    // The list keeps ownership and the picker gets raw pointers, so `upgradeMaterials_` has to
    // hold the list while these are in use.
    std::vector<PetCardInfo*> materials;
    for (const auto& material : list->getMaterials()) {
        materials.push_back(material.get());
    }
    const int cap = vl::clampTo<int>(detail_->experienceCap);
    if (PetCardSelectCard* screen = selectionScreen_) {
        screen->updateTouchSelect(materials);
        screen->setVisible(true);
        screen->setMaxSelectExp(cap);
        if (refill) {
            screen->fillUIData(materials);
        }
    } else if (PetCardSelectCard* created = PetCardSelectCard::create(materials, &selected_, kSlots, cap)) {
        selectionScreen_ = created;
        addComponent(created, false);
    }
}

// Takes over the choice when the picker closes; other forms only get the base class's handling.
// The picker was given the address of `selected_` at creation, so the slots and sums are built
// from that vector here.
void PetSpritePreviewUI::childRemoved(ui::VLFormBase* form) {
    MenuController::childRemoved(form);
    if (!dynamic_cast<PetCardSelectCard*>(form)) {
        return;
    }
    if (isEvolve()) {
        showEvolveButton(!selected_.empty());
    } else if (isUpgrade()) {
        showUpgradeButton(!selected_.empty());
    }
    uint32_t experience = 0;
    uint32_t cost = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        PetCardInfo* card =
            static_cast<size_t>(slot) <= selected_.size() ? selected_[static_cast<size_t>(slot - 1)] : nullptr;
        if (isUpgrade() && card) {
            // The server's figures: sums beyond 32 bits are the most, so the choice stops at the cap.
            if (const auto* material = dynamic_cast<const PetCardInfoUpgrade*>(card)) {
                experience = vl::addClamped(experience, material->experience);
                cost = vl::addClamped(cost, material->cost);
            }
        }
        // For an evolution a slot without a card is left as it is; for an upgrade it is cleared
        // back to its button.
        if (card || !isEvolve()) {
            showSlot(slot, card);
        }
    }
    if (isUpgrade()) {
        setText("hfs", Money{cost});
        // An empty choice asks as well, with 0 experience, so that the reply replaces the figures
        // of the previous choice.
        pets::manager().upgradePreview(detail_->card.cardId, experience, this);
    }
}

void PetSpritePreviewUI::quickSelect() {
    selected_.clear();
    if (isEvolve()) {
        if (!evolveMaterials_ || evolveMaterials_->getMaterials().empty()) {
            pets::warnWith(*this, "5");
            return;
        }
        showEvolveButton(true);
        return;
    }
    if (!upgradeMaterials_ || upgradeMaterials_->getMaterials().empty()) {
        pets::warnWith(*this, "5");
        return;
    }
    showUpgradeButton(true);
    const PetCards& materials = upgradeMaterials_->getMaterials();
    uint32_t experience = 0;
    uint32_t cost = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
        ui::UEPButton* button = nullptr;
        ui::UEPFileNode* view = nullptr;
        if (!slotParts(slot, button, view)) {
            continue;
        }
        // The cap is looked at before a material is added, so the one that passes it is taken, and a cap of 0 takes
        // nothing.
        PetCardInfo* card = nullptr;
        // With a cap of 100 and materials worth 60 each, the first is taken at 0 and the second at
        // 60; the third is refused, as 120 is not below 100. The sum then stays put, so later
        // slots are empty too.
        if (static_cast<size_t>(slot) <= materials.size() && experience < detail_->experienceCap) {
            card = materials[static_cast<size_t>(slot - 1)].get();
            selected_.push_back(card);
            // The server's figures: sums beyond 32 bits are the most, so the choice stops at the cap.
            if (const auto* material = dynamic_cast<const PetCardInfoUpgrade*>(card)) {
                experience = vl::addClamped(experience, material->experience);
                cost = vl::addClamped(cost, material->cost);
            }
        }
        showSlot(slot, card);
    }
    setText("hfs", Money{cost});
    pets::manager().upgradePreview(detail_->card.cardId, experience, this);
}

void PetSpritePreviewUI::onSlotTouch() {
    if (isEvolve()) {
        if (detail_->evolveState != PetCardDetailInfo::kCanEvolve) {
            warnNoEvolving();
        } else if (!evolveMaterials_) {
            pets::manager().getEvolveSelectList(detail_->card.cardId, this);
        }
        return;  // the evolve type has no picker
    }
    if (upgradeMaterials_) {
        gotoSelectUI(upgradeMaterials_, true);
    } else {
        // Tells onReceived to open the picker when the list comes, even if an earlier quick select
        // had set the flag.
        quickPending_ = false;
        pets::manager().getUgradeSelectList(detail_->card.cardId, this);
    }
}

void PetSpritePreviewUI::onQuickSelectTouch() {
    if (!idle_) {
        return;
    }
    if (isEvolve()) {
        if (detail_->evolveState != PetCardDetailInfo::kCanEvolve) {
            warnNoEvolving();
        } else if (evolveMaterials_) {
            quickSelect();
        } else {
            quickPending_ = true;
            pets::manager().getEvolveSelectList(detail_->card.cardId, this);
        }
    } else if (isUpgrade()) {
        if (upgradeMaterials_) {
            quickSelect();
        } else {
            quickPending_ = true;
            pets::manager().getUgradeSelectList(detail_->card.cardId, this);
        }
    }
}

void PetSpritePreviewUI::warnNoEvolving() const {
    warn(pets::text("warning", "6", detail_->card.levelCap));
}

void PetSpritePreviewUI::onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) {
    const std::string& name = component->getName();
    // The dialogs and panels report their touches here too. For an evolution, a surface that is
    // neither panel is the confirmation, where both names close it but only ksfb sends the
    // request; any touch reported by a panel ends the celebration early.
    if (surface != getSurface()) {
        if (isEvolve() && (name == "ksfb" || name == "close") && surface != successPanel_.get() &&
            surface != levelUpPanel_.get()) {
            if (name == "ksfb") {
                std::vector<unsigned long long> ids;
                for (const PetCardInfo* card : selected_) {
                    ids.push_back(card->cardId);
                }
                pets::manager().evolve(detail_->card.cardId, ids, this);
            }
            surface->setClose(true);
            return;
        }
        if (surface == levelUpPanel_.get() || surface == successPanel_.get()) {
            autoRemoveUpAnima(0);
        }
        return;
    }
    // A filled slot hides its button, so a touch on the card view inside it has to count as a
    // touch on the slot.
    const bool inCardView = name == "totalcontainers" && ui::UEEditDecode::getParentFileNode(component);
    if (name == "close") {
        setClosed();
    } else if ((name.starts_with("ts") && dynamic_cast<ui::UEPButton*>(component)) || inCardView) {
        onSlotTouch();
    } else if (name == "ck") {
        if (isEvolve()) {
            secondConfirm();
            playSound(kEvolveSound);
        } else if (isUpgrade() && hasHighQualityCard()) {
            confirm(pets::text("warning", "7"), kUpgradeAction, "cancel");
        } else if (isUpgrade()) {
            sendUpgradeMessage();
        }
    } else if (name.starts_with("ksxz")) {
        onQuickSelectTouch();
    } else if (name.starts_with("titleshow1")) {
        // This prefix is tested before the shorter titleshow, which would match titleshow1 as well
        // and only warn or do nothing.
        onEvolveTouch();
    } else if (name.starts_with("titleshow") && detail_->evolveState != PetCardDetailInfo::kCanEvolve) {
        warnNoEvolving();
    }
}

void PetSpritePreviewUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == kUpgradeAction) {
        sendUpgradeMessage();
    } else if (action == "evolve") {
        secondConfirm();
        playSound(kEvolveSound);
    }
}

void PetSpritePreviewUI::onReceived(NormalNetMsg* message) {
    // A refusal changes nothing, and a refused upgrade leaves quick select refused until the screen closes; the
    // slots, the picker and the upgrade button go on working, so the player is not stuck.
    if (!message->succeeded()) {
        return;
    }
    if (auto* upgradeList = message->as<PetCardUpSListNetMsg>()) {
        upgradeMaterials_ = upgradeList;
        // The same list serves both ways of choosing, and the flag from the last touch tells which
        // one is waiting for it.
        if (quickPending_) {
            quickSelect();
        } else {
            gotoSelectUI(upgradeList, true);
        }
    } else if (auto* evolveList = message->as<PetCardEvoSListNetMsg>()) {
        evolveMaterials_ = evolveList;
        if (quickPending_) {
            quickSelect();
        }
    } else if (message->as<PetCardUpPreViewNetMsg>() || message->as<PetCardEvoPreviewNetMsg>()) {
        fillPreViewInfo(message);
    } else if (message->as<PetCardUpNetMsg>() || message->as<PetCardEvolveNetMsg>()) {
        onResult(message);
    }
}

// Handles an accepted upgrade or evolution. The cast to PetCardFeedRequest is unchecked, so the
// caller must pass only these two results, as onReceived does.
void PetSpritePreviewUI::onResult(NormalNetMsg* reply) {
    complete_ = true;
    // The choice points into the material list, so it is emptied before the list is let go; the
    // used cards make that list stale, and the next touch fetches a new one.
    selected_.clear();
    upgradeMaterials_ = nullptr;
    evolveMaterials_ = nullptr;
    lastResult_ = reply;
    auto* result = static_cast<PetCardFeedRequest*>(reply);
    if (isUpgrade()) {
        reset(&result->getDetail(), true);
    } else if (isEvolve()) {
        showEvolveSuccess();
        reset(&result->getDetail(), false);
    }
    if (PetCardSelectCard* screen = selectionScreen_) {
        screen->setPageIndex(0);
    }
}

void PetSpritePreviewUI::canvasSetString(vl_uiedit::UEComponent* component, const std::string& markup) {
    pets::showMarkup(component, GameMarkup(markup));
}

}  // namespace velora
