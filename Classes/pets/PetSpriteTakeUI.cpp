/*
 * Draws pet cards, one or ten at a time and of two kinds, and plays the reveal of what was drawn.
 * A tap sends the request through draw(); the reply builds a hidden result in createCard() or
 * createMultiCard(), and readyAction() starts an animation whose end leads to readyActionCB(). A
 * single card then appears at once, while ten are revealed by a chain of callbacks that advances
 * revealIndex_. Both paths meet in cardActionDone(), which accepts taps again, and end in
 * autoRemoveCard(). Beside this, one timer counts down the waits of both kinds.
 */
#include "Classes/pets/PetSpriteTakeUI.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/widgets/ColorLayers.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/pets/PetKit.h"
#include "Classes/pets/PetSpriteMange.h"
#include "Classes/pets/records/PetCardMessages.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

namespace act = engine::act;
using vl::stringFormat;

constexpr const char* kLayout = "chongwu/ui_chongwu.gui.xml";
constexpr const char* kSingleLayout = "chongwu/ui_chongwu1.gui.xml";
constexpr const char* kTenLayout = "chongwu/ui_chongwu2.gui.xml";
constexpr const char* kLargeLayout = "chongwu/ui_chongwu9.gui.xml";
constexpr const char* kBackPicture = "ui_edit/res/big_picture/cw3.png";
constexpr uint8_t kKind1 = 1;
constexpr uint8_t kKind2 = 2;
constexpr int kSingleFormTag = 350;
constexpr int kSingleFormZ = 350;
constexpr int kOverZ = 100;
// One below kOverZ, so the veil darkens the page but not the animation or the ten-card result.
constexpr int kVeilZ = 99;
// Above kOverZ, so that the large card and its veil cover the ten-card result during the reveal.
constexpr int kRevealVeilZ = 1000;
constexpr int kRevealVeilTag = 100;
constexpr int kBackTag = 4095;
constexpr unsigned char kVeilAlpha = 128;
constexpr uint8_t kLargeFromQuality = 3;
constexpr int kCaptionKeys = 14;
constexpr float kRowGap = 10;
constexpr int kCardsPerRow = 5;
/// A ten-draw's result holds two rows of five; cards past them would lie below it, each revealed in turn unseen.
constexpr size_t kCardsShown = 10;
constexpr float kAppearSeconds = 0.3f;
constexpr float kRevealSeconds = 0.2f;
constexpr float kHoldSeconds = 1.5f;
constexpr float kBarFadeSeconds = 0.8f;
constexpr float kSingleRevealSeconds = 1;
constexpr float kResultSeconds = 5;
constexpr float kCountdownSeconds = 1;
constexpr float kTurnFirstSeconds = 0.5f;
constexpr float kTurnSecondSeconds = 0.3f;
constexpr Sound kRevealSound{40};

// Decides which cards get the large presentation: quality 3 or more with expCard 0. A quality 4
// card with expCard set is revealed like a small one.
bool presentsLarge(const PetCardInfo& card) {
    return card.quality >= kLargeFromQuality && card.expCard == 0;
}

}  // namespace

PetSpriteTakePop* PetSpriteTakePop::create(ui::UESurfaceNode* surface) {
    return engine::initialised(new PetSpriteTakePop, [surface](auto* form) { return form->init(surface); });
}

// Wraps a surface that is already loaded, so that it can be added as a form and opened with a
// form's animation.
bool PetSpriteTakePop::init(ui::UESurfaceNode* surface) {
    surface_ = surface;
    addChild(surface);
    return true;
}

void PetSpriteTakePop::appear() {
    if (ui::UESurfaceNode* surface = surface_) {
        const engine::Size size = surface->getContentSize();
        appearWith(UIAppear::createScaleAnimationByPosition(this, size, convertToWorldSpace(size.center()), this,
                                                            kAppearSeconds, kAppearSeconds));
    }
}

PetSpriteTakeUI* PetSpriteTakeUI::create() {
    return engine::initialised(new PetSpriteTakeUI, [](auto* screen) { return screen->init(); });
}

