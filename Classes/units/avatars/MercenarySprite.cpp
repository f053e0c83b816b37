/*
 * Draws a mercenary as two layers under one node: the body, and a second layer that copies the
 * body's animation and frame. An action change sets current_, then either starts the art and
 * brings the model back or, for death, hides the node and plays an effect beside it. The copying
 * is done by hand, so setFrame has to follow a change of the body that the second layer should
 * show.
 */
#include "Classes/units/avatars/MercenarySprite.h"

#include "Classes/mercenaries/MercenaryPathEffect.h"
#include "Classes/units/avatars/SpriteExt1.h"

namespace velora {

namespace {

// Rows are indexed by the Action values, so their order must match: kAttack is 4 and finds art 10,
// which cannot be stopped and goes over to kBattleWait.
constexpr ActorSprite::ActionRow kActions[] = {
    {2, SpriteBase::kLoop, true},               // wait
    {4, SpriteBase::kLoop, true},               // walk
    {6, SpriteBase::kLoop, true},               // battle wait
    {8, SpriteBase::kLoop, true},               // unused
    {10, MercenarySprite::kBattleWait, false},  // attack
    {12, MercenarySprite::kBattleWait, true},   // unused
    {2, SpriteBase::kHold, true},               // dead
    {8, SpriteBase::kLoop, true},               // charge
    {10, MercenarySprite::kBattleWait, false},  // use item
};

constexpr const char* kDeathEffect = "vista2d/effect/effect_dead/output/effect.xml.bin";
constexpr const char* kDeathSprite = "dead";
constexpr int kTrailTag = 4;

}  // namespace

MercenarySprite* MercenarySprite::initMercenarySprite(int16_t direction) {
    return engine::initialised(new MercenarySprite(direction), [](auto* avatar) { return avatar->init(); });
}

MercenarySprite::MercenarySprite(int16_t direction) : ActorSprite(kActions, direction) {}

bool MercenarySprite::init() {
    createBody(nullptr);
    engine::Node* layers = body_->getParent();
    layers->setTag(kLayerTag);
    secondLayer_ = SpriteExt1::spriteWithNULL();
    layers->addChild(secondLayer_, 1);
    // Comes last, because setAction may reach setFrame, which needs the second layer.
    setAction(kWait);
    return true;
}

void MercenarySprite::setShow(uint16_t picId, uint16_t animeId, bool async, bool isConst, float memLv) {
    if (getDelayLoad()) {
        loadData_.setPicId(picId);
    }
    requestModel(animeId, async, isConst, memLv);
}

void MercenarySprite::onModelShown() {
    if (getAnimeId() == kIceQueenModel) {
        addChild(MercenaryPathEffect::create(kIceQueenTrail, MercenaryPathEffect::kEndless), 0, kTrailTag);
        isIceQueen_ = true;
    }
}

SpriteBase* MercenarySprite::copySpriteSelf() {
    MercenarySprite* copy = initMercenarySprite(direction_);
    copy->setShow(0, getAnimeId(), false, true, kKeptLevel);
    // Showing the model starts the art of the body only, so the second layer is brought level
    // here.
    copy->setFrame();
    return copy;
}

int MercenarySprite::getFixPro() const {
    // 1 gives 0, 21 gives 2, and any other value, the initial 0 included, gives 1.
    switch (pro_) {
        case 1:
            return 0;
        case 21:
            return 2;
        default:
            return 1;
    }
}

void MercenarySprite::setFrame() {
    secondLayer_->setActionAndFrame(body_->getCurrentAction(), body_->getCurentFrame());
}

void MercenarySprite::setAlpha(float alpha) {
    ActorSprite::setAlpha(alpha);
    secondLayer_->setAlpha(alpha);
}

void MercenarySprite::setAction(int action) {
    if (!hasAction(action)) {
        return;
    }
    current_ = static_cast<int16_t>(action);
    if (action == kDead) {
        playDeathEffect(kDeathEffect, kDeathSprite);
        // Hides both layers at once, while the effect, a child of the avatar itself, stays
        // visible. The body keeps its old art: after a death in mid-walk, kWait changes art 4 to 2
        // and so brings the model back.
        body_->getParent()->setVisible(false);
    } else if (playCurrentArt()) {
        showModel();
        setFrame();
    }
}

void MercenarySprite::reborn() {
    ActorSprite::reborn();
    // One that died waiting has no new art to play, which is what otherwise brings the model back.
    showModel();
}

void MercenarySprite::showModel() {
    body_->getParent()->setVisible(true);
    if (engine::Node* effect = getChildByTag(kDeathEffectTag)) {
        removeChild(effect);
    }
}

void MercenarySprite::setWalk() {
    // The two waits give way at once; an attack or a charge has to reach its last frame first.
    if (current_ == kWait || current_ == kBattleWait || body_->isEnd()) {
        setAction(kWalk);
    }
}

void MercenarySprite::setBattle(bool battle) {
    if (current_ == kWait) {
        setAction(battle ? kBattleWait : kWait);
    }
}

void MercenarySprite::doing(float dt) {
    ActorSprite::doing(dt);
    setFrame();
}

}  // namespace velora
