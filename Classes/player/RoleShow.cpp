/*
 * Puts an avatar, or a copy of one, into a window component and passes turning, equipment, mount
 * and fading on to it. A copy can follow a player's avatar: it registers as a listener there, and
 * each equipment change reported is repeated on the copy. Both avatars are held weakly, so either
 * may go before this component does, and the methods that use them test for that first.
 * `initSprite` does not place the figure; setting the size does, and so has to come afterwards.
 */
#include "Classes/player/RoleShow.h"

#include <cmath>

#include "Classes/units/avatars/PlayerSprite.h"

namespace velora {

namespace {
constexpr float kFrameSeconds = 0.037f;
constexpr float kTurnDistance = 20;
constexpr int kTouchPriority = -128;
}  // namespace

RoleShow* RoleShow::createRoleShowBySprite(SpriteBase* source, bool copy, bool follow) {
    auto* display = engine::make<RoleShow>();
    display->initSprite(source, copy, follow);
    return display;
}

RoleShow::~RoleShow() {
    // The followed avatar may outlive this listener and must not keep a pointer to it. If the
    // avatar went first, the weak pointer is empty and there is nothing to undo.
    if (followedSprite_) {
        followedSprite_->cancellationChangeEquipListener(this);
    }
}

void RoleShow::initSprite(SpriteBase* source, bool copy, bool follow) {
    // The condition is `source && copy`, so a null source is never copied and leaves the component
    // empty.
    shownSprite_ = source && copy ? source->copySpriteSelf() : source;
    if (!shownSprite_) {
        return;
    }
    // Only a copy is put into waiting; a source shown directly keeps doing what it does.
    if (copy) {
        shownSprite_->toWait();
    }
    addChild(shownSprite_);
    // Only a copy needs telling; the avatar itself would report each change back here without end.
    if (auto* player = dynamic_cast<PlayerSprite*>(source); player && follow && copy) {
        followedSprite_ = player;
        player->registeredChangeEquipListener(this);
    }
    shownSprite_->startDoingSchdu(kFrameSeconds);
}

void RoleShow::setContentSize(const engine::Size& size) {
    UIComponent::setContentSize(size);
    if (shownSprite_) {
        // Y grows downward here, so the full height is the lower edge.
        shownSprite_->setPosition(size.width / 2, size.height);
    }
}

void RoleShow::changeDir(int direction) {
    if (shownSprite_) {
        shownSprite_->changeDir(static_cast<int16_t>(direction));
    }
}

int RoleShow::getDir() const {
    return shownSprite_ ? shownSprite_->getDirection() : 0;
}

void RoleShow::setOpenDirTouch(bool on) {
    openDirTouch_ = on;
    setEnable(on, kTouchPriority, true);
}

void RoleShow::onTouchMoved(const vl::TouchEvent* event) {
    if (!openDirTouch_) {
        return;
    }
    // The first move only marks the starting place, and no turn can come from it.
    if (lastTouchX_ == 0) {
        lastTouchX_ = event->localPos.x;
        return;
    }
    const float dragged = event->localPos.x - lastTouchX_;
    if (std::abs(dragged) > kTurnDistance) {
        // One step back is written as count minus one, so the remainder never sees a negative
        // number: from direction 0, a drag to the left gives the last direction.
        const int turn = dragged > 0 ? 1 : SpriteBase::kDirectionCount - 1;
        changeDir((getDir() + turn) % SpriteBase::kDirectionCount);
        // Each turn clears the mark, so the next move sets a new one and a long drag turns the
        // figure step by step.
        lastTouchX_ = 0;
    }
}

PlayerSprite* RoleShow::shownPlayer() const {
    return dynamic_cast<PlayerSprite*>(shownSprite_.get());
}

void RoleShow::changeEquip(int16_t slot, uint32_t itemId) {
    if (PlayerSprite* player = shownPlayer()) {
        player->changeEquip(slot, itemId, true);
    }
}

void RoleShow::changeHorse(uint16_t horse, int16_t offset, uint32_t effect, bool mustShow) {
    if (PlayerSprite* player = shownPlayer()) {
        player->changeHorse(horse, offset, effect, mustShow);
    }
}

void RoleShow::onlyHorse() {
    if (PlayerSprite* player = shownPlayer()) {
        player->onlyHorse();
    }
}

void RoleShow::showAll() {
    if (PlayerSprite* player = shownPlayer()) {
        player->showAll();
    }
}

void RoleShow::setOpacity(uint8_t opacity) {
    const float alpha = opacity / 255.0f;
    if (shownSprite_) {
        shownSprite_->setAlpha(alpha);
    }
    setAlpha(alpha);
}

uint8_t RoleShow::getOpacity() const {
    return static_cast<uint8_t>(getAlpha() * 255);
}

}  // namespace velora
