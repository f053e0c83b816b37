#pragma once

#include <memory>
#include <string>

namespace vl {
class AttributedString;
}

namespace velora {

/// Builds markup that the server or another player wrote, the one way such a text reaches the screen: without pictures
/// that are missing, files outside the packs, and outsize letters. Markup nested deeper than a document may be is
/// shown as plain text. Null when it holds no element.
std::unique_ptr<vl::AttributedString> buildUntrustedMarkup(const std::string& markup);

}  // namespace velora
