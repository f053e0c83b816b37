/*
 * Runs a paged picker of pet cards: a base screen with one variant for melting and one for
 * upgrading. The list is in cards_, the choice in picked_, and the cards whose mark and values are
 * applied in marked_; recycled row views find their card through their user data. Selecting goes
 * through toggle, which updates all of these and repaints. The variants supply the card values,
 * the cap and the owner's list, which is written only on confirm. They must store their owner
 * before initScreen, which already calls these hooks.
 */
#include "Classes/pets/PetCardSelect.h"

#include <algorithm>

#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/records/PetCardRecords.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/lists/RecycledRows.h"
#include "ui/resources/UIResourcesManage.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "chongwu/ui_chongwu5.gui.xml";
constexpr const char* kTemplate = "1";
constexpr const char* kCopyName = "copy_1";
constexpr const char* kFirstTab = "but1";
constexpr const char* kCardBody = "totalcontainers";
constexpr const char* kMark = "bsa";
constexpr const char* kConfirm = "titleshow";
constexpr const char* kNothingChosen = "titleshow1";
constexpr const char* kHighlightPicture = "ui_edit/res/big_picture/cz3.png";
// The tag under which showMark adds the highlight and highlightOf finds it again, so no other
// child of the card body may use it.
constexpr int kHighlightTag = 65535;
constexpr int kMarkZ = 100;
constexpr int kCardsPerPage = 5;

// Gives null when the card body is missing or the view has not been given a highlight yet.
engine::Node* highlightOf(ui::UEPFileNode* view) {
    engine::Node* body = ui::Descendants(view).getUECanvas(kCardBody);
    return body ? body->getChildByTag(kHighlightTag) : nullptr;
}

/// Shows the mark and the highlight of a card that is chosen, and hides them on one that is not.
void showMark(ui::UEPFileNode* view, bool marked) {
    const ui::Descendants parts(view);
    parts.setShown(kMark, marked);
    engine::Node* highlight = highlightOf(view);
    ui::UEPCanvas* body = parts.getUECanvas(kCardBody);
    // The picture is made on the first marking and afterwards only shown or hidden, so repainting
    // a view does not add a second one.
    if (!highlight && marked && body) {
        highlight = ui::UIResourcesManage::create(kHighlightPicture);
        if (highlight) {
            highlight->setScaleY(-1);
            highlight->setPosition(body->getContentSize().width / 2, body->getContentSize().height / 2);
            body->addChild(highlight, 1, kHighlightTag);
        }
    }
    if (highlight) {
        highlight->setVisible(marked);
    }
}

}  // namespace

PetSelectScreen::PetSelectScreen() = default;
// Destroying rows_ needs the complete RecycledRows type, which is included here.
PetSelectScreen::~PetSelectScreen() = default;

// Sets up the layout, the scroller, the row recycler and the tabs before the cards, because
// fillCards binds no views without rows_. Returns false only when the layout cannot be loaded;
// without the pane or the template it still succeeds, but has no rows.
bool PetSelectScreen::initScreen(const std::vector<PetCardInfo*>& cards, int limit) {
    if (!loadLayout(kLayout)) {
        return false;
    }
    limit_ = limit;
    setShown(kConfirm, false);
    if (ui::UEPScrollPan* pane = getUEScrollPan("k")) {
        scroll_ = pane->getUIScrollView();
        scroll_->setMoveComplete(this, &PetSelectScreen::onScrolled);
    }
    if (ui::UEPFileNode* original = getUEFileNode(kTemplate); original && scroll_) {
        // The cards are copies of the template, which stays out of the list, hidden; the list may have held it alone.
        const engine::Point firstPlace = original->getPosition();
        ui::takeOutOfList(*scroll_, *original);
        // The first callback makes a view, a renamed copy of the template; the second binds a view
        // to a card index. Both use this screen, which owns rows_.
        rows_ = std::make_unique<ui::RecycledRows>(
            scroll_, firstPlace,
            [this](int tag) -> engine::Node* {
                auto* copy = dynamic_cast<ui::UEPFileNode*>(
                    ui::UEEditDecode::getInstance()->copyWithSurface(getSurface(), kTemplate, tag));
                if (copy) {
                    copy->changeName(kCopyName);
                }
                return copy;
            },
            [this](engine::Node& row, int index) {
                if (auto* view = dynamic_cast<ui::UEPFileNode*>(&row)) {
                    fillCard(*view, index);
                }
            });
    }
    if (ui::UEPToggleButton* tab = getUEToggleButton(kFirstTab); tab && tab->getParent()) {
        ui::UEPToggleButton::mutexCheckedState(tab->getParent()->getChildren(), this, &PetSelectScreen::updatePage);
        tab->setChecked(true);
    }
    fillCards(cards);
    // Comes after fillCards, which sets up the pages that are counted here.
    updateLeftRightFlag();
    return true;
}

