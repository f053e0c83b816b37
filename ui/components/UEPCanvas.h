#pragma once

#include "platform/engine/render/TextStyle.h"
#include "ui/components/LayoutComponent.h"

namespace ui {

/// An area of a layout that code fills. It is tapped like a button, and can hold one label and one text box.
class UEPCanvas : public LayoutComponent<vl_uiedit::UECanvas> {
public:
    /// The tags of the two, which are both `engine::Label`s.
    static constexpr int kLabelTag = 5;
    static constexpr int kTextBoxTag = 6;

    // Unless they replace it, these change only the text of one that exists. The short forms start out white.

    /// Centred, and never bordered.
    void setCanvasAsLabel(bool replace, const std::string& text, const engine::Color3B& color, bool border,
                          unsigned fontSize, const std::string& fontName);
    void setCanvasAsLabel(const std::string& text, bool border = false);
    /// Wraps within the canvas, always in the default face.
    void setCanvasAsTextBox(bool replace, const std::string& text, const engine::Color3B& color, bool border,
                            engine::TextAlignment alignment, unsigned fontSize, const std::string& fontName = {});
    void setCanvasAsTextBox(const std::string& text, bool border = false);

    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;

private:
    /// Tells whether a text under the tag was kept.
    bool keepText(int tag, bool replace, const std::string& text);
};

}  // namespace ui