PetSpriteTakeUI::~PetSpriteTakeUI() {
    // The player's data may be gone before this screen, so it is checked here as it was when the
    // listener was registered.
    if (MainController::userData) {
        MainController::userData->cancellationUserUpdateListener(this);
    }
}

bool PetSpriteTakeUI::init() {
    setTag(kTag);
    if (!loadLayout(kLayout)) {
        return false;
    }
    setEnabled("root", false);
    setEnabled("totalcontainers", false);
    if (UserData* player = MainController::userData) {
        player->registeredUserUpdateListener(this);
        updateMoney(player->getMoney());
        updateDiamond(player->getDiamond());
    }
    return true;
}

void PetSpriteTakeUI::onEnter() {
    MenuController::onEnter();
    // Asks on every entry, because onExit() stops the countdown and the remaining waits are out of
    // date by then.
    pets::manager().getTakeInfomation(this);
}

void PetSpriteTakeUI::onExit() {
    // Stops the countdown as well as a pending cardActionDone() or autoRemoveCard().
    unscheduleAll();
    if (ui::UESurfaceNode* large = largeCard_) {
        // The large card's actions call back into the reveal, so they are stopped before it
        // closes.
        large->stopAllActions();
        large->setClose(true);
        largeCard_ = nullptr;
    }
    MenuController::onExit();
}

void PetSpriteTakeUI::updateMoney(int32_t money) {
    setText("sz", Money{money});
}

void PetSpriteTakeUI::updateDiamond(int32_t diamond) {
    setText("sz1", Money{diamond});
}

engine::Node* PetSpriteTakeUI::getPlayerHelpNode(const std::string& name) {
    // The name is the number of a button: "3" gives ck3, the single draw of the second kind.
    return getUEButton("ck" + name);
}

void PetSpriteTakeUI::onReceived(NormalNetMsg* message) {
    switch (message->getResponseType()) {
        case PetCardTakeNetMsg::kResponse:
            fillTakeInfomation(message);
            break;
        case PetCardTakeOneNetMsg::kResponse:
            // drawCount_ decides later which result, sound and reveal are used, so it is set
            // before the result is built.
            drawCount_ = 1;
            createCard(message);
            break;
        case PetCardTakeTenNetMsg::kResponse:
            drawCount_ = 10;
            createMultiCard(message);
            break;
        default:
            break;
    }
}

void PetSpriteTakeUI::fillTakeInfomation(NormalNetMsg* reply) {
    auto* info = reply->as<PetCardTakeNetMsg>();
    if (!info || !info->succeeded()) {
        return;
    }
    takeInfo_ = info;
    // The timer is stopped first and started again below only if a wait remains.
    unschedule(&PetSpriteTakeUI::updateCountTime);
    // A wait that is over ends the countdown of its kind too: one left from before, frozen while the page was away,
    // would otherwise be drawn over the free draw by the other kind's tick, and ask again when it ran out.
    if (info->wait[1] == 0) {
        wait2Left_ = 0;
        setText("kpc8", pets::text("desc", "27"));
    } else {
        wait2Left_ = info->wait[1];
        // Zero seconds take nothing off; the call only draws the remaining time now instead of one
        // tick later. It cannot trigger a new request, since no wait changes in it.
        updateCountTime(0);
        schedule(&PetSpriteTakeUI::updateCountTime, kCountdownSeconds);
    }
    if (info->wait[0] == 0) {
        wait1Left_ = 0;
        // Hidden while free draws are left; the page is kept, so the text must bring it back once they are used.
        setShown("mfts3", info->freeCount == 0);
        if (info->freeCount == 0) {
            setText("mfts3", pets::text("desc", "28"));
        }
    } else {
        wait1Left_ = info->wait[0];
        updateCountTime(0);
        schedule(&PetSpriteTakeUI::updateCountTime, kCountdownSeconds);
    }
    setShown("kpc3", info->kind2Mark != 1);
    setShown("kpc5", info->kind2Mark == 1);
    setText("mfts2", stringFormat("{0%d}/{1%d}", info->freeCount, info->freeTotal));
    setText("hfs2", Money{info->priceTen[0]});
    // Index 0 is the first kind and index 1 the second. A price of 0 replaces the amount with a
    // text and shows the extra button, which onTouchFromUEComp() treats as a single draw of that
    // kind.
    for (const auto& [price, label, button] :
         {std::tuple(info->priceOne[0], "hfs1", "hfh1"), std::tuple(info->priceOne[1], "hfs3", "hfh3")}) {
        setText(label, price == 0 ? pets::text("desc", "40") : Money{price}.text());
        setShown(button, price == 0);
    }
    setText("hfs4", Money{info->priceTen[1]});
}

