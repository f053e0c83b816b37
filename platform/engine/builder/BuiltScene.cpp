/*
 * Turns an XML scene file into a tree of nodes and the sequences that animate them.
 * `createFromFile` loads the document and has a reader build the nodes depth first, then the
 * sequences, whose tracks find their nodes by the names noted on the way. A mistake marks the
 * whole file as damaged but does not stop the reading, and a damaged file gives null. The owner
 * hears of members and buttons only after a reading without mistakes, so it never sees half a
 * scene.
 */
#include "platform/engine/builder/BuiltScene.h"

#include <tinyxml.h>

#include <algorithm>
#include <map>

#include "platform/engine/base/Log.h"
#include "platform/engine/builder/Properties.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "platform/engine/render/Documents.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/sprites/ColorLayer.h"
#include "platform/engine/sprites/ScrollView.h"
#include "platform/engine/text/Label.h"

namespace engine {

namespace {

constexpr const char* kDefaultFont = "Arial";
constexpr float kDefaultFontSize = 20;
/// A file's timeline is an animation, as the nodes' actions are, and steps before the per-frame updates as they do:
/// what the game weighs in a frame, as the names that give way to a result growing over them, is then where the frame
/// draws it, not where it stood in the frame before.
constexpr int kTimelinePriority = -1;

using Element = TiXmlElement;

std::string textOf(const Element& element, const char* attribute, const char* absent = "") {
    const char* text = element.Attribute(attribute);
    return text ? text : absent;
}

Texture* textureOf(const Element& element, const char* attribute) {
    const char* path = element.Attribute(attribute);
    return path ? TextureCache::shared().addImage(path) : nullptr;
}

}  // namespace

/// Builds the tree and the sequences of one file. It reads on after a mistake, and reports the first.
class SceneFileReader {
public:
    explicit SceneFileReader(std::string path) : path_(std::move(path)) {}

    // The nodes must come before the sequences, because `readTrack` looks its node up in
    // `targets_`, which `fill` populates. The scene belongs to the pool from the start, so one
    // that turns out damaged needs no cleaning up here.
    BuiltScene* read(const Element& root, const Size& parentSize) {
        auto* scene = new BuiltScene;
        scene->autorelease();
        scene->setContentSize(parentSize);
        // `parentSize` is only the scene's default size: a `size` on the root element replaces it
        // here.
        fill(*scene, root, parentSize);

        std::vector<Sequence> sequences;
        for (auto* each = root.FirstChildElement("sequence"); each; each = each->NextSiblingElement("sequence")) {
            sequences.push_back(readSequence(*each));
        }
        scene->animations_ = makeRef<AnimationManager>(std::move(sequences));
        scene->members_.assign(members_.begin(), members_.end());
        // Starting a sequence already writes to the nodes, so this waits until all is read. A name
        // that no sequence has damages the file too.
        if (const char* name = root.Attribute("autoplay"); name && !damaged_) {
            require(scene->animations_->runSequence(name), root, "autoplay");
        }
        return damaged_ ? nullptr : scene;
    }

    // To be called after `read`. Members go first, so the owner has them all by the time it is
    // asked for handlers.
    void introduceTo(SceneFileOwner& owner) const {
        for (const auto& [name, node] : members_) {
            owner.assignMember(name, node);
        }
        for (const auto& [selector, button] : selectors_) {
            button->setHandler(owner.resolveControlSelector(selector));
        }
    }

private:
    // A node that tracks can name, with the size its own attributes were measured against, so that
    // the values of keys are parsed against the same size.
    struct Target {
        Node* node;
        Size parentSize;
    };

    // Gives `condition` back, so that callers can test and report in one step. Only the first
    // failure is logged; later ones find `damaged_` already set.
    bool require(bool condition, const Element& element, std::string_view what) {
        if (!condition && !std::exchange(damaged_, true)) {
            log("%s: damaged: bad %s in <%s>, line %d", path_.c_str(), std::string(what).c_str(), element.Value(),
                element.Row());
        }
        return condition;
    }

    /// An attribute that is written like the values of a property; nothing when it is absent or wrong.
    std::optional<Track::Value> valueOf(const Element& element, std::string_view attribute, const NodeProperty& like,
                                        const Size& parentSize = {}) {
        const char* text = element.Attribute(std::string(attribute).c_str());
        const auto value = text ? like.parse(text, parentSize) : std::nullopt;
        // An absent attribute is no mistake; only text that does not parse is.
        require(value || !text, element, attribute);
        return value;
    }

