#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/XmlNesting.h"

namespace vl {

/// An element of a parsed XML document, which owns its child elements. Typed readers follow StringNumber.h: an
/// absent or empty text is 0 or false, and a non-number is -1 as an int and 0 otherwise.
class XMLNode {
public:
    using Children = std::vector<std::unique_ptr<XMLNode>>;
    using Attributes = std::map<std::string, std::string, std::less<>>;

    /// More levels of elements than any document of the game holds. The parser and the tree recurse once a level, and
    /// a text from the server or another player may nest as deep as its frame allows, which a phone's stack does not:
    /// the parser itself reads no element deeper (platform/engine/base/XmlNesting.h).
    static constexpr int kDeepestNesting = engine::XmlNesting::kDeepestNesting;

    struct Parsed;
    /// The root, and what the parser met of the nesting. Malformed text gives whatever was built before the error.
    static Parsed parse(const char* text);
    /// Null when there is no root element, or when elements nest deeper than `kDeepestNesting`. Malformed text gives
    /// whatever was built before the error.
    static std::unique_ptr<XMLNode> parseFromBuffer(const char* text);
    static std::unique_ptr<XMLNode> parseFromText(const std::string& text);
    /// `path` is a data path (DataLoader.h).
    static std::unique_ptr<XMLNode> parseFromFile(const std::string& path);

    explicit XMLNode(std::string name) : name_(std::move(name)) {}
    XMLNode(const XMLNode&) = delete;
    XMLNode& operator=(const XMLNode&) = delete;

    XMLNode* addChild(std::unique_ptr<XMLNode> child);
    void setValue(std::string value) { value_ = std::move(value); }
    void setAttribute(const std::string& name, std::string text) { attributes_[name] = std::move(text); }

    const std::string& getName() const { return name_; }
    XMLNode* getParent() const { return parent_; }

    /// The text that comes first in the element, with its white space condensed.
    const std::string& getValue() const { return value_; }
    int getValueAsInt() const;
    float getValueAsFloat() const;
    bool getValueAsBool() const;
    uint32_t getValueAsHexU32() const;
    uint64_t getValueAsU64() const;

    /// In document order.
    const Children& children() const { return children_; }
    Children::const_iterator childBegin() const { return children_.begin(); }
    Children::const_iterator childEnd() const { return children_.end(); }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The first child of that name, or null.
    XMLNode* findChild(std::string_view name) const;

    const Attributes& attributes() const { return attributes_; }
    bool isAttribute(std::string_view name) const { return attributes_.contains(name); }
    /// Empty when absent.
    const std::string& getAttribute(std::string_view name) const;
    int getAttributeAsInt(std::string_view name) const;
    float getAttributeAsFloat(std::string_view name) const;
    bool getAttributeAsBool(std::string_view name) const;
    uint32_t getAttributeAsHexU32(std::string_view name) const;

    /// An indented dump for logs; nothing is escaped.
    std::string toString() const;
    void getString(std::string& out, int depth) const;

private:
    std::string name_;
    std::string value_;
    Attributes attributes_;
    XMLNode* parent_ = nullptr;
    Children children_;
};

struct XMLNode::Parsed {
    /// Null as `parseFromBuffer` gives it.
    std::unique_ptr<XMLNode> root;
    /// The most levels of elements that the parser had open at once, counted as it began each: past
    /// `kDeepestNesting` it began no deeper one and stopped, and `root` is null.
    int deepest = 0;
    /// The depth of the tree of elements that the parser built, the elements after the root included.
    int built = 0;
};

/// A cache of parsed documents by data path. A root stays valid until it is removed.
class XmlNodeManage {
public:
    /// The cached root, or null.
    XMLNode* XmlNodeForKey(const std::string& path) const;
    /// The cached root, parsed now if need be. A failure gives null and is not remembered.
    XMLNode* addXmlNode(const std::string& path);
    void removeXmlNodeForKey(const std::string& path);
    void removeXmlNode(const XMLNode* root);
    void removeAllXmlNodes();

private:
    std::map<std::string, std::unique_ptr<XMLNode>> roots_;
};

}  // namespace vl
