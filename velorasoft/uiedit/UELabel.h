#pragma once

#include "platform/engine/text/Label.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace vl_uiedit {

/// A text, plain or bordered, anchored inside a component. It takes no touches, whatever the layout says.
class UELabel : public UEComponent {
public:
    UELabel();

    virtual void setText(const std::string& text);
    virtual std::string getText() const;
    /// The alpha of a colour plays no part.
    virtual void setTextColor(const vl::Color& color);
    virtual void setUnderLine(const vl::Color& color);
    /// An `ImageAnchor`.
    virtual void setTextAnchor(int anchor);
    /// Null until the component has been read.
    virtual engine::Label* getLabel() const { return label_; }

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;
    bool checkOwnNode(const engine::Node* node) const override { return node == label_.get(); }
    /// Keeps the label, emptied.
    void removeAllChildren(bool cleanup = true) override;

private:
    engine::Ref<engine::Label> label_;
};

}  // namespace vl_uiedit
