/*
 * Builds a figure from three animation files and steps its layers together. Each update either
 * advances the acting animation or, once the head has reached its end, cycles the waiting one.
 * actDone_ carries that switch from toAct to the next update.
 */
#include "Classes/units/avatars/Role.h"

#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/base/Log.h"

namespace velora {

namespace {
constexpr uint8_t kActAnimation = 0;
constexpr uint8_t kWaitAnimation = 1;
constexpr float kFrameSeconds = 5;
constexpr float kMemoryLevel = 100;
}  // namespace

Role* Role::initRole(uint8_t head, uint8_t role) {
    Role* figure = engine::create<Role>(head, role);
    figure->setBaseAnimSpeed(kFrameSeconds);
    figure->setAnimSpeed(kFrameSeconds);
    return figure;
}

bool Role::init(uint8_t head, uint8_t role) {
    actDone_ = false;
    addRole(head, role);
    return true;
}

// Clearing the children first makes the old layer pointers stale, so all three must be replaced
// here. actDone_ is left alone: a figure rebuilt while waiting goes on waiting.
void Role::addRole(uint8_t head, uint8_t role) {
    removeAllChildren(true);
    addBody(head, role);
    addHead(head, role);
    addEffect(head, role);
}

void Role::addBody(uint8_t /*head*/, uint8_t role) {
    body_ = addLayer(engine::format("role/role_00%d/body/output/body.xml", role), "body");
}

// The two zeros are literal: role 2 with head 1 reads role/role_002/head1/output/head.xml, and
// role 12 would read role_0012.
void Role::addHead(uint8_t head, uint8_t role) {
    head_ = addLayer(engine::format("role/role_00%d/head%d/output/head.xml", role, head), "head");
}

void Role::addEffect(uint8_t /*head*/, uint8_t role) {
    effect_ = addLayer(engine::format("role/role_00%d/effect/output/effect.xml.bin", role), "effect");
}

SpriteExt1* Role::addLayer(const std::string& path, const char* name) {
    SpriteExt1* layer = SpriteExt1::spriteWithNULL();
    layer->loadAnimation(path, name, false, true, kMemoryLevel);
    addChild(layer);
    return layer;
}

void Role::setCurrentFrame(uint8_t animation) {
    for (SpriteExt1* layer : layers()) {
        layer->setActionAndFrame(animation, layer->getCurentFrame());
    }
}

void Role::toAct() {
    setCurrentFrame(kActAnimation);
    for (SpriteExt1* layer : layers()) {
        layer->changeToNextFrame();
    }
    // The head alone sets the length of the act; a longer body or effect animation is cut short. A
    // head without a loaded sprite counts as ended, so the figure then waits from the next update
    // on.
    actDone_ = head_->isEnd();
}

void Role::toWait() {
    setCurrentFrame(kWaitAnimation);
    for (SpriteExt1* layer : layers()) {
        layer->updateFrame();
    }
}

void Role::update(float /*dt*/) {
    if (!head_ || !body_ || !effect_) {
        return;
    }
    if (actDone_) {
        toWait();
    } else {
        toAct();
    }
}

}  // namespace velora
