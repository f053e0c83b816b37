/*
 * Builds effect templates from the editor's XML. createFromFile() parses the document, and
 * initWithXML() reads the effect's own values and then one ParticleLayer for each layer element.
 * Parts that come in several kinds are looked up by class name in small tables, created, and left
 * to read their own values in init(). A required element that is missing does not stop the
 * reading: it is noted in a flag shared by the element readers, and the load fails at the end.
 */
#include "velorasoft/graphics/particle/TEffect.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/graphics/editor/TemplateElement.h"

// The element names are the editor's, misspellings included.

namespace vl_vista2d {

namespace {

constexpr std::string_view kEffectClass = "com.tessel.rpg.template.TEffect";

/// One of the editor's classes, and ours for it.
template <class Base>
struct Kind {
    std::string_view className;
    std::unique_ptr<Base> (*create)();
};

// A lambda without captures converts to a plain function pointer, which is what lets the tables
// below be constexpr. A new kind needs an entry there, with the class name spelled exactly as in
// the file.
template <class Base, class Class>
constexpr Kind<Base> kind(std::string_view className) {
    return {className, []() -> std::unique_ptr<Base> { return std::make_unique<Class>(); }};
}

constexpr Kind<ParticleAppearance> kAppearances[] = {
    kind<ParticleAppearance, ParticleAppearanceImage>(
        "com.tessel.rpg.particle.ParticleAppearanceType$DisplayNodeImage"),
    kind<ParticleAppearance, ParticleAppearanceSprite>(
        "com.tessel.rpg.particle.ParticleAppearanceType$DisplayNodeSprite"),
};

constexpr Kind<ParticleOriginShape> kOriginShapes[] = {
    kind<ParticleOriginShape, ParticleOriginRing>("com.vista2d.display.particle.OriginShape$Ring"),
    kind<ParticleOriginShape, ParticleOriginRectangle>("com.vista2d.display.particle.OriginShape$Rectangle"),
};

constexpr Kind<ParticleAffect> kAffects[] = {
    kind<ParticleAffect, ParticleAffectGravity>("com.vista2d.display.particle.affects.Gravity"),
    kind<ParticleAffect, ParticleAffectWind>("com.vista2d.display.particle.affects.Wind"),
    kind<ParticleAffect, ParticleAffectVortex>("com.vista2d.display.particle.affects.Vortex"),
};

/// Null for a class that is not in the table.
template <class Base, size_t N>
std::unique_ptr<Base> readKind(const Kind<Base> (&kinds)[N], const std::string& className,
                               const TemplateElement& element) {
    // The first exact match wins, and init() runs before the object is handed out, so callers get
    // either a filled object or null. An unknown class does not fail the load by itself.
    for (const Kind<Base>& candidate : kinds) {
        if (candidate.className == className) {
            std::unique_ptr<Base> object = candidate.create();
            object->init(element);
            return object;
        }
    }
    return nullptr;
}

// The deviation sits beside the value under a longer name: "spawn__angle" goes with
// "spawn__angle__range". A value of 10 with a range of 2 later samples between 8 and 12.
ParticleLayer::Spread readSpread(const TemplateElement& layer, const std::string& name) {
    return {layer.real(name), layer.real(name + "__range")};
}

vl::Rectangle2D readBox(const TemplateElement& box) {
    auto side = [&box](const char* name) { return static_cast<float>(box.integer(name)); };
    return {side("x"), side("y"), side("width"), side("height")};
}

}  // namespace

std::unique_ptr<TEffect> TEffect::createFromFile(const std::string& path) {
    // The parsed tree lives only for this call, so nothing in the effect may keep a pointer into
    // it.
    const std::unique_ptr<vl::XMLNode> root = vl::XMLNode::parseFromFile(path);
    auto effect = std::make_unique<TEffect>();
    return root && effect->initWithXML(root.get()) ? std::move(effect) : nullptr;
}

bool TEffect::initWithXML(const vl::XMLNode* root) {
    bool complete = true;
    const TemplateElement effect(root->findChild(kEffectClass), &complete);
    if (!effect.node()) {
        return true;
    }
    id = effect.integer("id");
    name = effect.text("name");

    const TemplateElement particles = effect.child("particles");
    // The box is optional, so it is looked for before it is read; without it the member stays as
    // constructed.
    if (particles.find("bounding__box")) {
        boundingBox = readBox(particles.child("bounding__box"));
    }
    for (const TemplateElement& layer : particles.child("layers").children()) {
        layers.push_back(initLayer(layer));
    }
    return complete;
}

std::unique_ptr<ParticleLayer> TEffect::initLayer(const TemplateElement& element) {
    auto layer = std::make_unique<ParticleLayer>();
    layer->alias = element.text("alias");
    layer->appearance = initParticleAppearance(element.child("appearance"));
    layer->minAge = element.integer("particle__min__age");
    layer->maxAge = element.integer("particle__max__age");
    layer->particlesPerFrame = element.integer("particles__per__frame");
    layer->capacity = element.integer("particles__capacity");
    layer->continued = element.flag("particles__continued");
    layer->localCoordinates = element.flag("is__local__coordinate");
    // Also optional. The fallback of 0 makes a continued layer emit on every update, because
    // ParticleSystem raises the period to at least 1.
    layer->delayFrames = element.find("particles__delay__frame") ? element.integer("particles__delay__frame") : 0;

    layer->origin = {element.real("origin__x"), element.real("origin__y")};
    layer->originRotation = element.real("origin__rotation__angle");
    layer->originScale = {element.real("origin__scale__x"), element.real("origin__scale__y")};
    layer->originShape = initOriginShape(element.child("origin__shape"));

    layer->spawnFromOriginAngle = element.flag("spawn__orgin__angle");
    layer->spawnAngle = readSpread(element, "spawn__angle");
    layer->spawnVelocity = readSpread(element, "spawn__velocity");
    layer->spawnAcceleration = readSpread(element, "spawn__acc");
    layer->spawnDamping = readSpread(element, "spawn__damp");

    initTimeLine(element.child("timeline"), layer.get());
    initAffects(element.child("affects"), layer.get());
    return layer;
}

std::unique_ptr<ParticleAppearance> TEffect::initParticleAppearance(const TemplateElement& element) {
    return readKind(kAppearances, element.attribute("class"), element);
}

std::unique_ptr<ParticleOriginShape> TEffect::initOriginShape(const TemplateElement& element) {
    return readKind(kOriginShapes, element.attribute("class"), element);
}

// Joins the start key, the inner nodes and the end key into one list, so that addKey() sees them
// in ascending position: a start at 0, nodes at 0.3 and 0.6 and an end at 1 arrive as 0, 0.3, 0.6,
// 1. Nothing is sorted here, so the inner nodes must already be in order in the file.
void TEffect::initTimeLine(const TemplateElement& element, ParticleLayer* layer) {
    std::vector<TemplateElement> keys = element.child("nodes").children();
    keys.insert(keys.begin(), element.child("start"));
    keys.push_back(element.child("end"));
    for (const TemplateElement& keyElement : keys) {
        if (const std::optional<ParticleTimeNode> key = initTimeNode(keyElement)) {
            layer->addKey(*key);
        }
    }
}

std::optional<ParticleTimeNode> TEffect::initTimeNode(const TemplateElement& element) {
    // An element that carries a reference yields no key, and none of its values is read.
    if (element.hasAttribute("reference")) {
        return std::nullopt;
    }
    // Values are read whether or not they are enabled; the flags decide later which of them count.
    // The file gives "spin" in radians, so 3.14159 is stored as about 180. The initialisers must
    // keep the order in which the struct declares its fields.
    return ParticleTimeNode{
        .position = element.real("position"),
        .color = element.integer("color"),
        .colorEnabled = element.flag("enable__color"),
        .alpha = element.real("alpha"),
        .alphaEnabled = element.flag("enable__alpha"),
        .scaleX = element.real("scale__x"),
        .scaleY = element.real("scale__y"),
        .sizeEnabled = element.flag("enable__size"),
        .spin = vl::Math::toDegree(element.real("spin")),
        .spinEnabled = element.flag("enable__spin"),
        .endScaleX = element.real("scale__end__x"),
        .endScaleY = element.real("scale__end__y"),
        .endSizeEnabled = element.flag("end__size"),
        .endSpin = element.real("spin__end"),  // Unlike "spin", already in degrees.
        .endSpinEnabled = element.flag("end__spin"),
    };
}

void TEffect::initAffects(const TemplateElement& element, ParticleLayer* layer) {
    for (const TemplateElement& child : element.children()) {
        // Unknown kinds are dropped, so the layer's list holds no null and keeps the file's order.
        if (std::unique_ptr<ParticleAffect> affect = initAffect(child)) {
            layer->affects.push_back(std::move(affect));
        }
    }
}

// Here the element's own name is the class name, whereas appearances and origin shapes carry it in
// a "class" attribute.
std::unique_ptr<ParticleAffect> TEffect::initAffect(const TemplateElement& element) {
    return readKind(kAffects, element.name(), element);
}

}  // namespace vl_vista2d
