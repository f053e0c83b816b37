#include "Classes/pets/PetSpriteFightUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "Classes/net/NewSendHandler.h"
#include "Classes/pets/PetEvolveUI.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/PetSpritePreviewUI.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/lists/RecycledRows.h"
#include "ui/resources/UIResourcesManage.h"
#include "ui/scroll/UEPScrollPan.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "chongwu/ui_chongwu3.gui.xml";
constexpr const char* kDetailCard = "1";
constexpr const char* kTemplate = "c1";
constexpr const char* kCardBody = "totalcontainers";
constexpr const char* kLock = "xsd1";
constexpr const char* kUnlock = "xsd2";
constexpr const char* kPlaceholderPicture = "ui_edit/res/big_picture/cw10.png";
constexpr int kTag = 301;
constexpr int kPlaceholderTag = 0xFFFF;
constexpr float kPaneMargin = 20;
constexpr float kPageInset = 28;
constexpr float kCardDrop = 9;
constexpr float kElasticity = 2;
constexpr float kFadeSeconds = 0.2f;
constexpr uint8_t kDimmed = 90;
constexpr uint8_t kOpaque = 255;
constexpr int kHelpCards = 5;

/// A hidden picture in the middle of a card view, made once.
void givePlaceholder(ui::UEPFileNode* view) {
    if (view->getChildByTag<engine::Sprite>(kPlaceholderTag)) {
        return;
    }
    if (engine::Sprite* placeholder = ui::UIResourcesManage::create(kPlaceholderPicture)) {
        placeholder->setPosition(view->getContentSize().width / 2, view->getContentSize().height / 2);
        placeholder->setScaleY(-1);
        placeholder->setVisible(false);
        view->addChild(placeholder, 1, kPlaceholderTag);
    }
}

}  // namespace

PetSpriteFightUI* PetSpriteFightUI::create() {
    return engine::initialised(new PetSpriteFightUI, [](auto* screen) { return screen->init(); });
}

PetSpriteFightUI::~PetSpriteFightUI() {
    NewSendHandler::removeCallBack(this);
    releaseCardUI();
}

bool PetSpriteFightUI::init() {
    setTag(kTag);
    if (!loadLayout(kLayout)) {
        return false;
    }
    for (const char* name : {"root", kCardBody, "nk"}) {
        setEnabled(name, false);
    }
    detailCard_ = getUEFileNode(kDetailCard);
    // The large card is a picture of the selected one over the row, and acts on nothing: a finger on it reaches the
    // row beneath, which turns under a swipe there as anywhere else along it, and whose selected card, drawn as large
    // under it, takes a tap there as a tap on the card that is already selected.
    if (detailCard_) {
        detailCard_->setEnable(false);
        detailCard_->setEnableChildren(false);
    }
    for (const char* name : {kDetailCard, kTemplate, "zjn2", "zjn3", "zjn4", "ajk", "sxk1", kLock, kUnlock}) {
        setShown(name, false);
    }
    setEnabled("nk1", false);
    setShown("nk1", false);
    return true;
}

void PetSpriteFightUI::onEnter() {
    MenuController::onEnter();
    if (pets::manager().isUpdateListOnNodeEnter()) {
        pets::manager().getPetList(this, true);
    }
    const PetCardListItem* card = selectedCard();
    if (card && card->expCard == 0) {
        pets::manager().updatePetAvatar(detailCard_, card->modelId);
        detailCard_->setOpacity(kOpaque);
        scrollViewMoveComplete(scrollView_);
    }
}

std::vector<NormalNetMsg*> PetSpriteFightUI::askListAgain() {
    // Without a wait of its own, as the door's askings go: one lost again is asked again once the link stands.
    return {pets::manager().getPetList(this, false)};
}

void PetSpriteFightUI::visit() {
    loadListUICard(1);
    MenuController::visit();
}

