#pragma once

#include <memory>
#include <string>

namespace vl {
class AttributedString;
class XMLNode;
}  // namespace vl

namespace velora {

/// Builds markup that the server or another player wrote, the one way such a text reaches the screen: without pictures
/// that are missing, files outside the packs, and outsize letters. Markup nested deeper than a document may be is
/// shown as plain text. Null when it holds no element.
std::unique_ptr<vl::AttributedString> buildUntrustedMarkup(const std::string& markup);
/// The same for an element of a document that the server sent, read already. Null without an element.
std::unique_ptr<vl::AttributedString> buildUntrustedMarkup(const vl::XMLNode* element);

}  // namespace velora
