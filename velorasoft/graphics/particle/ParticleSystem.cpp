/*
 * Plays an effect in step with drawing: draw() first lets the continued layers emit, then retires
 * ended particles and moves and draws the live ones. The particles belong to the layers' pools.
 * With a spawn target, those of layers that are not local are wrapped in nodes of the target,
 * which advance and draw them in place of the system. System and nodes hold raw pointers to one
 * another, so whichever goes first has to clear the other's.
 */
#include "velorasoft/graphics/particle/ParticleSystem.h"

#include <ranges>

#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/particle/TEffect.h"

namespace vl {

using vl_vista2d::ParticleLayer;

ParticleSystem* ParticleSystem::node(vl_vista2d::TEffect* effect) {
    return engine::create<ParticleSystem>(effect);
}

ParticleSystem::~ParticleSystem() {
    orphanDisplayNodes();
}

void ParticleSystem::orphanDisplayNodes() {
    for (ParticleDisplayNode* node : std::exchange(displayNodes_, {})) {
        node->system_ = nullptr;
    }
}

bool ParticleSystem::init(vl_vista2d::TEffect* effect) {
    // The nodes point at particles that the next line frees, so they must be cut loose first; they
    // then ask for their own removal when next drawn.
    orphanDisplayNodes();
    layers_.clear();
    effect_ = effect;
    if (effect) {
        for (const auto& layer : effect->layers) {
            layers_.emplace_back().init(layer.get());
        }
        const Rectangle2D& box = effect->boundingBox;
        setRect({box.x, box.y, box.width, box.height});
    }
    return true;
}

void ParticleSystem::setAnimateFrame(bool fixed, int animation, int frame) {
    for (ParticleSpawnLayer& layer : layers_) {
        layer.setFrame({fixed, animation, frame});
    }
}

void ParticleSystem::spawn(const Rectangle2D* area) {
    for (ParticleSpawnLayer& layer : layers_ | std::views::reverse) {
        addParticle(area, &layer);
    }
}

int ParticleSystem::getParticlesCount() const {
    int count = 0;
    for (const ParticleSpawnLayer& layer : layers_) {
        count += layer.getCurrentCount();
    }
    return count;
}

int ParticleSystem::getAllNodesCount() const {
    return isVisible() && effect_ ? getParticlesCount() : 0;
}

void ParticleSystem::reloadImage() {
    if (effect_) {
        for (const auto& layer : effect_->layers) {
            layer->reloadImage();
        }
    }
}

void ParticleSystem::draw() {
    if (!g_enableParticles || !effect_) {
        return;
    }
    Graphics2D* g = Graphics2D::getGobal();
    particlesUpdate(range_.width > 0 ? &range_ : nullptr);
    particlesRender(g);
    g->setAlpha(1);
}

void ParticleSystem::particlesUpdate(const Rectangle2D* area) {
    if (!effect_) {
        return;
    }
    for (ParticleSpawnLayer& layer : layers_ | std::views::reverse) {
        // A period of at least 1 keeps the modulo from dividing by zero. With a delay of 3 the
        // layer emits at counts 0, 3 and 6; with 0 it emits at every count.
        const int period = std::max(layer.getLayer()->delayFrames, 1);
        if (layer.getLayer()->continued && frameCounter_ % period == 0) {
            addParticle(area, &layer);
        }
    }
    ++frameCounter_;
}

void ParticleSystem::particlesRender(Graphics2D* g) {
    if (!effect_) {
        return;
    }
    g->translate(offset.x, offset.y);
    // The last layer is drawn first, so the first one of the template ends up on top. Layers that
    // go to the target are retired here as well, since their nodes do not return particles to the
    // pool.
    for (ParticleSpawnLayer& layer : layers_ | std::views::reverse) {
        layer.update();
        if (!goesToTarget(layer)) {
            layer.render(g);
        }
    }
}

bool ParticleSystem::goesToTarget(const ParticleSpawnLayer& layer) const {
    return target_ && !layer.getLayer()->localCoordinates;
}

bool ParticleSystem::addParticle(const Rectangle2D* area, ParticleSpawnLayer* layer) {
    for (int left = effect_ ? layer->getLayer()->particlesPerFrame : 0; left > 0; --left) {
        ParticleDisplay* particle = layer->spawnNode(area);
        if (!particle) {
            break;
        }
        particle->start();
        if (goesToTarget(*layer)) {
            handToTarget(particle, layer->getLayer());
        }
    }
    return true;
}

void ParticleSystem::handToTarget(ParticleDisplay* particle, const ParticleLayer* layer) {
    const engine::AffineTransform toTarget = nodeToWorldTransform().then(target_->worldToNodeTransform());
    const engine::Point origin = toTarget.apply(engine::Point());

    // Subtracting the mapped origin removes the translation from the offset: for an unrotated
    // system at twice the target's scale, (5, 0) becomes (10, 0) wherever the system stands. The
    // transform is taken once, so later moves of the system do not carry the particle along.
    auto* node = engine::make<ParticleDisplayNode>(this, layer, particle, toTarget.apply(offset) - origin);
    node->setScaleX(nodeScale.x);
    node->setScaleY(nodeScale.y);
    node->setPosition(origin);
    displayNodes_.insert(node);
    target_->addChild(node, getZOrder());
}

void ParticleSystem::unregistNode(ParticleDisplayNode* node) {
    if (displayNodes_.erase(node) != 0) {
        node->system_ = nullptr;
    }
}

ParticleDisplayNode::~ParticleDisplayNode() {
    if (system_) {
        system_->unregistNode(this);
    }
}

void ParticleDisplayNode::draw() {
    // A system that has lost its target draws the particle too, and may be the one to end it.
    if (!system_ || !system_->getEffect() || !particle_->isActive()) {
        safeRemoveFromParent(true);
        return;
    }
    Graphics2D* g = Graphics2D::getGobal();
    if (layer_->appearance && layer_->appearance->renderBegin(g)) {
        particle_->update(layer_);
        // Unlike render(), the particle's draw() does not restore the transform, so the node saves
        // it around the call.
        g->pushTransform();
        g->scale(getScaleX(), getScaleY());
        g->translate(offset_.x, offset_.y);
        particle_->draw(g, layer_);
        g->popTransform();
        // The node asks for removal in the very draw that ends the particle, because the system's
        // next render retires it and a later spawn may give it to another node.
        if (particle_->isEnd()) {
            safeRemoveFromParent(true);
        }
    }
    g->setAlpha(1);
}

}  // namespace vl
