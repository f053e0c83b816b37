/*
 * Plays the end of an arena fight as a chain in which each link starts the next. create() waits,
 * then plays the win or loss effect; the end of the effect runs init(), which builds the layout,
 * and appearDone() starts a timer that reveals the banner, opponent, score and grade in turn. Once
 * the grade has faded in, showAnim() swaps it for the new one if the rank changed, and
 * showResultCB() shows the controls and sets ready_. Touches are dropped until then. The steps
 * read the fields directly, so the setters must run before the effect starts.
 */
#include "Classes/arena/ArenaResultUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/arena/BraveHallsInfo.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/HoldTheHudBack.h"
#include "Classes/items/ItemArt.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "jingjichang/ui_jingjichang3.gui.xml";
constexpr const char* kOpponent = "bcd2";
constexpr const char* kGrade = "gh";
constexpr const char* kRankName = "msdf";
/// Leave, fight again and the close button: they answer only once the result is whole, so they show only then.
constexpr const char* kControls[] = {"py", "py1", "close"};
constexpr float kSecondsBeforeEffect = 2;
// As long as one fade, so a piece has finished appearing when the next one starts.
constexpr float kStepSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kRingTurnSeconds = 8;
constexpr uint32_t kGain = 0xFF00FF00;
/// The readable red rather than pure red, which sank into the figures' dark outline.
constexpr uint32_t kLoss = 0xFF000000 | UtilExt::kTextRed;
constexpr int kRestartSeconds = 0;
constexpr int kRestartLowLimit = 60;

constexpr MarkupTextId kScoreLine{TextTable::Arena, 12};
constexpr TextId kYouWonAgainst = arena::text(14);
constexpr TextId kYouLostTo = arena::text(15);

/// Turns about its middle without moving.
void centreAnchor(engine::Node& node) {
    if (auto* component = dynamic_cast<vl_uiedit::UEComponent*>(&node)) {
        component->setEnableTransForm(true);
    }
    node.setAnchorPoint({0.5f, 0.5f});
    // The shift makes up for the new anchor and assumes the old one was the lower left corner: a
    // 40 by 20 node at (100, 50) goes to (120, 60) and looks unmoved. A second call on the same
    // node would shift it again.
    node.setPosition(node.getPosition() + node.getContentSize().center());
}

void setOpacity(engine::Node* node, uint8_t opacity) {
    // The cast gives null for a null node as well as for one without an opacity, so both are
    // passed over.
    if (auto* coloured = dynamic_cast<engine::Colorable*>(node)) {
        coloured->setOpacity(opacity);
    }
}

// Shows a hidden node and fades it in, then runs the optional action. With a null node nothing
// happens at all, so a follow-up passed as `then` does not run either.
void fadeInFromNothing(engine::Node* node, engine::Action* then = nullptr) {
    if (!node) {
        return;
    }
    node->setVisible(true);
    setOpacity(node, 0);
    node->runAction(then ? act::sequence(act::fadeIn(kFadeSeconds), then) : act::fadeIn(kFadeSeconds));
}

/// The result on screen. It stays until the player leaves or queues from it: a newer one takes its place, or results
/// pushed again and again would stack windows that are all drawn in every frame.
engine::Weak<ArenaResultUI> shownResult;

}  // namespace

ArenaResultUI* ArenaResultUI::create() {
    auto* screen = engine::make<ArenaResultUI>();
    if (ArenaResultUI* previous = shownResult.get()) {
        previous->setClosed();
    }
    shownResult = screen;
    // init() is not called here: it waits for PlayEffectFinish(). The action runs on the screen
    // itself, so the pointer it captures is its own target.
    screen->runAction(act::sequence(act::delay(kSecondsBeforeEffect), act::call([screen] { screen->doWinEffect(); })));
    return screen;
}

// Queue mode ends with the window, whichever way it goes. The user data is tested first because
// there may be none by then.
ArenaResultUI::~ArenaResultUI() {
    if (MainController::userData) {
        MainController::userData->setIsQueueMode(false);
    }
}

void ArenaResultUI::doWinEffect() {
    // A change of exactly 0 counts as a loss here, in the banner and in the opponent's line.
    PlayEffectData* effect = PlayEffectData::create(scoreValue_ > 0 ? kEffectWin : kEffectLose);
    playSound(Sound::StageWin);
    effect->setListener(this);
    effect->playEffect(this);
}

