#include "velorasoft/core/documents/XMLNode.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>

#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringNumber.h"

namespace vl {
namespace {

std::unique_ptr<XMLNode> parseInternal(const TiXmlElement& element) {
    auto node = std::make_unique<XMLNode>(element.Value());
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        node->setAttribute(attribute->Name(), attribute->Value());
    }
    if (const char* text = element.GetText()) {
        node->setValue(text);
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        node->addChild(parseInternal(*child));
    }
    return node;
}

bool isNameStart(char c) {
    // As the parser has it: any byte from 127 up counts as a letter, whatever the encoding.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_' || byte >= 127;
}

bool isNameCharacter(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool startsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix,
                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Walks a text as the XML parser reads it, one construct at a time, and keeps the depth of the elements open. A
/// region that the parser takes whole (a comment, a quoted value, a declaration's settings) is stepped over as it steps
/// over it, so that brackets inside it count for nothing here either, and so is what it reads as one character. Where
/// the parser would stop at an error, what follows is still counted: a depth past the error can only be too high, which
/// refuses a text that is broken anyway.
class NestingScan {
public:
    explicit NestingScan(std::string_view text) : text_(text) {}

    bool exceeds(int limit) {
        if (text_.starts_with(kByteOrderMark)) {
            encoding_ = Encoding::Utf8;
        }
        while (at_ < text_.size()) {
            if (text_[at_] != '<') {
                at_ = pastCharacter(at_, nullptr);
                continue;
            }
            const std::string_view rest = text_.substr(at_);
            if (startsWithFolded(rest, "<?xml")) {
                const bool topLevel = depth_ == 0;
                const std::string encoding = skipDeclaration();
                if (topLevel && encoding_ == Encoding::Unknown) {
                    // The document's first declaration sets how the rest is read, as the parser has it.
                    const bool utf8 =
                        encoding.empty() || startsWithFolded(encoding, "utf-8") || startsWithFolded(encoding, "utf8");
                    encoding_ = utf8 ? Encoding::Utf8 : Encoding::Legacy;
                }
            } else if (rest.starts_with("<!--")) {
                skipPast("-->");
            } else if (rest.starts_with("<![CDATA[")) {
                skipPast("]]>");
            } else if (rest.starts_with("</")) {
                depth_ = std::max(depth_ - 1, 0);
                skipPast(">");
            } else if (rest.size() > 1 && isNameStart(rest[1])) {
                if (++depth_ > limit) {
                    return true;
                }
                if (skipTag()) {
                    --depth_;
                }
            } else {
                skipPast(">");  // what the parser keeps as unknown, up to the first ">"
            }
        }
        return false;
    }

private:
    enum class Encoding { Unknown, Utf8, Legacy };

    /// Past the character that the parser reads at `at` in a text or a quoted value, whose value `value` takes when
    /// given: in UTF-8 a lead byte's whole sequence, whatever follows it, and a character reference up to its ";".
    /// Where the parser finds an error, and so reads no further, the end of the text.
    size_t pastCharacter(size_t at, std::string* value) const {
        const auto byte = static_cast<unsigned char>(text_[at]);
        if (encoding_ == Encoding::Utf8) {
            const size_t length = byte >= 0xC2 && byte <= 0xDF   ? 2
                                  : byte >= 0xE0 && byte <= 0xEF ? 3
                                  : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                 : 1;
            if (length > 1) {
                return std::min(at + length, text_.size());
            }
        }
        if (byte == '&' && at + 2 < text_.size() && text_[at + 1] == '#') {
            return pastReference(at, value);
        }
        if (value) {
            *value += text_[at];
        }
        return at + 1;
    }

    /// The parser takes the reference to the first ";" after it, and the digits as those that stand before that ";"
    /// back to the nearest "x" of a hexadecimal one or "#" of a decimal one: what lies before them, brackets included,
    /// is part of it.
    size_t pastReference(size_t at, std::string* value) const {
        const bool hexadecimal = text_[at + 2] == 'x';
        const size_t semicolon = text_.find(';', at + (hexadecimal ? 3 : 2));
        if (semicolon == kNone) {
            return text_.size();
        }
        unsigned long code = 0;
        unsigned long weight = 1;
        for (size_t digit = semicolon - 1; text_[digit] != (hexadecimal ? 'x' : '#'); --digit) {
            const char c = text_[digit];
            const int number = c >= '0' && c <= '9'                  ? c - '0'
                               : hexadecimal && c >= 'a' && c <= 'f' ? c - 'a' + 10
                               : hexadecimal && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                     : -1;
            if (number < 0) {
                return text_.size();
            }
            code += weight * static_cast<unsigned long>(number);
            weight *= hexadecimal ? 16 : 10;
        }
        if (value) {
            *value += static_cast<char>(code);  // outside UTF-8 the parser keeps the low byte
        }
        return semicolon + 1;
    }

    void skipPast(std::string_view end) {
        const size_t found = text_.find(end, at_ + 1);
        at_ = found == kNone ? text_.size() : found + end.size();
    }

    void skipQuoted(std::string* value) {
        const char quote = text_[at_];
        for (++at_; at_ < text_.size() && text_[at_] != quote;) {
            at_ = pastCharacter(at_, value);
        }
        at_ = std::min(at_ + 1, text_.size());
    }

    /// Past an element's start tag; true when it closes itself. Inside a tag a quote can only open a value, which the
    /// parser reads to the same quote: anything else there is an error, after which nothing counts.
    bool skipTag() {
        for (++at_; at_ < text_.size();) {
            const char c = text_[at_];
            if (c == '"' || c == '\'') {
                skipQuoted(nullptr);
            } else if (c == '>') {
                ++at_;
                return at_ >= 2 && text_[at_ - 2] == '/';
            } else {
                ++at_;
            }
        }
        return false;
    }

    /// The parser reads the settings "version", "encoding" and "standalone" with their quoted values, and steps over
    /// any other word to a space or a ">". Gives the last encoding named.
    std::string skipDeclaration() {
        std::string encoding;
        at_ += std::string_view("<?xml").size();
        while (at_ < text_.size() && text_[at_] != '>') {
            while (at_ < text_.size() && isSpace(text_[at_])) {
                ++at_;
            }
            const std::string_view rest = text_.substr(at_);
            if (startsWithFolded(rest, "version") || startsWithFolded(rest, "encoding") ||
                startsWithFolded(rest, "standalone")) {
                std::string value;
                if (!skipSetting(value)) {
                    at_ = text_.size();  // the parser gives up here
                    return encoding;
                }
                if (startsWithFolded(rest, "encoding")) {
                    encoding = std::move(value);
                }
            } else {
                while (at_ < text_.size() && text_[at_] != '>' && !isSpace(text_[at_])) {
                    ++at_;
                }
            }
        }
        at_ = std::min(at_ + 1, text_.size());
        return encoding;
    }

    /// A name, "=" and a value, quoted or up to a space, "/" or ">", which `value` takes. False where the parser finds
    /// an error.
    bool skipSetting(std::string& value) {
        while (at_ < text_.size() && isNameCharacter(text_[at_])) {
            ++at_;
        }
        while (at_ < text_.size() && isSpace(text_[at_])) {
            ++at_;
        }
        if (at_ >= text_.size() || text_[at_] != '=') {
            return false;
        }
        for (++at_; at_ < text_.size() && isSpace(text_[at_]);) {
            ++at_;
        }
        if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\'')) {
            skipQuoted(&value);
            return true;
        }
        while (at_ < text_.size() && !isSpace(text_[at_]) && text_[at_] != '/' && text_[at_] != '>') {
            if (text_[at_] == '"' || text_[at_] == '\'') {
                return false;
            }
            value += text_[at_++];
        }
        return true;
    }

    std::string_view text_;
    size_t at_ = 0;
    int depth_ = 0;
    Encoding encoding_ = Encoding::Unknown;
};

}  // namespace

bool XMLNode::nestsDeeperThan(std::string_view text, int depth) {
    return NestingScan(text).exceeds(depth);
}

std::unique_ptr<XMLNode> XMLNode::parseFromBuffer(const char* text) {
    if (!text || nestsDeeperThan(text, kDeepestNesting)) {
        return nullptr;
    }
    // The parser steps over a whole UTF-8 sequence on seeing its lead byte, so a text that is cut in the middle of
    // one needs more than one final zero.
    constexpr size_t kLongestSequence = 4;
    const std::string padded = text + std::string(kLongestSequence, '\0');
    TiXmlDocument document;
    document.Parse(padded.c_str());
    const TiXmlElement* root = document.RootElement();
    return root ? parseInternal(*root) : nullptr;
}

std::unique_ptr<XMLNode> XMLNode::parseFromText(const std::string& text) {
    return parseFromBuffer(text.c_str());
}

std::unique_ptr<XMLNode> XMLNode::parseFromFile(const std::string& path) {
    return parseFromText(std::string(loadData(path).text()));
}

XMLNode* XMLNode::addChild(std::unique_ptr<XMLNode> child) {
    child->parent_ = this;
    return children_.emplace_back(std::move(child)).get();
}

