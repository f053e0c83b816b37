/*
 * Shows coins in motion, as one node that hops to rest or as a burst of particles. ParabolaEffect
 * chains actions on the node: the first hop ends in jumpOnceFinish, which runs further, lower hops
 * until one is small enough to be the last, and then jumpAllFinish marks the end. ParticleCoin
 * sets up its emitter once and leaves the rest to it.
 */
#include "Classes/gameui/widgets/Coins.h"

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/render/TextureCache.h"
#include "velorasoft/core/math/Math.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr int kFarthestLanding = 48;
constexpr int kNearestLanding = 16;
constexpr int kLowestBounce = 5;
constexpr int kHighestLastBounce = 14;

engine::Action* hop(const engine::Node& node, float seconds, engine::Point offset, int height) {
    // The height is negated because y grows downwards here, so up is negative.
    return act::jumpTo(seconds, node.getPosition() + offset, static_cast<float>(-height), 1);
}

engine::ParticleSettings coinBurst(int coins, float coinWidth) {
    engine::ParticleSettings burst = engine::ParticleSettings::fireworks();
    burst.totalParticles = coins;
    burst.blend = engine::kBlendPremultiplied;
    burst.gravity = {0, -650};
    burst.speed = {420, 50};
    burst.radialAcceleration = {60, 30};
    burst.angle.variance = 30;
    burst.life.value = 3;
    // At this rate even 40 coins are out in about 0.04 seconds, which makes a burst rather than a
    // stream.
    burst.emissionRate = 1000;
    burst.duration = 1;
    burst.startSize = {coinWidth + 15, 0};
    burst.startColor = burst.endColor = {{1, 1, 1, 1}, {}};
    burst.startSpin = {0, 90};
    burst.endSpin = {1080, 360};
    return burst;
}

}  // namespace

ParabolaEffect::ParabolaEffect(engine::Node* node, float seconds) {
    int dx = vl::getRandomI(0, 2 * kFarthestLanding) - kFarthestLanding;
    int dy = vl::getRandomI(0, 2 * kFarthestLanding) - kFarthestLanding;
    // A landing too near on both axes is drawn again, this time to the right and below. An offset
    // of (10, -12) is replaced, while (10, 30) stays.
    if (std::abs(dx) <= kNearestLanding && std::abs(dy) <= kNearestLanding) {
        dx = vl::getRandomI(kNearestLanding, kFarthestLanding);
        dy = vl::getRandomI(kNearestLanding, kFarthestLanding);
    }
    const int height = vl::getRandomI(32, 64);
    // This is the drop from the top of the hop to the landing point: a hop of 50 that lands 30
    // lower falls 80.
    bounceHeight_ = height + dy;
    endPoint_ = {dx, dy};

    node->setAnchorPoint({0.5, 0.5});
    node->runAction(
        act::sequence(hop(*node, seconds, endPoint_, height), act::call(this, &ParabolaEffect::jumpOnceFinish)));
    playSound(Sound::CoinDrop);
}

void ParabolaEffect::jumpOnceFinish(engine::Node* node) {
    // A fall of 80 bounces 16 high, which is above 14 and leads to another round; 16 / 5 gives 3,
    // raised to 5, and that hop is the last. The lower bound also covers a negative height from
    // landing far up.
    bounceHeight_ = std::max(bounceHeight_ / 5, kLowestBounce);
    if (bounceHeight_ > kHighestLastBounce) {
        node->runAction(
            act::sequence(hop(*node, 0.3f, {}, bounceHeight_), act::call(this, &ParabolaEffect::jumpOnceFinish)));
    } else {
        node->runAction(act::sequence(hop(*node, 0.15f, {}, bounceHeight_), act::delay(0.5f),
                                      act::call(this, &ParabolaEffect::jumpAllFinish)));
    }
}

ParticleCoin::ParticleCoin(int kind) {
    engine::Texture* coin = engine::TextureCache::shared().addImage(UtilExt::getMoneyIconForPic());
    auto* emitter =
        engine::ParticleEmitter::create(coinBurst(kind == kLarge ? 40 : 20, coin ? coin->getContentSize().width : 0));
    emitter->setTexture(coin);
    emitter->setAutoRemoveOnFinish(true);
    // The settings reckon y upwards, with gravity at -650, so the emitter is mirrored to make
    // coins fall in a y-down tree.
    emitter->setScaleY(-1);
    addChild(emitter);
}

}  // namespace velora
