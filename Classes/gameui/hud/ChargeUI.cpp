/*
 * Draws a progress bar in one of two builds, chosen once by the type given to init. The plain
 * types have a background whose children are the fill, the tip on its end and the name; the type
 * over the hero has a single gauge instead, and its background stays null. The other methods tell
 * the builds apart by which of these pointers is set. A caller makes the bar, feeds it percentages
 * and then calls doFinish, which fades it and removes it from its parent.
 */
#include "Classes/gameui/hud/ChargeUI.h"

#include "Classes/gameui/hud/HudKit.h"
#include "Classes/player/hero/User.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "platform/engine/text/Label.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

namespace act = engine::act;
using engine::Sprite;

constexpr int kLength = 163;
constexpr float kFillHeight = 9;
constexpr engine::Point kFillOrigin{4, 3};
constexpr int kNameTag = 987;

struct BarArt {
    const char* fill;
    const char* head;
};
// Indexed by the first three values of the type, so the order here must follow the enum.
constexpr BarArt kBarArt[] = {
    {"fonts/12.png", "fonts/14.png"}, {"fonts/16.png", "fonts/15.png"}, {"fonts/17.png", "fonts/18.png"}};

// Takes null, because a part may not exist: a bar with an empty name has no label to fade.
void run(engine::Node* node, engine::Action* action) {
    if (node) {
        node->runAction(action);
    }
}

Sprite* addFill(Sprite* background, const char* path) {
    Sprite* fill = Sprite::create(path);
    if (fill) {
        fill->setAnchorPoint({0, 0});
        fill->setPosition(kFillOrigin);
        background->addChild(fill);
    }
    return fill;
}

Sprite* addTip(Sprite* fill, const char* path) {
    Sprite* tip = fill ? Sprite::create(path) : nullptr;
    if (tip) {
        fill->addChild(tip);
    }
    return tip;
}

// The hero's place in the map less the camera's, raised by 30 and cut to whole units. Without a
// hero or a map layer it is the origin. The bar takes it once, when it is made.
engine::Point heroOnScreen() {
    const User* hero = hud::hero();
    const CCellWorld* map = hero ? GameWorld::current()->getGameMap()->getMap() : nullptr;
    if (!map || !map->getCurrentLayer()) {
        return {};
    }
    const engine::Point point = hero->getPosition() - map->getCurrentLayer()->getMapCamera();
    return {std::trunc(point.x), std::trunc(point.y + 30)};
}

}  // namespace

ChargeUI* ChargeUI::getChargeUI(unsigned x, unsigned y, unsigned type, const std::string& name) {
    auto* bar = engine::create<ChargeUI>(type);
    bar->setNameShow(name);
    bar->setPosition(type == kGaugeOverHero ? heroOnScreen() : engine::Point(x, y));
    return bar;
}

bool ChargeUI::init(unsigned type) {
    type_ = type;
    if (type == kGaugeOverHero) {
        gauge_ = engine::ProgressTimer::create(ui::UIResourcesManage::create("fonts/sl.png"),
                                               engine::ProgressTimer::Type::Bar);
        // The change rate keeps the full width and uncovers the picture along its height, starting
        // from the edge at 0. The negative scale turns it upright under the y-down parent.
        gauge_->setMidpoint({0.5f, 0});
        gauge_->setBarChangeRate({0, 1});
        gauge_->setAnchorPoint({0.5f, 0});
        gauge_->setScaleY(-1);
        addChild(gauge_);
    } else {
        background_ = Sprite::create("fonts/13.png");
        addChild(background_);
        setType(type);
    }
    return true;
}

// Changes the pictures only: whether the bar grows or shrinks still follows the type given to
// init. A kind past the table gets the first pictures.
void ChargeUI::setType(unsigned kind) {
    if (!background_) {
        return;
    }
    // This removes the name too, so the name has to be set after the type, as getChargeUI does.
    background_->removeAllChildren();
    const BarArt& art = kBarArt[kind < std::size(kBarArt) ? kind : kFilling];
    fill_ = addFill(background_, art.fill);
    head_ = addTip(fill_, art.head);
}