// Formats as hours, minutes and seconds: 3725 gives 01:02:05. Hours are not wrapped into days, so
// 90000 gives 25:00:00.
std::string PetSpriteTakeUI::secondToString(int seconds) {
    return stringFormat("{0%02d}:{1%02d}:{2%02d}", seconds / 3600, seconds / 60 - (seconds / 3600) * 60, seconds % 60);
}

// Counts both waits down by the elapsed seconds. The values from before the tick are kept so that
// the moment a wait runs out can be told from one that ended earlier.
void PetSpriteTakeUI::updateCountTime(float seconds) {
    const double wait2Before = wait2Left_;
    const double wait1Before = wait1Left_;
    wait2Left_ -= seconds;
    wait1Left_ -= seconds;
    for (const auto& [left, label] : {std::pair(wait2Left_, "kpc8"), std::pair(wait1Left_, "mfts3")}) {
        // A wait at or below zero leaves its label alone, so the text that fillTakeInfomation()
        // set for a finished wait stays while the other kind still counts.
        if (left > 0) {
            setText(label, pets::text("desc", "4", secondToString(vl::clampTo<int>(left))));
            setShown(label, true);
        }
    }
    // True only on the tick that crosses zero: 0.5 left minus 1 gives -0.5 and asks for new waits,
    // while the next tick starts from -0.5 and does not ask again.
    if ((wait2Before > 0 && wait2Left_ <= 0) || (wait1Before > 0 && wait1Left_ <= 0)) {
        pets::manager().getTakeInfomation(this);
    }
    if (wait2Left_ <= 0 && wait1Left_ <= 0) {
        unschedule(&PetSpriteTakeUI::updateCountTime);
    }
}

void PetSpriteTakeUI::draw(bool ten, bool kind1) {
    // Remembered past the request: readyAction() picks the animation by it, and autoRemoveCard()
    // uses it to decide whether to reload the draw information.
    kind1_ = kind1;
    const uint8_t kind = kind1 ? kKind1 : kKind2;
    if (ten) {
        pets::manager().cardMultiTake(kind, this);
    } else {
        pets::manager().cardTake(kind, this);
    }
}

void PetSpriteTakeUI::onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) {
    // Set from the start of the animation until cardActionDone(), so a reveal can be neither
    // closed nor followed by another draw halfway.
    if (busy_) {
        return;
    }
    const std::string& name = component->getName();
    // The results and the large card report their taps to this screen too, and their names are
    // handled first. A name not matched here goes on to the draw buttons below.
    if (surface != getSurface()) {
        if (name == "but1") {
            // The result that is shown goes first, with its timer and veil, so that none of it outlives the new draw.
            autoRemoveCard(0);
            surface->setClose(true);
            // Must follow autoRemoveCard(), which clears kind1_; draw() sets it again for the new
            // request.
            draw(true, true);
            return;
        }
        if (name == "close") {
            // A result takes its timer, veil and frame lock with it; another surface just closes.
            if (surface == singleResult_.get() || surface == tenResult_.get()) {
                autoRemoveCard(0);
            } else {
                surface->setClose(true);
            }
            return;
        }
        if (name == "fx1") {
            if (ThirdSdkMgr::instance()->getIsHarloSDK()) {
                ThirdSdkMgr::instance()->shareSdk();
            }
            return;
        }
    }
    // The fh names and ck4 are draws at a price, and hfh1 and hfh3 are the buttons shown when a
    // single draw costs nothing; both sorts send the same request.
    if (name == "fh1" || name == "hfh1") {
        draw(false, true);
    } else if (name == "fh2") {
        draw(true, true);
    } else if (name == "ck3" || name == "hfh3") {
        draw(false, false);
    } else if (name == "ck4") {
        draw(true, false);
    }
}

