#include "Classes/arena/PvpAchieve.h"

#include <utility>

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/windows/KeepClear.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "ui/controls/SimpleAnimat.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "wupin/ui_mubiao.gui.xml";
constexpr const char* kBody = "totalcontainers";
constexpr const char* kStandClear = "stand clear";
constexpr const char* kSweep = "uieffect/effect_saoguang/output/effect.xml";
constexpr int kStars = 4;
constexpr float kFromTop = 80;
constexpr float kPopSeconds = 0.3f;
constexpr float kShownSeconds = 3;
constexpr float kFadeSeconds = 1;

std::string empty(int star) {
    return vl::stringFormat("x{0%d}", star);
}

std::string lit(int star) {
    return vl::stringFormat("xx{0%d}", star);
}

}  // namespace

PvpAchieve* PvpAchieve::creat(int lit, int shown, const std::string& text) {
    return engine::initialised(new PvpAchieve, &PvpAchieve::initWith, lit, shown, text);
}

PvpAchieve::~PvpAchieve() {
    if (ui::UESurfaceNode* surface = getSurface()) {
        surface->stopAllActions();
    }
}

bool PvpAchieve::initWith(int litStars, int shown, const std::string& text) {
    if (!loadLayout(kLayout)) {
        return false;
    }
    setText("ms1", text);
    showStarPos(litStars, shown);
    getSurface()->setforceDisableAllTouch(true);
    getSurface()->setTouchEnable(false);
    ui::UEPCanvas* body = getUECanvas(kBody);
    if (!body) {
        return true;
    }
    body->setEnableTransForm(true);
    body->setPosition(body->getPosition() + body->getContentSize().center());
    body->setAnchorPoint({0.5f, 0.5f});
    // The layout stands at the middle of the screen's top edge; the banner hangs a little below it.
    getSurface()->setPosition(getSurface()->getPositionX(), getSurface()->getPositionY() + kFromTop);
    body->setScale(0);
    body->runAction(act::sequence(act::scaleTo(kPopSeconds, 1), act::call([this] { actionCallBack1(); })));
    return true;
}

void PvpAchieve::onEnter() {
    MenuController::onEnter();
    standClearOfTheTopIcons();
    // The HUD lays its icons out for a new size of the screen as the frame is drawn: the banner looks for its place
    // among them after.
    resized_ = engine::NotificationCenter::instance().subscribe(engine::kEventScreenResized, [this](engine::Object*) {
        scheduleOnce(kStandClear, 0, [this] { standClearOfTheTopIcons(); });
    });
}

void PvpAchieve::onExit() {
    resized_.reset();
    MenuController::onExit();
}

void PvpAchieve::standClearOfTheTopIcons() {
    // It takes no touch, so the HUD's icons beside it stay in play: it moves as little as it must to stand clear of
    // them, as of the top icons' second row, rather than cut one in two. It is judged at the size that it pops to, and
    // from its own place, not from where it gave way at another size of the screen, where the icons stood elsewhere.
    ui::UEPCanvas* body = getUECanvas(kBody);
    if (!body) {
        return;
    }
    ui::UESurfaceNode* surface = getSurface();
    surface->setPosition(surface->getPosition() - std::exchange(gaveWay_, {}));
    const engine::Point home = surface->getPosition();
    const float scale = body->getScale();
    body->setScale(1);
    moveClearOf(*surface, *body, whatTheScreenShows(this));
    body->setScale(scale);
    gaveWay_ = surface->getPosition() - home;
}

void PvpAchieve::showStarPos(int litStars, int shown) {
    const engine::Node* first = getUENode(empty(1));
    const float width = first ? first->getContentSize().width : 0;
    const float shift = shown == 1 ? 1.5f * width : shown == 2 ? width : shown == 3 ? 0.5f * width : 0;
    for (int star = 1; star <= std::min(shown, kStars - 1) && shift != 0; ++star) {
        for (const std::string& name : {empty(star), lit(star)}) {
            if (engine::Node* image = getUENode(name)) {
                image->setPositionX(image->getPositionX() + shift);
            }
        }
    }
    for (int star = std::max(shown, 0) + 1; shown <= kStars - 1 && star <= kStars; ++star) {
        setShown(empty(star), false);
    }
    for (int star = std::max(litStars, 0) + 1; litStars <= kStars - 1 && star <= kStars; ++star) {
        setShown(lit(star), false);
    }
}

void PvpAchieve::actionCallBack1() {
    engine::Node* body = getUECanvas(kBody);
    if (auto* light = ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(), kSweep, "saoguang")) {
        light->setAnimateWithIndex(0);
        light->setPosition(body->getContentSize().center());
        light->setScale(1);
        light->setLifeEndWithPlayEnd(true);
        body->addChild(light);
        light->play();
    }
    playSound(Sound::PopUp);
    body->runAction(
        act::sequence(act::delay(kShownSeconds), act::fadeOut(kFadeSeconds), act::call([this] { actionCallBack2(); })));
}

}  // namespace velora
