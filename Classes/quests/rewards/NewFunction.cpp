/*
 * Announces an unlocked function with a picture that flies to the place of its icon in the
 * shortcut bar. initWith decides whether there is a notice at all, build lays it out, and a second
 * later fly starts the movement, whose end closes the window. While announcing_ is set, the bar
 * still lacks the icon; showIcon settles that once, whichever of animFinish and onExit reaches it
 * first.
 */
#include "Classes/quests/rewards/NewFunction.h"

#include <map>
#include <utility>

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/MainUIShortcutBar.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "kuang/ui_tishik1.gui.xml";
constexpr const char* kPanel = "nk";
constexpr int kPictureTag = 99;
constexpr int kSilentFunction = 1153;
constexpr TextId kHeading{TextTable::Function, 300};

struct Look {
    int picture;
    int name;
};
const std::map<int, Look> kLooks = {
    {1100, {3, 301}}, {1200, {7, 302}},  {1300, {9, 303}},  {1500, {11, 304}},
    {2400, {5, 305}}, {2700, {19, 308}}, {2800, {42, 310}}, {3700, {15, 306}},
};

// Set only when a notice is fully built, so that a failed attempt does not block the next one.
engine::Weak<NewFunction> living;

MainUIShortcutBar* bar() {
    return hudPart(&MainUI::getShortCutBar);
}

}  // namespace

int NewFunction::getIconId() const {
    return kLooks.contains(functionId_) ? kLooks.at(functionId_).picture : 0;
}

int NewFunction::getLabelId() const {
    return kLooks.contains(functionId_) ? kLooks.at(functionId_).name : 0;
}

bool NewFunction::initWith(int functionId) {
    // These refusals come before anything is stored: another notice lives, there is no bar to fly
    // to, or the bar already shows the icon.
    if (living || !bar() || bar()->isVisibleCutBar(functionId)) {
        return false;
    }
    // This function gets its icon at once, and false because no window is needed.
    if (functionId == kSilentFunction) {
        bar()->showCutBar(functionId, true);
        return false;
    }
    functionId_ = functionId;
    const bool built = getIconId() != 0 && build();
    // The record holds the id while the notice runs, else 0. Function 2700 finds picture 19 and
    // goes on to build; an id outside kLooks gives picture 0, and build is not even tried.
    quests::record().setNewFunctionID(built ? functionId : 0);
    if (built) {
        living = this;
        announcing_ = true;
        getSurface()->runAction(act::sequence(act::delay(1), act::call([this] { fly(); })));
    }
    return built;
}

bool NewFunction::build() {
    if (!loadLayout(kLayout) || !getSurface()->getMainRoot()) {
        return false;
    }
    getSurface()->setTouchEnable(false);
    if (auto* panel = getUENode(kPanel)) {
        panel->setEnableTransForm(true);
    }
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    const engine::Size root = getSurface()->getMainRoot()->getContentSize();
    setPosition({(screen.width - root.width) / 2, (screen.height - root.height) / 2});
    setContentSize(screen);
    setEnable(true);

    picture_ = quests::addCentredPicture(getUENode("kmd"),
                                         vl::stringFormat("ui_edit/res/big_picture/bui/jm_{0%d}.png", getIconId()));
    // fly uses picture_ unchecked, so a notice must not come to life without it.
    if (!picture_) {
        return false;
    }
    picture_->setTag(kPictureTag);
    setText("kmd2", kHeading.text(), vl::COLOR_YELLOW);
    setText("kmd1", TextId{TextTable::Function, getLabelId()}.text(), vl::COLOR_YELLOW);
    return true;
}

void NewFunction::fly() {
    SoundController::getInstance()->playTalkSoundEffect("028");
    // The bar was checked a second ago and is checked again here; without it the target is worked
    // out from the zero point.
    const engine::Point icon = picture_->convertToNodeSpace(bar() ? bar()->getIconPos(functionId_) : engine::Point{});
    const engine::Size size = picture_->getContentSize();
    // For a picture of 100 by 80 and an icon at (300, 20) in its space, this gives (300 + 100 -
    // 62, 120 - 20 - 2), which is (338, 98).
    const engine::Point target{icon.x + size.width - 62, 1.5f * size.height - icon.y - 2};
    const auto bounceTo = [](float scale) { return act::scaleTo(0.5f, scale, -scale); };
    picture_->runAction(act::sequence(act::easeSineIn(act::moveTo(0.8f, target)), bounceTo(1.5f), bounceTo(0.8f),
                                      bounceTo(1), act::call([this] { animFinish(); })));
    if (auto* panel = getUENode(kPanel)) {
        panel->runAction(act::sequence(act::delay(2.5f), act::fadeOut(1)));
    }
}

void NewFunction::animFinish() {
    showIcon();
    setClosed();
}

void NewFunction::onExit() {
    // The icon was kept hidden for the picture to fly to it: a notice closed before its flight ends would leave the
    // player without the function he has just been told of, until the next map.
    showIcon();
    MenuController::onExit();
}

void NewFunction::showIcon() {
    // Reading the flag also clears it, so the exit that follows a finished flight does nothing
    // more here.
    if (!std::exchange(announcing_, false)) {
        return;
    }
    quests::record().setNewFunctionID(0);
    if (bar()) {
        bar()->showCutBar(functionId_, true);
    }
}

}  // namespace velora