void PetSpriteTakeUI::showCaption(const ui::NamedComponents& layout, const PetCardInfo& card) const {
    // The caption is built from two texts: quality 3 looks up key 17, and that text is inserted
    // into the one under key 15.
    layout.setText("ad", pets::text("desc", "15", pets::text("desc", std::to_string(card.quality + kCaptionKeys))));
}

// Builds the single result but leaves it invisible; readyActionCB() shows it when the animation
// has ended.
void PetSpriteTakeUI::createCard(NormalNetMsg* reply) {
    auto* taken = reply->as<PetCardTakeOneNetMsg>();
    if (!taken || !taken->succeeded()) {
        return;
    }
    ui::UESurfaceNode* result = ui::UEEditDecode::getInstance()->createFromFile(kSingleLayout);
    if (!result) {
        return;
    }
    singleResult_ = result;
    PetSpriteTakePop* form = PetSpriteTakePop::create(result);
    singleForm_ = form;
    // Stays set until cardActionDone() clears it at the end of the reveal.
    form->setIsWaitInit(true);
    addComponent(form, kSingleFormZ, kSingleFormTag, false);
    // Brings the buttons of the result to onTouchFromUEComp(), which tells them from the page's
    // own by the surface.
    result->setTouchListener(this);
    if (ui::UEPRoot* root = result->getUERoot("root")) {
        root->setTouchCallBack(true);
    }
    pets::manager().setUpdateListOnNodeEnter(true);
    pets::manager().setUpdateMeltListOnNodeEnter(true);
    result->setVisible(false);
    engine::Node* lights = result->getUENode("xg1");
    if (lights) {
        // The lights are emptied first, so that a card which is not presented large shows none.
        lights->removeAllChildren();
        if (auto* box = dynamic_cast<vl::UICompoment*>(lights)) {
            box->setLayerRect(nullptr);
        }
    }
    if (presentsLarge(taken->getCard())) {
        pets::addTurningLights(lights);
        showCaption(*result, taken->getCard());
    }
    fillLargeCard(result->getUEFileNode("1"), &taken->getCard());
    readyAction();
}

