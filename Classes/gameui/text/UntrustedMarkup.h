#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace vl {
class AttributedString;
class XMLNode;
}  // namespace vl

namespace velora {

/// The most pictures (chat faces, icons) that one such text shows; the chat lets a player type 13 faces at most. Each
/// is drawn as a picture of its own, and a line of a frame's length held tens of thousands, for seconds.
constexpr size_t kMostPictures = 32;
/// The most line breaks of one such text: each starts a line laid out and drawn of its own, and what follows more of
/// them is not laid out, as what follows the most letters that a text shows is not.
constexpr size_t kMostLineBreaks = 64;

/// Builds markup that the server or another player wrote, the one way such a text reaches the screen: without pictures
/// that are missing or beyond the most, files outside the packs, outsize letters and what follows the most line breaks.
/// Markup nested deeper than a document may be is shown as plain text. Null when it holds no element.
std::unique_ptr<vl::AttributedString> buildUntrustedMarkup(const std::string& markup);
/// The same for an element of a document that the server sent, read already. Null without an element.
std::unique_ptr<vl::AttributedString> buildUntrustedMarkup(const vl::XMLNode* element);

}  // namespace velora