// Callers must allow for null: there may be no rows, or no file node for the index.
ui::UEPFileNode* PetSelectScreen::getCardView(int index) const {
    return rows_ ? dynamic_cast<ui::UEPFileNode*>(rows_->rowAt(index)) : nullptr;
}

// Replaces the list and restores the owner's choice. cleanAllSelect empties picked_, so the choice
// is fetched after it, and the rows are set to the new list before toggle repaints their marks.
void PetSelectScreen::fillCards(const std::vector<PetCardInfo*>& cards) {
    cleanAllSelect();
    picked_ = ownerChoice();
    cards_ = cards;
    vl::UIScrollView* scroll = scroll_;
    if (!scroll || !rows_) {
        return;
    }
    scroll->setViewPortAlignPage(true);
    scroll->setPageViewAttribute(true, true, 0);
    if (ui::UEPToggleButton* tab = getUEToggleButton(kFirstTab); tab && tab->getParent()) {
        tab->getParent()->forEachChild([](engine::Node* child) { child->setVisible(false); });
    }
    rows_->setPages(kCardsPerPage, scroll->getViewPortRect().width);
    rows_->setCount(vl::clampTo<int>(cards_.size()));
    bool anyCounted = false;
    for (PetCardInfo* card : cards_) {
        anyCounted = anyCounted || counts(card);
        // The card is already in picked_ but not yet marked, so toggle adds its mark and values
        // without a second entry. The test of marked_ keeps a card that is listed twice from being
        // toggled off again.
        if (!marked_.contains(card) && std::ranges::count(picked_, card) > 0) {
            toggle(card, true);
        }
    }
    // One counting card is enough to show the area; the melting picker ignores this value.
    showTotalsArea(anyCounted);
}

void PetSelectScreen::fillCard(ui::UEPFileNode& view, int index) {
    // An index outside the list leaves the view unchanged.
    if (index < 0 || static_cast<size_t>(index) >= cards_.size()) {
        return;
    }
    PetCardInfo* card = cards_[index];
    const ui::Descendants parts(&view);
    if (ui::UEPCanvas* body = parts.getUECanvas(kCardBody)) {
        body->setEnableChildren(false);
    }
    fillView(&view, card);
    if (engine::Node* mark = parts.getUENode(kMark); mark && mark->getParent()) {
        mark->getParent()->reorderChild(mark, kMarkZ);
    }
    // Touches and showMarks get the card from this pointer, so it must be set whenever the view
    // changes cards. The view does not own the card, which must outlive this binding.
    view.setUserData(card);
    // A reused view may still carry the mark of its previous card, so the mark is set either way.
    showMark(&view, marked_.contains(card));
}

void PetSelectScreen::showTotalsArea(bool anyCounted) {
    setShown("ewk", anyCounted);
}

void PetSelectScreen::writeTotals() const {
    // Clamping affects the text only, not the stored totals. A first total of 120 reads +120.
    setText("jl2", "+" + std::to_string(vl::clampTo<int>(firstTotal_)));
    setText("jl4", vl::clampTo<int>(secondTotal_));
}