void ChargeUI::setNameShow(const std::string& name) {
    Node* holder = background_ ? static_cast<Node*>(background_) : gauge_;
    if (name.empty() || !holder) {
        return;
    }
    const engine::Size size = holder->getContentSize();
    engine::Label* label = hud::createCaption(name, 16);
    label->setAnchorPoint({0.5f, 0});
    label->setPosition(size.width / 2, gauge_ ? size.height : 0);
    // The gauge is flipped already and turns its children with it, so only a name on the plain
    // background needs a flip of its own.
    label->setScaleY(gauge_ ? 1 : -1);
    holder->addChild(label, 0, kNameTag);
}

void ChargeUI::setPercentage(unsigned percent) {
    percent_ = static_cast<int>(percent);
    finishing_ = false;
    cutToLength(fill_, head_);
    if (gauge_) {
        gauge_->setPercentage(static_cast<float>(percent));
    }
}

void ChargeUI::cutToLength(Sprite* fill, Sprite* tip) const {
    const float reached = static_cast<float>(percent_) * kLength / 100;
    // At 25 percent a filling bar is 163 * 25 / 100 = 40.75 long, with its tip at 40; an emptying
    // one is 122.25 long, with its tip at 122.25.
    const float length = type_ == kEmptying ? kLength - reached : reached;
    if (fill) {
        fill->setTextureRect(engine::Rect({}, {length, kFillHeight}));
    }
    if (tip) {
        tip->setPosition(type_ == kEmptying ? length : std::trunc(length), kFillHeight / 2);
    }
}

void ChargeUI::doFinish() {
    finishing_ = true;
    // This sequence decides when the bar goes: the fades of the parts, here and in the flash, must
    // end within its two seconds or be cut off. The gauge fades without a flash at any percentage.
    runAction(act::sequence(act::fadeOut(2), act::call(this, &ChargeUI::finishCharge)));
    if (gauge_) {
        run(gauge_, act::fadeOut(1));
        run(gauge_->getChildByTag(kNameTag), act::fadeOut(1));
    } else if (background_ && percent_ == 100) {
        for (Node* part :
             std::initializer_list<Node*>{background_, fill_, head_, background_->getChildByTag(kNameTag)}) {
            run(part, act::fadeOut(1));
        }
    } else if (background_) {
        flashInterruption();
    }
}

void ChargeUI::flashInterruption() {
    Sprite* flash = addFill(background_, "fonts/k2.png");
    Sprite* spark = addTip(flash, "fonts/k3.png");
    // Cut as the stopped bar is, so that it covers just the part reached: at 40 percent of a
    // filling bar, 65.2.
    cutToLength(flash, spark);
    if (flash) {
        // Unseen for 0.1 seconds, fully shown for 0.3, then faded over 1: 1.4 seconds in all, the
        // same end as the spark and the background have below.
        flash->setOpacity(0);
        flash->runAction(
            act::sequence(act::fadeOut(0), act::delay(0.1f), act::fadeIn(0), act::delay(0.3f), act::fadeOut(1)));
    }
    if (Sprite* glow = Sprite::create("fonts/k1.png")) {
        glow->setOpacity(128);
        hud::addCentred(background_, glow);
        glow->runAction(act::sequence(act::fadeTo(0.1f, 255), act::fadeTo(0.1f, 128), act::fadeTo(0, 0)));
    }
    run(spark, act::sequence(act::delay(0.4f), act::fadeOut(1)));
    run(background_, act::sequence(act::delay(0.4f), act::fadeOut(1)));
    run(fill_, act::fadeOut(0.3f));
    run(head_, act::fadeOut(0.3f));
    run(background_->getChildByTag(kNameTag), act::fadeOut(0.8f));
}

}  // namespace velora
