/*
 * Copies XML text into a tree of nodes that own their children, and caches such trees by path. The
 * buffer, text and file readers all end in `parse`, where TinyXML builds a document of its own,
 * the nesting is checked and the elements are then copied, so no node points into TinyXML's
 * memory. Typed readers convert the stored text at each call and keep no converted value.
 */
#include "velorasoft/core/documents/XMLNode.h"

#include <tinyxml.h>

#include <algorithm>

#include "platform/engine/base/XmlNesting.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringNumber.h"

namespace vl {
namespace {

// Recurses once for each level of elements and checks no depth itself: `parse` must have refused a
// text that nests too deep before calling it. An element without text keeps an empty value.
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

}  // namespace

XMLNode::Parsed XMLNode::parse(const char* text) {
    Parsed parsed;
    // Without the nesting limit in effect nothing is parsed at all: the result has a null root and
    // both counts at 0.
    if (!text || !engine::XmlNesting::inEffect()) {
        return parsed;
    }
    // The parser steps over a whole UTF-8 sequence on seeing its lead byte, so a text that is cut in the middle of
    // one needs more than one final zero.
    constexpr size_t kLongestSequence = 4;
    const std::string padded = text + std::string(kLongestSequence, '\0');
    TiXmlDocument document;
    engine::XmlNesting nesting(document);
    document.Parse(padded.c_str());
    parsed.deepest = nesting.deepest();
    parsed.built = engine::XmlNesting::depthOf(document);
    const TiXmlElement* root = document.RootElement();
    // A refused document may still hold the elements built before the limit was met; they are
    // dropped here, so a cut tree is not taken for a whole one.
    if (root && !nesting.refused()) {
        parsed.root = parseInternal(*root);
    }
    return parsed;
}

std::unique_ptr<XMLNode> XMLNode::parseFromBuffer(const char* text) {
    return parse(text).root;
}
std::unique_ptr<XMLNode> XMLNode::parseFromText(const std::string& text) {
    return parseFromBuffer(text.c_str());
}

std::unique_ptr<XMLNode> XMLNode::parseFromFile(const std::string& path) {
    // The text is copied into a string before the loaded data, a temporary, goes away at the end
    // of the statement.
    return parseFromText(std::string(loadData(path).text()));
}

// `child` must not be null. The returned pointer outlives later additions, since the vector moves
// the owning pointers and not the nodes.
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
    // The projection reaches `name_` through each owning pointer, so the children are compared by
    // name, in order, and the first match wins.
    const auto found = std::ranges::find(children_, name, &XMLNode::name_);
    return found == children_.end() ? nullptr : found->get();
}

const std::string& XMLNode::getAttribute(std::string_view name) const {
    // One shared empty string lets an absent attribute be returned by reference, and the typed
    // readers below then convert an empty text.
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

// Tags stand at `depth` tabs, the value and the children at one more: at depth 1 the tags get one
// tab and the value two. Attributes come out in the map's name order, not the document's.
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
    // Only a parsed root is stored, so a path that failed is tried again at the next call.
    return root ? (roots_[path] = std::move(root)).get() : nullptr;
}

void XmlNodeManage::removeXmlNodeForKey(const std::string& path) {
    roots_.erase(path);
}

void XmlNodeManage::removeXmlNode(const XMLNode* root) {
    // Compares addresses only and does not read `root`; a pointer that the cache does not hold
    // removes nothing.
    std::erase_if(roots_, [root](const auto& entry) { return entry.second.get() == root; });
}

void XmlNodeManage::removeAllXmlNodes() {
    roots_.clear();
}

}  // namespace vl
