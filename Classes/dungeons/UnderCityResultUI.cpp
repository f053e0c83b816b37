/*
 * Plays the end of a cleared dungeon as a chain of timed steps: the win effect, the layout with
 * its rows still hidden, the sliding rows, the grade stamp, and at last the reward window. One
 * step leads to the next through a schedule, the effect's listener or appearDone, while state_
 * decides what a touch does in the meantime. message_ carries both halves, the result shown here
 * and the reward handed on in doClose.
 */
#include "Classes/dungeons/UnderCityResultUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/dungeons/DungeonKit.h"
#include "Classes/dungeons/UnderCityRewardUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/items/ItemArt.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

namespace act = engine::act;

// The delay counts from appearDone, and both times are in seconds.
struct Row {
    const char* name;
    float delay;
    float seconds;
};
// From the second on, a row starts as the one before it ends: 1.6 + 0.8 = 2.4, then 3.2, with the
// last done at 4.0. The loops over rowPlaces_ index this table, so it needs at least as many
// entries as that array.
constexpr Row kRows[] = {
    {"canvas1", 0, 0.4f}, {"canvas2", 1.6f, 0.8f}, {"canvas3", 2.4f, 0.8f}, {"canvas4", 3.2f, 0.8f}};
constexpr engine::Point kRowWay{0, 30};
constexpr const char* kStamp = "pf";
constexpr float kSecondsBeforeWin = 2;
constexpr float kSecondsShown = 7;
constexpr TextId kFirstGradeText = dungeon::text(659);

/// A run ends once: a result that comes while another is shown takes its place rather than opening over it.
engine::Weak<UnderCityResultUI> shownResult;

// Grades 1 to 5 take frames 31 to 35, and a higher one stays at 35: grade 9 gives 30 + 5. Grade 0
// has frame 36 to itself.
int stampFrame(uint8_t grade) {
    return grade == 0 ? 36 : 30 + std::min<int>(grade, 5);
}

engine::Point middleOf(const engine::Node& node) {
    return node.getPosition() + node.getContentSize().center();
}

}  // namespace

UnderCityResultUI* UnderCityResultUI::createUnderCityResultUI(UnderCityResultAndRewardNetMsg* message) {
    // Checked before anything is replaced, so a message without a result leaves the screen now
    // shown alone.
    if (!message || !message->getResultData()) {
        return nullptr;
    }
    auto* screen = engine::make<UnderCityResultUI>();
    if (UnderCityResultUI* previous = shownResult.get()) {
        // Not doClose, which would open the reward cards of the result being replaced.
        previous->setClosed();
    }
    shownResult = screen;
    screen->message_ = message;
    screen->scheduleOnce(&UnderCityResultUI::playWin, kSecondsBeforeWin);
    return screen;
}

void UnderCityResultUI::playWin() {
    // The layout is loaded only after the effect, so until then the window takes the size of the
    // screen.
    setContentSize(ui::UEEditDecode::getRealUsedScreenSize());
    setEnable(true);
    playSound(Sound::StageWin);
    PlayEffectData* effect = PlayEffectData::create(kEffectWin);
    effect->setListener(this);
    effect->playEffect(this);
}

void UnderCityResultUI::PlayEffectFinish(PlayEffectData*) {
    if (!loadLayout("fuben/ui_tg.gui.xml")) {
        // Without its layout the result is skipped, and the player goes straight on to the
        // rewards.
        doClose();
        return;
    }
    // The result takes every touch on the screen, the HUD's beside its box too: the shade says that what lies behind,
    // as the party frame that its edge would cut at 960 x 640, is not in play while it stands.
    WindowShade::layUnder(*this);
    const uint8_t grade = message_->getResultData()->getLv();
    dungeon::setFrame(*this, kStamp, itemart::kBagSet, stampFrame(grade));
    setShown(kStamp, false);
    // The rows are hidden by opacity because the fadeIn in appearDone works on opacity.
    for (const Row& row : kRows) {
        if (ui::UEPCanvas* canvas = getUECanvas(row.name)) {
            canvas->setOpacity(0);
        }
    }
    setText("tgpf1", kFirstGradeText + grade);
    addLightBurst();
    growFrom(ui::UEEditDecode::getRealUsedScreenSize().center());
}

