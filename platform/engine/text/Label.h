#pragma once

#include <optional>
#include <string>

#include "platform/engine/render/TextStyle.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/text/TextHolder.h"

namespace engine {

/// A sprite of a text that the host renders, once for each change; its content size is the text's, or the box.
///
/// A plain label is rendered white and tinted. A bordered one has both its colours in the texture, so a new colour
/// renders it again. Colours given as numbers are 0xAARRGGBB.
class Label : public Sprite, public TextHolder {
public:
    /// More characters than any label of the game shows. A text from outside may be as long as a frame (64 KiB): laid
    /// out and drawn whole, that took seconds and a texture larger than a phone can hold.
    static constexpr size_t kMostCharacters = 1024;

    /// Lines wrap at the box's width; a side of 0 fits the text.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize, const Size& box = {},
                         TextAlignment alignment = TextAlignment::Center,
                         VerticalAlignment verticalAlignment = VerticalAlignment::Center);
    /// Bordered if `borderWidth` is above 0. Otherwise the two colours play no part.
    static Label* labelWithStringCBG(const std::string& text, const std::string& fontName, float fontSize,
                                     int borderWidth, uint32_t textColor, uint32_t borderColor);
    static Label* labelWithStringCBG(const std::string& text, const Size& box, TextAlignment alignment,
                                     const std::string& fontName, float fontSize, int borderWidth, uint32_t textColor,
                                     uint32_t borderColor);

    bool initWithString(const std::string& text, const TextStyle& style);
    bool initWithStringCBG(const std::string& text, const std::string& fontName, float fontSize, int borderWidth,
                           uint32_t textColor, uint32_t borderColor);
    bool initWithStringCBG(const std::string& text, const Size& box, TextAlignment alignment,
                           const std::string& fontName, float fontSize, int borderWidth, uint32_t textColor,
                           uint32_t borderColor);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    /// The text as far as it is laid out: at most `kMostCharacters` of it.
    const std::string& getShownText() const override { return shown_; }

    const TextStyle& getStyle() const { return style_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setDimensions(const Size& box);
    const Size& getDimensions() const { return style_.box; }
    void setHorizontalAlignment(TextAlignment alignment);
    void setVerticalAlignment(VerticalAlignment alignment);
    bool isBordered() const { return style_.borderWidth > 0; }

    void setColor(const Color3B& color) override;
    Color3B getColor() const override;
    virtual void setColorCBG(uint32_t textColor, uint32_t borderColor);
    /// The line is as long as the text is now, and does not follow later changes.
    virtual void setUnderLine(const Color3B& color);

    void draw() override;
    bool appendQuads(std::vector<Quad>&) const override { return false; }

private:
    struct Underline {
        Color3B color;
        float length;
    };

    void updateTexture();

    std::string text_;
    std::string shown_;
    TextStyle style_;
    std::optional<Underline> underline_;
};

/// A line along the bottom of a label, in its own space.
void drawUnderline(const Color3B& color, float length);

/// A label with a thin black outline, whose colours no parent can change.
class PackedTTFLabel : public Label {
public:
    /// The last two arguments have no effect.
    static PackedTTFLabel* labelTTFPackedWithStr(const std::string& text, const Color3B& color,
                                                 const std::string& fontName, float fontSize, float = 1, int = 8);

    virtual bool initWitStr(const std::string& text, const Color3B& color, const std::string& fontName, float fontSize,
                            float = 1, int = 8);

    virtual void setColor(uint32_t textColor, uint32_t borderColor) { setColorCBG(textColor, borderColor); }
    void setColor(const Color3B&) override {}
};

}  // namespace engine
