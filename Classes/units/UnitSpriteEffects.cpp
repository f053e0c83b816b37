// The buffs and the short effects that a unit wears.

#include <algorithm>
#include <array>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/effects/BlinkSkill.h"
#include "Classes/battle/effects/SkillElement.h"
#include "Classes/battle/effects/State.h"
#include "Classes/units/UnitSprite.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr float kHeadBuffY = 80;

constexpr uint32_t kPlainHit = 0;
constexpr uint32_t kSpecialHit = 6;
// Sound 0 means silence; the picture number selects the effect file in getPhysicEffectPath().
struct HitLook {
    uint8_t sound;
    uint32_t picture;
};
/// By kind of hit. Any other kind is silent and names its picture.
constexpr std::array<HitLook, 7> kHitLooks{{{0, kPlainHit}, {53, 1}, {54, 3}, {57, 2}, {56, 4}, {55, 5}, {57, 6}}};
// Stands in when the body's visible bounds have no height.
constexpr float kDefaultHeight = 64;
constexpr int kLowestHit = 20;
constexpr int kHitZOrder = 99999;
constexpr int kHitLayer = 1;

constexpr int kFirstFacePicture = 210;

/// The effects that hover over the head.
std::vector<int> headEffects() {
    return GlobalConfig::getNumbers("newtxt/skillconfig.ini", "itemBuf", "1");
}

}  // namespace

std::vector<State*> UnitSprite::getStates() const {
    std::vector<State*> states;
    if (const Node* buffs = getChildByTag(kBuffsTag)) {
        // The cast is unchecked, so nothing but a State may ever be added under the kBuffsTag
        // node.
        for (Node* child : buffs->getChildren()) {
            states.push_back(static_cast<State*>(child));
        }
    }
    return states;
}

// The id sought is the state's own, not that of the unit wearing it. Null if no such state is
// worn.
State* UnitSprite::getStateFromUID(uint64_t stateId) const {
    const std::vector<State*> states = getStates();
    const auto found = std::ranges::find(states, stateId, &State::getUnitId);
    return found != states.end() ? *found : nullptr;
}

// A state whose id is already worn only refreshes the numbers of the one shown; the object passed
// in is then not attached, and the listener is not told.
void UnitSprite::addBuff(State* state) {
    if (State* shown = getStateFromUID(state->getUnitId())) {
        shown->stacks = state->stacks;
        shown->value = state->value;
        shown->remaining = state->remaining;
        return;
    }
    state->createShow(this, addSpriteListener_);
    // The tag marks the state as one that hovers over the head, which is how resetBuff7892Pos()
    // finds it again. With an info height of 30 it sits at y 50.
    if (std::ranges::count(headEffects(), state->effectId) != 0) {
        state->setTag(state->effectId);
        state->setPositionY(kHeadBuffY - unitInfoHeight_);
    }
    if (!getChildByTag(kBuffsTag)) {
        addChild(Node::create(), kEffectZOrder, kBuffsTag);
    }
    getChildByTag(kBuffsTag)->addChild(state);
    if (bufferListener_) {
        bufferListener_->addBuffer(state);
    }
    // Each call adds at most one state, so taking off the one at the front is enough to return to
    // the limit. The listener has heard of the new state by then, and hears of the removal through
    // removeBuff().
    if (const std::vector<State*> states = getStates(); states.size() > kMostStates) {
        removeBuff(states.front()->getUnitId(), 0);
    }
}

// `count` is the number of stacks that remain, not the number to take away: 3 sets the stacks to
// 3, and 0 removes the state.
void UnitSprite::removeBuff(uint64_t stateId, uint32_t count) {
    // The reference keeps the state alive until the end of this method, even after its parent lets
    // go of it.
    const engine::Ref<State> state = getStateFromUID(stateId);
    if (!state) {
        return;
    }
    if (count != 0) {
        state->stacks = count;
        return;
    }
    if (bufferListener_) {
        bufferListener_->removeBuffer(stateId);
    }
    state->removeFromParent();
}

void UnitSprite::countBuffTime(float dt) {
    // Works on a copy of the list, since removeBuff() changes the children during the walk.
    const std::vector<State*> states = getStates();
    for (auto each = states.rbegin(); each != states.rend(); ++each) {
        State& state = **each;
        state.remaining -= dt;
        // A permanent state counts down as well, but running below zero does not remove it.
        if (!state.permanent && state.remaining <= 0) {
            removeBuff(state.getUnitId(), 0);
        }
    }
}

void UnitSprite::setBufferListner(BufferListner* listener) {
    bufferListener_ = listener;
    // A listener that arrives late is handed the states already worn. Null detaches the present
    // one.
    if (listener && getChildByTag(kBuffsTag)) {
        listener->initBuffer(getStates());
    }
}

void UnitSprite::resetBuff7892Pos(float height) {
    for (State* state : getStates()) {
        if (state->getTag() != kNoTag) {
            state->setPositionY(kHeadBuffY - height);
        }
    }
}

