#pragma once

#include "velorasoft/text/SimpleTextBox.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace vl_uiedit {

/// A wrapping text box, slightly inset, that shows plain text in the one style which the layout gives.
class UETextBox : public UEComponent {
public:
    /// Tags are shown as they are; markup goes through `getTextBox()`.
    virtual void setText(const std::string& text);
    virtual std::string getText() const { return box_ ? box_->getString() : std::string(); }
    /// Null until the component has been read.
    virtual vl::SimpleTextBox* getTextBox() const { return box_; }

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;
    bool checkOwnNode(const engine::Node* node) const override { return node == box_.get(); }

private:
    engine::Ref<vl::SimpleTextBox> box_;
    vl::TextAttribute attribute_;
};

}  // namespace vl_uiedit
