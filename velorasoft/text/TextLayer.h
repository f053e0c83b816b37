#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/Watchable.h"
#include "velorasoft/graphics/values/Shapes.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/text/TextAnchor.h"

namespace engine {
class Image;
}

namespace vl {

class Graphics2D;
class TextLayerLine;

/// The character that a click has hit.
struct TextLayerClickInfo {
    int32_t index = 0;
    char32_t character = 0;
    Size2D glyphSize;
    TextAttribute attribute;
};

/// Lays rich text out in lines and draws it. Each character is rendered once, when it is inserted; every change lays
/// all lines out again. It is no node: its owner calls `render`. GL thread only.
class TextLayer : public engine::Watchable {
public:
    /// The line under one character.
    struct UnderlineInfo {
        Rectangle2D rect;
        Color color;
    };

    /// A width of 0 or less wraps nothing.
    TextLayer(float width, TextAnchor anchor);
    ~TextLayer() override;
    TextLayer(const TextLayer&) = delete;
    TextLayer& operator=(const TextLayer&) = delete;

    const AttributedString& getText() const { return text_; }
    /// For changing links in place. Nothing is rendered or laid out again, so the length must stay.
    AttributedString& getTextEdit() { return text_; }
    uint16_t getTextLength() const { return text_.length(); }

    void setString(const AttributedString& text);
    void append(const AttributedString& text);
    /// These continue in the style of the last character.
    void append(std::u32string_view text);
    void append(char32_t character);
    void appendEndLine();
    void deleteString(int start, int count);
    void clearString();
    void removeLine(uint16_t index);

    /// The wrap width.
    float getWidth() const { return width_; }
    void setWidth(float width);
    float getHeight() const { return height_; }
    /// Of the widest line.
    float getContentWidth() const { return contentWidth_; }
    float getContentHeight() const { return height_; }
    TextAnchor getAnchor() const { return anchor_; }
    void setAnchor(TextAnchor anchor);
    bool isMultiline() const { return multiline_; }
    void setEnableMultiline(bool multiline);
    bool isAntialias() const { return antialias_; }
    void setAntialias(bool antialias);
    /// Applies only to the characters that are inserted afterwards.
    void setBorder(int32_t width, const Color& color);
    int32_t getBorderWidth() const { return borderWidth_; }
    const Color& getBorderColor() const { return borderColor_; }
    void setLineSpace(uint16_t space);

    int getLineCount() const { return static_cast<int>(lines_.size()); }
    /// Null out of range. Lines last only until the next change.
    TextLayerLine* getLine(uint16_t index) const;
    /// Null for a line feed and for a picture that could not be loaded.
    const engine::Image* getCharImage(int index) const;
    /// Empty for a character that has no image; a line feed lies at the start of the following line.
    Rectangle2D getCharRect(int index) const;
    /// Fills `info` when a glyph lies under the point.
    virtual bool click(float x, float y, TextLayerClickInfo& info) const;

    /// Draws, at (x, y), the lines that meet the clip rectangle, which is in the layer's coordinates.
    virtual void render(Graphics2D* g, float x, float y, float clipWidth, float clipHeight, float clipX, float clipY);
    virtual void render(Graphics2D* g, float x, float y);

protected:
    /// The line that begins at `start`, or null at the end of the text.
    virtual std::unique_ptr<TextLayerLine> testLineBreak(int start, float maxWidth) const;
    virtual std::unique_ptr<engine::Image> createCharImage(const std::u32string& text, int index,
                                                           const TextAttribute& attribute) const;
    /// Follows the insertion of `delta` characters at `start`, or the removal of `-delta`.
    virtual void resetChars(int start, int delta);
    virtual void resetLines();
    virtual void restUnderline();
    virtual void renderUnderline(Graphics2D* g) const;

private:
    template <class Value>
    void setAndLayOut(Value& field, Value value);
    void takeAppended(int oldLength);
    float glyphWidth(int index) const;
    float glyphHeight(int index) const;
    bool nextWordOverflows(int index, float lineWidth, float maxWidth) const;
    /// The place of the character at `index` of `line`, which starts at `x`.
    Rectangle2D charRectInLine(const TextLayerLine& line, int index, float x) const;

    AttributedString text_;
    std::vector<std::unique_ptr<engine::Image>> charImages_;
    std::vector<UnderlineInfo> underlines_;
    std::vector<std::unique_ptr<TextLayerLine>> lines_;
    float width_;
    float height_ = 0;
    float contentWidth_ = 0;
    int32_t borderWidth_ = 0;
    Color borderColor_ = COLOR_WHITE;
    TextAnchor anchor_;
    uint16_t lineSpace_ = 0;
    bool multiline_ = true;
    bool antialias_ = true;
};

}  // namespace vl
