/*
 * Runs a cycle of offer, coin burst and result panel, fed by the server's replies. A state reply
 * goes through onState() to initData(), which draws the next offer. A touch on the free or paid
 * button sends a use, whose reply goes through onUsed() to initAnimData(); that plays the burst
 * and schedules updateStep() to show the gain. Once the result has faded, initData() runs again.
 * step_ holds the phase, and with it which touches count.
 */
#include "Classes/strengthen/AlchemistUI.h"

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/widgets/Coins.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/records/VipStandingMessages.h"
#include "Classes/strengthen/records/AlchemistMessages.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "lianjin/ui_lianjin.gui.xml";
constexpr const char* kCoinArea = "dt";
constexpr const char* kFreeButton = "py";
constexpr const char* kPaidButton = "fh";
constexpr const char* kVipButton = "py1";
constexpr const char* kPriceSign = "fhan";
constexpr const char* kPriceLabel = "hfs";
constexpr const char* kSpentPanel = "k2";
constexpr const char* kNormalPanel = "k1";
constexpr const char* kNormalGain = "g2";
constexpr const char* kCriticalPanel = "k4";
constexpr const char* kCriticalGain = "y2";
constexpr std::pair<int, const char*> kMultiplierImages[] = {{2, "y4"}, {5, "y5"}, {10, "y6"}};

constexpr int kWindowTag = 1400;
constexpr int kCoinsTag = 100;
constexpr int kVipScreen = 701;
constexpr Sound kCoinsSound{65};

constexpr float kFewCoinsSeconds = 2;
constexpr float kManyCoinsSeconds = 3;
constexpr float kFadeSeconds = 0.2f;
constexpr float kResultSeconds = 15;

constexpr TextId kResult{TextTable::Alchemist, 1};
constexpr TextId kPaidSuffix{TextTable::Alchemist, 2};
constexpr TextId kUsesLeft{TextTable::Alchemist, 3};
constexpr TextId kNoUseLeft{TextTable::Alchemist, 4};

}  // namespace

bool AlchemistUI::init() {
    setTag(kWindowTag);
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    NewSendHandler::listenTo<VipLvChangeNotify>(this);
    UserData& player = *MainController::userData;
    player.registeredUserUpdateListener(this);
    updateMoney(player.getMoney());
    updateDiamond(player.getDiamond());

    setShown(kCoinArea, true);
    hideOffer();
    setShown(kNormalPanel, false);
    setShown("k3", false);
    setEnabled("an", false);
    growFromTouch();
    return true;
}

void AlchemistUI::appearDone(UIAppear*) {
    // Until onState() takes the reply, step_ stays AwaitingState, in which close is the one button
    // that works.
    request(new AlchemistRequest);
}

void AlchemistUI::onReceived(NormalNetMsg* message) {
    if (message->as<VipLvChangeNotify>()) {
        request(new AlchemistRequest);
    } else if (message->succeeded()) {
        // A failed reply changes nothing here: after a failed use step_ is still Ready, so the
        // button can be touched again.
        message->dispatchTo(this, &AlchemistUI::onUsed, &AlchemistUI::onState);
    }
}

void AlchemistUI::takeState(const AlchemistRequest& state) {
    price_ = state.getDiamond();
    allowed_ = state.getAlchemistMaxNum();
    spent_ = state.getAlchemistNum();
}

void AlchemistUI::onState(AlchemistRequest& state) {
    takeState(state);
    initData();
}

void AlchemistUI::onUsed(AlchemistRefineRequest& use) {
    MainController::userData->setCornerInfo(kCornerTypeAlchemy, 0, true);
    // From here price_ is that of the next use, while paid_ keeps what initData() last set, so
    // updateStep() can tell whether the use just made cost diamonds.
    takeState(use);
    gain_ = use.getMoney();
    multiplier_ = use.getCri();
    initAnimData();
}

void AlchemistUI::hideOffer() const {
    for (const char* part : {kFreeButton, kVipButton, kPaidButton, kPriceSign}) {
        setShown(part, false);
    }
    setText(kPriceLabel, "");
}

