#pragma once

#include <string>
#include <string_view>

#include "platform/engine/text/TextHolder.h"
#include "velorasoft/text/TextLayer.h"

namespace vl {

/// The part of a node that owns a text layer.
class RichTextHolder : public engine::TextHolder {
public:
    /// Both clear the text first, and answer false when there is no markup element to read.
    bool initFromFile(const std::string& path);
    bool initWithXMLText(const std::string& markup);

    /// As plain text, in the default style.
    void setString(const std::string& text) override;
    /// The characters as UTF-8, valid until the next call.
    const std::string& getString() const override;

    TextLayer* getTextLayer() { return &textLayer_; }
    const TextLayer* getTextLayer() const { return &textLayer_; }

protected:
    explicit RichTextHolder(float wrapWidth) : textLayer_(wrapWidth, TextAnchor::Left) {}

    bool appendMarkup(const std::string& markup);
    void appendUtf8(const std::string& text);

    TextLayer textLayer_;

private:
    mutable std::string plainText_;
};

/// The operations of a rich-text holder that can be chained; `Self` is the class that derives from this.
template <class Self>
class TextEditing : public RichTextHolder {
public:
    Self* appendText(const AttributedString& text) {
        textLayer_.append(text);
        return self();
    }
    /// These two continue in the style of the last character.
    Self* appendText(std::u32string_view text) {
        textLayer_.append(text);
        return self();
    }
    Self* appendText(const std::string& utf8) {
        appendUtf8(utf8);
        return self();
    }
    Self* appendXMLText(const std::string& markup) {
        appendMarkup(markup);
        return self();
    }
    Self* appendEndLine() {
        textLayer_.appendEndLine();
        return self();
    }
    Self* deleteLine(int index) {
        textLayer_.removeLine(static_cast<uint16_t>(index));
        return self();
    }
    Self* deleteText(int start, int count) {
        textLayer_.deleteString(start, count);
        return self();
    }
    Self* clearText() {
        textLayer_.clearString();
        return self();
    }

protected:
    using RichTextHolder::RichTextHolder;

private:
    Self* self() { return static_cast<Self*>(this); }
};

}  // namespace vl