// Lays the drawn cards out in two rows of five, all hidden, and keeps its own list of them for the
// reveal. The index of a card in drawnCards_ equals the tag of its view in the row; the reveal
// finds the view by that tag.
void PetSpriteTakeUI::createMultiCard(NormalNetMsg* reply) {
    auto* taken = reply->as<PetCardTakeTenNetMsg>();
    if (!taken || !taken->succeeded()) {
        return;
    }
    // Comes before the loop appends to drawnCards_: cards left from an earlier draw would shift
    // the indexes against the tags.
    clearmultiInfo();
    ui::UESurfaceNode* result = ui::UEEditDecode::getInstance()->createFromFile(kTenLayout);
    if (!result) {
        return;
    }
    tenResult_ = result;
    addChild(result, kOverZ);
    result->setTouchListener(this);
    if (ui::UEPRoot* root = result->getUERoot("root")) {
        root->setTouchCallBack(true);
    }
    pets::manager().setUpdateListOnNodeEnter(true);
    result->setVisible(false);
    engine::Node* row = result->getUENode("ckk");
    ui::UEPFileNode* first = result->getUEFileNode("1");
    if (!row || !first) {
        return;
    }
    row->forEachChild([](engine::Node* child) { child->setVisible(false); });
    engine::Point at;
    float rowStart = 0;
    const PetCards& cards = taken->getCards();
    for (size_t index = 0; index < std::min(cards.size(), kCardsShown); ++index) {
        const int tag = static_cast<int>(index);
        ui::UEPFileNode* view = first;
        if (index == 0) {
            // The anchor moves to the centre so that the card grows from its middle when revealed,
            // and the position moves by half the size to make up for it: a 100 by 140 view at (0,
            // 0) goes to (50, 70).
            view->setAnchorPoint({0.5f, 0.5f});
            view->setPosition(view->getPosition() +
                              engine::Point(view->getContentSize().width / 2, view->getContentSize().height / 2));
            at = view->getPosition();
            rowStart = at.x;
        } else {
            view = row->getChildByTag<ui::UEPFileNode>(tag);
            if (!view) {
                // The remaining views are copies of the first one, made under their own tag. If a
                // copy fails, the loop ends, and only the cards placed so far are revealed.
                view =
                    dynamic_cast<ui::UEPFileNode*>(ui::UEEditDecode::getInstance()->copyWithSurface(result, "1", tag));
                if (!view) {
                    break;
                }
                view->changeName("copy_1");
                row->addChild(view);
            }
            // Index 5 returns to the x of the first card and moves on by one card height plus the
            // gap; other indexes step sideways.
            if (index % kCardsPerRow == 0) {
                at.x = rowStart;
                at.y += view->getContentSize().height + kRowGap;
            } else {
                // The step uses the width of the inner canvas where there is one: with a canvas
                // 120 wide the cards stand 130 apart.
                const engine::Node* body = ui::Descendants(view).getUECanvas("totalcontainers");
                at.x += (body ? body->getContentSize().width : view->getContentSize().width) + kRowGap;
            }
            view->setAnchorPoint({0.5f, 0.5f});
            view->setPosition(at);
        }
        view->setTag(tag);
        pets::manager().fillCard(view, cards[index].get(), false, 0, true);
        view->setVisible(false);
        multiAddInfo(cards[index].get());
    }
    readyAction();
}

// Walks up the parents to the nearest ChildMenuUI and stops there; without one it does nothing.
// readyAction() locks and autoRemoveCard() unlocks.
void PetSpriteTakeUI::lockFrame(bool locked) const {
    for (engine::Node* above = getParent(); above; above = above->getParent()) {
        if (auto* frame = dynamic_cast<ChildMenuUI*>(above)) {
            frame->setcanNotSwitch(locked);
            return;
        }
    }
}

// Common start of both reveals. The result must already be built, since readyActionCB() shows it
// when the animation completes.
void PetSpriteTakeUI::readyAction() {
    busy_ = true;
    lockFrame(true);
    SceneBuilderBaseLayer* layer = SceneBuilderBaseLayer::create();
    layer->loadFile(kind1_ ? "goldcard.ccbi" : "diamondcard.ccbi", ui::UEEditDecode::getRealUsedScreenSize());
    // A draw of the second kind reloads the waits and prices now; for the first kind
    // autoRemoveCard() does it when the result goes.
    if (!kind1_) {
        pets::manager().getTakeInfomation(this);
    }
    layer->setPosition(ui::UEEditDecode::getRealZeroPositon());
    addChild(layer, kOverZ);
    animation_ = layer;
    if (layer->m_pAnimationManager) {
        layer->m_pAnimationManager->setCompletionCallback([this] { readyActionCB(); });
    } else {
        runAction(act::call(this, &PetSpriteTakeUI::readyActionCB));  // without a timeline the reveal starts at once
    }
    SoundController::getInstance()->playTalkSoundEffect(drawCount_ == 1 ? "014" : "015");
    veil_ = pets::addDarkLayer(this, kVeilZ, 0, kVeilAlpha);
}

