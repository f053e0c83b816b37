#pragma once

#include <optional>
#include <string>

#include "platform/engine/render/TextStyle.h"
#include "platform/engine/scene/Colorable.h"
#include "platform/engine/sprites/BatchNode.h"
#include "platform/engine/text/NativeFontCache.h"
#include "platform/engine/text/TextHolder.h"

namespace engine {

class Sprite;

/// A label made of one sprite for each character, from a texture that all labels of its size share, and drawn in one
/// call. The sprite of character i has the tag i; with a border it has 5 i, and the next four tags are its dark copies.
class NativeFontLabel : public BatchNode, public TextHolder, public Colorable, public FontCacheListener {
public:
    static constexpr float kNoWrapping = -1;

    /// Null when the host has no font service.
    static NativeFontLabel* create() { return engine::create<NativeFontLabel>(); }
    static NativeFontLabel* create(const std::string& text, const std::string& fontName, int fontSize,
                                   float width = kNoWrapping, TextAlignment alignment = TextAlignment::Left,
                                   const Point& imageOffset = {});

    ~NativeFontLabel() override;

    bool init() override;
    /// An odd size is drawn one smaller. The name is only kept: the host picks the face.
    bool initWithString(const std::string& text, const std::string& fontName, int fontSize, float width,
                        TextAlignment alignment, const Point& imageOffset);

    void setString(const std::string& text) override { setString(text, true); }
    /// Without `update` the text is laid out as it stands, and is gone at the next `updateLabel`.
    virtual void setString(const std::string& text, bool update);
    virtual void setString(const std::u16string& text, bool update);
    virtual void setCString(const char* text) { setString(std::string(text ? text : "")); }
    const std::string& getString() const override { return initialUtf8_; }

    /// Lays the text out again, wrapped and aligned.
    virtual void updateLabel();
    virtual void setAlignment(TextAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool anywhere);

    void setAnchorPoint(const Point& anchor) override;
    void setScale(float scale) override;
    void setScaleX(float scale) override;
    void setScaleY(float scale) override;

    /// These four change nothing on the screen.
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    const std::string& getFontName() const { return fontName_; }
    void setFontName(const std::string& name) { fontName_ = name; }

    void setColor(const Color3B& color) override;
    Color3B getColor() const override { return color_; }
    Color3B getDisplayedColor() const override { return displayedColor_; }
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return opacity_; }
    uint8_t getDisplayedOpacity() const override { return displayedOpacity_; }
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return opacityModifiesColor_; }
    /// Both are on at first, though the label always tells others that it does not cascade.
    void setCascadeColorEnabled(bool enabled) override { cascadesColor_ = enabled; }
    bool isCascadeColorEnabled() const override { return false; }
    void setCascadeOpacityEnabled(bool enabled) override { cascadesOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const override { return false; }

    /// Both are 0xAARRGGBB. The border appears at the next layout, and stays.
    virtual void setColorCBG(uint32_t textColor, uint32_t borderColor);
    virtual void setUnderLine(const Color3B& color) { underlineColor_ = color; }

    void draw() override;
    void onFontCacheRebuild(NativeFontCache* cache) override;

private:
    /// False when a glyph could not be had. If that was for a rebuild, the label has been laid out anew meanwhile.
    bool createFontChars(std::u16string text);
    void placeSprite(int tag, const Rect& rect, Point position, bool isBorder);
    std::u16string wrap(const std::u16string& text) const;
    void align(const std::u16string& text);

    int spritesPerCharacter() const;
    Sprite* letterAt(size_t index) const;
    float getLetterPosXLeft(const Sprite& sprite) const;
    float getLetterPosXRight(const Sprite& sprite) const;
    static int kerningAmountForFirst(char16_t /*first*/, char16_t /*second*/) { return 0; }

    float fontSize_ = 0;
    std::string fontName_;
    Ref<NativeFontCache> cache_;
    std::u16string initial_;
    std::string initialUtf8_;
    TextAlignment alignment_ = TextAlignment::Center;
    float width_ = kNoWrapping;
    bool breaksAnywhere_ = false;
    Point imageOffset_;

    Color3B color_ = kWhite;
    Color3B displayedColor_ = kWhite;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    std::optional<Color3B> underlineColor_;
    std::optional<Color3B> borderColor_;
    bool cascadesColor_ = true;
    bool cascadesOpacity_ = true;
    bool opacityModifiesColor_ = false;
};

}  // namespace engine
