/*
 * Loads XML resources and reads typed values out of property lists. Text reaches TinyXML through
 * loadXmlResource, and PropertyList::load then keeps the parsed document in a shared File. A
 * PropertyList is a light view: a pointer to one dictionary element plus a share of that File, so
 * nested lists keep the document alive and report damage to the same flag. The readers look a key
 * up with find, check the element's name, and call reject when the value has the wrong shape.
 */
#include "platform/engine/render/Documents.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/XmlNesting.h"
#include "platform/engine/render/Resources.h"

namespace engine {

namespace {

// False for a null element, so results of find or FirstChildElement can be passed in unchecked.
bool isNamed(const TiXmlElement* element, std::string_view name) {
    return element && name == element->Value();
}

std::string_view textOf(const TiXmlElement& element) {
    const char* text = element.GetText();
    return text ? text : "";
}

std::optional<float> numberOf(const TiXmlElement* element) {
    // The name test also rules out null, so the element is only dereferenced when it exists.
    return isNamed(element, "real") || isNamed(element, "integer") ? parseNumber(textOf(*element)) : std::nullopt;
}

}  // namespace

std::unique_ptr<TiXmlDocument> loadXmlResource(const std::string& path, std::string_view rootName) {
    const auto bytes = loadResource(path);
    if (!bytes) {
        log("%s: cannot be read", path.c_str());
        return nullptr;
    }
    // The parser steps over a whole UTF-8 sequence at once, even one that the end of the file cuts short.
    constexpr size_t kLongestSequence = 4;
    std::string text(bytes->begin(), bytes->end());
    text.append(kLongestSequence, '\0');

    if (!XmlNesting::inEffect()) {
        log("%s: not read", path.c_str());
        return nullptr;
    }
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document->Error() || !isNamed(document->RootElement(), rootName)) {
        log("%s: damaged: %s", path.c_str(), document->Error() ? document->ErrorDesc() : "wrong root element");
        return nullptr;
    }
    return document;
}

// Copies the view because strtof needs a terminating zero. An end pointer still at the start means
// no digits (""), and one short of the terminator means trailing text ("12px"). The finite test
// refuses "inf", "nan" and values too large for a float, such as "1e999".
std::optional<float> parseNumber(std::string_view text) {
    const std::string terminated(text);
    char* end = nullptr;
    const float number = std::strtof(terminated.c_str(), &end);
    return end != terminated.c_str() && *end == '\0' && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

struct PropertyList::File {
    std::string path;
    std::unique_ptr<TiXmlDocument> document;
    bool damaged = false;
};

PropertyList::PropertyList(std::shared_ptr<File> file, const TiXmlElement* dictionary)
    : file_(std::move(file)), dictionary_(dictionary) {}

std::optional<PropertyList> PropertyList::load(const std::string& path) {
    auto document = loadXmlResource(path, "plist");
    if (!document) {
        return std::nullopt;
    }
    const TiXmlElement* root = document->RootElement()->FirstChildElement("dict");
    if (!root) {
        log("%s: damaged: no dictionary", path.c_str());
        return std::nullopt;
    }
    // Moving the document's owner does not move its nodes, so the root found above stays valid
    // inside the File.
    return PropertyList(std::make_shared<File>(File{path, std::move(document)}), root);
}

// Keys come in document order and repeated ones are kept, whereas find answers with the first
// match.
std::vector<std::string> PropertyList::keys() const {
    std::vector<std::string> result;
    for (auto* key = dictionary_->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        result.emplace_back(textOf(*key));
    }
    return result;
}

std::optional<PropertyList> PropertyList::dictionary(std::string_view key) const {
    const TiXmlElement* element = find(key);
    if (isNamed(element, "dict")) {
        // The nested view shares the File, so it may outlive this one, and damage found through it
        // shows in isDamaged here too.
        return PropertyList(file_, element);
    }
    reject(key);
    return std::nullopt;
}

void PropertyList::read(std::string_view key, bool& value) const {
    const TiXmlElement* element = find(key);
    if (isNamed(element, "true") || isNamed(element, "false")) {
        value = isNamed(element, "true");
    } else if (element) {
        reject(key);
    }
}

void PropertyList::read(std::string_view key, float& value) const {
    const TiXmlElement* element = find(key);
    if (const auto number = numberOf(element)) {
        value = *number;
    } else if (element) {
        reject(key);
    }
}

void PropertyList::read(std::string_view key, std::initializer_list<float*> values) const {
    const TiXmlElement* element = find(key);
    if (!element) {
        return;
    }
    const TiXmlElement* item = isNamed(element, "array") ? element->FirstChildElement() : nullptr;
    // Targets are filled while the array is walked, so a failure part way leaves the earlier ones
    // changed: with three targets and two numbers, two are written before the missing third is
    // rejected.
    for (float* value : values) {
        const auto number = numberOf(item);
        if (!number) {
            return reject(key);
        }
        *value = *number;
        item = item->NextSiblingElement();
    }
    // An element left over means the array is too long; by now the targets all have their values.
    if (item) {
        reject(key);
    }
}

std::string PropertyList::path(std::string_view key) const {
    const TiXmlElement* element = find(key);
    if (!isNamed(element, "string")) {
        if (element) {
            reject(key);
        }
        return {};
    }
    const std::string name(textOf(*element));
    const bool standsAlone = name.empty() || name.find("://") != std::string::npos;
    // For a list at "ui/menu.plist", "a.png" becomes "ui/a.png". Without a slash rfind gives npos,
    // which plus one wraps to 0, so the prefix is empty and the name stays as it is.
    return standsAlone ? name : file_->path.substr(0, file_->path.rfind('/') + 1) + name;
}

bool PropertyList::isDamaged() const {
    return file_->damaged;
}

const TiXmlElement* PropertyList::find(std::string_view key) const {
    for (auto* each = dictionary_->FirstChildElement("key"); each; each = each->NextSiblingElement("key")) {
        if (textOf(*each) == key) {
            // A property list stores key and value as neighbouring siblings. A last key without a
            // value gives null, just like an absent key.
            return each->NextSiblingElement();
        }
    }
    return nullptr;
}

void PropertyList::reject(std::string_view key) const {
    log("%s: damaged: bad value for %s", file_->path.c_str(), std::string(key).c_str());
    // Possible in a const method because the flag lives in the shared File, not in this view. It
    // is not cleared again.
    file_->damaged = true;
}

}  // namespace engine
