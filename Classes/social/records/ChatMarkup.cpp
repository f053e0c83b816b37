#include "Classes/social/records/ChatMarkup.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/text/UntrustedMarkup.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora::chat_markup {
namespace {

constexpr size_t kCodeLength = 3;

}  // namespace

std::string faceCode(int face) {
    return "/" + PublicConst::getInstance()->FACE_INDEX[face];
}

std::string faceImage(int face, const std::string& filler) {
    return vl::stringFormat("<h img=\"face/ltbq_{0%d}.png\" color=\"ffffffff\">{1%s}</h>", face + 1, filler);
}

std::string replaceFaces(const std::string& text, const std::function<std::string(int)>& face,
                         const std::function<std::string(const std::string&)>& run) {
    std::string markup;
    size_t runStart = 0;
    const auto endRun = [&](size_t end) {
        if (end > runStart) {
            markup += run(text.substr(runStart, end - runStart));
        }
    };
    // Beyond the most pictures that a text shows the codes stay as they were typed: a line of a frame's length held
    // twenty thousand, a megabyte of markup.
    size_t expanded = 0;
    for (size_t at = 0; at + kCodeLength <= text.size() && expanded < kMostPictures; ++at) {
        if (at < runStart || text[at] != '/') {
            continue;
        }
        const int index = PublicConst::getInstance()->getFaceIndex(static_cast<int8_t>(text[at + 1]),
                                                                   static_cast<int8_t>(text[at + 2]));
        if (const std::string element = index < 0 ? "" : face(index); !element.empty()) {
            endRun(at);
            markup += element;
            runStart = at + kCodeLength;
            ++expanded;
        }
    }
    endRun(text.size());
    return markup;
}

std::string colorText(int rgb) {
    return vl::stringFormat("FF{0%06X}", rgb & 0xFFFFFF);
}

std::string roleLink(const std::string& name, int32_t roleId, int sameServer) {
    // The name's own bars and percent signs are written as "%7C" and "%25": a bar would end its field, and a name such
    // as "Ann|r=5" would make the link name role 5.
    std::string field;
    for (const char letter : name) {
        field += letter == '|' ? "%7C" : letter == '%' ? "%25" : std::string(1, letter);
    }
    return vl::stringFormat("name={0%s}|r={1%d}|ser={2%d}|", field, roleId, sameServer);
}

// Keys are matched at the start of a field: a plain search would find the "r=" of a name such as "Ker=5" and act on
// role 5.
std::string linkValue(const std::string& link, std::string_view key) {
    for (size_t start = 0, end; (end = link.find('|', start)) != std::string::npos; start = end + 1) {
        if (const std::string field = link.substr(start, end - start); field.starts_with(key)) {
            return vl::stringReplace(vl::stringReplace(field.substr(key.size()), "%7C", "|"), "%25", "%");
        }
    }
    return {};
}

}  // namespace velora::chat_markup
