/*
 * Puts text on a canvas as a centred label, an indented text box or both, each a child found again
 * by its tag. Both long setters first ask keepText, which either reuses the child or clears the
 * way, and build a new label when it returns false. Every new label then goes through dress for
 * its flip, colour and smoothing. Moves and releases are handed to routing.
 */
#include "ui/components/UEPCanvas.h"

#include "platform/engine/render/Texture.h"
#include "platform/engine/text/Label.h"
#include "velorasoft/uiedit/LayoutValues.h"

namespace ui {
namespace {

constexpr const char* kDefaultFont = "song";
constexpr unsigned kDefaultFontSize = 16;
constexpr int kTextBoxIndent = 3;
constexpr uint32_t kBorderedTextColor = 0xFFFFFFFF;
constexpr uint32_t kBorderColor = 0xFF000000;

// The flag is set on the texture that the label has at this moment, so it is asked for again after
// the text changes. A label without a texture is left alone.
void smooth(const engine::Label& label) {
    if (engine::Texture* texture = label.getTexture()) {
        texture->setAntialias(true);
    }
}

void dress(engine::Label& label, const engine::Color3B& color) {
    label.setScaleY(-1);
    label.setColor(color);
    smooth(label);
}

}  // namespace

bool UEPCanvas::keepText(int tag, bool replace, const std::string& text) {
    auto* label = getChildByTag<engine::Label>(tag);
    if (!label) {
        return false;
    }
    // Returning false after the removal makes the caller build a fresh label, the same path as
    // when none existed.
    if (replace) {
        removeChild(label);
        return false;
    }
    label->setString(text);
    smooth(*label);
    return true;
}

void UEPCanvas::setCanvasAsLabel(bool replace, const std::string& text, const engine::Color3B& color, bool,
                                 unsigned fontSize, const std::string& fontName) {
    if (keepText(kLabelTag, replace, text)) {
        return;
    }
    engine::Label* label = engine::Label::create(text, fontName, static_cast<float>(fontSize));
    dress(*label, color);
    label->setPosition({getWidth() / 2, getHeigh() / 2});
    addChild(label, 1, kLabelTag);
}

void UEPCanvas::setCanvasAsLabel(const std::string& text, bool border) {
    setCanvasAsLabel(false, text, engine::kWhite, border, kDefaultFontSize, kDefaultFont);
}

void UEPCanvas::setCanvasAsTextBox(bool replace, const std::string& text, const engine::Color3B& color, bool border,
                                   engine::TextAlignment alignment, unsigned fontSize, const std::string&) {
    if (keepText(kTextBoxTag, replace, text)) {
        return;
    }
    const auto size = static_cast<float>(fontSize);
    engine::Label* label =
        border ? engine::Label::labelWithStringCBG(text, getContentSize(), alignment, kDefaultFont, size,
                                                   vl_uiedit::kLabelBorderWidth, kBorderedTextColor, kBorderColor)
               : engine::Label::create(text, kDefaultFont, size, getContentSize(), alignment);
    dress(*label, color);
    // Anchored at the middle of its left edge, so the text starts 3 units in and stays vertically
    // centred.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition({kTextBoxIndent, getHeigh() / 2});
    // Order 0 puts the box beneath the label, which is added at 1.
    addChild(label, 0, kTextBoxTag);
}

void UEPCanvas::setCanvasAsTextBox(const std::string& text, bool border) {
    setCanvasAsTextBox(false, text, engine::kWhite, border, engine::TextAlignment::Left, kDefaultFontSize);
}

void UEPCanvas::onTouchMoved(const vl::TouchEvent* event) {
    releaseTouchIfOutside(*event);
    routing::reportMoved(this, event);
}

void UEPCanvas::onTouchEnded(const vl::TouchEvent*) {
    if (!routing::isRefused(this, true)) {
        routing::reportRelease(this);
    }
}

}  // namespace ui
