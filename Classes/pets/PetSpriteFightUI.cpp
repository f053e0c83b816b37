#include "Classes/pets/PetSpriteFightUI.h"

#include <algorithm>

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
    int count = std::max<int>(1, static_cast<int>(cardViews_.size()));
    // The card that was shown is built at once, so that the carousel can go back to it before it selects another.
    const PetCards& cards = list->getCards();
    const auto shown = std::ranges::find(cards, selectedCardId_, [](const auto& card) { return card->cardId; });
    if (shown != cards.end()) {
        count = std::max(count, static_cast<int>(shown - cards.begin()) + 1);
    }
    detailCache_.clear();
    list_ = list;
    fightIndex_ = -1;
    selectedIndex_ = -1;
    setText("ks", vl::stringFormat("{0%d}/{1%d}", static_cast<int>(list->getCards().size()), list->getCapacity()));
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
    const vl::UICompoment* under = getUECanvas("nk1");
    const int paneWidth = static_cast<int>((panel ? panel->getPositionX() : pane->getWidth()) - kPaneMargin);
    const int paneHeight = static_cast<int>(cardHeight + kPaneMargin);
    pane->setSize(static_cast<uint16_t>(std::max(paneWidth, 1)), static_cast<uint16_t>(paneHeight));
    pane->setPosition(kPaneMargin, (under ? under->getPositionY() : 0) - static_cast<float>(paneHeight));
    scrollView_ = dynamic_cast<ui::UIScrollViewExt*>(pane->getUIScrollView());
    if (ui::UIScrollViewExt* view = scrollView_) {
        view->setViewPortAlignPage(true);
        view->setPageViewRect({kPageInset, kPageInset, cardWidth, cardHeight}, pageScale_);
        view->setPageViewAttribute(false, true, 0);
        view->setDelegate(this);
        view->setElasticityTime(kElasticity);
    }
    if (ui::UEPCanvas* frame = getUECanvas("xnk"); frame && frame->getParent()) {
        frame->getParent()->reorderChild(frame, pane->getZOrder() + 1);
        frame->setEnable(false);
        frame->setEnableChildren(false);
    }
    if (under) {
        under->forEachChild([](engine::Node* child) {
            child->setVisible(false);
            if (auto* component = dynamic_cast<vl::UICompoment*>(child)) {
                component->setEnable(false);
            }
        });
    }
    nextPosition_ = {};
    loadedCount_ = 0;
    loadListUICard(count);
    pets::manager().setUpdateListOnNodeEnter(false);
}

void PetSpriteFightUI::loadListUICard(int count) {
    const int cards = list_ ? static_cast<int>(list_->getCards().size()) : 0;
    ui::UEPFileNode* cardTemplate = getUEFileNode(kTemplate);
    ui::UIScrollViewExt* scroll = scrollView_;
    if (!list_ || loadedCount_ >= cards || !cardTemplate || !scroll) {
        return;
    }
    const int start = loadedCount_;
    const int end = std::min(loadedCount_ + count, cards);
    const float width = cardTemplate->getContentSize().width;
    ui::UEPFileNode* remembered = nullptr;
    for (int index = start; index < end; ++index) {
        ui::UEPFileNode* view = nullptr;
        if (index == 0) {
            nextPosition_ = {width * pageScale_ + kPageInset - width, scroll->getContentSize().height - kCardDrop};
            cardTemplate->setTag(0);
            if (cardViews_.empty()) {
                cardViews_.emplace_back(cardTemplate);
                givePlaceholder(cardTemplate);
            }
            view = cardViews_[0];
        } else if (index < static_cast<int>(cardViews_.size())) {
            view = cardViews_[static_cast<size_t>(index)];
        } else {
            view = dynamic_cast<ui::UEPFileNode*>(
                ui::UEEditDecode::getInstance()->copyWithSurface(getSurface(), kTemplate, index));
            if (!view) {
                break;
            }
            cardViews_.emplace_back(view);
            givePlaceholder(view);
        }
        if (!view->getParent()) {
            scroll->addComponent(view);
        }
        view->setAnchorPoint({0, 1});
        view->setPosition(nextPosition_);
        view->setEnableTransForm(true);
        nextPosition_.x += view->getContentSize().width;
        PetCardListItem* card = list_->getCard(static_cast<size_t>(index));
        pets::manager().fillCard(view, card, false, 0, true);
        if (card->fighting == 1) {
            fightIndex_ = index;
        }
        ui::Descendants(view).setShown("zt", card->fighting != 0);
        view->setVisible(true);
        if (card->cardId == selectedCardId_) {
            remembered = view;
        }
    }
    loadedCount_ = end;
    if (loadedCount_ == cards) {
        if (vl::UICompoment* under = getUECanvas("nk1")) {
            under->forEachChild([](engine::Node* child) {
                if (auto* component = dynamic_cast<vl::UICompoment*>(child)) {
                    component->setEnable(true);
                }
            });
        }
        scroll->resetBounds();
    }
    // After the bounds, which would otherwise hold the jump to the pages of an earlier list.
    if (remembered) {
        scroll->resetBounds();
        scroll->setPageIndex(remembered, false);
    } else if (start == 0 && !cardViews_.empty()) {
        scroll->setPageIndex(cardViews_[0].get(), false);
    }
}

