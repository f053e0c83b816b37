#pragma once

#include "platform/engine/base/Color.h"
#include "platform/engine/scene/Node.h"

namespace engine {

/// A node that has a colour and an opacity; fades and parents find it by `dynamic_cast`. The displayed values are the
/// node's own, multiplied by those of a parent that cascades. By default a node takes no part in cascading.
class Colorable {
public:
    virtual ~Colorable() = default;

    virtual void setColor(const Color3B& color) = 0;
    virtual Color3B getColor() const = 0;
    virtual void setOpacity(uint8_t opacity) = 0;
    virtual uint8_t getOpacity() const = 0;

    virtual Color3B getDisplayedColor() const { return kWhite; }
    virtual uint8_t getDisplayedOpacity() const { return 255; }
    virtual void updateDisplayedColor(const Color3B& /*parentColor*/) {}
    virtual void updateDisplayedOpacity(uint8_t /*parentOpacity*/) {}

    virtual void setCascadeColorEnabled(bool) {}
    virtual bool isCascadeColorEnabled() const { return false; }
    virtual void setCascadeOpacityEnabled(bool) {}
    virtual bool isCascadeOpacityEnabled() const { return false; }

    /// Whether the colour is multiplied by the opacity, as premultiplied textures need.
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }
};

/// Calls `call(Colorable&)` for each direct child that has a colour.
template <class Call>
void forEachColorableChild(const Node& parent, Call&& call) {
    parent.forEachChild([&](Node* child) {
        if (auto* colorable = dynamic_cast<Colorable*>(child)) {
            call(*colorable);
        }
    });
}

/// What the node's parent passes down: its displayed value if it cascades, else white or 255.
Color3B inheritedColor(const Node& node);
uint8_t inheritedOpacity(const Node& node);

/// The usual `Colorable`, mixed into a node class: it stores the values and cascades them when asked to.
class CascadingColor : public Colorable {
public:
    void setColor(const Color3B& color) override;
    Color3B getColor() const override { return color_; }
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return opacity_; }

    Color3B getDisplayedColor() const override { return displayedColor_; }
    uint8_t getDisplayedOpacity() const override { return displayedOpacity_; }
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    void setCascadeColorEnabled(bool enabled) override { cascadesColor_ = enabled; }
    bool isCascadeColorEnabled() const override { return cascadesColor_; }
    void setCascadeOpacityEnabled(bool enabled) override { cascadesOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const override { return cascadesOpacity_; }

    void setOpacityModifyRGB(bool modify) override { opacityModifiesColor_ = modify; }
    bool isOpacityModifyRGB() const override { return opacityModifiesColor_; }

protected:
    /// `node` is the object that this is a part of.
    explicit CascadingColor(Node* node) : node_(node) {}

private:
    Node* node_;
    Color3B color_ = kWhite;
    Color3B displayedColor_ = kWhite;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadesColor_ = false;
    bool cascadesOpacity_ = false;
    bool opacityModifiesColor_ = false;
};

/// A plain node with a colour and an opacity of its own.
class ColorNode : public Node, public CascadingColor {
public:
    static ColorNode* create() { return engine::create<ColorNode>(); }

    ColorNode() : CascadingColor(this) {}
};

}  // namespace engine