bool ArenaResultUI::init() {
    if (!loadLayout(kLayout)) {
        return true;
    }
    getSurface()->setTouchEnable(false);
    // Its frame cannot stand clear of the HUD on a small or a wide screen, where the HUD's buttons stand out from
    // under its edges: it takes the touches beside itself and lays its shade, so that no half of a button is left to
    // tap.
    holdTheHudBack(*this);
    setEnabled("totalcontainers", false);
    setEnabled("t3", false);
    setShown("bcd", false);
    setShown(kOpponent, false);
    // The name stays touchable because a tap on it opens the opponent's details.
    setEnabled(kOpponent, true);
    for (const char* name : {"wz", "wz1", "wz7", "wl", "wdw1", kRankName}) {
        setShown(name, false);
    }
    for (const char* name : kControls) {
        setShown(name, false);
    }
    growFrom(ui::UEEditDecode::getRealUsedScreenSize().center());
    return true;
}

void ArenaResultUI::appearDone(UIAppear*) {
    schedule(&ArenaResultUI::updataShow, kStepSeconds);
}

void ArenaResultUI::updataShow(float) {
    // The count starts at 0, which matches no case, so the first tick is a pause. The banner comes
    // on the second tick, one second after appearDone(), and the grade on the fifth, at 2.5
    // seconds.
    switch (step_++) {
        case 1:
            showBanner();
            break;
        case 2:
            showOpponent();
            break;
        case 3:
            showScore();
            break;
        case 4:
            showGrade();
            // The last step stops the timer; from here the actions' own callbacks carry the
            // sequence on.
            unschedule(&ArenaResultUI::updataShow);
            break;
        default:
            break;
    }
}

void ArenaResultUI::showBanner() {
    const bool won = scoreValue_ >= 1;
    for (const char* name : {"wz", "wz1"}) {
        if (engine::Node* banner = getUENode(name)) {
            setOpacity(banner, 0);
        }
    }
    setShown(won ? "wz1" : "wz", false);
    fadeInFromNothing(getUENode(won ? "wz" : "wz1"));
}

void ArenaResultUI::showOpponent() {
    setText("bcd", scoreValue_ < 1 ? kYouLostTo : kYouWonAgainst);
    setText(kOpponent, opponentPlayerName_);
    if (auto* name = getUELabel(kOpponent); name && name->getLabel()) {
        const engine::Color3B colour = name->getLabel()->getColor();
        // The underline takes its colour as fractions of 1 while the label holds bytes, so 255
        // becomes 1 and 51 becomes 0.2.
        name->setUnderLine({colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1});
    }
    fadeInFromNothing(getUENode("bcd"));
    fadeInFromNothing(getUENode(kOpponent));
}

void ArenaResultUI::showScore() {
    setShown("wz7", true);
    engine::Node* holder = getUELabel("msdf1");
    if (!holder) {
        return;
    }
    // Only the plus sign has to be added, since a negative number brings its own minus: 15 is
    // given as "+" and 15 in green, -8 as "" and -8 in red. Unlike the banner, 0 counts as a gain
    // here and gets the plus.
    const bool gained = scoreValue_ >= 0;
    TextShow* line = TextShow::node(static_cast<int>(holder->getContentSize().width));
    line->setXMLText(
        kScoreLine.format(battleScore_, gained ? kGain : kLoss, OutsideText{gained ? "+" : ""}, scoreValue_));
    line->setAnchorPoint({0.5f, 0.5f});
    line->setPosition(holder->getContentSize().center());
    holder->addChild(line);
    setOpacity(holder, 0);
    holder->runAction(act::fadeIn(kFadeSeconds));
}

void ArenaResultUI::showGrade() {
    engine::Node* ring = getUENode("wdw1");
    // The turning starts only after the fade. The callback may use the ring unchecked, because it
    // is not run when the ring is null.
    fadeInFromNothing(ring, act::call([this, ring] { rotateCircle(ring); }));
    engine::Node* grade = getUENode(kGrade);
    if (grade) {
        // Draws the grade held before the fight; showAnim() brings in the new one.
        arena::showGrade(*this, kGrade, lastRankPicId_);
        fadeInFromNothing(grade, act::call([this] { showAnim(); }));
    }
    fadeInFromNothing(getUENode("wl"));
}

void ArenaResultUI::rotateCircle(engine::Node* ring) {
    centreAnchor(*ring);
    // A full turn in 8 seconds is 45 degrees a second.
    ring->runAction(act::repeatForever(act::rotateBy(kRingTurnSeconds, 360)));
}

void ArenaResultUI::showAnim() {
    engine::Node* grade = getUENode(kGrade);
    // The grade moves only if the change is flagged, the two pictures differ and the score
    // changed; the sign of the score then picks the direction. With pictures 3 and 4 and a score
    // of +12 it rises; with a score of 0 the controls come at once.
    if (isRankup_ != 1 || lastRankPicId_ == rankPicId_ || scoreValue_ == 0 || !grade) {
        showResultCB();
        return;
    }
    if (scoreValue_ > 0) {
        riseTo(*grade);
    } else {
        dropTo(*grade);
    }
}

engine::Point ArenaResultUI::exitPoint(const engine::Node& grade) const {
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    const engine::Point beyond = grade.convertToNodeSpace({0, screen.height + grade.getContentSize().height});
    // Keeps x, so the grade leaves along a vertical line.
    return {grade.getPositionX(), -beyond.y};
}

void ArenaResultUI::riseTo(engine::Node& old) {
    engine::Node* grade = &old;
    engine::Node* canvas = getUENode("t2");
    if (!canvas) {
        // With nowhere to put the new picture the animation is skipped, but the controls must
        // still come or the player could not leave.
        showResultCB();
        return;
    }
    auto* picture = ui::UIComponent::create();
    picture->setLayerRect(atlas::frame("game_1", static_cast<int>(rankPicId_)));
    picture->setContentSize(grade->getContentSize());
    picture->setAnchorPoint({0, 0.5f});
    picture->setPosition(grade->getPositionX(), -picture->getContentSize().height);
    canvas->addChild(picture);
    // The picture is anchored at the middle of its left edge, hence the extra half height: for a
    // grade at y 100 that is 60 high, it lands at 130.
    const engine::Point landing{grade->getPositionX(), grade->getPositionY() + grade->getContentSize().height / 2};
    // It fades in as it rises, or nobody would see it come.
    setOpacity(picture, 0);
    picture->runAction(act::sequence(act::spawn(act::easeSineIn(act::moveTo(0.3f, landing)), act::fadeIn(0.3f)),
                                     act::call([this] { shock(); })));
    // The old grade waits until just after the new one lands at 0.3 seconds, then is gone by 0.48,
    // when the controls appear.
    grade->runAction(
        act::sequence(act::delay(0.33f), act::moveTo(0.15f, exitPoint(*grade)), act::call([this] { showResultCB(); })));
}

void ArenaResultUI::dropTo(engine::Node& old) {
    engine::Node* grade = &old;
    if (auto* canvas = getUECanvas("df1")) {
        canvas->setLayerRect(atlas::frame("game_1", static_cast<int>(rankPicId_)));
        centreAnchor(*canvas);
        canvas->setScale(0.1f);
        // The new grade pops up between 0.7 and 0.8 seconds, while the old one is already on its
        // way out.
        canvas->runAction(act::sequence(act::delay(0.7f), act::easeSineIn(act::scaleTo(0.1f, 1))));
    }
    // Must come before exitPoint() is worked out below, because it moves the grade's x by half its
    // width.
    centreAnchor(*grade);
    const auto shake = [] {
        // The angles add up to 0, so each shake ends upright and repeats do not drift.
        return act::sequence(act::rotateBy(0.02f, 5), act::rotateBy(0.04f, -10), act::rotateBy(0.02f, 5));
    };
    // 0.2 seconds of rest, five shakes of 0.08 and a fall of 0.3 bring the controls at 0.9
    // seconds.
    grade->runAction(act::sequence(act::delay(0.2f), act::repeat(shake(), 5),
                                   act::easeSineIn(act::moveTo(0.3f, exitPoint(*grade))),
                                   act::call([this] { showResultCB(); })));
}

void ArenaResultUI::shock() {
    const auto once = [] {
        // Up 2, down 4 and up 2 bring the surface back to where it was.
        return act::sequence(act::moveBy(0.05f, {0, 2}), act::moveBy(0.05f, {0, -4}), act::moveBy(0.05f, {0, 2}));
    };
    getSurface()->runAction(act::repeat(once(), 2));
}

void ArenaResultUI::showResultCB() {
    setText(kRankName, rankName_);
    fadeInFromNothing(getUENode(kRankName));
    for (const char* name : kControls) {
        setShown(name, true);
    }
    ready_ = true;
}

void ArenaResultUI::onReceived(NormalNetMsg* message) {
    if (message->succeeded()) {
        // Only the answer to queueing is handled; the answer to leaving is not dealt with here.
        message->dispatchTo(this, &ArenaResultUI::onQueued);
    }
}

void ArenaResultUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (!ready_) {
        return;
    }
    if (name == kOpponent) {
        openWindow(ViewOtherRoleMainMenu::create(0, static_cast<uint32_t>(enemyRoleID_)));
    } else if (name == "close" || name == "py") {
        // Both controls ask to leave the arena instead of closing the window.
        request(new ArenaToExitNetMsg);
    } else if (name == "py1") {
        if (BraveHallsInfo* clock = BraveHallsInfo::getInstance()) {
            clock->refreshShow(kRestartSeconds, kRestartLowLimit);
        }
        queueUp(new PVPRequestToQueueUp);
    }
}

}  // namespace velora
