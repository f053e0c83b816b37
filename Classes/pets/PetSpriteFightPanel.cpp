/*
 * Fills the panel beside the large card and answers its buttons. A detail reply arrives through
 * fileDetail, which shows it if its card is selected and otherwise caches it; until it comes, the
 * panel shows what the list knows and its buttons are held. Touches send requests, and the replies
 * come back through onCardFlag and updateFightBtn, which correct the stored cards and then the
 * controls. The selected index and card id, the detail cache and the large card's visibility
 * decide together what the panel shows and which card it acts on.
 */
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/dialogs/VLMessageListener.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/pets/PetEvolveUI.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSpriteFightUI.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/PetSpritePreviewUI.h"
#include "Classes/pets/PetSpriteSkillUI.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "ui/Layout.h"
#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/uiedit/UEGauge.h"

namespace velora {
namespace {

constexpr const char* kFight = "zjn1";
constexpr const char* kAltar = "zjn5";
constexpr const char* kLock = "xsd1";
constexpr const char* kUnlock = "xsd2";
/// Feed, skills and evolve, in the order of their row.
constexpr const char* kActions[] = {"zjn2", "zjn3", "zjn4"};
/// What stays in its place but takes no touch while the panel acts on no card: the toggles, and the question on the
/// element, which answers by the card's level.
constexpr const char* kHeldControls[] = {kFight, kAltar, "zjn6"};
// Handed to the confirmation as its action, and compared in messageAction when the answer comes
// back.
constexpr const char* kLockAction = "lock";
constexpr const char* kCallBackAction = "yes";
// Filling and clearing must use the same tag to reach the same text. This one equals the tag that
// showMarkup uses, so showMarkup on the bonus area would reuse this text.
constexpr int kBonusTag = 4095;
constexpr int kExperienceTag = 65535;
constexpr int kWhite = 0xFFFFFF;
constexpr int kHighLevel = 150;
// An operation is the reverse of the flag it leads to: a successful reply to operation 0 sets the
// card's flag to 1, and one to operation 1 sets it to 0.
constexpr uint8_t kToAltar = 0;
constexpr uint8_t kOffAltar = 1;
constexpr uint8_t kToLock = 0;
constexpr uint8_t kToUnlock = 1;

constexpr TextId kModifierUp{TextTable::Attribute, 423};
constexpr TextId kModifierDown{TextTable::Attribute, 424};

void send(NormalNetMsg* message, NetMsgListener* listener) {
    NewSendHandler::sendNetMsg(message, listener, true, true);
}

}  // namespace

// Looks up by card id, not by index: the id outlives a new list, while the cache is emptied with
// it. Null means that the selected card's detail is not stored, so callers must check.
PetCardDetailNetMsg* PetSpriteFightUI::cachedDetail() const {
    const auto cached = detailCache_.find(selectedCardId_);
    return cached != detailCache_.end() ? cached->second.get() : nullptr;
}

void PetSpriteFightUI::showLockButtons(bool shown, bool locked) const {
    // Only beside the large card: the one shown while it is hidden would lock the card before as the row turns.
    shown = shown && largeCardShown();
    // At most one of the two shows: lock for an unlocked card, unlock for a locked one, and
    // neither while the large card is hidden.
    setShown(kLock, shown && !locked);
    setShown(kUnlock, shown && locked);
}

bool PetSpriteFightUI::largeCardShown() const {
    return detailCard_ && detailCard_->isVisible();
}

// Takes the panel out of use until fillDetailData gives the controls back. It has to run after
// whatever shows the buttons, or they would stand there again.
void PetSpriteFightUI::holdActions() {
    for (const char* action : kActions) {
        setShown(action, false);
    }
    setShown("zjn7", false);
    for (const char* control : kHeldControls) {
        setEnabled(control, false);
    }
}

// Shows a detail in the panel and releases the held buttons. A null, foreign or refused message
// leaves everything as it was. It serves new replies and cached ones alike, so it can be called
// again to restore the panel.
void PetSpriteFightUI::fillDetailData(NormalNetMsg* message) {
    auto* reply = message ? message->as<PetCardDetailNetMsg>() : nullptr;
    if (!reply || !reply->succeeded()) {
        return;
    }
    const PetCardDetailInfo& detail = reply->getDetail();
    const PetCardInfo& card = detail.card;
    // An experience card has only its power to show. It leaves here, before the detail is cached
    // and before a button or toggle is released.
    if (card.expCard != 0) {
        setShown("ajk", false);
        setShown("sxk", false);
        setShown("sxk1", true);
        setText("jl5", vl::stringFormat("+{0%u}", card.power));
        showLockButtons(false, false);
        return;
    }
    setShown("ajk", true);
    setShown("sxk", true);
    setShown("sxk1", false);
    showLockButtons(true, card.locked != 0);
    // Stored before updateAltarBtn, which reads the detail back through cachedDetail.
    detailCache_.try_emplace(card.cardId, reply);
    updateAltarBtn(card.onAltar);
    setShown("zjn2", detail.upgradeState == 1);
    setShown("zjn7", detail.evolveState != PetCardDetailInfo::kCanEvolve);
    // Evolve shows even for a card that is refused; the touch on it then answers with a tip.
    setShown("zjn4", true);
    for (const char* control : kHeldControls) {
        setEnabled(control, true);
    }

    engine::Node* bonusArea = getUENode("kxwz_cas");
    // Looked up without textIn, which would make a text only to empty it. Clearing comes before
    // the test below, or a card without bonuses would keep the lines of the card before.
    if (auto* bonus = bonusArea ? bonusArea->getChildByTag<TextShow>(kBonusTag) : nullptr) {
        bonus->clearText();
    }
    if (detail.bonus1 != 0 || detail.bonus2 != 0) {
        const std::string element = pets::manager().getElementText(card.element);
        if (TextShow* bonus = pets::textIn(bonusArea, kBonusTag)) {
            // The text gets each value twice, plain and divided by ten: a bonus of 125 is passed
            // as 125 and as 12.5. A zero bonus gets no line.
            for (const auto& [value, key] : {std::pair(detail.bonus1, "19"), std::pair(detail.bonus2, "20")}) {
                if (value != 0) {
                    bonus->setXMLText(GameMarkup(pets::text("desc", key, element, value, element, value / 10.0)));
                }
            }
        }
    }
    setShown("zjn3", !detail.skills.empty());
    // Reads which buttons are visible, so it must follow the calls that show or hide the three of
    // them.
    layActions();
    setShown("exp", true);
    if (vl_uiedit::UEGauge* gauge = getUEGauge("exp")) {
        gauge->setRange(0, static_cast<float>(detail.experienceToLevel));
        gauge->setValue(static_cast<float>(detail.experience));
    }
    // With 30 of 120 gained, this reads "30/120".
    if (TextShow* experience = pets::textIn(getUENode("jyms"), kExperienceTag)) {
        experience->addText(std::to_string(detail.experience), kWhite, vl::TextAnchor::Center);
        experience->addText("/" + std::to_string(detail.experienceToLevel), kWhite, vl::TextAnchor::Center);
    }
    showListedFigures(card);
    if (const PetCardListItem* selected = selectedCard()) {
        seenCards_.insert(selected->cardId);  // and stays so when its view comes back after showing other cards
    }
    if (ui::UEPFileNode* view = viewAt(selectedIndex_)) {
        pets::manager().visiableNewImg(view, false);
    }
    if (!largeCardShown()) {
        holdActions();  // the row turns: the card shown comes back beside its large card, and acts then
    }
}

// Fills what a list entry and a detail have in common, so the panel looks the same before and
// after the detail comes.
void PetSpriteFightUI::showListedFigures(const PetCardInfo& card) {
    setText("rolelevel1", card.level);
    pets::manager().fillElementImg(card.element, getUEImageBox("sx"));
    setText("sxz", pets::manager().getElementText(card.element));
    setShown("sxz1", card.elementModifier != 0);
    // A zero modifier matches neither branch: its label is hidden above and may keep an old text.
    if (card.elementModifier > 0) {
        setText("sxz1", kModifierUp.text(), vl::Color(1, 1, 0, 1));
    } else if (card.elementModifier < 0) {
        setText("sxz1", kModifierDown.text(), UtilExt::kTextRed);
    }
}

void PetSpriteFightUI::showWhileTheDetailComes(const PetCardListItem& card) {
    // What the list tells of the card, and nothing of the one before: its experience, bonuses and what can be done
    // with it come with its detail, and until then no button acts.
    const bool petCard = card.expCard == 0;
    setShown("ajk", petCard);
    setShown("sxk", petCard);
    setShown("sxk1", !petCard);
    if (!petCard) {
        setText("jl5", vl::stringFormat("+{0%u}", card.power));
        return;
    }
    showListedFigures(card);
    setShown("exp", false);
    if (TextShow* experience = pets::textIn(getUENode("jyms"), kExperienceTag)) {
        experience->clearText();
    }
    engine::Node* bonusArea = getUENode("kxwz_cas");
    if (auto* bonus = bonusArea ? bonusArea->getChildByTag<TextShow>(kBonusTag) : nullptr) {
        bonus->clearText();
    }
    // The toggles show the state that the list gives, but take no touch, as holdActions below
    // disables them.
    setChecked(kAltar, card.onAltar == 1);
    setChecked(kFight, card.fighting == 1);
    holdActions();
}

// Called when the large card is back. A cached detail refills the panel and releases its buttons;
// without one they stay held until the reply reaches fileDetail. The lock buttons come last, so
// the list has the final word on them.
void PetSpriteFightUI::resumeActions() {
    if (PetCardDetailNetMsg* cached = cachedDetail()) {
        fillDetailData(cached);
    }
    updateLockButton();
}

void PetSpriteFightUI::layActions() {
    // The buttons that show take the first places of their row, in their order, so that no hole stands among them
    // where one is hidden for the card, as Skills for a card without skills or Feed for one at its highest level.
    if (actionPlaces_.empty()) {
        // The places are read once, before a button has been moved; read later, they would be the
        // shifted ones.
        for (const char* action : kActions) {
            const vl_uiedit::UEComponent* button = getUENode(action);
            if (!button) {
                return;
            }
            actionPlaces_.push_back(button->getPositionX());
        }
    }
    size_t place = 0;
    // With places at 10, 80 and 150 and Skills hidden, Feed goes to 10 and Evolve to 80. A hidden
    // button uses up no place.
    for (const char* action : kActions) {
        if (vl_uiedit::UEComponent* button = getUENode(action); button->isVisible()) {
            button->setPositionX(actionPlaces_[place++]);
        }
    }
}

// The state is read back from the stored cards and not from the argument, so after a refused altar
// request the toggle returns to where the card really is.
void PetSpriteFightUI::updateAltarBtn(int) {
    // The toggles follow the card that is shown, which the list tells best.
    const PetCardListItem* card = selectedCard();
    const PetCardDetailNetMsg* detail = cachedDetail();
    setChecked(kAltar, detail ? detail->getDetail().card.onAltar == 1 : card && card->onAltar == 1);
    setChecked(kFight, card && card->fighting == 1);
}

// Does nothing for an experience card, which has no lock.
void PetSpriteFightUI::updateLockButton() {
    if (const PetCardListItem* card = selectedCard(); card && card->expCard == 0) {
        showLockButtons(true, card->locked != 0);
    }
}

// Runs after onReceived has written the outcome to the selected card. One pet fights at a time: if
// card 2 was fighting and card 5 now is, card 2 loses its flag and its mark, and fightIndex_
// becomes 5. A card called back only has its own marks updated.
void PetSpriteFightUI::updateFightBtn(NormalNetMsg* message) {
    PetCardListItem* card = selectedCard();
    if (!card) {
        return;
    }
    if (card->fighting == 1) {
        if (fightIndex_ >= 0 && message && fightIndex_ != selectedIndex_) {
            if (PetCardListItem* previous = list_->getCard(static_cast<size_t>(fightIndex_))) {
                previous->fighting = 0;
            }
            pets::manager().updateFightState(viewAt(fightIndex_), 0, false);
        }
        fightIndex_ = selectedIndex_;
    }
    pets::manager().updateFightState(viewAt(selectedIndex_), card->fighting, false);
    pets::manager().updateFightState(detailCard_, card->fighting, true);
    setChecked(kFight, card->fighting == 1);  // a refused call leaves the pet where it was
}

void PetSpriteFightUI::fileDetail(PetCardDetailNetMsg* detail) {
    if (!detail->succeeded()) {
        return;  // a refused detail names no card
    }
    const uint64_t cardId = detail->getDetail().card.cardId;
    // A new list resets the index to -1 but keeps the id, so the index is tested too: a detail
    // that comes before a card is selected again is only cached.
    if (cardId == selectedCardId_ && selectedIndex_ >= 0) {
        fillDetailData(detail);
    } else {
        detailCache_[cardId] = detail;
    }
}

// The cached detail and the list entry each hold their own copy of the flag, and both must change:
// the altar toggle prefers the detail, while the lock buttons and card views follow the list.
void PetSpriteFightUI::onCardFlag(uint64_t cardId, uint8_t value, bool lock) {
    // Returns a reference, so the same steps read as one path for both flags and write straight
    // into the card.
    auto flagOf = [lock](PetCardInfo& card) -> uint8_t& { return lock ? card.locked : card.onAltar; };
    if (const auto cached = detailCache_.find(cardId); cached != detailCache_.end()) {
        flagOf(cached->second->getDetail().card) = value;
        fillDetailData(cached->second);
    }
    if (!list_) {
        return;
    }
    for (size_t index = 0; index < list_->getCards().size(); ++index) {
        PetCardListItem* card = list_->getCard(index);
        if (card->cardId != cardId) {
            continue;
        }
        flagOf(*card) = value;
        // A card out of reach has no view; it is filled from the changed list entry when bindView
        // gives it one.
        if (ui::UEPFileNode* view = viewAt(static_cast<int>(index))) {
            pets::manager().fillCard(view, card, false, 0, true);
        }
        if (static_cast<int>(index) == selectedIndex_) {
            pets::manager().fillCard(detailCard_, card, true, 0, true);
        }
    }
    updateAltarBtn(value);
}

void PetSpriteFightUI::onPanelTouch(const std::string& name) {
    PetCardDetailNetMsg* cached = cachedDetail();
    const bool petCard = cached && cached->getDetail().card.expCard == 0;
    if (name == kFight) {
        // The toggle has already changed when the touch arrives, so checked means that the pet is
        // to go out; a refusal has to set it back.
        const bool out = isChecked(kFight);
        // Only a pet on the altar can be sent out, and without a detail that is not known. Calling
        // one back needs neither.
        if (out && (!cached || cached->getDetail().card.onAltar != 1)) {
            pets::warnWith(*this, "11");
            setChecked(kFight, false);
        } else {
            pets::manager().setFightState(out, selectedCardId_, this);
        }
    } else if (name == kAltar && petCard) {
        const bool on = isChecked(kAltar);
        // A pet that is out cannot leave the altar; it has to be called back first.
        if (isChecked(kFight) && !on) {
            pets::warnWith(*this, "12");
            setChecked(kAltar, true);
        } else {
            send(new PetCardOnAltarNetMsg(cached->getDetail().card.cardId, on ? kToAltar : kOffAltar), this);
        }
    } else if (name == kLock && petCard) {
        // Locking is sent only once the player has confirmed, in messageAction; unlocking is sent
        // at once.
        confirm(pets::text("warning", "8"), kLockAction, "cancel");
    } else if (name == kUnlock && petCard) {
        send(new PetCardLockNetMsg(cached->getDetail().card.cardId, kToUnlock), this);
    } else if (name == "zjn2" && cached) {
        if (auto* screen =
                PetSpritePreviewUI::create(&cached->getDetail(), PetSpritePreviewUI::kUpgrade, selectedCard())) {
            addComponent(screen, false);
        }
    } else if (name == "zjn3" && cached) {
        if (PetSpriteSkillUI* screen = PetSpriteSkillUI::create(cached)) {
            addComponent(screen, false);
        }
    } else if (name == "zjn4" && cached) {
        if (cached->getDetail().evolveState == PetCardDetailInfo::kEvolveRefused) {
            warn(pets::text("tips", "tip5"));
        } else if (PetEvolveUI* screen = PetEvolveUI::create(&cached->getDetail(), selectedCard())) {
            addComponent(screen, false);
        }
    } else if (name == "zjn0") {
        pets::warnWith(*this, "1");
    } else if (name == "zjn6" && cached) {
        // Level 149 still gets text 14; from level 150 on it is text 13.
        pets::warnWith(*this, cached->getDetail().card.level < kHighLevel ? "14" : "13");
    }
}

void PetSpriteFightUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    const std::string action = actionName(event);
    if (action == kCallBackAction) {
        // Unchecked before the reply is known; if the call is refused, updateFightBtn checks it
        // again from the card's state.
        setChecked(kFight, false);
        pets::manager().setFightState(false, selectedCardId_, this);
    } else if (action == kLockAction) {
        // The detail is looked up again when the answer comes, as a new list empties the cache;
        // without a detail the player gets a warning and nothing is sent.
        const PetCardDetailNetMsg* cached = cachedDetail();
        if (cached && cached->getDetail().card.expCard == 0) {
            send(new PetCardLockNetMsg(cached->getDetail().card.cardId, kToLock), this);
        } else {
            pets::warnWith(*this, "9");
        }
    }
}

}  // namespace velora
