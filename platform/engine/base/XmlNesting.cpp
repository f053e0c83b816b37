#include "platform/engine/base/XmlNesting.h"

#include <tinyxml.h>

#include <algorithm>

#include "platform/engine/base/Log.h"

// The parser's own parse of one element, and the one that the element's table of virtual functions calls instead, as
// the linker's wrap of that name makes it (cmake/Dependencies.cmake). The parser calls it only through that table,
// once for each element, both for the elements at the top of a document and for those inside another.
const char* parseElementUnbounded(
    TiXmlElement* element, const char* at, TiXmlParsingData* data,
    TiXmlEncoding encoding) __asm__("__real__ZN12TiXmlElement5ParseEPKcP16TiXmlParsingData13TiXmlEncoding");

extern "C" const char* __wrap__ZN12TiXmlElement5ParseEPKcP16TiXmlParsingData13TiXmlEncoding(TiXmlElement* element,
                                                                                            const char* at,
                                                                                            TiXmlParsingData* data,
                                                                                            TiXmlEncoding encoding) {
    // The element and those above it that are open: the parser gives an element its parent before it parses it, and
    // none deeper than the bound is ever begun, so this walk is as short as the bound.
    int depth = 0;
    TiXmlNode* top = element;
    for (TiXmlNode* node = element; node; node = node->Parent()) {
        depth += node->ToElement() ? 1 : 0;
        top = node;
    }
    TiXmlDocument* document = top->ToDocument();
    auto* nesting = document ? static_cast<engine::XmlNesting*>(document->GetUserData()) : nullptr;
    const bool allowed = nesting ? nesting->enter(depth) : depth <= engine::XmlNesting::kDeepestNesting;
    if (!allowed) {
        if (document) {
            document->SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, at, data, encoding);
        }
        return nullptr;  // every element above ends here too, with what it has read
    }
    return parseElementUnbounded(element, at, data, encoding);
}

namespace engine {

XmlNesting::XmlNesting(TiXmlDocument& document) {
    document.SetUserData(this);
}

bool XmlNesting::inEffect() {
    static const bool inEffect = [] {
        TiXmlDocument document;
        XmlNesting nesting(document);
        document.Parse("<a/>");
        if (nesting.deepest() != 1) {
            log("The XML parser's elements do not pass the bound of their nesting: no XML document is read");
            return false;
        }
        return true;
    }();
    return inEffect;
}

bool XmlNesting::enter(int depth) {
    deepest_ = std::max(deepest_, depth);
    return depth <= kDeepestNesting;
}

int XmlNesting::depthOf(const TiXmlDocument& document) {
    int deepest = 0;
    int depth = 0;
    const TiXmlElement* element = document.FirstChildElement();
    while (element) {
        ++depth;
        deepest = std::max(deepest, depth);
        if (const TiXmlElement* child = element->FirstChildElement()) {
            element = child;
            continue;
        }
        // Up to the nearest element that has a next sibling.
        while (element && !element->NextSiblingElement()) {
            const TiXmlNode* parent = element->Parent();
            element = parent ? parent->ToElement() : nullptr;
            --depth;
        }
        if (element) {
            element = element->NextSiblingElement();
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine
