/*
 * Builds and edits text in which `text_[i]` is drawn in the style `attributes_[i]`; whatever
 * changes the length of one array changes the other alike, so their sizes stay equal. Markup is
 * parsed to an element tree, which `internalBuildXML` walks depth first, handing the combined
 * style down to the children. The constructors and the markup builder add their text through
 * `append`, which cuts it at `room()`.
 */
#include "velorasoft/text/AttributedString.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/text/StringConvert.h"

namespace vl {

namespace {

constexpr float kPlainTextSize = 12;
constexpr float kMarkupTextSize = 16;
constexpr const char* kMarkupFace = "song";

// Reads only what the element itself states; the inherited style comes in afterwards, through
// `combine`.
TextAttribute readMarkupAttribute(const XMLNode& element) {
    TextAttribute own;
    own.color.setARGB(element.getAttributeAsHexU32("color"));
    own.size = static_cast<float>(element.getAttributeAsInt("size"));
    own.face = element.getAttribute("face");
    own.link = element.getAttribute("link");
    own.image = element.getAttribute("img");
    own.underline = element.getAttributeAsBool("u");
    return own;
}

/// The characters between the tags, with the entities that the game writes read back.
std::string textBetweenTags(std::string_view markup) {
    constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string text;
    for (size_t at = 0; at < markup.size();) {
        if (markup[at] == '<') {
            const size_t close = markup.find('>', at);
            // A tag that is never closed swallows the rest of the text.
            at = close == std::string_view::npos ? markup.size() : close + 1;
            continue;
        }
        // Each entity is read back once, because `at` moves past it: "&amp;lt;" gives "&lt;", not
        // "<". An unknown entity matches nothing and is copied as typed.
        const auto* entity = std::ranges::find_if(
            kEntities, [&](const auto& known) { return markup.substr(at).starts_with(known.first); });
        if (entity != std::end(kEntities)) {
            text += entity->second;
            at += entity->first.size();
        } else {
            text += markup[at++];
        }
    }
    return text;
}

}  // namespace

void internalBuildXML(AttributedString& out, const XMLNode* element, const TextAttribute& inherited) {
    const TextAttribute effective = TextAttribute::combine(inherited, readMarkupAttribute(*element));
    // The element's own value goes in before its children's. An invalid combined style is not used
    // for it; the inherited one takes its place.
    out.append(StringConvert::utf8ToWS(element->getValue()), effective.isValid() ? effective : inherited);
    for (const auto& child : element->children()) {
        internalBuildXML(out, child.get(), effective);
    }
    // The separator follows the element's whole content, so a childless `p` with the value "ab"
    // adds "ab" and a space.
    if (element->getName() == "br") {
        out.append(U"\n", effective);
    } else if (element->getName() == "p") {
        out.append(U" ", effective);
    }
}

AttributedString::AttributedString(char32_t character) {
    append(character);
}

AttributedString::AttributedString(std::u32string_view text) {
    append(text);
}

AttributedString::AttributedString(std::u32string_view text, const TextAttribute& attribute) {
    append(text, attribute);
}

std::unique_ptr<AttributedString> AttributedString::createFromXML(const XMLNode* element) {
    auto text = std::make_unique<AttributedString>();
    internalBuildXML(*text, element, TextAttribute(COLOR_WHITE, kMarkupTextSize, kMarkupFace));
    return text;
}

std::unique_ptr<AttributedString> AttributedString::createFromMarkup(const std::string& markup) {
    const XMLNode::Parsed parsed = XMLNode::parse(markup.c_str());
    // The builder recurses once per nesting level, so markup beyond the limit is flattened here
    // instead of being walked.
    if (parsed.deepest > XMLNode::kDeepestNesting) {
        return std::make_unique<AttributedString>(StringConvert::utf8ToWS(textBetweenTags(markup)),
                                                  TextAttribute(COLOR_WHITE, kMarkupTextSize, kMarkupFace));
    }
    return parsed.root ? createFromXML(parsed.root.get()) : nullptr;
}

std::string AttributedString::escapeMarkup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        // Every character is looked at once, so text that is already escaped is escaped again:
        // "&lt;" becomes "&amp;lt;". Escape a text only once.
        if (character == '&') {
            escaped += "&amp;";
        } else if (character == '<') {
            escaped += "&lt;";
        } else if (character == '>') {
            escaped += "&gt;";
        } else if (character == '"') {
            escaped += "&quot;";
        } else if (character == '\'') {
            escaped += "&apos;";
        } else {
            escaped += character;
        }
    }
    return escaped;
}

void AttributedString::append(const AttributedString& other) {
    // By index, since `other` may be this string.
    const size_t count = std::min(other.text_.size(), room());
    // `count` was fixed before either array grew. When a string of 3 characters is appended to
    // itself, the loop below copies just the first 3 styles.
    text_.append(other.text_, 0, count);
    for (size_t i = 0; i < count; ++i) {
        attributes_.push_back(other.attributes_[i]);
    }
}

void AttributedString::append(std::u32string_view text, const TextAttribute& attribute) {
    // With 65530 characters present, `room()` is 5, so an append of 10 keeps its first 5. The
    // limit also keeps `length()` from wrapping in its 16 bits.
    text_.append(text.substr(0, room()));
    // Growing to the size of the text gives `attribute` to the new characters only; the earlier
    // ones keep their styles.
    attributes_.resize(text_.size(), attribute);
}

void AttributedString::append(std::u32string_view text) {
    // The conditional yields a copy, so the style passed on does not point into the vector that
    // `append` is about to resize.
    append(text, attributes_.empty() ? TextAttribute(COLOR_WHITE, kPlainTextSize, "") : attributes_.back());
}

void AttributedString::append(char32_t character) {
    append(std::u32string_view(&character, 1));
}

void AttributedString::addAttribute(const TextAttribute& attribute, bool replaceLink) {
    addAttribute(attribute, 0, length(), replaceLink);
}

void AttributedString::addAttribute(const TextAttribute& attribute, int start, int count, bool replaceLink) {
    // The sum is taken in 64 bits, so a huge `count` cannot overflow. A negative start loses the
    // part before the text: start -2 with count 5 reaches characters 0 to 2.
    const int64_t end = std::min<int64_t>(int64_t{start} + count, length());
    for (int i = std::max(start, 0); i < end; ++i) {
        attributes_[i].combine(attribute, replaceLink);
    }
}

bool AttributedString::setAttribute(uint16_t start, uint16_t count, const TextAttribute& attribute) {
    // Both operands are promoted to `int`, so the sum does not wrap at 16 bits.
    if (start + count > length()) {
        return false;
    }
    std::fill_n(attributes_.begin() + start, count, attribute);
    return true;
}

void AttributedString::deleteString(int start, int count) {
    if (start < 0 || start >= length() || count <= 0) {
        return;
    }
    // In a text of 5, start 3 and count 10 erase 2 characters.
    count = std::min(count, length() - start);
    text_.erase(start, count);
    attributes_.erase(attributes_.begin() + start, attributes_.begin() + start + count);
}

void AttributedString::clearString() {
    deleteString(0, length());
}

std::string AttributedString::toString() const {
    return StringConvert::wsToUTF8(text_);
}

bool AttributedString::getTChar(uint16_t index, char32_t& out) const {
    // On failure `out` keeps its former value.
    if (index >= length()) {
        return false;
    }
    out = text_[index];
    return true;
}

bool AttributedString::getAttribute(uint16_t index, TextAttribute& out) const {
    if (index >= length()) {
        return false;
    }
    out = attributes_[index];
    return true;
}

}  // namespace vl