// Shows either the confirm button or the nothing-chosen part, going by picked_ and not by marked_.
void PetSelectScreen::showChosenCount() const {
    setShown(kNothingChosen, picked_.empty());
    setShown(kConfirm, !picked_.empty());
    setText("xzka", pets::text("desc", "8", static_cast<int>(picked_.size())));
}

// Walks the views in the scroller, not the cards. A chosen card without a view gets its mark from
// fillCard when it is bound to one.
void PetSelectScreen::showMarks() const {
    if (const vl::UIScrollView* scroll = scroll_) {
        for (const engine::Ref<engine::Node>& component : scroll->getComponents()) {
            if (auto* view = dynamic_cast<ui::UEPFileNode*>(component.get())) {
                const auto* card = static_cast<const PetCardInfo*>(view->getUserData());
                showMark(view, card && marked_.contains(card));
            }
        }
    }
}

// Clears the choice on this screen but leaves the owner's list alone. marked_ is emptied before
// showMarks, so the views are repainted as not chosen.
void PetSelectScreen::cleanAllSelect() {
    firstTotal_ = 0;
    secondTotal_ = 0;
    writeTotals();
    marked_.clear();
    showMarks();
    picked_.clear();
    setText("xzka", "");
    setShown(kNothingChosen, true);
    setShown(kConfirm, false);
}

void PetSelectScreen::cardTouchSelect(ui::UEPFileNode* view, bool byPlayer) {
    if (auto* card = view ? static_cast<PetCardInfo*>(view->getUserData()) : nullptr) {
        toggle(card, byPlayer);
    }
}

// marked_ decides the direction. A counting card's values are added on marking and subtracted on
// unmarking, so they must not change in between: marking cards worth 30 and 50 gives 80, and
// unmarking the first leaves 50. The selection limit is left to the callers.
void PetSelectScreen::toggle(PetCardInfo* card, bool byPlayer) {
    if (marked_.contains(card)) {
        marked_.erase(card);
        if (counts(card)) {
            firstTotal_ -= firstValue(card);
            secondTotal_ -= secondValue(card);
            writeTotals();
        }
        std::erase(picked_, card);
    } else {
        // Asked before anything is changed, so a refusal has nothing to undo.
        if (refusesByCap(card, byPlayer)) {
            return;
        }
        if (counts(card)) {
            firstTotal_ += firstValue(card);
            secondTotal_ += secondValue(card);
            writeTotals();
        }
        // fillCards and rebind pass cards that picked_ already holds, while a newly touched card
        // still has to be added.
        if (std::ranges::count(picked_, card) == 0) {
            picked_.push_back(card);
        }
        marked_.insert(card);
    }
    showMarks();
    showChosenCount();
}

void PetSelectScreen::warnFull(const PetCardInfo*) const {
    warn(pets::text("warning", "3", limit_));
}

void PetSelectScreen::onTouchFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    const std::string& name = component->getName();
    if (name == "titleshow2") {
        quickSelect();
    } else if (name == kCardBody) {
        ui::UEPFileNode* view = ui::UEEditDecode::getParentFileNode(component);
        const auto* card = view ? static_cast<const PetCardInfo*>(view->getUserData()) : nullptr;
        if (!card) {
            return;
        }
        // The limit applies only to a card that is not yet picked, so a chosen one can still be
        // dropped when the picker is full. With a limit of 5 and five picked, touching a sixth
        // only warns.
        if (std::ranges::count(picked_, card) == 0 && static_cast<int>(picked_.size()) >= limit_) {
            warnFull(card);
        } else {
            cardTouchSelect(view, true);
        }
    } else if (name == kConfirm) {
        setVisible(false);
        if (auto* owner = dynamic_cast<MenuController*>(getParent())) {
            // The list is handed over before childRemoved, so the owner already has the new choice
            // when it is called.
            giveOwner(picked_);
            owner->childRemoved(this);
        }
    } else if (name == "close") {
        // Drops the changes made on this screen: picked_ returns to the owner's list, which has
        // not been written.
        cleanAllSelect();
        picked_ = ownerChoice();
        setVisible(false);
    }
}

