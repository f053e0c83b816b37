#include "Classes/gameui/dialogs/TopMessage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

#include "Classes/app/Session.h"
#include "Classes/app/StorageNotice.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/net/NormalNetMsg.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/services/NotificationCenter.h"
#include "ui/components/UEPCanvas.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/net/NetMemNode.h"
#include "velorasoft/text/IMEListener.h"
#include "velorasoft/text/TextLayer.h"

namespace velora {
namespace {

namespace act = engine::act;
using ui::UEEditDecode;

constexpr const char* kSpinnerFile = "res://ccb/loading.ccbi";
constexpr const char* kLinePicture = "res://big_picture/beijing.png";
constexpr const char* kFont = "fonts/123.ttf";
constexpr TextId kTimedOut{TextTable::LoadingRes, 16};
constexpr TextId kPurchaseNotAnswered{TextTable::Shop, 15};

constexpr float kDefaultTimeOut = 10;
/// How long a wait whose time has run out waits for the data pump to hand over a reply that may have come, where no
/// pump runs.
constexpr float kLongestHandOver = 1;
constexpr int kRed = static_cast<int>(UtilExt::kTextRed);
/// The red that scripts pass for a failure by default.
constexpr int kPureRed = 0xff0000;
constexpr int kYellow = 0xffff00;
constexpr int kOutline = 8;

constexpr int kLineTag = 633;
constexpr int kLineTextWidth = 390;
constexpr float kLineWidth = 400;
constexpr float kWarningSeconds = 5;
constexpr int kWarningFadeSeconds = 2;
constexpr float kBossWarningY = 160;
/// Between the line of warning and a banner above it.
constexpr float kWarningGap = 4;

constexpr float kBannerWidthShare = 0.7f;
constexpr float kBannerSeconds = 3;
constexpr float kBannerGrowthPerFrame = 0.25f;
constexpr vl::Color kBannerBackground{0, 0, 0, 200 / 255.0f};

/// Whether the node shows on a running scene, with all that holds it.
bool isShown(const engine::Node& node) {
    if (!node.isRunning()) {
        return false;
    }
    for (const engine::Node* above = &node; above; above = above->getParent()) {
        if (!above->isVisible()) {
            return false;
        }
    }
    return true;
}

void writeLine(TextShow& line, const std::string& text, int color, vl::TextAnchor anchor) {
    // The red of a failure, on the line's dark backing and in its black outline, is the red that a text can be read in.
    if ((color & 0xffffff) == kPureRed) {
        color = kRed;
    }
    line.clearText();
    line.setUntrustedText(
        vl::stringFormat("<a color=ff{0%s} size=22>{1%s}</a>", engine::format("%06x", color & 0xffffff), text), anchor);
}

/// The window that is or holds the node, which the player closes; null for a node of no window's, as the HUD.
const MenuController* windowHolding(const engine::Node* node) {
    for (const engine::Node* above = node; above; above = above->getParent()) {
        if (const auto* window = dynamic_cast<const MenuController*>(above)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

void warn(const std::string& text) {
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setWarning(text, kRed, kWarningFadeSeconds);
    } else {
        engine::log("Warning: %s", text.c_str());
    }
}

void warnAbout(const engine::Node& window, const std::string& text) {
    // A panel or a control of a window is told of through the window that holds it, which the player closes.
    const engine::Node* holder = windowHolding(&window);
    const engine::Node* subject = holder ? holder : &window;
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setWarningAbout(*subject, text, kRed, kWarningFadeSeconds);
    } else {
        engine::log("Warning: %s", text.c_str());
    }
}

void tellGoodNews(const std::string& text) {
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setWarning(text, kYellow, kWarningFadeSeconds);
    } else {
        engine::log("Told: %s", text.c_str());
    }
}

void warnNoAnswer() {
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->tellNoAnswer();
    } else {
        warn(kTimedOut);
    }
}

TopMessage* TopMessage::create() {
    RunSession::drop(RunStore::overlay);
    return getInstance();
}

// Held by the run, which gives it to each scene in turn; its end takes it off the last.
TopMessage* TopMessage::getInstance() {
    return RunSession::hold<TopMessage>(
        RunStore::overlay, [] { return new TopMessage; }, [](TopMessage*) { tellKeptStorageNotice(); },
        [](TopMessage* overlay) {
            // Its lines' fading too, which would keep them alive on a scene that has none.
            overlay->cleanup();
            overlay->removeFromParent();
            overlay->release();
        });
}

TopMessage* TopMessage::existing() {
    return RunSession::existing<TopMessage>(RunStore::overlay);
}

TopMessage::TopMessage() : thisSize_(UEEditDecode::getRealUsedScreenSize()) {
    spinnerCover_ = ui::UIComponent::create(vl::toExtent(thisSize_.width), vl::toExtent(thisSize_.height));
    spinnerCover_->setEnable(true);
    spinnerCover_->setPosition(UEEditDecode::getRealZeroPositon());
    spinnerCover_->setVisible(false);
    addChild(spinnerCover_);
    // The wait dims the screen with the windows' shade, which it lays over them all: one shade at a time, so that a
    // window's own under the spinner does not make the screen darker still.
    WindowShade::layUnder(*spinnerCover_);

    spinnerLayer_ = SceneBuilderBaseLayer::create();
    spinnerLayer_->loadFile(kSpinnerFile, thisSize_);
    // The animation is drawn with y up, as every scene-builder file is; the cover measures y down from the top.
    spinnerLayer_->setContentSize(thisSize_);
    spinnerLayer_->setScaleY(-1);
    spinnerCover_->addChild(spinnerLayer_);

    warning_ = addLine();
    boss_ = addLine();
    engine::NotificationCenter::instance().addObserver(this, &TopMessage::followScreen, engine::kEventScreenResized);
    engine::NotificationCenter::instance().addObserver(this, &TopMessage::followTyping, vl::kEventTextTyped);
}

void TopMessage::followTyping(engine::Object* input) {
    // The server's refusal of what was typed tells of it no longer once it changes; a form's own check of its text, as
    // the phone form's, judges the new text itself and keeps its line while the text is still wrong.
    if (warningRefuses_) {
        withdrawWarningAbout(dynamic_cast<const engine::Node*>(input));
    }
}

void TopMessage::followScreen(engine::Object*) {
    // The cover catches every touch of a wait on the whole screen as it is now, with the animation in its middle.
    const engine::Size before = std::exchange(thisSize_, UEEditDecode::getRealUsedScreenSize());
    spinnerCover_->setContentSize(thisSize_);
    spinnerCover_->setPosition(UEEditDecode::getRealZeroPositon());
    spinnerLayer_->setContentSize(thisSize_);
    spinnerLayer_->setPosition(spinnerLayer_->getPosition() +
                               engine::Point(thisSize_.width - before.width, thisSize_.height - before.height) / 2);
}

void TopMessage::onEnter() {
    scheduleUpdate();
    VLNode::onEnter();
}

void TopMessage::update(float seconds) {
    clock_ += seconds;
    // A reply may have come that the data pump, which runs less often, has not handed over yet: a wait whose time is up
    // ends after its next pass, as answered if the reply was there, or a second after its time where no pump runs.
    if (anyRunOut(kLongestHandOver)) {
        onWaitTimedOut();
    }
    xmlWarning_.update(seconds);
    info_.update(seconds);
    goOnWithCutLines();
    withdrawWarningOfAGoneWindow();
    placeWarning();
    placeBossWarning();
    // The warning in rich text stands at the line's height and the banner in the middle of the screen; both give way
    // to the controls, texts and headings of the windows and the HUD too, and wait unseen, their time standing still,
    // where no place is clear of them.
    for (auto [banner, y] :
         {std::pair{&xmlWarning_, static_cast<float>(drawWarningY_)}, std::pair{&info_, thisSize_.height / 2}}) {
        if (banner->text) {
            banner->text->setPosition(centreAt(y));
            Kept taken;
            whatANoticeLeaves(this, taken);
            banner->held = !moveClearOf(*banner->text, *banner->text, taken);
            banner->text->setVisible(!banner->held);
        }
    }
}

void TopMessage::setNetWaiting(int type, bool showSpinner, bool showError, WaitingListener* listener, float timeOut) {
    noAnswerTold_ = false;
    // Its time runs from now, not from when it comes to the front: a wait queued behind another that the server leaves
    // unanswered as well is not kept standing for the front one's time and then its own.
    const float seconds = timeOut > 0 ? timeOut : kDefaultTimeOut;
    waits_.push_back({timeOut, type, listener, showError, showSpinner, false, true, clock_ + seconds, ++lastSerial_,
                      listener ? const_cast<engine::Node*>(listener->asker()) : nullptr});
    if (waits_.size() == 1) {
        nextNetWaitting();
    }
}

void TopMessage::setNetWaiting(int type, bool showError, WaitingListener* listener, float timeOut) {
    setNetWaiting(type, true, showError, listener, timeOut);
}

void TopMessage::setNetWaiting(const NormalNetMsg* request, bool showSpinner, bool showError, WaitingListener* listener,
                               float timeOut) {
    setNetWaiting(request->getResponseType(), showSpinner, showError, listener, timeOut);
    waits_.back().purchase = request->isPurchase();
}

void TopMessage::setNetWaiting(const NormalNetMsg* request, bool showError, WaitingListener* listener, float timeOut) {
    setNetWaiting(request, true, showError, listener, timeOut);
}

void TopMessage::nextNetWaitting() {
    if (waits_.empty()) {
        tellRunOut();
        closeNetWaiting();
        return;
    }
    if (waits_.front().showSpinner) {
        spinnerCover_->setVisible(true);
    }
}

void TopMessage::checkNetProtocal(NetPackage* package) {
    if (waits_.empty() || waits_.front().type != package->getType()) {
        return;
    }
    if (waits_.front().showError && showFailure(package, waits_.front().asker.get())) {
        // The server's word on the question in front stays on the line: a question that ran out before it, whose asker
        // was told, is not said over it. A purchase is, which must not be made again.
        runOutToTell_ = false;
    }
    finishFrontWait();
}

bool TopMessage::showFailure(NetPackage* reply, const engine::Node* asker) {
    if (reply->getResult() == 0 || reply->getRemaining() <= sizeof(uint16_t)) {
        return false;
    }
    const std::string reason = reply->popString();
    // Whatever the window asked of, the server's word on it tells of what the window shows: over the town, once the
    // window has closed, it would tell of nothing there. One that no window asked, or whose window is gone, stays.
    if (const MenuController* window = windowHolding(asker)) {
        setWarningAbout(*window, reason, kRed, kWarningFadeSeconds);
        warningRefuses_ = warningUp_;
    } else {
        setWarning(reason, kRed, kWarningFadeSeconds);
    }
    return true;
}

void TopMessage::checkHTTPProtocal(int dataType) {
    if (!waits_.empty() && waits_.front().type == dataType) {
        finishFrontWait();
    }
}

void TopMessage::finishFrontWait() {
    waits_.pop_front();
    nextNetWaitting();
}

void TopMessage::endRunOutWait() {
    if (anyRunOut(0)) {
        onWaitTimedOut();
    }
}

bool TopMessage::anyRunOut(float late) const {
    return std::ranges::any_of(waits_, [&](const tDTWaittingInfo& wait) { return wait.endsAt + late <= clock_; });
}

void TopMessage::onWaitTimedOut() {
    // Every wait whose time is up ends, the front one first: a listener told may close or refill the queue, so each is
    // looked for again by its serial, and one that it set now runs its own time.
    const uint64_t front = waits_.empty() ? 0 : waits_.front().serial;
    const auto runOut = [&](const tDTWaittingInfo& wait) { return wait.endsAt <= clock_; };
    for (auto expired = std::ranges::find_if(waits_, runOut); expired != waits_.end();
         expired = std::ranges::find_if(waits_, runOut)) {
        const tDTWaittingInfo ended = *expired;
        purchaseRunOut_ = purchaseRunOut_ || ended.purchase;
        runOutToTell_ = runOutToTell_ || ended.toldWhenRunOut;
        if (ended.listener) {
            ended.listener->overTimeResult(ended.type);
        }
        std::erase_if(waits_, [&](const tDTWaittingInfo& wait) { return wait.serial == ended.serial; });
    }
    if (waits_.empty() || waits_.front().serial != front) {
        nextNetWaitting();
    }
}

void TopMessage::tellRunOut() {
    // Told once the last wait has ended, not while the player still waits for another, nor for each: a purchase among
    // them is not to be sent again, whatever ran out after it; the game's own questions alone are not told. That the
    // last wait was answered rather than run out tells nothing of those that ran out before it, whose asker may say
    // nothing of its own (a walk's way, the world's questions), and the player would never hear of them.
    if (purchaseRunOut_) {
        tellPurchaseNotAnswered();
    } else if (runOutToTell_) {
        tellNoAnswer();
    }
}

void TopMessage::tellPurchaseNotAnswered() {
    setWarning(kPurchaseNotAnswered.text(), kRed, kWarningFadeSeconds);
    noAnswerTold_ = false;
}

void TopMessage::tellNoAnswer() {
    const std::string text = kTimedOut.text();
    if (!noAnswerTold_ || getWarning() != text) {
        setWarning(text, kRed, kWarningFadeSeconds);
        noAnswerTold_ = true;
    }
}

void TopMessage::closeNetWaiting() {
    waits_.clear();
    purchaseRunOut_ = false;
    runOutToTell_ = false;
    spinnerCover_->setVisible(false);
}

bool TopMessage::getIsNetWaitting() const {
    return spinnerCover_->isVisible();
}

void TopMessage::removeListener(const WaitingListener* listener) {
    for (tDTWaittingInfo& wait : waits_) {
        if (wait.listener == listener) {
            wait.listener.reset();
        }
    }
}

void TopMessage::sayNothingWhenRunOut(const WaitingListener* listener) {
    for (tDTWaittingInfo& wait : waits_) {
        if (wait.listener == listener) {
            wait.toldWhenRunOut = false;
        }
    }
}

void TopMessage::dropWaits(const WaitingListener* listener) {
    if (listener == nullptr || !holds(listener)) {
        return;
    }
    const bool running = waits_.front().listener == listener;
    std::erase_if(waits_, [&](const tDTWaittingInfo& wait) { return wait.listener == listener; });
    if (running) {
        nextNetWaitting();
    }
}

void TopMessage::answerWaits(const WaitingListener* listener, NetPackage* reply) {
    if (listener == nullptr || waits_.empty() || waits_.front().listener == listener) {
        return;
    }
    const auto shown = std::ranges::find_if(
        waits_, [&](const tDTWaittingInfo& wait) { return wait.listener == listener && wait.showError; });
    const engine::Ref<engine::Node> asker(shown == waits_.end() ? nullptr : shown->asker.get());
    const bool showError = shown != waits_.end();
    std::erase_if(waits_, [&](const tDTWaittingInfo& wait) { return wait.listener == listener; });
    if (showError) {
        showFailure(reply, asker.get());
    }
}

void TopMessage::swapPlaces(const WaitingListener* first, const WaitingListener* second) {
    const auto placeOf = [&](const WaitingListener* listener) {
        return std::ranges::find_if(waits_, [&](const tDTWaittingInfo& wait) { return wait.listener == listener; });
    };
    if (const auto one = placeOf(first), other = placeOf(second); one != waits_.end() && other != waits_.end()) {
        std::iter_swap(one, other);
    }
}

void TopMessage::setShowPosition(int x, int y) {
    spinnerLayer_->setPosition(engine::Point(x, y) - UEEditDecode::getRealZeroPositon());
}

engine::Point TopMessage::centreAt(float y) const {
    return UEEditDecode::getRealZeroPositon() + engine::Point(thisSize_.width / 2, y);
}

TopMessage::Line TopMessage::addLine() {
    const Line line{engine::make<ui::UEPCanvas>(), TextShow::node(kLineTextWidth, kOutline)};
    line.text->setFont(22, kFont);
    line.text->setAnchorPoint({0.5, 0.5});
    line.canvas->addChild(line.text);
    line.canvas->setAnchorPoint({0.5, 0});
    line.canvas->setVisible(false);
    addChild(line.canvas, 0, kLineTag);
    return line;
}

void TopMessage::showLine(const Line& line, float y, engine::Size margin) const {
    constexpr uint16_t kFrameBorder = 10;
    const engine::Size size(kLineWidth + margin.width, line.text->getContentSize().height + margin.height);
    line.text->setPosition(size.center());
    line.canvas->stopAllActions();
    line.canvas->setLayerRect(UEEditDecode::getInstance()->createUILayoutRectFormImage(
        kLinePicture, vl::UILAYER_STYLE_IMAGE_BACK_4, kFrameBorder));
    line.canvas->setContentSize(size);
    line.canvas->setPosition(centreAt(y));
    line.canvas->setOpacity(255);
    line.canvas->setVisible(true);
}

void TopMessage::setNewWarning(const std::string& text, int color, int fadeSeconds) {
    if (text.empty()) {
        return;
    }
    warningSubject_ = nullptr;
    warningHasSubject_ = false;
    warningRefuses_ = false;
    writeLine(*warning_.text, text, color, vl::TextAnchor::Left);
    if (warning_.text->getLayer()->getLineCount() <= 1) {
        warning_.text->getLayer()->setAnchor(vl::TextAnchor::Center);
    }
    showLine(warning_, static_cast<float>(drawWarningY_), {0, 10});
    warningUp_ = true;
    placeWarning();
    warningFade_ = static_cast<float>(fadeSeconds);
    runWarning(kWarningSeconds, warningFade_);
}

void TopMessage::runWarning(float wait, float fade) {
    warning_.canvas->runAction(
        act::sequence(act::delay(wait), act::fadeTo(fade, 0), act::hide(), act::call([this] { warningUp_ = false; })));
}

void TopMessage::goOnWithCutLines() {
    // A scene that is left stops what its nodes run, and this overlay's lines with them, which would then stay up, a
    // warning half faded, until the next one came: a line still up goes on to its end on the scene that shows it now,
    // a warning that had begun to fade fading what is left of it.
    if (warningUp_ && warning_.canvas->numberOfRunningActions() == 0) {
        const float left = warning_.canvas->getAlpha();
        if (left < 1) {
            runWarning(0, warningFade_ * left);
        } else {
            runWarning(kWarningSeconds, warningFade_);
        }
    }
    if (bossUp_ && boss_.canvas->numberOfRunningActions() == 0) {
        runBossWarning(bossSeconds_);
    }
}

void TopMessage::keepWarningClearOf(engine::Node* banner) {
    std::erase_if(clearOf_, [](const engine::Weak<engine::Node>& kept) { return !kept; });
    if (banner && std::ranges::none_of(clearOf_, [&](const auto& kept) { return kept.get() == banner; })) {
        clearOf_.emplace_back(banner);
    }
    // A banner that has just moved is given way to at once, and not a frame late.
    placeWarning();
}

float TopMessage::warningHeight() const {
    float y = static_cast<float>(drawWarningY_);
    const float height = warning_.canvas->getContentSize().height;
    // Each banner that the line moves below may push it onto another one: as many passes as there are banners.
    for (size_t pass = 0; pass < clearOf_.size(); ++pass) {
        bool moved = false;
        for (const engine::Weak<engine::Node>& kept : clearOf_) {
            const engine::Node* banner = kept.get();
            if (!banner || !isShown(*banner)) {
                continue;
            }
            // This node's space is y-down, from the top of the design area: the banner's lowest edge is its largest y.
            const engine::Size size = banner->getContentSize();
            float top = 0;
            float bottom = 0;
            bool first = true;
            for (const engine::Point corner : {engine::Point(0, 0), engine::Point(size.width, 0),
                                               engine::Point(0, size.height), engine::Point(size.width, size.height)}) {
                const float at = convertToNodeSpace(banner->convertToWorldSpace(corner)).y - centreAt(0).y;
                top = first ? at : std::min(top, at);
                bottom = first ? at : std::max(bottom, at);
                first = false;
            }
            if (y < bottom && y + height > top) {
                y = bottom + kWarningGap;
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    return y;
}

engine::Rect TopMessage::reckonTheLine(const Line& line, float y, Kept& taken) const {
    // What every notice leaves, as the controls and texts of the windows and the HUD, a result that plays and the edges
    // of the frames: the door's one reckoning. The line of warning leaves the banners too, below which it lies.
    whatANoticeLeaves(this, taken);
    // A line that passes over a window that fills the screen, as the world map, and found no place clear of the icons,
    // would lie across the end of the title's ribbon and the frame's corner, beside the letters, and leave the title
    // in pieces: the ribbon is read as the title is, and the line goes onto an edge of the frame or a control instead.
    readTheRibbonsAsWords(taken);
    engine::Rect home = screenBoxOf(*line.canvas);
    home.origin += convertToWorldSpace(centreAt(y)) - convertToWorldSpace(line.canvas->getPosition());
    if (&line != &warning_) {
        return home;
    }
    for (const engine::Weak<engine::Node>& kept : clearOf_) {
        if (const engine::Node* banner = kept.get(); banner && isShown(*banner)) {
            taken.words.push_back(screenBoxOf(*banner));
        }
    }
    // A failure told while a question is asked, as the lost link's, goes on the question's edge: what it is about.
    return onTheEdgeOfTheQuestion(this, home.size, taken).value_or(home);
}

void TopMessage::placeLine(const Line& line, float y) {
    // Where no place is clear of them all, as over a dungeon's cards, it shows where it lies on the fewest: it tells of
    // a failure, or of a danger, that the player must hear of, and it goes in a few seconds.
    Kept taken;
    const engine::Rect home = reckonTheLine(line, y, taken);
    const engine::Rect placed = placeClearOf(home, taken).box;
    const engine::Rect now = screenBoxOf(*line.canvas);
    const engine::Point from = line.canvas->convertToWorldSpace({0, 0});
    const engine::Point to = from + (placed.origin - now.origin);
    line.canvas->setPosition(line.canvas->getPosition() + (convertToNodeSpace(to) - convertToNodeSpace(from)));
}

void TopMessage::placeWarning() {
    if (warning_.canvas && warningUp_) {
        placeLine(warning_, warningHeight());
    }
}

bool TopMessage::standsWhereNoPlaceIsClear(const engine::Node& part) const {
    for (const auto& [line, up, y] : {std::tuple<const Line&, bool, float>(warning_, warningUp_, 0),
                                      std::tuple<const Line&, bool, float>(boss_, bossUp_, kBossWarningY)}) {
        bool within = false;
        for (const engine::Node* above = &part; above && !within; above = above->getParent()) {
            within = above == line.canvas;
        }
        if (!line.canvas || !up || !within) {
            continue;
        }
        // Where the door puts it from the height that it is laid at.
        const float height = &line == &warning_ ? warningHeight() : y;
        const engine::Rect box = screenBoxOf(*line.canvas);
        Kept taken;
        const engine::Rect home = reckonTheLine(line, height, taken);
        const Placement placed = placeClearOf(home, taken);
        constexpr float kNear = 0.5f;
        return !placed.clear && std::abs(placed.box.getMinX() - box.getMinX()) < kNear &&
               std::abs(placed.box.getMinY() - box.getMinY()) < kNear;
    }
    return false;
}

std::string TopMessage::getWarning() const {
    return warningUp_ ? warning_.text->getString() : std::string();
}

void TopMessage::withdrawWarning(const std::string& text) {
    if (!text.empty() && getWarning() == text) {
        warning_.canvas->stopAllActions();
        warning_.canvas->setVisible(false);
        warningUp_ = false;
    }
}

void TopMessage::setWarningAbout(const engine::Node& subject, const std::string& text, int color, int fadeSeconds) {
    setNewWarning(text, color, fadeSeconds);
    if (warningUp_) {
        warningSubject_ = const_cast<engine::Node*>(&subject);
        warningMark_ = ++marks_;
        warningHasSubject_ = true;
        warningSubjectSeen_ = false;
    }
}

void TopMessage::withdrawWarningAbout(const engine::Node* asker, uint64_t askedAt) {
    if (asker == nullptr || !warningUp_ || !warningHasSubject_ || askedAt < warningMark_) {
        return;
    }
    // The subject that `warnAbout` and a refusal give the line: the window that holds the node, or the node itself.
    const engine::Node* holder = windowHolding(asker);
    if (warningSubject_.get() != (holder ? holder : asker)) {
        return;
    }
    hideWarningAbout();
}

void TopMessage::hideWarningAbout() {
    warning_.canvas->stopAllActions();
    warning_.canvas->setVisible(false);
    warningUp_ = false;
    warningHasSubject_ = false;
    warningSubject_ = nullptr;
}

void TopMessage::withdrawWarningOfAGoneWindow() {
    if (!warningUp_ || !warningHasSubject_) {
        return;
    }
    const engine::Node* subject = warningSubject_.get();
    // A window that leaves takes its pages with it.
    bool leaving = false;
    for (const engine::Node* above = subject; above && !leaving; above = above->getParent()) {
        const auto* window = dynamic_cast<const MenuController*>(above);
        leaving = window && window->isLeaving();
    }
    if (subject && subject->getParent() && isShown(*subject) && !leaving) {
        warningSubjectSeen_ = true;
        return;
    }
    if (!warningSubjectSeen_) {
        // It tells why the window went, or why it did not open.
        warningHasSubject_ = false;
        warningSubject_ = nullptr;
        return;
    }
    hideWarningAbout();
}

void TopMessage::setBossWarning(const std::string& text, int color, float seconds) {
    if (text.empty()) {
        return;
    }
    writeLine(*boss_.text, text, color, vl::TextAnchor::Center);
    showLine(boss_, kBossWarningY, {60, 20});
    bossUp_ = true;
    placeBossWarning();
    bossSeconds_ = seconds;
    runBossWarning(seconds);
}

void TopMessage::runBossWarning(float seconds) {
    boss_.canvas->runAction(act::sequence(act::delay(seconds), act::hide(), act::call([this] { bossUp_ = false; })));
}

void TopMessage::placeBossWarning() {
    if (boss_.canvas && bossUp_) {
        placeLine(boss_, kBossWarningY);
    }
}

TextShow* TopMessage::addBannerText(int borderWidth, float y) {
    TextShow* text = TextShow::node(static_cast<int>(thisSize_.width * kBannerWidthShare), borderWidth);
    text->setAnchorPoint({0.5, 0});
    text->setPosition(centreAt(y));
    text->setBG(kBannerBackground);
    addChild(text);
    return text;
}

void TopMessage::setXMLWarning(const std::string& xml) {
    if (xml.empty() || xmlWarning_.shows(xml)) {
        return;
    }
    if (!xmlWarning_.text) {
        xmlWarning_.text = addBannerText(kOutline, static_cast<float>(drawWarningY_));
    }
    xmlWarning_.text->clearText();
    xmlWarning_.text->setFont(20, kFont);
    xmlWarning_.text->setUntrustedText(xml, vl::TextAnchor::Center);
    xmlWarning_.open();
}

void TopMessage::closeWarning(const std::string& text) {
    if (text.empty() || !xmlWarning_.text || xmlWarning_.shows(text)) {
        xmlWarning_.close();
    }
}

float TopMessage::sameWarning(const std::string& text) const {
    return !text.empty() && xmlWarning_.shows(text) ? xmlWarning_.secondsLeft : 0;
}

void TopMessage::setInfo(const std::string& text) {
    if (text.empty()) {
        return;
    }
    if (info_.text) {
        info_.text->removeFromParent();
    }
    info_.text = addBannerText(0, thisSize_.height / 2);
    info_.text->setFont(24, kFont);
    info_.text->setText(text, kYellow, vl::TextAnchor::Center);
    info_.text->setLineContent();
    // A fraction narrower than the widest line, the layer would break that line again.
    vl::TextLayer* layer = info_.text->getLayer();
    layer->setWidth(std::min(layer->getWidth(), std::ceil(layer->getContentWidth())));
    info_.open();
}

void TopMessage::Banner::open() {
    secondsLeft = kBannerSeconds;
    growth = 0;
    closing = false;
    text->setScaleX(0);
}

void TopMessage::Banner::close() {
    secondsLeft = 0;
    closing = text && growth < 1;
    if (text && !closing) {
        std::exchange(text, nullptr)->removeFromParent();
    }
}

void TopMessage::Banner::update(float seconds) {
    if (!text) {
        return;
    }
    growth = std::min(growth + kBannerGrowthPerFrame, 1.0f);
    text->setScaleX(growth);
    if (!held) {
        secondsLeft -= seconds;
    }
    if (closing || secondsLeft <= 0) {
        close();
    }
}

bool TopMessage::Banner::shows(const std::string& words) const {
    if (!text) {
        return false;
    }
    const std::string& shown = text->getString();
    return !shown.empty() && shown.compare(0, shown.size() - 1, words) == 0;
}

}  // namespace velora
