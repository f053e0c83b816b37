#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "velorasoft/text/TextAttribute.h"

namespace vl {

class XMLNode;

/// Rich text: UCS-4 characters, each with a style of its own. What would pass `kMaxLength` is not appended.
class AttributedString final {
public:
    static constexpr size_t kMaxLength = UINT16_MAX;

    AttributedString() = default;
    explicit AttributedString(char32_t character);
    explicit AttributedString(std::u32string_view text);
    AttributedString(std::u32string_view text, const TextAttribute& attribute);

    /// Builds the text of a parsed markup element (docs/formats/layouts.md).
    static std::unique_ptr<AttributedString> createFromXML(const XMLNode* element);
    /// Parses and builds markup; null when it holds no element. Markup nested deeper than a document may be is shown as
    /// the plain text between its tags.
    static std::unique_ptr<AttributedString> createFromMarkup(const std::string& markup);
    /// `text` as it stands in the markup, between its tags or inside an attribute's quotes: a player's name or a
    /// guild's that holds the markup's own characters is drawn as typed, not read as tags or as more attributes.
    static std::string escapeMarkup(std::string_view text);

    void append(const AttributedString& other);
    void append(std::u32string_view text, const TextAttribute& attribute);
    /// These continue in the style of the last character, or in white of size 12 when there is none.
    void append(std::u32string_view text);
    void append(char32_t character);

    /// Combines `attribute` into the style of every character, or of those of a range.
    void addAttribute(const TextAttribute& attribute, bool replaceLink);
    void addAttribute(const TextAttribute& attribute, int start, int count, bool replaceLink);
    /// False, with nothing changed, when the range passes the end.
    bool setAttribute(uint16_t start, uint16_t count, const TextAttribute& attribute);

    /// Erases the part of the range that lies inside the text.
    void deleteString(int start, int count);
    void clearString();

    uint16_t length() const { return static_cast<uint16_t>(text_.size()); }
    const std::u32string& toWString() const { return text_; }
    std::string toString() const;
    bool getTChar(uint16_t index, char32_t& out) const;
    bool getAttribute(uint16_t index, TextAttribute& out) const;
    const std::vector<TextAttribute>& getAttributes() const { return attributes_; }

private:
    size_t room() const { return kMaxLength - text_.size(); }

    std::u32string text_;
    std::vector<TextAttribute> attributes_;
};

/// Appends a markup element and everything inside it to `out`.
void internalBuildXML(AttributedString& out, const XMLNode* element, const TextAttribute& inherited);

}  // namespace vl