// Replaces the choice with the first cards of a sorted copy, so cards_ and the rows keep their
// order. With a limit of 5 and 8 cards, the first 5 are tried, and a card refused by the cap is
// not replaced by a later one.
void PetSelectScreen::quickSelect() {
    std::vector<PetCardInfo*> cards = cards_;
    cleanAllSelect();
    sortForQuickSelect(cards);
    for (size_t index = 0; index < cards.size() && static_cast<int>(index) < limit_; ++index) {
        // Passing false keeps a refusal by the cap silent.
        toggle(cards[index], false);
    }
}

void PetSelectScreen::updateLeftRightFlag() {
    const vl::UIScrollView* scroll = scroll_;
    if (!scroll) {
        return;
    }
    const int page = scroll->getPageIndex(vl::UIScrollView::kAxisX);
    const int pages = scroll->getMaxPageNum(vl::UIScrollView::kAxisX);
    // Pages count from 0. Of three pages, page 0 shows only tp2, page 1 shows both and page 2 only
    // tp1; a single page shows neither.
    setShown("tp1", page != 0);
    setShown("tp2", page < pages - 1);
}

// Swaps the list but keeps picked_, where fillCards would fetch the owner's choice again. The
// totals restart at 0 and are rebuilt by toggling the cards that picked_ holds. Cards are matched
// by pointer, so an equal card in a new object does not count as picked.
void PetSelectScreen::rebind(const std::vector<PetCardInfo*>& cards) {
    firstTotal_ = 0;
    secondTotal_ = 0;
    if (!rows_) {
        return;
    }
    // Bound to the cards for which the picker had views: those of the list it showed.
    const size_t bound = std::min(cards.size(), static_cast<size_t>(rows_->getCount()));
    // The list can shrink here but not grow: 12 cards given to 10 rows keep the first 10.
    cards_.assign(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(bound));
    marked_.clear();
    rows_->setCount(static_cast<int>(bound));
    for (PetCardInfo* card : cards_) {
        if (!marked_.contains(card) && std::ranges::count(picked_, card) > 0) {
            toggle(card, false);
        }
    }
}

void PetSelectScreen::setPageIndex(int index) {
    if (vl::UIScrollView* scroll = scroll_) {
        scroll->setPageIndex(vl::UIScrollView::kAxisX, index, false);
    }
}

// The melting screen's picker.

PetMeltSelectUI* PetMeltSelectUI::create(const std::vector<PetMeltInfo*>& cards, std::vector<PetMeltInfo*>* owner,
                                         int limit) {
    return engine::initialised(new PetMeltSelectUI, [&](auto* screen) { return screen->init(cards, owner, limit); });
}

namespace {

// Copies pointers, not cards. The melting picker hands its cards to the base through this
// function, which is why the static_casts below may turn them back into PetMeltInfo.
std::vector<PetCardInfo*> asCards(const std::vector<PetMeltInfo*>& cards) {
    return {cards.begin(), cards.end()};
}

}  // namespace

bool PetMeltSelectUI::init(const std::vector<PetMeltInfo*>& cards, std::vector<PetMeltInfo*>* owner, int limit) {
    // Has to be set before initScreen, which reads the earlier choice through ownerChoice. The
    // list is not owned and must outlive its use by this screen.
    owner_ = owner;
    if (!initScreen(asCards(cards), limit)) {
        return false;
    }
    setShown("jl1", false);
    setShown("jl5", true);
    return true;
}

void PetMeltSelectUI::fillUIData(const std::vector<PetMeltInfo*>& cards) {
    fillCards(asCards(cards));
}

void PetMeltSelectUI::updateTouchSelect(const std::vector<PetMeltInfo*>& cards) {
    rebind(asCards(cards));
}

std::vector<PetCardInfo*> PetMeltSelectUI::ownerChoice() const {
    return owner_ ? asCards(*owner_) : std::vector<PetCardInfo*>{};
}

void PetMeltSelectUI::giveOwner(const std::vector<PetCardInfo*>& picked) {
    if (!owner_) {
        return;
    }
    // The old choice is replaced, not extended, and the new one keeps the order of picked_.
    owner_->clear();
    for (PetCardInfo* card : picked) {
        owner_->push_back(static_cast<PetMeltInfo*>(card));
    }
}

