#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// The pieces of markup that the chat's writers and readers share; docs/chat.md shows them together.
namespace velora::chat_markup {

/// The faces below this are pictures. The next two stand for an attachment in the typed text.
inline constexpr int kPictureFaces = 32;
inline constexpr int kItemFace = 32;
inline constexpr int kPetFace = 33;

/// As it is typed: a slash and two characters.
std::string faceCode(int face);
/// `filler` is the character whose place the picture takes.
std::string faceImage(int face, const std::string& filler);
/// Turns each face code into what `face` gives, and each run between them into what `run` gives. A code for which
/// `face` gives nothing stays in its run, and so do the codes after the most pictures that a text shows
/// (`kMostPictures`, Classes/gameui/text/UntrustedMarkup.h).
std::string replaceFaces(const std::string& text, const std::function<std::string(int)>& face,
                         const std::function<std::string(const std::string&)>& run);

/// 0xRRGGBB as an opaque "FFRRGGBB".
std::string colorText(int rgb);

/// "name=Ann|r=5|ser=1|": the name whole, whatever signs it holds.
std::string roleLink(const std::string& name, int32_t roleId, int sameServer);
/// The value of a key such as "r=", up to the next "|", as `roleLink` wrote it. A key counts only at the start of a
/// field, not inside a name.
std::string linkValue(const std::string& link, std::string_view key);

}  // namespace velora::chat_markup