void PetSpriteFightUI::showDetailCard(bool shown) {
    setShown(kDetailCard, shown);
    if (!shown) {
        // The row turns, or the card it rests on fades in: until the large card is back, the panel acts on no card,
        // as Feed tapped then would feed the card before.
        holdActions();
        showLockButtons(false, false);
    }
    for (const auto& [index, view] : cardViews_) {
        showCardBody(*view, !edgeOnly(index));
    }
}

bool PetSpriteFightUI::edgeOnly(int index) const {
    return detailCard_ && detailCard_->isVisible() && index < selectedIndex_;
}

void PetSpriteFightUI::showCardBody(ui::UEPFileNode& view, bool shown) {
    // The card stays drawn and takes its tap: only what it holds fades, by its own alpha, so that a fill, which
    // shows and hides its parts by the card, leaves it faded, and the card's own fades still go through.
    engine::Node* body = view.getUECanvas(kCardBody);
    if (!body) {
        return;
    }
    for (const engine::Ref<engine::Node>& part : body->getChildren()) {
        if (auto* widget = dynamic_cast<vl::UICompoment*>(part.get())) {
            widget->setAlpha(shown ? 1 : 0);
        }
    }
}

void PetSpriteFightUI::onReceived(NormalNetMsg* message) {
    if (message->getResponseType() == PetCardListMsg::kResponse) {
        fillListData(message);
        pets::manager().lookDetailList(this);
        return;
    }
    if (auto* detail = message->as<PetCardDetailNetMsg>()) {
        fileDetail(detail);
    } else if (auto* details = message->as<PetCardDetailListNetMsg>()) {
        for (const engine::Ref<PetCardDetailNetMsg>& each : details->getDetails()) {
            fileDetail(each);
        }
    } else if (auto* call = message->as<PetCardCallNetMsg>()) {
        PetCardListItem* card = selectedCard();
        if (call->succeeded() && card && card->cardId == call->getCardId()) {
            card->fighting = call->isFight() ? 1 : 0;  // the reply carries no state of its own
        }
        updateFightBtn(call);
    } else if (auto* lock = message->as<PetCardLockNetMsg>()) {
        if (lock->succeeded()) {  // a refused lock changes nothing
            onCardFlag(lock->getCardId(), lock->getOperation() == 0 ? 1 : 0, true);
        }
    } else if (auto* altar = message->as<PetCardOnAltarNetMsg>()) {
        if (altar->succeeded()) {
            onCardFlag(altar->getCardId(), altar->getOperation() == 0 ? 1 : 0, false);
        } else {
            updateAltarBtn(altar->getOperation());
        }
    }
}