void PetMeltSelectUI::fillView(ui::UEPFileNode* view, PetCardInfo* card) {
    pets::manager().fillPetMeltCard(view, static_cast<PetMeltInfo*>(card));
}

int PetMeltSelectUI::firstValue(const PetCardInfo* card) const {
    return vl::clampTo<int>(static_cast<const PetMeltInfo*>(card)->meltYield);
}

int PetMeltSelectUI::secondValue(const PetCardInfo* card) const {
    return vl::clampTo<int>(static_cast<const PetMeltInfo*>(card)->meltCost);
}

void PetMeltSelectUI::showTotalsArea(bool) {
    setShown("ewk", true);
}

// The upgrade screen's picker.

PetCardSelectCard* PetCardSelectCard::create(const std::vector<PetCardInfo*>& cards, std::vector<PetCardInfo*>* owner,
                                             int limit, int experienceCap) {
    return engine::initialised(new PetCardSelectCard,
                               [&](auto* screen) { return screen->init(cards, owner, limit, experienceCap); });
}

bool PetCardSelectCard::init(const std::vector<PetCardInfo*>& cards, std::vector<PetCardInfo*>* owner, int limit,
                             int experienceCap) {
    // Both are stored before initScreen, which already toggles the earlier choice and checks it
    // against the cap.
    owner_ = owner;
    experienceCap_ = experienceCap;
    return initScreen(cards, limit);
}

void PetCardSelectCard::fillView(ui::UEPFileNode* view, PetCardInfo* card) {
    // A card that is no upgrade material is filled with 0 experience.
    const auto* material = dynamic_cast<const PetCardInfoUpgrade*>(card);
    pets::manager().fillCard(view, card, false, material ? vl::clampTo<int>(material->experience) : 0, false);
}

// Also guards the static_casts in firstValue and secondValue, which may be called only for a card
// that passes this test.
bool PetCardSelectCard::counts(const PetCardInfo* card) const {
    return dynamic_cast<const PetCardInfoUpgrade*>(card) != nullptr;
}

int PetCardSelectCard::firstValue(const PetCardInfo* card) const {
    return vl::clampTo<int>(static_cast<const PetCardInfoUpgrade*>(card)->experience);
}

int PetCardSelectCard::secondValue(const PetCardInfo* card) const {
    return vl::clampTo<int>(static_cast<const PetCardInfoUpgrade*>(card)->cost);
}

// With a cap of 100 and a total of 90, a card worth 30 is taken and makes 120; the next material
// is refused. A cap of 0 means no cap, and cards that do not count are not refused.
bool PetCardSelectCard::refusesByCap(const PetCardInfo* card, bool byPlayer) const {
    // The card that passes the cap is still taken: only a total that has reached it refuses.
    if (!counts(card) || experienceCap_ == 0 || getFirstTotal() < experienceCap_) {
        return false;
    }
    if (byPlayer) {
        warn(pets::text("warning", "2", limit_));
    }
    return true;
}

void PetCardSelectCard::warnFull(const PetCardInfo* card) const {
    warn(counts(card) ? pets::text("warning", "3", limit_) : pets::text("warning", "4"));
}

void PetCardSelectCard::sortForQuickSelect(std::vector<PetCardInfo*>& cards) const {
    // Lower quality first, then less experience. A card that is no material counts as 0 experience: any place among
    // its equals is right, and the sort needs an order that is consistent across mixed lists.
    const auto experience = [](const PetCardInfo* card) {
        const auto* material = dynamic_cast<const PetCardInfoUpgrade*>(card);
        return material ? material->experience : 0u;
    };
    // Quality 2 with 50 experience comes before quality 3 with 10, and quality 2 with 0 comes
    // before both.
    std::ranges::sort(cards, [&](const PetCardInfo* left, const PetCardInfo* right) {
        return std::pair(left->quality, experience(left)) < std::pair(right->quality, experience(right));
    });
}

}  // namespace velora
