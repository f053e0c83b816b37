/*
 * Reads and changes the components of a layout by name, so that callers need not hold pointers to
 * them. Each call goes through the virtual getUENode, and a dynamic_cast then picks the kind that
 * the operation works on. Nothing is cached here, so a call sees whatever the look-up finds at
 * that moment. Descendants supplies the look-up for a single subtree; other subclasses bring their
 * own.
 */
#include "ui/decoder/NamedComponents.h"
#include "ui/scroll/UEPScrollPan.h"

#include "ui/Layout.h"

namespace ui {

// The header only declares the UEP classes, and the dynamic_cast in find needs them complete, so
// these getters are defined here, behind the includes.
UEPButton* NamedComponents::getUEButton(const std::string& name) const {
    return find<UEPButton>(name);
}

UEPToggleButton* NamedComponents::getUEToggleButton(const std::string& name) const {
    return find<UEPToggleButton>(name);
}

UEPImageBox* NamedComponents::getUEImageBox(const std::string& name) const {
    return find<UEPImageBox>(name);
}

UEPLabel* NamedComponents::getUELabel(const std::string& name) const {
    return find<UEPLabel>(name);
}

UEPCanvas* NamedComponents::getUECanvas(const std::string& name) const {
    return find<UEPCanvas>(name);
}

UEPScrollPan* NamedComponents::getUEScrollPan(const std::string& name) const {
    return find<UEPScrollPan>(name);
}

UEPFileNode* NamedComponents::getUEFileNode(const std::string& name) const {
    return find<UEPFileNode>(name);
}

UEPGauge* NamedComponents::getUEGauge(const std::string& name) const {
    return find<UEPGauge>(name);
}

UEPCheckBox* NamedComponents::getUECheckBox(const std::string& name) const {
    return find<UEPCheckBox>(name);
}

UEPRoot* NamedComponents::getUERoot(const std::string& name) const {
    return find<UEPRoot>(name);
}

UEPTextInput* NamedComponents::getUETextInput(const std::string& name) const {
    return find<UEPTextInput>(name);
}

UEPTextBox* NamedComponents::getUETextBox(const std::string& name) const {
    return find<UEPTextBox>(name);
}

void NamedComponents::setText(const std::string& name, const std::string& text) const {
    vl_uiedit::UEComponent* component = getUENode(name);
    // A missing name gives a null component, on which each cast gives null too, so the chain falls
    // through without a check of its own. The first kind that matches takes the text.
    if (auto* label = dynamic_cast<vl_uiedit::UELabel*>(component)) {
        label->setText(text);
    } else if (auto* button = dynamic_cast<vl_uiedit::UEButton*>(component)) {
        button->setText(text);
    } else if (auto* box = dynamic_cast<vl_uiedit::UETextBox*>(component)) {
        box->setText(text);
    } else if (auto* input = dynamic_cast<vl_uiedit::UETextInput*>(component); input && input->getTextField()) {
        // A text input is written through its field, and one that has no field yet is left alone.
        input->getTextField()->getTextField()->setString(text);
    }
}

std::string NamedComponents::getText(const std::string& name) const {
    const vl_uiedit::UEComponent* component = getUENode(name);
    if (const auto* label = dynamic_cast<const vl_uiedit::UELabel*>(component)) {
        return label->getText();
    }
    if (const auto* button = dynamic_cast<const vl_uiedit::UEButton*>(component)) {
        return button->getText();
    }
    if (const auto* box = dynamic_cast<const vl_uiedit::UETextBox*>(component)) {
        return box->getText();
    }
    const auto* input = dynamic_cast<const vl_uiedit::UETextInput*>(component);
    // An empty result may mean an empty text, a missing name or a component of a kind without text
    // here.
    return input ? input->getText() : std::string();
}

void NamedComponents::setTextColor(const std::string& name, const vl::Color& color) const {
    // Other kinds keep their colour, so setText with a colour still changes the text of a button
    // but not its colour.
    if (auto* label = find<vl_uiedit::UELabel>(name)) {
        label->setTextColor(color);
    }
}

void NamedComponents::setShown(const std::string& name, bool shown) const {
    if (vl_uiedit::UEComponent* component = getUENode(name)) {
        component->setVisible(shown);
    }
}

void NamedComponents::setEnabled(const std::string& name, bool enabled) const {
    if (vl_uiedit::UEComponent* component = getUENode(name)) {
        component->setEnable(enabled);
    }
}

void NamedComponents::setChecked(const std::string& name, bool checked) const {
    // The two kinds are looked up separately, so a check box costs a second search by name.
    if (UEPToggleButton* toggle = getUEToggleButton(name)) {
        toggle->setChecked(checked);
    } else if (UEPCheckBox* box = getUECheckBox(name)) {
        box->setChecked(checked);
    }
}

bool NamedComponents::isChecked(const std::string& name) const {
    const UEPToggleButton* toggle = getUEToggleButton(name);
    const UEPCheckBox* box = getUECheckBox(name);
    // A missing name counts as not checked.
    return (toggle && toggle->getIsChecked()) || (box && box->getIsChecked());
}

void NamedComponents::setGauge(const std::string& name, float value, float maximum) const {
    if (UEPGauge* gauge = getUEGauge(name)) {
        // The range goes first so that the value meets the new one: when the maximum rises from 50
        // to 100, a value of 80 is not handed to a gauge that still ends at 50.
        gauge->setRange(0, maximum);
        gauge->setValue(value);
    }
}

void NamedComponents::setPicture(const std::string& name, const std::string& image) const {
    if (vl_uiedit::UEComponent* component = getUENode(name)) {
        component->setLayerImage(image);
    }
}

bool NamedComponents::addTo(const std::string& name, engine::Node* node) const {
    // A null node skips the look-up and gives false. After false the node has been added nowhere
    // and is still the caller's to place.
    vl_uiedit::UEComponent* component = node ? getUENode(name) : nullptr;
    if (component) {
        component->addComponent(node);
    }
    return component != nullptr;
}

vl_uiedit::UEComponent* Descendants::getUENode(const std::string& name) const {
    // The weak pointer reads as null once the top node is freed, and the cast fails for a node
    // that is not a UEComponent. Either way each name is then missing, and the operations above do
    // nothing or answer empty.
    auto* top = dynamic_cast<vl_uiedit::UEComponent*>(top_.get());
    return top ? top->findChild(name, true) : nullptr;
}

}  // namespace ui