    // For numbers that must not be negative. With an `absent` of 20, a missing attribute gives 20,
    // and unreadable text gives 20 but damages the file; "-2" damages it as well.
    float numberOf(const Element& element, const char* attribute, float absent) {
        const char* text = element.Attribute(attribute);
        const auto number = text ? parseNumber(text) : absent;
        require(number && *number >= 0, element, attribute);
        return number.value_or(absent);
    }

    // Sets the size first, since the children's values are parsed against it, and the other
    // properties last. Those are applied in the order of the property table, whatever the order of
    // the attributes.
    void fill(Node& node, const Element& element, const Size& parentSize) {
        // A size is written like a position, so that property's parser reads it; the third number
        // is unused.
        if (const auto size = valueOf(element, "size", *findNodeProperty("position"), parentSize)) {
            resize(node, {(*size)[0], (*size)[1]});
        }
        remember(node, element, parentSize);

        // Children of a scroll view go into its container, but are still measured against the view
        // itself.
        const auto* view = dynamic_cast<ScrollView*>(&node);
        Node* parent = view ? view->getContainer() : &node;
        for (const Element* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            // Null for a `sequence`, which `read` takes from the root later, and for an unknown
            // element, whose children are then skipped with it.
            if (Node* made = makeNode(*child)) {
                parent->addChild(made);
                fill(*made, *child, node.getContentSize());
            }
        }

        // After the children, which the opacity must reach.
        if (auto* colorable = dynamic_cast<Colorable*>(&node)) {
            colorable->setCascadeOpacityEnabled(true);
        }
        for (const NodeProperty& property : nodeProperties()) {
            if (const auto value = valueOf(element, property.name, property, parentSize)) {
                property.apply(node, *value);
            }
        }
    }

    static void resize(Node& node, const Size& size) {
        if (auto* label = dynamic_cast<Label*>(&node)) {
            label->setDimensions(size);
        } else {
            node.setContentSize(size);
        }
    }

    // Both names serve tracks, and the first node to use a name keeps it. If two nodes have the
    // member name "x", a track for "x" moves the first, while the owner is told of both.
    void remember(Node& node, const Element& element, const Size& parentSize) {
        if (const char* id = element.Attribute("id")) {
            targets_.try_emplace(id, Target{&node, parentSize});
        }
        if (const char* member = element.Attribute("member")) {
            targets_.try_emplace(member, Target{&node, parentSize});
            members_.emplace_back(member, &node);
        }
    }

    Node* makeNode(const Element& element) {
        using Maker = Node* (*)(SceneFileReader&, const Element&);
        static const std::map<std::string_view, Maker> kMakers = {
            {"node", [](auto&, auto&) -> Node* { return ColorNode::create(); }},
            {"color", [](auto&, auto&) { return makeColorLayer(); }},
            {"sprite", [](auto&, auto& source) { return makeSprite(source); }},
            {"label", [](auto& reader, auto& source) -> Node* { return reader.makeLabel(source); }},
            {"button", [](auto& reader, auto& source) -> Node* { return reader.makeButton(source); }},
            {"scrollview", [](auto&, auto&) -> Node* { return ScrollView::create({}); }},
            {"particles", [](auto&, auto& source) { return makeParticles(source); }},
            {"sequence", [](auto&, auto&) -> Node* { return nullptr; }},
        };
        const auto found = kMakers.find(element.Value());
        return require(found != kMakers.end(), element, "element") ? found->second(*this, element) : nullptr;
    }

    static Node* makeColorLayer() {
        Node* layer = ColorLayer::create(Color4B::from(kWhite), 0, 0);
        layer->ignoreAnchorPointForPosition(false);
        layer->setAnchorPoint({});
        return layer;
    }

    static Node* makeSprite(const Element& element) {
        Sprite* sprite = Sprite::create();
        sprite->initWithTexture(textureOf(element, "image"));
        return sprite;
    }

    static Node* makeParticles(const Element& element) {
        ParticleEmitter* emitter = ParticleEmitter::createFromFile(textOf(element, "file"));
        if (!emitter) {
            // An effect that cannot be created does not damage the file: an empty node stands in,
            // so that its names, its children and the tracks that refer to it still work.
            return Node::create();
        }
        emitter->settings().anchoring = ParticleAnchoring::Relative;
        return emitter;
    }

    // Serves labels and the captions of buttons alike, reading the same attributes from either
    // element. An unknown `align` damages the file and counts as centred meanwhile.
    Label* makeLabel(const Element& element) {
        TextStyle style{textOf(element, "font", kDefaultFont), numberOf(element, "fontSize", kDefaultFontSize), {}};
        const std::string align = textOf(element, "align", "center");
        require(align == "left" || align == "center" || align == "right", element, "align");
        style.alignment = align == "left"    ? TextAlignment::Left
                          : align == "right" ? TextAlignment::Right
                                             : TextAlignment::Center;
        if (const auto border = valueOf(element, "border", *findNodeProperty("color"))) {
            style.borderWidth = 1;
            style.borderColor = Color4B::from(colorOf(*border)).toARGB();
        }
        return initialised(new Label, &Label::initWithString, textOf(element, "text"), style);
    }

    TapButton* makeButton(const Element& element) {
        TapButton* button = TapButton::create(textureOf(element, "image"), textureOf(element, "pressedImage"),
                                              element.Attribute("text") ? makeLabel(element) : nullptr);
        if (const char* selector = element.Attribute("onClick")) {
            // The handler is not known yet: `introduceTo` asks the owner for it once the file has
            // proved sound. Without an owner, none is set here.
            selectors_.emplace_back(selector, button);
        }
        return button;
    }

    // Every child element is read as a track. `next` is not looked up here; `runSequence` does
    // that when this sequence ends.
    Sequence readSequence(const Element& element) {
        Sequence sequence{textOf(element, "name"), 0, textOf(element, "next"), {}};
        require(!sequence.name.empty(), element, "name");
        float lastKey = 0;
        for (const Element* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (auto track = readTrack(*child)) {
                lastKey = std::max(lastKey, track->keys.back().time);
                sequence.tracks.push_back(std::move(*track));
            }
        }
        // Without a `duration`, the sequence lasts until its latest key: tracks that end at 1.5 s
        // and 2 s make it 2 s. A shorter `duration` cuts the tracks off at that time.
        sequence.duration = numberOf(element, "duration", lastKey);
        return sequence;
    }

    std::optional<Track> readTrack(const Element& element) {
        const auto target = targets_.find(textOf(element, "node"));
        const NodeProperty* property = findNodeProperty(textOf(element, "property"));
        if (!require(target != targets_.end(), element, "node") || !require(property, element, "property")) {
            return std::nullopt;
        }
        Track track{target->second.node, property->apply, {}};
        for (const Element* key = element.FirstChildElement(); key; key = key->NextSiblingElement()) {
            const auto value = valueOf(*key, "value", *property, target->second.parentSize);
            // Visibility takes "hold" whatever `ease` its keys ask for.
            const Easing ease = findEasing(property->name == "visible" ? "hold" : textOf(*key, "ease", "linear"));
            // Unlike in `valueOf`, a missing value is a mistake here, since a key is nothing
            // without one.
            if (require(value.has_value(), *key, "value") && require(ease, *key, "ease")) {
                track.keys.push_back({numberOf(*key, "time", 0), *value, ease});
            }
        }
        // `Track::valueAt` relies on both conditions, and `readSequence` on the last key being the
        // latest. Equal times pass and make a jump: with keys at 0, 1 and 1, the value at 1 s is
        // already that of the third.
        const bool usable = !track.keys.empty() && std::ranges::is_sorted(track.keys, {}, &Track::Key::time);
        return require(usable, element, "keys") ? std::optional(std::move(track)) : std::nullopt;
    }

    std::string path_;
    bool damaged_ = false;
    std::map<std::string, Target> targets_;
    std::vector<std::pair<std::string, Ref<Node>>> members_;
    std::vector<std::pair<std::string, Ref<TapButton>>> selectors_;
};

// Null when the file cannot be loaded or is damaged, and the owner is then left untouched. The
// scene is autoreleased, so a caller that wants to keep it must retain it or add it to a parent.
BuiltScene* BuiltScene::createFromFile(const std::string& path, SceneFileOwner* owner, const Size& parentSize) {
    const auto document = loadXmlResource(path, "scene");
    if (!document) {
        return nullptr;
    }
    SceneFileReader reader(path);
    BuiltScene* scene = reader.read(*document->RootElement(), parentSize);
    if (scene && owner) {
        reader.introduceTo(*owner);
    }
    return scene;
}

// Empty for a node that is no member; a node listed under several names gives the first.
std::string BuiltScene::getMemberName(const Node* node) const {
    const auto member = std::ranges::find_if(members_, [node](const auto& each) { return each.second.get() == node; });
    return member == members_.end() ? std::string() : member->first;
}

void BuiltScene::onEnter() {
    ColorNode::onEnter();
    scheduleUpdate(kTimelinePriority);
}

}  // namespace engine
