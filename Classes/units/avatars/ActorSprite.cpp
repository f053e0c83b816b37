/*
 * Plays a single-model avatar by a table: the current action picks a row, and the row gives the
 * animation and what follows its last frame. A model request is either carried out at once or
 * stored in loadData_ until loadSprite runs it. Subclasses supply the table and setAction, which
 * doing calls when a row names a following action, so that such a change passes their rules.
 */
#include "Classes/units/avatars/ActorSprite.h"

#include "Classes/units/avatars/SpriteExt1.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "platform/engine/base/Log.h"
#include "ui/controls/SimpleAnimat.h"

namespace velora {

namespace {
// Subclass tables must keep their walk in row 1, as those of monsters and mercenaries do, or
// isMoveAction misjudges them.
constexpr int kWalkAction = 1;
}  // namespace

ActorSprite::ActorSprite(std::span<const ActionRow> actions, int16_t direction) : actions_(actions) {
    if (isDirection(direction)) {
        direction_ = direction;
    }
}

void ActorSprite::createBody(LoadResutlListener* listener) {
    body_ = SpriteExt1::spriteWithNULL(listener);
    auto* layers = engine::create<engine::Node>();
    layers->addChild(body_, 0, kLayerTag);
    addChild(layers);
}

void ActorSprite::requestModel(uint16_t animeId, bool async, bool isConst, float memLv) {
    animeId_ = animeId;
    if (getDelayLoad()) {
        loadData_.setAnimeId(animeId);
        loadData_.setAsync(async);
        loadData_.setIsConst(isConst);
        loadData_.setMemLv(memLv);
        loadData_.setNeedLoad(true);
        return;
    }
    if (!body_) {
        return;
    }
    // Model 42 gives the name 000042 and the file vista2d/actor/actor_000042/output/actor.xml.bin.
    const std::string name = engine::format("%06d", animeId);
    loadLayer(body_, "vista2d/actor/actor_" + name + "/output/actor.xml.bin", name, async, isConst, memLv);
    playCurrentArt();
    onModelShown();
}

int ActorSprite::loadSprite() {
    // Deferral has to end first, or requestModel would merely store the request again.
    setDelayLoad(false);
    notResident_ = false;
    if (loadData_.getNeedLoad()) {
        requestModel(static_cast<uint16_t>(loadData_.getAnimeId()), loadData_.getAsync(), loadData_.getIsConst(),
                     loadData_.getMemLv());
        loadData_.setNeedLoad(false);
    }
    return notResident_ ? kLastRead : kNothingRead;
}

bool ActorSprite::isMoveAction() const {
    return current_ == kWalkAction;
}

bool ActorSprite::playCurrentArt() {
    // The order matters: an unloaded body is not asked for its animation, and one that already
    // plays the right art is not restarted, which also yields false.
    return isBodyLoaded() && body_->getCurrentAction() != currentArt() && body_->setAction(currentArt(), true);
}

void ActorSprite::playDeathEffect(const char* path, const char* name) {
    if (auto* effect = ui::SimpleAnimat::createFromPathAndSrcId(MyResourceManager::getInstance(), path, name)) {
        addChild(effect, 0, kDeathEffectTag);
        effect->setEnableCyc(false);
        effect->play();
    }
}

void ActorSprite::changeDir(int16_t direction) {
    if (direction == direction_ || !isDirection(direction)) {
        return;
    }
    direction_ = direction;
    if (body_) {
        body_->setAction(currentArt(), false);
    }
}

void ActorSprite::doing(float /*dt*/) {
    if (!isBodyLoaded()) {
        return;
    }
    if (!body_->isEnd()) {
        body_->changeToNextFrame();
    } else if (row().next == kLoop) {
        body_->setCurrentFrame(0);
    } else if (row().next != kHold) {
        // An attack row of a monster names kWait, so the step after the attack's last frame starts
        // the wait.
        setAction(row().next);
    }
}

}  // namespace velora
