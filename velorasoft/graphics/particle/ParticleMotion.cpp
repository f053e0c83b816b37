/*
 * Moves and draws single particles, picks their starting points and applies forces to them. Each
 * update advances position and velocity by one step, then lets the layer blend the keyed values
 * and run the affects. Motion is counted in updates, not in seconds, so speeds and forces are
 * amounts per call.
 */
#include "velorasoft/graphics/particle/ParticleMotion.h"

#include <algorithm>

#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/editor/TemplateElement.h"
#include "velorasoft/graphics/particle/TEffect.h"

namespace vl_vista2d {

using vl::getRandomF;
using vl::Math;

// Finds the keys around `x` and the share `t` of the way between them; false means that the value
// is to be left alone. `zone` remembers the place between calls and passes at most one key per
// call. Keys at 0.2 and 0.6 with x = 0.3 give t = 0.1 / 0.4 = 0.25.
bool ParticleAffectNode::updateTimeZoneRange(const TimeKeys& keys, TimeZone* zone, float x, float& t,
                                             const ParticleTimeNode*& from, const ParticleTimeNode*& to) {
    if (zone->current >= keys.size()) {
        return false;
    }
    // Both indices are equal only in a fresh zone, which starts with the first pair.
    if (zone->next == zone->current) {
        ++zone->next;
    }
    // No key follows, so the last one holds; a list with a single key comes here at once.
    if (zone->next == keys.size()) {
        from = to = keys[zone->current];
        t = 1;
        return true;
    }
    if (keys[zone->next]->position <= x) {
        ++zone->current;
        if (++zone->next == keys.size()) {
            return false;
        }
    }
    from = keys[zone->current];
    to = keys[zone->next];
    const float span = to->position - from->position;
    // Two keys at the same position would divide by zero, so the later one wins. Before the first
    // key the clamp holds t at 0, which gives that key's value.
    t = span == 0 ? 1 : std::clamp((x - from->position) / span, 0.0f, 1.0f);
    return true;
}

void ParticleAffectNode::update(const ParticleLayer* layer) {
    // The position moves by the old velocity. With velocity 10, acceleration 2 and damping 0.5 the
    // particle moves 10, and its velocity becomes (10 + 2) * 0.5 = 6.
    Math::move(position, velocity.x, velocity.y);
    Math::move(velocity, acceleration.x, acceleration.y);
    Math::scale(velocity, damping);
    layer->updateTimeTransform(this, getTimeLinePos());
}

void ParticleAffectNode::render(vl::Graphics2D* g, const ParticleLayer* layer) {
    g->pushTransform();
    // The qualified name calls this very `draw`, even on an object of a derived class.
    ParticleAffectNode::draw(g, layer);
    g->popTransform();
}

void ParticleAffectNode::draw(vl::Graphics2D* g, const ParticleLayer* layer) {
    g->setAlpha(alpha);
    // Translating first makes the scales and spins act about the particle's position.
    g->translate(position.x, position.y);
    g->scale(scale.x, scale.y);
    g->rotate(spin);
    g->scale(endScale.x, endScale.y);
    g->rotate(endSpin);
    if (layer->appearance) {
        layer->appearance->render(g);
    }
}

void ParticleOriginRing::init(const TemplateElement& element) {
    radius1_ = element.real("radius1");
    radius2_ = element.real("radius2");
}

void ParticleOriginRing::getRandomPosition(vl::Vector2D& position, const vl::Rectangle2D* area) const {
    float radius1 = radius1_;
    float radius2 = radius2_;
    // The area's half width replaces the larger radius, whichever field holds it: radii 10 and 40
    // with an area 200 wide give distances between 10 and 100.
    if (area) {
        (radius1 > radius2 ? radius1 : radius2) = area->width / 2;
    }
    const float angle = getRandomF(0, static_cast<float>(Math::kTwoPi));
    const float distance = getRandomF(radius1, radius2);
    position = Math::vectorAdd({}, angle, distance);
}

void ParticleOriginRectangle::init(const TemplateElement& element) {
    rect_ = {element.real("x"), element.real("y"), element.real("w"), element.real("h")};
    borderOnly_ = element.find("isBorder") && element.flag("isBorder");
    borderRange_ = element.find("broderRange") ? element.real("broderRange") : 0;
}

void ParticleOriginRectangle::getRandomPosition(vl::Vector2D& position, const vl::Rectangle2D* area) const {
    const vl::Rectangle2D& box = area ? *area : rect_;
    const float right = box.x + box.width;
    const float bottom = box.y + box.height;
    position.x = getRandomF(box.x, right);
    position.y = getRandomF(box.y, bottom);
    if (!borderOnly_) {
        return;
    }
    // The inner point is projected onto each edge. In a box of 100 by 50 at the origin, (30, 20)
    // offers (30, 0), (30, 50), (0, 20) and (100, 20). The pick ignores the edges' lengths.
    const vl::Vector2D onEdges[] = {
        {position.x, box.y}, {position.x, bottom}, {box.x, position.y}, {right, position.y}};
    position = onEdges[vl::getRandomI(0, 100) % 4];
    const float shift = getRandomF(-borderRange_, borderRange_);
    // One shift serves both axes, so the point leaves the edge diagonally.
    Math::move(position, shift, shift);
}

void ParticleAffectGravity::init(const TemplateElement& element) {
    pull_ = {element.real("x"), element.real("y")};
}

void ParticleAffectGravity::update(float, ParticleAffectNode* particle) const {
    // Runs after the step's damping, so the pull first moves the particle on the next update.
    Math::move(particle->velocity, pull_.x, pull_.y);
}

void ParticleAffectWind::init(const TemplateElement& element) {
    drift_ = {element.real("x"), element.real("y")};
}

void ParticleAffectWind::update(float, ParticleAffectNode* particle) const {
    Math::move(particle->position, drift_.x, drift_.y);
}

void ParticleAffectVortex::init(const TemplateElement& element) {
    angle_ = element.real("angle");
    force_ = element.real("force");
}

void ParticleAffectVortex::update(float, ParticleAffectNode* particle) const {
    // The push is relative to the current heading: an angle of 0 speeds the particle up, and other
    // angles bend its path.
    Math::movePolar(particle->velocity, Math::getDegree(particle->velocity) + angle_, force_);
}

}  // namespace vl_vista2d