// The effect is returned without a parent, and the caller has to attach it. Null means there is
// neither picture nor sound, which doSkill() uses to turn from the charge effect to the channel
// effect.
Unit* UnitSprite::resetEffect(uint16_t resource, uint16_t sound) {
    if (resource == 0 && sound == 0) {
        return nullptr;
    }
    auto* effect = SkillElement::initSkillElement(getDirection(), this, addSpriteListener_, false);
    effect->setShow(sound, resource);
    effect->setIsBuff(true);
    return effect;
}

void UnitSprite::addEffect(uint32_t resource, uint32_t direction, uint32_t sound, int extra) {
    if (resource != 0 || sound != 0) {
        auto* effect = SkillElement::initSkillElement(direction, this, addSpriteListener_, false);
        effect->setShow(sound, resource, extra);
        addChild(effect, kEffectZOrder);
    }
}

void UnitSprite::addBlinkEffect(const char* path) {
    auto* effect = BlinkSkill::initBlinkSKill(getDirection());
    effect->setShowByPath(path, "renwu");
    addChild(effect, kEffectZOrder);
}

void UnitSprite::setLvUpEffect() {
    addBlinkEffect("uieffect/shengji/shengji.xml");
}

void UnitSprite::setRankUpEffect() {
    addBlinkEffect("uieffect/zhuanzhi/zhuanzhichenggong.xml");
}

// The effect goes into the unit container at a fixed point instead of becoming a child of the
// unit, so it does not follow the unit about.
void UnitSprite::createSkillElement(engine::Point point) {
    if (!skillDisplay_ || !addSpriteListener_) {
        return;
    }
    auto* effect = BlinkSkill::initBlinkSKill(getDirection());
    effect->setShow(skillDisplay_->getFireEffectSound(), skillDisplay_->getFireEffectRes());
    effect->setPosition(point);
    effect->setAddSpriteListner(addSpriteListener_);
    addSpriteListener_->addSp(effect, false, false, AddSpriteListener::kUnitContainer);
}

std::string UnitSprite::getPhysicEffectPath(uint32_t picture) const {
    switch (picture) {
        case kPlainHit:
            return "vista2d/effect/hit_5/output/effect.xml.bin";
        case kSpecialHit:
            return "vista2d/effect/effect_008888/output/effect.xml.bin";
        default:
            // Picture 3 gives the folder effect_050003. setPhysicEffect() builds the name 050003
            // from the same number, so the two patterns have to change together.
            return vl::stringFormat("vista2d/effect/effect_05000{0%d}/output/effect.xml.bin", picture);
    }
}

void UnitSprite::setPhysicEffect(uint32_t kind) {
    // Kind 2 plays sound 54 with picture 3. Kind 9 lies beyond the table, so it is silent and uses
    // picture 9.
    const auto [sound, picture] = kind < kHitLooks.size() ? kHitLooks[kind] : HitLook{0, kind};
    if (sound != 0) {
        playSound(Sound{sound});
    }
    const GameWorld* world = GameWorld::current();
    const SpriteExt1* body = getPicture();
    // Tested after the sound, so a hit is heard even where there is no map or body to draw it on.
    if (!world || !world->getGameMap() || !body) {
        return;
    }
    const float measured = body->getVisibleBounds().getHeight();
    const int highestHit = static_cast<int>((measured > 0 ? measured : kDefaultHeight) / 2);

    auto* effect = BlinkSkill::initBlinkSKill(0);
    effect->setShowByPath(getPhysicEffectPath(picture), picture == kPlainHit || picture == kSpecialHit
                                                            ? "5"
                                                            : vl::stringFormat("05000{0%d}", picture));
    effect->setScaleY(-1);
    effect->setAnchorPoint({0.5f, 0.5f});
    // The hit lands at a random height between 20 and half the body. A height of 64 allows 20 to
    // 32; a height of 30 would give 15, which is raised to 20 so that the range never runs
    // backwards.
    effect->setPosition(getPosition() - engine::Point(0, vl::getRandomI(kLowestHit, std::max(highestHit, kLowestHit))));
    effect->setRotation(static_cast<float>(vl::getRandomI(0, 360)));
    world->getGameMap()->addSprite(effect, kHitZOrder, kHitLayer);
    world->getGameMap()->setSpiritPosition(effect, effect->getPosition());
}

void UnitSprite::addFacePic(int face) {
    engine::Sprite* picture =
        ui::UIResourcesManage::create(vl::stringFormat("face/mu{0%d}.png", face + kFirstFacePicture));
    if (!picture) {
        return;
    }
    picture->setPosition(0, -50);
    picture->setScaleY(-1);
    addChild(picture, kEffectZOrder);
    // Moves for half a second, rests for another half and then removes itself, so nobody has to
    // keep hold of the picture.
    picture->runAction(act::sequence(act::moveTo(0.5f, {0, -100}), act::delay(0.5f), act::removeSelf()));
}

}  // namespace velora