void PetSpriteFightUI::fillListData(NormalNetMsg* message) {
    auto* list = message ? message->as<PetCardListMsg>() : nullptr;
    if (!list || !list->succeeded()) {
        return;
    }
    detailCache_.clear();
    seenCards_.clear();
    list_ = list;
    fightIndex_ = -1;
    selectedIndex_ = -1;
    const PetCards& cards = list->getCards();
    // The fighting card is known from the list, whether or not its view is in reach.
    for (size_t index = 0; index < cards.size(); ++index) {
        if (list->getCard(index)->fighting == 1) {
            fightIndex_ = static_cast<int>(index);
        }
    }
    setText("ks", vl::stringFormat("{0%d}/{1%d}", static_cast<int>(cards.size()), list->getCapacity()));
    removeforParentCardUI();

    ui::UEPFileNode* cardTemplate = getUEFileNode(kTemplate);
    ui::UEPScrollPan* pane = getUEScrollPan("cwxk");
    if (!cardTemplate || !pane || !detailCard_) {
        return;
    }
    pageScale_ = detailCard_->getContentSize().width / cardTemplate->getContentSize().width;
    const float cardWidth = cardTemplate->getWidth() * pageScale_;
    const float cardHeight = cardTemplate->getHeigh() * pageScale_;
    const vl::UICompoment* panel = getUECanvas("ajk");
    vl::UICompoment* under = getUECanvas("nk1");
    const int paneWidth = static_cast<int>((panel ? panel->getPositionX() : pane->getWidth()) - kPaneMargin);
    const int paneHeight = static_cast<int>(cardHeight + kPaneMargin);
    pane->setSize(static_cast<uint16_t>(std::max(paneWidth, 1)), static_cast<uint16_t>(paneHeight));
    pane->setPosition(kPaneMargin, (under ? under->getPositionY() : 0) - static_cast<float>(paneHeight));
    scrollView_ = dynamic_cast<ui::UIScrollViewExt*>(pane->getUIScrollView());
    ui::UIScrollViewExt* scroll = scrollView_;
    if (scroll) {
        scroll->setViewPortAlignPage(true);
        scroll->setPageViewRect({kPageInset, kPageInset, cardWidth, cardHeight}, pageScale_);
        scroll->setPageViewAttribute(false, true, 0);
        scroll->setDelegate(this);
        scroll->setElasticityTime(kElasticity);
    }
    if (ui::UEPCanvas* frame = getUECanvas("xnk"); frame && frame->getParent()) {
        frame->getParent()->reorderChild(frame, pane->getZOrder() + 1);
        frame->setEnable(false);
        frame->setEnableChildren(false);
    }
    // Hidden with every list, and not enabled while the cards are put in place.
    const auto enableUnder = [under](bool enabled) {
        if (under) {
            under->forEachChild([enabled](engine::Node* child) {
                if (!enabled) {
                    child->setVisible(false);
                }
                if (auto* component = dynamic_cast<vl::UICompoment*>(child)) {
                    component->setEnable(enabled);
                }
            });
        }
    };
    enableUnder(false);
    pets::manager().setUpdateListOnNodeEnter(false);
    if (!scroll) {
        return;
    }
    const float width = cardTemplate->getContentSize().width;
    firstPlace_ = {width * pageScale_ + kPageInset - width, scroll->getContentSize().height - kCardDrop};
    cardTemplate->setTag(0);
    // The carousel reaches every card from the start, though only those near its page have views: the bounds are
    // those that the views of the whole list would take. An empty list leaves those of the views that stay.
    scroll->setMaxBounds(cards.empty() ? vl::Rectangle2D{}
                                       : vl::Rectangle2D{0, 0, placeOf(static_cast<int>(cards.size())).x, 0});
    if (cards.empty()) {
        return;
    }
    // Back to the card that was shown when it is still in the list, else to the first.
    const auto shown = std::ranges::find(cards, selectedCardId_, [](const auto& card) { return card->cardId; });
    const int target = shown != cards.end() ? static_cast<int>(shown - cards.begin()) : 0;
    if (ui::UEPFileNode* view = bindView(target, true)) {
        scroll->setPageIndex(view, false);
    }
    loadListUICard(std::numeric_limits<int>::max());
    enableUnder(true);
}

engine::Point PetSpriteFightUI::placeOf(int index) const {
    const ui::UEPFileNode* cardTemplate = getUEFileNode(kTemplate);
    const float width = cardTemplate ? cardTemplate->getContentSize().width : 0;
    return firstPlace_ + engine::Point(static_cast<float>(index) * width, 0);
}