void PetSpriteTakeUI::readyActionCB() {
    if (SceneBuilderBaseLayer* layer = animation_; layer && layer->m_pAnimationManager) {
        // The callback is removed first, so this timeline cannot start the reveal a second time.
        layer->m_pAnimationManager->setCompletionCallback(nullptr);
    }
    if (drawCount_ == 1) {
        ui::UESurfaceNode* result = singleResult_;
        if (result) {
            result->setVisible(true);
            // The bar with the buttons stays hidden until cardActionDone() fades it in; for ten
            // cards it is nk1.
            result->setShown("dh", false);
        }
        if (PetSpriteTakePop* form = singleForm_) {
            form->appear();
        }
        scheduleOnce(&PetSpriteTakeUI::cardActionDone, kSingleRevealSeconds);
        return;
    }
    if (ui::UESurfaceNode* result = tenResult_) {
        result->setVisible(true);
        result->setShown("nk1", false);
    }
    revealIndex_ = 0;
    multiActionCallback();
}

// Reveals the card at revealIndex_ and returns; the end of that card's actions calls this again.
// With no card left, or when the result has gone, it hands over to cardActionDone().
void PetSpriteTakeUI::multiActionCallback() {
    ui::UESurfaceNode* result = tenResult_;
    engine::Node* row = result ? result->getUENode("ckk") : nullptr;
    if (!row || revealIndex_ >= drawnCards_.size()) {
        scheduleOnce(&PetSpriteTakeUI::cardActionDone, 0);
        return;
    }
    PetCardInfo& card = *drawnCards_[revealIndex_];
    if (!presentsLarge(card)) {
        if (auto* view = row->getChildByTag<ui::UEPFileNode>(revealIndex_)) {
            // The place in the grid is read before the view is moved to the middle of the row,
            // from where it grows and flies back to it.
            const engine::Point home = view->getPosition();
            view->setPosition(row->getContentSize().width / 2, row->getContentSize().height / 2);
            view->setScale(0);
            view->setVisible(true);
            view->setEnableTransForm(true);
            view->runAction(
                act::sequence(act::spawn(act::scaleTo(kRevealSeconds, 1), act::moveTo(kRevealSeconds, home)),
                              act::call(this, &PetSpriteTakeUI::multiActionCallback)));
        }
    } else {
        // The veil is kept under its tag and hidden between large cards, so the layer is created
        // once and then reused.
        if (engine::Node* veil = getChildByTag(kRevealVeilTag)) {
            veil->setVisible(true);
        } else {
            pets::addDarkLayer(this, kRevealVeilZ, kRevealVeilTag, kVeilAlpha);
        }
        ui::UESurfaceNode* large = largeCard_;
        if (!large) {
            large = ui::UEEditDecode::getInstance()->createFromFile(kLargeLayout);
            if (large) {
                largeCard_ = large;
                addChild(large, kRevealVeilZ);
                large->setTouchListener(this);
                if (ui::UEPFileNode* view = large->getUEFileNode("1")) {
                    // Remembered because multiActionCallbackFlashLight() moves and shrinks this
                    // view, and the next large card must start from the original place.
                    largeCardHome_ = view->getPosition();
                }
                if (ui::UEPRoot* root = large->getUERoot("root"); root && root->getParent()) {
                    root->getParent()->reorderChild(root, 1);
                }
                pets::addTurningLights(large->getUENode("xg1"));
                large->setAnchorPoint({0.5f, 0.5f});
                const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
                large->setPosition(ui::UEEditDecode::getRealZeroPositon() +
                                   engine::Point(screen.width / 2, screen.height / 2));
            }
        } else {
            // The surface is reused for later cards, so what the previous flight changed is undone
            // first: position, scale and the hidden dh part.
            large->setVisible(true);
            if (ui::UEPFileNode* view = large->getUEFileNode("1")) {
                view->setPosition(largeCardHome_);
                view->setScale(1);
            }
            large->setShown("dh", true);
        }
        if (large) {
            showCaption(*large, card);
            fillLargeCard(large->getUEFileNode("1"), &card);
            large->setScale(0);
            // Grows for 0.2 seconds and stays for 1.5, so the flight to the small card starts 1.7
            // seconds after the reveal.
            large->runAction(act::sequence(act::scaleTo(kRevealSeconds, 1), act::delay(kHoldSeconds),
                                           act::call(this, &PetSpriteTakeUI::multiActionCallbackFlashLight)));
        }
    }
    playSound(kRevealSound);
    // Advances before the actions above have finished, so the callbacks they lead to find the
    // current card at revealIndex_ - 1.
    ++revealIndex_;
}

