#include "Classes/social/records/ChatMarkup.h"

#include <algorithm>

#include "Classes/app/config/PublicConst.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringFormat.h"
#include "velorasoft/text/AttributedString.h"

namespace velora::chat_markup {
namespace {

constexpr size_t kCodeLength = 3;
constexpr float kLargestLetters = 32;
constexpr const char* kUsualFace = "song";

bool staysInPacks(const std::string& path) {
    return !path.starts_with('/') && path.find("..") == std::string::npos && path.find("://") == std::string::npos;
}

bool isPicture(const std::string& path) {
    return (path.ends_with(".png") || path.ends_with(".jpg")) && staysInPacks(path) && vl::existData(path);
}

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
    for (size_t at = 0; at + kCodeLength <= text.size(); ++at) {
        if (at < runStart || text[at] != '/') {
            continue;
        }
        const int index = PublicConst::getInstance()->getFaceIndex(static_cast<int8_t>(text[at + 1]),
                                                                   static_cast<int8_t>(text[at + 2]));
        if (const std::string element = index < 0 ? "" : face(index); !element.empty()) {
            endRun(at);
            markup += element;
            runStart = at + kCodeLength;
        }
    }
    endRun(text.size());
    return markup;
}

std::string colorText(int rgb) {
    return vl::stringFormat("FF{0%06X}", rgb & 0xFFFFFF);
}

std::string roleLink(const std::string& name, int32_t roleId, int sameServer) {
    return vl::stringFormat("name={0%s}|r={1%d}|ser={2%d}|", name, roleId, sameServer);
}

// Keys are matched at the start of a field: a plain search would find the "r=" of a name such as "Ker=5" and act on
// role 5.
std::string linkValue(const std::string& link, std::string_view key) {
    for (size_t start = 0, end; (end = link.find('|', start)) != std::string::npos; start = end + 1) {
        if (const std::string field = link.substr(start, end - start); field.starts_with(key)) {
            return field.substr(key.size());
        }
    }
    return {};
}

std::unique_ptr<vl::AttributedString> buildUntrusted(const std::string& markup) {
    auto text = vl::AttributedString::createFromMarkup(markup);
    // A line may be as long as a frame, most often in one style: only a style that must change is copied, and a
    // picture is looked for once while the same one repeats.
    std::string lastImage;
    bool lastIsPicture = false;
    for (uint16_t index = 0; text && index < text->length(); ++index) {
        const vl::TextAttribute& style = text->getAttributes()[index];
        if (!style.image.empty() && style.image != lastImage) {
            lastIsPicture = isPicture(style.image);
            lastImage = style.image;
        }
        const bool dropImage = !style.image.empty() && !lastIsPicture;
        const bool faceOutside = !staysInPacks(style.face);
        const float size = std::clamp(style.size, 1.0f, kLargestLetters);
        if (!dropImage && !faceOutside && size == style.size) {
            continue;
        }
        vl::TextAttribute fixed = style;
        if (dropImage) {
            fixed.image.clear();
        }
        if (faceOutside) {
            fixed.face = kUsualFace;
        }
        fixed.size = size;
        text->setAttribute(index, 1, fixed);
    }
    return text;
}

}  // namespace velora::chat_markup