ui::UEPFileNode* PetSpriteFightUI::bindView(int index, bool copy) {
    const int cards = list_ ? static_cast<int>(list_->getCards().size()) : 0;
    ui::UIScrollViewExt* scroll = scrollView_;
    ui::UEPFileNode* cardTemplate = getUEFileNode(kTemplate);
    if (index < 0 || index >= cards || !scroll || !cardTemplate) {
        return nullptr;
    }
    if (ui::UEPFileNode* bound = viewAt(index)) {
        return bound;
    }
    engine::Ref<ui::UEPFileNode> view;
    if (index == 0) {
        view = cardTemplate;  // the layout's own card shows the first, where the guide finds it
    } else if (!spareViews_.empty()) {
        view = std::move(spareViews_.back());
        spareViews_.pop_back();
        cardTags_.retag(*view, index);
    } else if (copy) {
        view = dynamic_cast<ui::UEPFileNode*>(
            ui::UEEditDecode::getInstance()->copyWithSurface(getSurface(), kTemplate, index));
        if (view) {
            cardTags_.keep(*view);  // before the placeholder, which keeps its own tag
        }
    }
    if (!view) {
        return nullptr;
    }
    givePlaceholder(view);
    if (!view->getParent()) {
        scroll->addComponent(view);
    }
    view->setAnchorPoint({0, 1});
    view->setPosition(placeOf(index));
    view->setEnableTransForm(true);
    // A view that showed another card may have been dimmed or marked for it.
    view->stopAllActions();
    view->setOpacity(kOpaque);
    if (auto* placeholder = view->getChildByTag<engine::Sprite>(kPlaceholderTag)) {
        placeholder->setVisible(false);
    }
    PetCardListItem* card = list_->getCard(static_cast<size_t>(index));
    // As a fresh copy has it: the fill leaves the mark of an experience card as it finds it.
    ui::Descendants(view).setShown("new", false);
    pets::manager().fillCard(view, card, false, 0, true);
    if (seenCards_.contains(card->cardId)) {
        pets::manager().visiableNewImg(view, false);
    }
    ui::Descendants(view).setShown("zt", card->fighting != 0);
    showCardBody(*view, !edgeOnly(index));
    view->setVisible(true);
    cardViews_[index] = view;
    return view;
}

void PetSpriteFightUI::unbindView(int index) {
    const auto bound = cardViews_.find(index);
    if (bound == cardViews_.end()) {
        return;
    }
    engine::Ref<ui::UEPFileNode> view = std::move(bound->second);
    cardViews_.erase(bound);
    view->stopAllActions();
    if (view.get() == getUEFileNode(kTemplate)) {
        return;  // the template stays where the layout put it
    }
    if (ui::UIScrollViewExt* scroll = scrollView_) {
        scroll->removeComponent(view, false);
    }
    spareViews_.push_back(std::move(view));
}

void PetSpriteFightUI::loadListUICard(int count) {
    const int cards = list_ ? static_cast<int>(list_->getCards().size()) : 0;
    ui::UIScrollViewExt* scroll = scrollView_;
    const ui::UEPFileNode* cardTemplate = getUEFileNode(kTemplate);
    if (cards == 0 || !scroll || !cardTemplate) {
        return;
    }
    // The page that the carousel stands on and the selected card come first: a completed move selects by its page.
    std::vector<int> wanted;
    if (const int page = scroll->getPageIndex(vl::UIScrollView::kAxisX); page >= 0 && page < cards) {
        wanted.push_back(page);
    }
    if (selectedIndex_ >= 0 && selectedIndex_ < cards) {
        wanted.push_back(selectedIndex_);
    }
    const size_t needed = wanted.size();
    // Then the cards that the view reaches, with a card's width to spare on each side as the page magnifies one.
    const float width = std::max(cardTemplate->getContentSize().width, 1.0f);
    const vl::Rectangle2D port = scroll->getViewPortRect();
    const float margin = width * std::max(pageScale_, 1.0f);
    const auto positionAt = [&](float x) {
        return static_cast<int>(std::clamp(std::floor((x - firstPlace_.x) / width), 0.0f, float(cards - 1)));
    };
    for (int index = positionAt(port.x - margin); index <= positionAt(port.x + port.width + margin); ++index) {
        wanted.push_back(index);
    }
    // And the first few, where the guide points.
    for (int index = 0; index < std::min(kHelpCards, cards); ++index) {
        wanted.push_back(index);
    }
    const std::set<int> kept(wanted.begin(), wanted.end());
    for (auto bound = cardViews_.begin(); bound != cardViews_.end();) {
        const int index = (bound++)->first;
        if (!kept.contains(index)) {
            unbindView(index);
        }
    }
    for (size_t order = 0; order < wanted.size(); ++order) {
        const int index = wanted[order];
        if (viewAt(index)) {
            continue;
        }
        const size_t spares = spareViews_.size();
        if (bindView(index, order < needed || count > 0) && index != 0 && spareViews_.size() == spares) {
            --count;  // a new copy
        }
    }
}

