#pragma once

#include <concepts>
#include <map>
#include <string>

#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
}
namespace vl {
struct Color;
}
namespace vl_uiedit {
class UEComponent;
}

namespace ui {

class UEPButton;
class UEPCanvas;
class UEPCheckBox;
class UEPFileNode;
class UEPGauge;
class UEPImageBox;
class UEPLabel;
class UEPRoot;
class UEPScrollPan;
class UEPTextBox;
class UEPTextInput;
class UEPToggleButton;

/// The components of one layout by name. One that has been freed reads as null.
using NameMap = std::map<std::string, engine::Weak<engine::Node>>;

/// Something whose components are found by their names in the editor: a screen, an embedded layout or a copied row.
class NamedComponents {
public:
    virtual ~NamedComponents() = default;

    // Look-ups. Each gives null for a missing name and for a component of another kind.

    virtual vl_uiedit::UEComponent* getUENode(const std::string& name) const = 0;

    template <class Component>
    Component* find(const std::string& name) const {
        return dynamic_cast<Component*>(getUENode(name));
    }

    /// A toggle button is not one.
    UEPButton* getUEButton(const std::string& name) const;
    UEPToggleButton* getUEToggleButton(const std::string& name) const;
    UEPImageBox* getUEImageBox(const std::string& name) const;
    UEPLabel* getUELabel(const std::string& name) const;
    UEPCanvas* getUECanvas(const std::string& name) const;
    UEPScrollPan* getUEScrollPan(const std::string& name) const;
    UEPFileNode* getUEFileNode(const std::string& name) const;
    UEPGauge* getUEGauge(const std::string& name) const;
    UEPCheckBox* getUECheckBox(const std::string& name) const;
    UEPRoot* getUERoot(const std::string& name) const;
    UEPTextInput* getUETextInput(const std::string& name) const;
    UEPTextBox* getUETextBox(const std::string& name) const;

    // What windows mostly do with a component. Each does nothing, or gives an empty answer, where the look-up fails.

    /// Of a label, gauge, check box, button, toggle button, text box or text input.
    void setText(const std::string& name, const std::string& text) const;
    void setText(const std::string& name, std::integral auto number) const { setText(name, std::to_string(number)); }
    /// Of what the game shows as a text of its own, such as an amount of money, whose digits it groups.
    template <class Shown>
        requires requires(const Shown& shown) {
            { shown.text() } -> std::convertible_to<std::string>;
        }
    void setText(const std::string& name, const Shown& shown) const {
        setText(name, std::string(shown.text()));
    }
    /// The colour goes first: a bordered label draws its text again on each, and the new text may be long.
    template <class Text>
    void setText(const std::string& name, const Text& text, const vl::Color& color) const {
        setTextColor(name, color);
        setText(name, text);
    }
    std::string getText(const std::string& name) const;
    /// Of a label, gauge or check box.
    void setTextColor(const std::string& name, const vl::Color& color) const;

    void setShown(const std::string& name, bool shown) const;
    /// Whether the component itself takes touches.
    void setEnabled(const std::string& name, bool enabled) const;

    /// Of a toggle button or check box.
    void setChecked(const std::string& name, bool checked) const;
    bool isChecked(const std::string& name) const;

    /// Gives a gauge the range from 0 to `maximum`, and the value.
    void setGauge(const std::string& name, float value, float maximum) const;
    /// Replaces the component's frame by a picture of the layouts' folder, centred.
    void setPicture(const std::string& name, const std::string& image) const;
    /// Adds a node to the component's content, and tells whether both exist.
    bool addTo(const std::string& name, engine::Node* node) const;
};

/// The components below one, for copies, which are in no name map: `Descendants(row).setText("mz", name)`.
/// The top one may be null.
class Descendants final : public NamedComponents {
public:
    explicit Descendants(engine::Node* top) : top_(top) {}

    vl_uiedit::UEComponent* getUENode(const std::string& name) const override;

private:
    engine::Weak<engine::Node> top_;
};

}  // namespace ui