void AlchemistUI::initData() {
    hideOffer();
    setText("df1", kUsesLeft.format(allowed_ - spent_, int{allowed_}));
    setShown("k3", false);
    setShown(kSpentPanel, spent_ == allowed_);
    // A price of 0 makes the use free only while one is left: once spent_ equals allowed_, paid_
    // is true whatever the price.
    paid_ = spent_ == allowed_ || price_ >= 1;
    if (spent_ == allowed_) {
        setShown(kVipButton, !UtilExt::checkUserVipMax());
        setText("g3", kNoUseLeft);
    } else if (!paid_) {
        setShown(kFreeButton, true);
    } else {
        setShown(kPriceSign, true);
        setShown(kPaidButton, true);
        setText(kPriceLabel, Money{price_});
    }
    step_ = Step::Ready;
}

void AlchemistUI::initAnimData() {
    step_ = Step::Coins;
    hideOffer();
    // A multiplier of 0 gives the small burst for 2 seconds, any other the large one for 3. The
    // panel goes by isCritical() instead, so 1 has the large burst but the normal panel.
    const bool few = multiplier_ == 0;
    playSound(few ? kCoinsSound : Sound::UseItem);
    if (engine::Node* area = getUENode(kCoinArea)) {
        area->removeChildByTag(kCoinsTag);
        engine::Node* coins = ParticleCoin::create(few ? ParticleCoin::kSmall : ParticleCoin::kLarge);
        coins->setPosition(area->getContentSize().center());
        area->addChild(coins, 0, kCoinsTag);
    }
    setText(kNormalGain, "");
    setText(kCriticalGain, "");
    for (const char* name : {kNormalPanel, kCriticalPanel, "wzk1"}) {
        if (engine::Node* panel = getUENode(name)) {
            // A fade sequence still running from an earlier use would end in initData() and bring
            // the offer back in the middle of this burst.
            panel->stopAllActions();
            panel->setVisible(false);
        }
    }
    schedule(&AlchemistUI::updateStep, few ? kFewCoinsSeconds : kManyCoinsSeconds);
}

const char* AlchemistUI::resultPanel() const {
    return isCritical() ? kCriticalPanel : kNormalPanel;
}

void AlchemistUI::updateStep(float) {
    // Stopping the timer on its first call gives one result for each burst.
    unschedule(&AlchemistUI::updateStep);
    if (isCritical()) {
        setText(kCriticalGain, Money{gain_});
        for (const auto& [multiplier, image] : kMultiplierImages) {
            // For 5, y5 shows and the other two are hidden; a multiplier that is not in the table
            // hides all three.
            setShown(image, multiplier == multiplier_);
        }
    } else {
        setText("g1", kResult.text() + (paid_ ? kPaidSuffix.text() : std::string()));
        setText(kNormalGain, Money{gain_});
    }
    ui::UEPCanvas* panel = getUECanvas(resultPanel());
    if (!panel) {
        // Without a panel no sequence would run to call initData(), and step_ would stay Coins,
        // where even close is ignored.
        initData();
        return;
    }
    // A state reply during the burst has already made initData() set Ready. That is kept, so the
    // new offer can be used while the panel shows.
    step_ = step_ == Step::Coins ? Step::Result : step_;
    panel->setVisible(true);
    panel->setOpacity(0);
    // Left alone, the panel takes 0.2 + 15 + 0.2 = 15.4 seconds before the offer is drawn again.
    panel->runAction(act::sequence(act::fadeIn(kFadeSeconds), act::delay(kResultSeconds), act::fadeOut(kFadeSeconds),
                                   act::call(this, &AlchemistUI::initData)));
}

void AlchemistUI::disappear() {
    step_ = Step::Fading;
    // Not tested for null, as Result, the step that leads here, is set only after updateStep() has
    // found this panel.
    engine::Node* panel = getUENode(resultPanel());
    panel->stopAllActions();
    panel->runAction(act::sequence(act::fadeOut(kFadeSeconds), act::call(this, &AlchemistUI::initData)));
}

void AlchemistUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    // Tested first, so while a result shows, a touch on anything, even on close, only dismisses
    // it.
    if (step_ == Step::Result) {
        disappear();
    } else if (name == "close" && (step_ == Step::Ready || step_ == Step::AwaitingState)) {
        // Also before the first state reply: if it fails, none follows, and the window would stay open for good.
        setClosed();
    } else if (step_ == Step::Ready && (name == kFreeButton || name == kPaidButton)) {
        request(new AlchemistRefineRequest);
    } else if (step_ == Step::Ready && name == kVipButton) {
        GotoUI::withMainAndSubIndex(kVipScreen);
    }
}

}  // namespace velora
