#pragma once

#include "velorasoft/text/SimpleTextInput.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace vl_uiedit {

/// A single-line text input that fills the component.
class UETextInput : public UEComponent {
public:
    virtual std::string getText() const { return field_ ? field_->getText() : std::string(); }
    /// Null until the component has been read.
    vl::SimpleTextInput* getTextField() const { return field_; }

    /// DISABLES the field whatever `enable` is, and hides the base's operation, which switches the component itself.
    /// To allow typing again, enable `getTextField()`.
    virtual void setEnable(bool enable, int priority = 0, bool swallow = true);

    /// What the layout asks for; neither has an effect.
    bool isReadOnly() const { return readOnly_; }
    const vl::Color& getTextColor() const { return textColor_; }

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;
    bool checkOwnNode(const engine::Node* node) const override { return node == field_.get(); }

private:
    engine::Ref<vl::SimpleTextInput> field_;
    vl::Color textColor_;
    bool readOnly_ = false;
};

}  // namespace vl_uiedit
