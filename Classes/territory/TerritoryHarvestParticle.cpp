/*
 * Builds a short particle burst as a child of this node, with a randomly numbered picture for the
 * plot type as its texture. The constructor does all the work: it loads the texture, reads the
 * current touch point, and changes a fireworks preset into the settings for one emitter. There is
 * no later step to call.
 */
#include "Classes/territory/TerritoryHarvestParticle.h"

#include <map>

#include "Classes/territory/records/TerritoryRecords.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "velorasoft/core/math/Math.h"

namespace velora {

std::string TerritoryHarvestParticle::getPath(int type) {
    static const std::map<int, char> kLetters = {
        {kTerritoryMine, 'k'}, {kTerritoryFarm, 'n'}, {kTerritoryFishing, 'y'}};
    const std::string prefix = "ui_edit/res/big_picture/donghua/ld_";
    return kLetters.contains(type) ? prefix + kLetters.at(type) + std::to_string(vl::getRandomI(1, 4)) + ".png"
                                   : prefix;
}

TerritoryHarvestParticle::TerritoryHarvestParticle(int type, int count) {
    engine::Texture* texture = engine::TextureCache::shared().addImage(getPath(type));
    // Without a texture the node stays valid but empty, because no emitter is added.
    if (!texture) {
        return;
    }
    const engine::Size screen = engine::Director::instance().getWinSize();
    const engine::Point touch = engine::TouchRouter::instance().getTouchingPoint();

    // Only the parts assigned below change; the rest, such as the angle's middle value, stay as
    // the preset has them.
    engine::ParticleSettings burst = engine::ParticleSettings::fireworks();
    burst.blend = engine::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    burst.totalParticles = count;
    burst.gravity = {0, -screen.width};
    burst.speed = {420, 50};
    burst.radialAcceleration = {60, 30};
    burst.angle.variance = 30;
    burst.life.value = 3;
    burst.emissionRate = 1000;
    burst.startSize = {texture->getContentSize().width, 0};
    burst.duration = 1;
    // The flip by setScaleY(-1) below turns this height around: on a screen 640 high, a touch at y
    // 100 gives -540, which is drawn at 540.
    burst.sourcePosition.value = {touch.x, touch.y - screen.height};
    burst.startColor = burst.endColor = {{1, 1, 1, 1}, {}};
    burst.startSpin = {0, 90};
    burst.endSpin = {1080, 360};

    auto* emitter = engine::ParticleEmitter::create(burst);
    emitter->setTexture(texture);
    emitter->setAutoRemoveOnFinish(true);
    emitter->setScaleY(-1);
    addChild(emitter);
}

}  // namespace velora