void PetSpriteFightUI::removeforParentCardUI() {
    if (ui::UIScrollViewExt* scroll = scrollView_) {
        for (size_t index = 1; index < cardViews_.size(); ++index) {
            scroll->removeComponent(cardViews_[index], false);
        }
    }
    scrollView_ = nullptr;
}

void PetSpriteFightUI::releaseCardUI() {
    cardViews_.clear();
}

ui::UEPFileNode* PetSpriteFightUI::viewAt(int index) const {
    return index >= 0 && index < static_cast<int>(cardViews_.size()) ? cardViews_[static_cast<size_t>(index)].get()
                                                                     : nullptr;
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
        setShown(kDetailCard, false);
        showLockButtons(false, false);
        if (ui::UEPFileNode* view = viewAt(selectedIndex_)) {
            view->setVisible(true);
        }
    }
}

void PetSpriteFightUI::scrollViewMoving(vl::UIScrollView*) {
    if (scrolling_) {
        setShown(kDetailCard, false);
        showLockButtons(false, false);
    }
}

void PetSpriteFightUI::scrollViewMoveComplete(vl::UIScrollView* view) {
    scrolling_ = false;
    if (!view) {
        return;
    }
    if (const int page = view->getPageIndex(vl::UIScrollView::kAxisX); page >= 0) {
        changeSelectByIndex(static_cast<unsigned>(page));
    }
}

void PetSpriteFightUI::scrollViewMoveNull(vl::UIScrollView*) {
    setShown(kDetailCard, true);
    updateLockButton();
}

void PetSpriteFightUI::startFadeOutAnim(ui::UEPFileNode*) {
    setShown(kDetailCard, false);
    showLockButtons(false, false);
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
    ui::UEPFileNode* view = viewAt(position);
    if (!list_ || index >= list_->getCards().size() || !view || !detailCard_) {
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
    pets::manager().fillCard(detailCard_, list_->getCard(index), true, 0, true);
    const bool first = selectedIndex_ == -1;
    selectedIndex_ = position;
    if (first) {
        detailCard_->setVisible(true);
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
    detailCard_->setVisible(true);
    detailCard_->setOpacity(kDimmed);
    detailCard_->runAction(act::fadeTo(kFadeSeconds, kOpaque));
    for (const engine::Ref<ui::UEPFileNode>& view : cardViews_) {
        view->setOpacity(kOpaque);
    }
}

void PetSpriteFightUI::CompleteFadeInEnd() {
    fadeDetailIn();
    updateLockButton();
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
    if (cardViews_.empty() || !list_) {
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
    return ui::Descendants(cardViews_[0]).getUECanvas(kCardBody);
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
