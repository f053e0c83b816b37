/*
 * Reads values from an XML element by child name and tolerates elements that are missing. The
 * typed readers go through `text`, and that through `child`, which is where a missing child is
 * noticed and the shared flag cleared. Elements made from this one carry the same flag pointer, so
 * the flag must outlive them all.
 */
#include "velorasoft/graphics/editor/TemplateElement.h"

#include "platform/engine/base/Log.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/text/StringNumber.h"

namespace vl_vista2d {

std::string TemplateElement::name() const {
    return node_ ? node_->getName() : std::string();
}

std::string TemplateElement::attribute(std::string_view name) const {
    return node_ ? node_->getAttribute(name) : std::string();
}

bool TemplateElement::hasAttribute(std::string_view name) const {
    return node_ && node_->isAttribute(name);
}

const vl::XMLNode* TemplateElement::find(std::string_view name) const {
    return node_ ? node_->findChild(name) : nullptr;
}

TemplateElement TemplateElement::child(std::string_view childName) const {
    const vl::XMLNode* found = find(childName);
    // Only the first missing child is logged, because the flag is already clear for later ones.
    // The result then has a null node, so a chain of calls can go on without a test at each step.
    if (!found && *complete_) {
        engine::log("template element <%s> lacks <%s>", name().c_str(), std::string(childName).c_str());
        *complete_ = false;
    }
    return {found, complete_};
}

// A missing element has no children, and asking for them leaves the flag as it is.
std::vector<TemplateElement> TemplateElement::children() const {
    std::vector<TemplateElement> elements;
    if (node_) {
        for (const auto& node : node_->children()) {
            elements.emplace_back(node.get(), complete_);
        }
    }
    return elements;
}

std::string TemplateElement::text(std::string_view name) const {
    const vl::XMLNode* node = child(name).node_;
    return node ? node->getValue() : std::string();
}

int TemplateElement::integer(std::string_view name) const {
    return vl::stringToInt(text(name));
}

float TemplateElement::real(std::string_view name) const {
    return vl::stringToFloat(text(name));
}

bool TemplateElement::flag(std::string_view name) const {
    return vl::stringToBool(text(name));
}

}  // namespace vl_vista2d