// Flies the large card onto its small view in the grid, then lets
// multiActionCallbackFlashLightOFF() swap the two.
void PetSpriteTakeUI::multiActionCallbackFlashLight() {
    ui::UESurfaceNode* large = largeCard_;
    ui::UESurfaceNode* result = tenResult_;
    ui::UEPFileNode* view = large ? large->getUEFileNode("1") : nullptr;
    engine::Node* row = result ? result->getUENode("ckk") : nullptr;
    auto* small = row ? row->getChildByTag<ui::UEPFileNode>(revealIndex_ - 1) : nullptr;
    if (!view || !small || !view->getParent()) {
        // With a part missing there is nothing to animate, but the chain must go on or the reveal
        // would never finish.
        multiActionCallbackFlashLightOFF();
        return;
    }
    large->setShown("dh", false);
    if (engine::Node* veil = getChildByTag(kRevealVeilTag)) {
        veil->setVisible(false);
    }
    // The two views have different parents, so the origin of the small one is taken through world
    // space into the space the large one moves in.
    const engine::Point target = view->getParent()->convertToNodeSpace(small->convertToWorldSpace({0, 0}));
    // Matches the widths at landing: a small view 120 wide and a large one 300 wide give a scale
    // of 0.4.
    const float scale = small->getContentSize().width / view->getContentSize().width;
    view->setEnableTransForm(true);
    view->runAction(act::sequence(act::spawn(act::moveTo(kRevealSeconds, target), act::scaleTo(kRevealSeconds, scale)),
                                  act::call(this, &PetSpriteTakeUI::multiActionCallbackFlashLightOFF)));
}

// Hides the large card, shows the small one in its place and carries on with the next card.
void PetSpriteTakeUI::multiActionCallbackFlashLightOFF() {
    if (ui::UESurfaceNode* large = largeCard_) {
        large->setVisible(false);
    }
    ui::UESurfaceNode* result = tenResult_;
    if (engine::Node* row = result ? result->getUENode("ckk") : nullptr) {
        if (engine::Node* small = row->getChildByTag(revealIndex_ - 1)) {
            small->setVisible(true);
        }
    }
    multiActionCallback();
}

void PetSpriteTakeUI::cardActionDone(float) {
    unschedule(&PetSpriteTakeUI::cardActionDone);
    ui::UESurfaceNode* result = drawCount_ == 1 ? singleResult_.get() : tenResult_.get();
    if (auto* bar = result ? result->getUENode(drawCount_ == 1 ? "dh" : "nk1") : nullptr) {
        bar->setEnableTransForm(true);
        if (auto* faded = dynamic_cast<engine::Colorable*>(bar)) {
            // Made transparent before it is shown, otherwise the bar would flash at full strength
            // before fading in.
            faded->setOpacity(0);
        }
        bar->runAction(act::sequence(act::show(), act::fadeIn(kBarFadeSeconds)));
    }
    // From here taps are accepted, so the result can be closed by hand before the five seconds are
    // over.
    busy_ = false;
    scheduleOnce(&PetSpriteTakeUI::autoRemoveCard, kResultSeconds);
    if (PetSpriteTakePop* form = singleForm_) {
        form->setIsWaitInit(false);
    }
}