void PetSpriteFightUI::removeforParentCardUI() {
    for (auto bound = cardViews_.begin(); bound != cardViews_.end();) {
        const int index = (bound++)->first;
        unbindView(index);
    }
    scrollView_ = nullptr;
}

void PetSpriteFightUI::releaseCardUI() {
    cardViews_.clear();
    spareViews_.clear();
}

ui::UEPFileNode* PetSpriteFightUI::viewAt(int index) const {
    const auto bound = cardViews_.find(index);
    return bound == cardViews_.end() ? nullptr : bound->second.get();
}

PetCardListItem* PetSpriteFightUI::selectedCard() const {
    return list_ && selectedIndex_ >= 0 ? list_->getCard(static_cast<size_t>(selectedIndex_)) : nullptr;
}

bool PetSpriteFightUI::scrollViewCanMoveStart(vl::UIScrollView*, float, float) {
    scrolling_ = true;
    return true;
}

void PetSpriteFightUI::scrollViewMoveStart(vl::UIScrollView*) {
    scrolling_ = true;
    if (selectedIndex_ >= 0) {
        showDetailCard(false);
        if (ui::UEPFileNode* view = viewAt(selectedIndex_)) {
            view->setVisible(true);
        }
    }
}

void PetSpriteFightUI::scrollViewMoving(vl::UIScrollView*) {
    loadListUICard(1);
    if (scrolling_) {
        showDetailCard(false);
    }
}

void PetSpriteFightUI::scrollViewMoveComplete(vl::UIScrollView* view) {
    scrolling_ = false;
    if (!view) {
        return;
    }
    loadListUICard(1);  // the page reached has its card's view before it is selected
    if (const int page = view->getPageIndex(vl::UIScrollView::kAxisX); page >= 0) {
        changeSelectByIndex(static_cast<unsigned>(page));
    }
}

void PetSpriteFightUI::scrollViewMoveNull(vl::UIScrollView*) {
    showDetailCard(true);
    resumeActions();
}

void PetSpriteFightUI::startFadeOutAnim(ui::UEPFileNode*) {
    showDetailCard(false);
    if (detailCard_) {
        detailCard_->stopAllActions();
    }
    if (ui::UEPFileNode* view = viewAt(selectedIndex_)) {
        view->stopAllActions();
        view->setOpacity(kOpaque);
    }
}

void PetSpriteFightUI::changeSelectByIndex(unsigned index) {
    const int position = static_cast<int>(index);
    // A card far from the page in view is given a view of its own to turn to.
    ui::UEPFileNode* view = list_ && index < list_->getCards().size() ? bindView(position, true) : nullptr;
    if (!view || !detailCard_) {
        return;
    }
    if (position == selectedIndex_) {
        if (!detailCard_->isVisible()) {
            fadeSelectedView(&PetSpriteFightUI::CompleteFadeInEnd);
        }
        return;
    }
    if (ui::UIScrollViewExt* scroll = scrollView_) {
        scroll->setPageIndex(view, false);
    }
    if (auto* placeholder = view->getChildByTag<engine::Sprite>(kPlaceholderTag)) {
        placeholder->setVisible(false);
    }
    PetCardListItem* card = list_->getCard(index);
    pets::manager().fillCard(detailCard_, card, true, 0, true);
    const bool first = selectedIndex_ == -1;
    selectedIndex_ = position;
    // The panel and its buttons go with the large card at once: from here on they tell of this card and act on it,
    // not on the one before, while it fades in and while its detail is asked.
    selectedCardId_ = card->cardId;
    if (PetCardDetailNetMsg* cached = cachedDetail()) {
        fillDetailData(cached);
    } else {
        showWhileTheDetailComes(*card);
    }
    if (first) {
        showDetailCard(true);
        changeDetail();
    } else {
        fadeSelectedView(&PetSpriteFightUI::changeDetailFadeInEnd);
    }
}