int XMLNode::getValueAsInt() const {
    return stringToInt(value_);
}

float XMLNode::getValueAsFloat() const {
    return stringToFloat(value_);
}

bool XMLNode::getValueAsBool() const {
    return stringToBool(value_);
}

uint32_t XMLNode::getValueAsHexU32() const {
    return stringHexToU32(value_);
}

uint64_t XMLNode::getValueAsU64() const {
    return stringToU64(value_);
}

XMLNode* XMLNode::findChild(std::string_view name) const {
    const auto found = std::ranges::find(children_, name, &XMLNode::name_);
    return found == children_.end() ? nullptr : found->get();
}

const std::string& XMLNode::getAttribute(std::string_view name) const {
    static const std::string kAbsent;
    const auto found = attributes_.find(name);
    return found == attributes_.end() ? kAbsent : found->second;
}

int XMLNode::getAttributeAsInt(std::string_view name) const {
    return stringToInt(getAttribute(name));
}

float XMLNode::getAttributeAsFloat(std::string_view name) const {
    return stringToFloat(getAttribute(name));
}

bool XMLNode::getAttributeAsBool(std::string_view name) const {
    return stringToBool(getAttribute(name));
}

uint32_t XMLNode::getAttributeAsHexU32(std::string_view name) const {
    return stringHexToU32(getAttribute(name));
}

std::string XMLNode::toString() const {
    std::string out;
    getString(out, 0);
    return out;
}

void XMLNode::getString(std::string& out, int depth) const {
    const std::string indent(std::max(depth, 0), '\t');
    out += indent + "<" + name_;
    for (const auto& [name, text] : attributes_) {
        out += " " + name + "=\"" + text + "\"";
    }
    out += ">\n";
    if (!value_.empty()) {
        out += indent + "\t" + value_ + "\n";
    }
    for (const auto& child : children_) {
        child->getString(out, depth + 1);
    }
    out += indent + "</" + name_ + ">\n";
}

XMLNode* XmlNodeManage::XmlNodeForKey(const std::string& path) const {
    const auto found = roots_.find(path);
    return found == roots_.end() ? nullptr : found->second.get();
}

XMLNode* XmlNodeManage::addXmlNode(const std::string& path) {
    if (XMLNode* cached = XmlNodeForKey(path)) {
        return cached;
    }
    std::unique_ptr<XMLNode> root = XMLNode::parseFromFile(path);
    return root ? (roots_[path] = std::move(root)).get() : nullptr;
}

void XmlNodeManage::removeXmlNodeForKey(const std::string& path) {
    roots_.erase(path);
}

void XmlNodeManage::removeXmlNode(const XMLNode* root) {
    std::erase_if(roots_, [root](const auto& entry) { return entry.second.get() == root; });
}

void XmlNodeManage::removeAllXmlNodes() {
    roots_.clear();
}

}  // namespace vl