// Takes the result away, either from the timer or directly from a tap; the argument is not used. A
// second call finds the pointers null and kind1_ false, so it removes nothing more and asks for
// nothing.
void PetSpriteTakeUI::autoRemoveCard(float) {
    // When a tap closes the result, the timer is still pending and would otherwise remove the
    // result of a later draw too early.
    unschedule(&PetSpriteTakeUI::autoRemoveCard);
    lockFrame(false);
    for (engine::Weak<ui::UESurfaceNode>* result : {&singleResult_, &tenResult_}) {
        if (ui::UESurfaceNode* shown = *result) {
            shown->stopAllActions();
            shown->setClose(true);
        }
        *result = nullptr;
    }
    if (PetSpriteTakePop* form = singleForm_) {
        form->removeFromParent();  // it only carried the result
    }
    singleForm_ = nullptr;
    if (kind1_) {
        // Cleared before asking, so that the information is requested once for each draw of the
        // first kind.
        kind1_ = false;
        pets::manager().getTakeInfomation(this);
    }
    if (engine::Node* veil = veil_) {
        veil->removeFromParent();
    }
    veil_ = nullptr;
}

void PetSpriteTakeUI::fillLargeCard(ui::UEPFileNode* view, PetCardInfo* card) {
    if (view && card) {
        pets::manager().fillCard(view, card, true, 0, true);
    }
}

// Builds a separate PetCardInfo that this screen owns, because the reveal runs long after the
// reply has been handled.
void PetSpriteTakeUI::multiAddInfo(PetCardInfo* card) {
    drawnCards_.push_back(std::make_unique<PetCardInfo>(card));
}

// Turns a card from its back to its front. The view moves into a temporary holder together with
// the back picture, the holder rotates, and multiCardActionBack2() puts the view back where it
// was.
void PetSpriteTakeUI::flipAction(ui::UEPFileNode* view, float delay) {
    engine::Node* parent = view ? view->getParent() : nullptr;
    engine::Sprite* back = ui::UIResourcesManage::create(kBackPicture);
    if (!parent || !back) {
        return;
    }
    // Mirrored about its top edge, the picture extends upwards from the bottom of the holder and
    // so covers the view.
    back->setAnchorPoint({0, 1});
    back->setScaleY(-1);
    auto* holder = engine::Node::create();
    holder->setContentSize(view->getContentSize());
    holder->setAnchorPoint({0.5f, 0});
    // The holder is anchored at its bottom centre to turn around its middle: a view at x 100 and
    // 80 wide gives a holder at x 140.
    holder->setPosition(view->getPositionX() + holder->getContentSize().width * 0.5f, view->getPositionY());
    parent->addChild(holder);
    holder->addChild(back, 1, kBackTag);
    // Holds the view while it has no parent; the copies in the callbacks keep it alive until the
    // turn is over.
    const engine::Ref<ui::UEPFileNode> kept(view);
    view->removeFromParent(false);
    view->setPosition(0, 0);
    holder->addChild(view);
    // The first turn ends at 90 degrees, where the card is seen edge-on, and the second goes from
    // 270 to 360. The back is hidden between them, when neither side can be seen.
    holder->runAction(
        act::sequence(act::delay(delay), act::orbit(kTurnFirstSeconds, 0, 90),
                      act::callWithNode([this, kept](engine::Node* node) { multiCardActionBack1(node, kept); }, this),
                      act::orbit(kTurnSecondSeconds, 270, 90),
                      act::callWithNode([this, kept](engine::Node* node) { multiCardActionBack2(node, kept); }, this)));
}

void PetSpriteTakeUI::multiCardActionBack1(engine::Node* holder, ui::UEPFileNode*) {
    holder->setVisible(true);
    if (engine::Node* back = holder->getChildByTag(kBackTag)) {
        back->setVisible(false);
    }
}

void PetSpriteTakeUI::multiCardActionBack2(engine::Node* holder, ui::UEPFileNode* view) {
    engine::Node* parent = holder->getParent();
    if (parent && view) {
        // Removing the view from the holder drops the holder's reference, so another is held until
        // the old parent has taken it.
        const engine::Ref<ui::UEPFileNode> kept(view);
        view->removeFromParent(false);
        // Reverses the offset from flipAction(): a holder at x 140 and 80 wide puts the view back
        // at x 100.
        view->setPosition(holder->getPositionX() - holder->getContentSize().width * 0.5f, holder->getPositionY());
        parent->addChild(view);
    }
    // Last, because the parent and the position above are read from the holder.
    holder->removeFromParent();
}

}  // namespace velora
