/*
 * Keeps a text and its style, and has them rendered to a texture that the sprite shows. The
 * setters change the stored state and then call updateTexture(), which renders only if the present
 * texture does not already show that text in that style. Plain labels draw as tinted sprites,
 * while bordered ones draw their texture directly, as their colours are part of it.
 */
#include "platform/engine/text/Label.h"

#include "platform/engine/render/Primitives.h"

namespace engine {

namespace {

constexpr int kPackedBorderWidth = 8;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

uint32_t opaque(const Color3B& color) {
    return Color4B::from(color).toARGB();
}

/// The text up to its `kMostCharacters`th character, counted in UTF-8 without checking it.
std::string cutToMost(const std::string& text) {
    // A text never has more characters than bytes, so a short one needs no counting.
    if (text.size() <= Label::kMostCharacters) {
        return text;
    }
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character; any other byte starts one. Of the two
        // bytes C3 A9 only the first counts.
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // The count is compared before it goes up, so this holds at the start of character 1025,
        // and the cut falls in front of it without splitting a character.
        if (starts && characters++ == Label::kMostCharacters) {
            return text.substr(0, at);
        }
    }
    // Reached when the text is long in bytes only, such as 600 characters of two bytes each.
    return text;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, const Size& box,
                     TextAlignment alignment, VerticalAlignment verticalAlignment) {
    return initialised(new Label, &Label::initWithString, text,
                       TextStyle{fontName, fontSize, box, alignment, verticalAlignment});
}

Label* Label::labelWithStringCBG(const std::string& text, const std::string& fontName, float fontSize, int borderWidth,
                                 uint32_t textColor, uint32_t borderColor) {
    return labelWithStringCBG(text, {}, TextAlignment::Center, fontName, fontSize, borderWidth, textColor, borderColor);
}

Label* Label::labelWithStringCBG(const std::string& text, const Size& box, TextAlignment alignment,
                                 const std::string& fontName, float fontSize, int borderWidth, uint32_t textColor,
                                 uint32_t borderColor) {
    // The lambda settles which overload of initWithStringCBG() is meant, which a bare member
    // pointer would leave open.
    return initialised(new Label, [&](Label* label) {
        return label->initWithStringCBG(text, box, alignment, fontName, fontSize, borderWidth, textColor, borderColor);
    });
}

// True even if nothing could be rendered: the label then exists without a texture, and a later
// setter tries again.
bool Label::initWithString(const std::string& text, const TextStyle& style) {
    text_ = text;
    shown_ = cutToMost(text);
    style_ = style;
    updateTexture();
    return true;
}

bool Label::initWithStringCBG(const std::string& text, const std::string& fontName, float fontSize, int borderWidth,
                              uint32_t textColor, uint32_t borderColor) {
    return initWithStringCBG(text, {}, TextAlignment::Center, fontName, fontSize, borderWidth, textColor, borderColor);
}

bool Label::initWithStringCBG(const std::string& text, const Size& box, TextAlignment alignment,
                              const std::string& fontName, float fontSize, int borderWidth, uint32_t textColor,
                              uint32_t borderColor) {
    return initWithString(
        text, {fontName, fontSize, box, alignment, VerticalAlignment::Center, borderWidth, textColor, borderColor});
}

void Label::setString(const std::string& text) {
    text_ = text;
    shown_ = cutToMost(text);
    updateTexture();
}

void Label::setFontName(const std::string& name) {
    style_.fontName = name;
    updateTexture();
}

void Label::setFontSize(float size) {
    style_.fontSize = size;
    updateTexture();
}

void Label::setDimensions(const Size& box) {
    style_.box = box;
    updateTexture();
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    style_.alignment = alignment;
    updateTexture();
}

void Label::setVerticalAlignment(VerticalAlignment alignment) {
    style_.verticalAlignment = alignment;
    updateTexture();
}

// A bordered label needs a new texture for a new colour. A plain one passes it on as the sprite's
// tint, which costs no rendering.
void Label::setColor(const Color3B& color) {
    style_.textColor = opaque(color);
    if (isBordered()) {
        updateTexture();
    } else {
        Sprite::setColor(color);
    }
}

Color3B Label::getColor() const {
    // setColor() leaves the sprite's tint alone on a bordered label, so the style is the place to
    // ask.
    return isBordered() ? Color3B::fromRGB(style_.textColor) : Sprite::getColor();
}

void Label::setColorCBG(uint32_t textColor, uint32_t borderColor) {
    style_.textColor = textColor;
    style_.borderColor = borderColor;
    updateTexture();
}

void Label::setUnderLine(const Color3B& color) {
    // The width is copied here, so call this after the text and font are set.
    underline_ = Underline{color, getTextureRect().size.width};
}

void Label::updateTexture() {
    TextStyle style = style_;
    // Rebuilds the style from its first five fields, so the border and colours fall back to their
    // defaults. Colours stored in a plain label's style therefore never cause a new rendering.
    if (!isBordered()) {
        style = {style_.fontName, style_.fontSize, style_.box, style_.alignment, style_.verticalAlignment};
    }
    if (getTexture() && getTexture()->showsText(shown_, style)) {
        return;
    }
    const Ref<Texture> texture = makeRef<Texture>();
    if (!shown_.empty() && texture->initWithStringCBG(shown_, style)) {
        initWithTexture(texture);
    } else {
        // An empty text or a failed rendering leaves no picture. setTexture() does not touch the
        // rectangle, so it is set to the box here, or the label would keep the size of its former
        // text.
        setTexture(nullptr);
        setTextureRect({{}, style_.box});
    }
}

void Label::draw() {
    if (!isBordered()) {
        Sprite::draw();
    } else if (Texture* texture = getTexture()) {
        // The text lies at the top of its texture, so the padding must hang below the label.
        const float padding = static_cast<float>(texture->getPixelsHigh()) - texture->getContentSize().height;
        // A text 50 high in a texture 64 high is drawn at y = -14. Only the opacity is passed on,
        // scaled from 0..255 to 0..1, and not the tint.
        texture->drawAtPointOpacity({0, -padding}, getDisplayedOpacity() / 255.0f);
    }
    if (underline_) {
        drawUnderline(underline_->color, underline_->length);
    }
}

void drawUnderline(const Color3B& color, float length) {
    // Set here because drawing the text may have left another blend in force.
    gl::setBlendFunc(kBlendStraight);
    primitives::setColor(Color4F::from(Color4B::from(color)));
    primitives::drawLine({}, {length, 0});
}

PackedTTFLabel* PackedTTFLabel::labelTTFPackedWithStr(const std::string& text, const Color3B& color,
                                                      const std::string& fontName, float fontSize, float, int) {
    return initialised(new PackedTTFLabel,
                       [&](PackedTTFLabel* label) { return label->initWitStr(text, color, fontName, fontSize); });
}

bool PackedTTFLabel::initWitStr(const std::string& text, const Color3B& color, const std::string& fontName,
                                float fontSize, float, int) {
    // The colour must go in through the style, since this class's setColor(const Color3B&) does
    // nothing.
    return initWithStringCBG(text, fontName, fontSize, kPackedBorderWidth, opaque(color), kOpaqueBlack);
}

}  // namespace engine
