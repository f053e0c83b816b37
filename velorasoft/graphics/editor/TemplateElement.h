#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vl {
class XMLNode;
}

namespace vl_vista2d {

/// An element of an effect or avatar template, whose values are the texts of its children. Asking for a child that is
/// not there logs its name, clears a flag that the whole document shares, and reads as empty; so a reader takes what
/// it needs and looks at the flag once, at its end.
class TemplateElement {
public:
    TemplateElement(const vl::XMLNode* node, bool* complete) : node_(node), complete_(complete) {}

    /// Null for an element that is missing.
    const vl::XMLNode* node() const { return node_; }
    std::string name() const;
    std::string attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const;

    /// For what is optional: null when absent, and the document stays complete.
    const vl::XMLNode* find(std::string_view name) const;

    TemplateElement child(std::string_view name) const;
    std::vector<TemplateElement> children() const;

    std::string text(std::string_view name) const;
    int integer(std::string_view name) const;
    float real(std::string_view name) const;
    bool flag(std::string_view name) const;

private:
    const vl::XMLNode* node_;
    bool* complete_;
};

}  // namespace vl_vista2d