void UnderCityResultUI::addLightBurst() const {
    engine::Node* box = getUEImageBox("dk");
    // The box marks the place of the light and is hidden only once the picture exists; if that
    // fails, the box stays in view.
    if (engine::Sprite* light = box ? ui::UIResourcesManage::create("ui_edit/res/big_picture/a8.png") : nullptr) {
        box->setVisible(false);
        light->setPosition(middleOf(*box));
        // At 15 degrees a second, a full turn takes 24 seconds.
        light->runAction(act::repeatForever(act::rotateBy(1, -15)));
        box->getParent()->addChild(light, -1, -1);
    }
}

void UnderCityResultUI::showValues() const {
    const UnderCityResult& result = *message_->getResultData();
    setText("zdlj1", MainController::userData->getMaxCombo());
    setText("tgsj1", UtilExt::secondToString(vl::clampTo<int>(result.getTotalTime()), kTimeUnitSecond,
                                             kTimeLanguageChinese, kTimeUnitDay));
    setText("jl6", Money{result.getGold()});
    setText("jl5", Money{result.getExp()});
    setShown("jl2", result.getIsFirstTime());
    setText("jl4", result.getIsFirstTime() ? Money{result.getDiamond()}.text() : "");
}

void UnderCityResultUI::appearDone(UIAppear*) {
    playSound(Sound::StageClear);
    showValues();
    for (size_t index = 0; index < rowPlaces_.size(); ++index) {
        if (const Row& row = kRows[index]; engine::Node* canvas = getUECanvas(row.name)) {
            // The resting place is stored before the row is moved off it, since showAllRows puts
            // the row back there.
            rowPlaces_[index] = canvas->getPosition();
            canvas->setPosition(rowPlaces_[index] - kRowWay);
            canvas->runAction(act::sequence(act::delay(row.delay),
                                            act::spawn(act::fadeIn(row.seconds), act::moveBy(row.seconds, kRowWay))));
        }
    }
    // The stamp drops once the last row has settled, 3.2 + 0.8 = 4 seconds in, which leaves 3 of
    // the 7 seconds before the window closes by itself.
    const Row& last = kRows[std::size(kRows) - 1];
    scheduleOnce(&UnderCityResultUI::dropStamp, last.delay + last.seconds);
    scheduleOnce(&UnderCityResultUI::doClose, kSecondsShown);
    state_ = State::FillingIn;
}

void UnderCityResultUI::showAllRows() {
    for (size_t index = 0; index < rowPlaces_.size(); ++index) {
        if (ui::UEPCanvas* canvas = getUECanvas(kRows[index].name)) {
            // An action left running would go on moving the row away from the place set below.
            canvas->stopAllActions();
            canvas->setOpacity(255);
            canvas->setPosition(rowPlaces_[index]);
        }
    }
    // Otherwise the timer would drop the stamp a second time.
    unschedule(&UnderCityResultUI::dropStamp);
    dropStamp();
}

void UnderCityResultUI::dropStamp() {
    state_ = State::Complete;
    if (vl_uiedit::UEComponent* stamp = getUENode(kStamp)) {
        stamp->setVisible(true);
        stamp->setEnableTransForm(true);
        // Position and anchor both go to the middle, so that the stamp shrinks about its own
        // centre and ends where the layout put it.
        stamp->setPosition(middleOf(*stamp));
        stamp->setAnchorPoint({0.5f, 0.5f});
        stamp->setScale(6);
        stamp->runAction(act::sequence(act::easeExponentialIn(act::scaleTo(0.3f, 1)), act::delay(0.05f),
                                       act::call([this] { shake(); })));
    }
}

void UnderCityResultUI::shake() {
    // The steps add up to nothing, 3 - 6 + 3, so the surface ends where it began.
    getSurface()->runAction(
        act::sequence(act::moveBy(0.05f, {3, 3}), act::moveBy(0.05f, {-6, -6}), act::moveBy(0.05f, {3, 3})));
    state_ = State::Complete;
}

void UnderCityResultUI::onTouchFromUEComp(const std::string&, vl::UICompoment*) {
    if (state_ == State::FillingIn) {
        showAllRows();
        // This overrides the Complete that dropStamp has just set: a quick second touch does
        // nothing until the stamp has landed and shake sets Complete again.
        state_ = State::Busy;
    } else if (state_ == State::Complete) {
        doClose();
    }
}

void UnderCityResultUI::doClose() {
    state_ = State::Busy;
    // Also cancels the timed close, which would otherwise open the rewards again after a touch has
    // done so.
    unscheduleAll();
    openWindow(UnderCityRewardUI::createUnderCityRewardUI(message_));
    setClosed();
}

}  // namespace velora