void PetSpriteFightUI::fadeSelectedView(void (PetSpriteFightUI::*then)()) {
    if (ui::UEPFileNode* view = viewAt(selectedIndex_)) {
        view->runAction(act::sequence(act::fadeTo(kFadeSeconds, kDimmed), act::call(this, then)));
    }
}

void PetSpriteFightUI::changeSelectByID(unsigned long long id) {
    if (!list_) {
        return;
    }
    const PetCards& cards = list_->getCards();
    const auto found = std::ranges::find(cards, id, [](const auto& card) { return card->cardId; });
    if (found != cards.end()) {
        changeSelectByIndex(static_cast<unsigned>(found - cards.begin()));
    }
}

void PetSpriteFightUI::fadeDetailIn() {
    showDetailCard(true);
    detailCard_->setOpacity(kDimmed);
    detailCard_->runAction(act::fadeTo(kFadeSeconds, kOpaque));
    for (const auto& [index, view] : cardViews_) {
        view->setOpacity(kOpaque);
    }
}

void PetSpriteFightUI::CompleteFadeInEnd() {
    fadeDetailIn();
    resumeActions();
}

void PetSpriteFightUI::changeDetailFadeInEnd() {
    fadeDetailIn();
    changeDetail();
}

void PetSpriteFightUI::changeDetail() {
    const PetCardListItem* card = selectedCard();
    if (!card) {
        return;
    }
    selectedCardId_ = card->cardId;
    const auto cached = detailCache_.find(selectedCardId_);
    if (cached == detailCache_.end()) {
        pets::manager().lookDetail(selectedCardId_, this, true);
        return;
    }
    fillDetailData(cached->second);
    if (card->isNew == 1) {
        pets::manager().lookDetail(selectedCardId_, this, false);
    }
}

void PetSpriteFightUI::childRemoved(ui::VLFormBase* form) {
    MenuController::childRemoved(form);
    const auto* preview = dynamic_cast<PetSpritePreviewUI*>(form);
    const auto* evolve = dynamic_cast<PetEvolveUI*>(form);
    if ((preview && preview->isComplete()) || (evolve && evolve->isComplete())) {
        pets::manager().getPetList(this, true);
    }
}

engine::Node* PetSpriteFightUI::getPlayerHelpNode(const std::string& templateId) {
    if (!viewAt(0) || !list_) {
        return nullptr;
    }
    const auto wanted = static_cast<uint32_t>(vl::stringToInt(templateId));
    const int looked = std::min<int>(kHelpCards, static_cast<int>(list_->getCards().size()));
    for (int index = 0; index < looked; ++index) {
        ui::UEPFileNode* view = viewAt(index);
        if (view && list_->getCard(static_cast<size_t>(index))->templateId == wanted) {
            return ui::Descendants(view).getUECanvas(kCardBody);
        }
    }
    return ui::Descendants(viewAt(0)).getUECanvas(kCardBody);
}

void PetSpriteFightUI::onTouchFromUEComp(ui::UESurfaceNode*, vl_uiedit::UEComponent* component) {
    const std::string& name = component->getName();
    if (name != kCardBody) {
        onPanelTouch(name);
        return;
    }
    ui::UEPFileNode* view = ui::UEEditDecode::getParentFileNode(component);
    ui::UIScrollViewExt* scroll = scrollView_;
    if (!view || !scroll || view == detailCard_) {
        return;
    }
    const int page = scroll->setPageIndex(view, true);
    if (page >= 0 && page != selectedIndex_) {
        startFadeOutAnim(view);
    }
}

}  // namespace velora
