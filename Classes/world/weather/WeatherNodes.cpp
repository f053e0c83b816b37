/*
 * Draws the weathers that cover the screen as nodes updated once a frame. changeLevel sets the
 * strength, and update acts on it later. The dark one lays a veil everywhere except a rectangle
 * that follows the hero, and fills that rectangle with a scaled picture; the lightning one counts
 * down the seconds between flashes.
 */
#include "Classes/world/weather/WeatherNodes.h"

#include "Classes/gameui/widgets/ColorLayers.h"
#include "Classes/player/hero/User.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/ClippingNode.h"
#include "platform/engine/sprites/DrawNode.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

namespace act = engine::act;
using engine::Point;

constexpr const char* kMaskPicture = "ui_edit/res/big_picture/donghua/dark_mask.png";
/// How far above the hero's feet the window is centred.
constexpr float kWindowLift = 60;

// By level.
constexpr float kMaskScales[] = {1.7f, 1.3f, 0.8f};
struct Pause {
    int shortest;
    int longest;
};
constexpr Pause kPausesBetweenFlashes[] = {{8, 10}, {10, 15}, {15, 20}};

engine::Node* createVeil(const engine::Color4B& colour) {
    LayerColorScreen* veil = LayerColorScreen::create(colour);
    veil->setAnchorPoint({});
    veil->setPosition(ui::UEEditDecode::getRealZeroPositon());
    return veil;
}

}  // namespace

// Both subclasses call this first; without scheduleUpdate their update would not run each frame.
bool WeatherNode::init() {
    setContentSize(engine::Director::instance().getUISize());
    scheduleUpdate();
    return true;
}

bool WeatherDark::init() {
    WeatherNode::init();
    stencil_ = engine::DrawNode::create();
    engine::ClippingNode* outside = engine::ClippingNode::create(stencil_);
    // Inverted, the veil is drawn only where the stencil is not, which leaves the hole for the
    // picture.
    outside->setInverted(true);
    outside->addChild(createVeil({0, 0, 0, 188}));
    addChild(outside);
    mask_ = ui::UIResourcesManage::create(kMaskPicture);
    addChild(mask_);
    return true;
}

void WeatherDark::changeLevel(uint8_t level) {
    if (!isLevel(level)) {
        return;
    }
    level_ = level;
    if (mask_) {
        mask_->setScale(kMaskScales[level - 1]);
        // Without this, a hero standing still would keep the hole cut for the old scale, as update
        // skips an unmoved hero.
        lastHeroPoint_ = {};
    }
}

void WeatherDark::update(float) {
    const GameWorld* world = GameWorld::current();
    const User* hero = User::getInstance();
    // A moving camera shifts the hero on the screen while the position in the map stays the same,
    // so it also calls for a redraw.
    if (!mask_ || !world || !hero || !hero->getParent() ||
        (hero->getPosition() == lastHeroPoint_ && !world->isCameraMove())) {
        return;
    }
    lastHeroPoint_ = hero->getPosition();
    const Point centre = hero->getParent()->convertToWorldSpace(lastHeroPoint_) + Point(0, kWindowLift);
    mask_->setPosition(centre);

    // Half a pixel inside the picture, so that no bright seam shows.
    const engine::Size size = mask_->boundingBox().size;
    // The bounding box includes the scale: a picture 200 wide is 160 at level 3, which gives 79.5
    // to each side.
    const float across = size.width / 2 - 0.5f;
    const float up = size.height / 2 - 0.5f;
    // The polygons add up, so without clearing, the hole would leave a trail behind the hero.
    stencil_->clear();
    stencil_->drawPolygon({centre + Point(-across, -up), centre + Point(across, -up), centre + Point(across, up),
                           centre + Point(-across, up)},
                          {1, 0, 0, 1});
}

bool WeatherLightning::init() {
    WeatherNode::init();
    flash_ = createVeil({200, 200, 200, 0});
    addChild(flash_);
    return true;
}

void WeatherLightning::changeLevel(uint8_t level) {
    if (isLevel(level)) {
        level_ = level;
        secondsToFlash_ = 0;
    }
}

void WeatherLightning::update(float seconds) {
    // Until a valid level is set, level_ is 0 and nothing flashes, which also keeps the index
    // below in range.
    if (secondsToFlash_ <= 0 && isLevel(level_)) {
        const Pause pause = kPausesBetweenFlashes[level_ - 1];
        secondsToFlash_ = static_cast<float>(vl::getRandomI(pause.shortest, pause.longest + 1));
        flash_->stopAllActions();
        flash_->runAction(act::sequence(act::fadeOut(0.12f), act::fadeOut(0.3f)));
    }
    secondsToFlash_ -= seconds;
}

}  // namespace velora
