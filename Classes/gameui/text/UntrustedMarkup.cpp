#include "Classes/gameui/text/UntrustedMarkup.h"

#include <algorithm>

#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/text/AttributedString.h"

namespace velora {
namespace {

/// Letters larger than this are drawn at this size: each glyph is a picture, and one of a size of thousands took
/// megabytes and a frame of seconds.
constexpr float kLargestLetters = 32;
constexpr const char* kUsualFace = "song";

bool staysInPacks(const std::string& path) {
    return !path.starts_with('/') && path.find("..") == std::string::npos && path.find("://") == std::string::npos;
}

bool isPicture(const std::string& path) {
    return (path.ends_with(".png") || path.ends_with(".jpg")) && staysInPacks(path) && vl::existData(path);
}

std::unique_ptr<vl::AttributedString> madeSafe(std::unique_ptr<vl::AttributedString> text) {
    // A line may be as long as a frame, most often in one style: only a style that must change is copied, and a
    // picture is looked for once while the same one repeats.
    std::string lastImage;
    bool lastIsPicture = false;
    size_t pictures = 0;
    size_t lineBreaks = 0;
    for (uint16_t index = 0; text && index < text->length(); ++index) {
        if (text->toWString()[index] == U'\n' && ++lineBreaks > kMostLineBreaks) {
            text->deleteString(index, text->length() - index);
            break;
        }
        const vl::TextAttribute& style = text->getAttributes()[index];
        if (!style.image.empty() && style.image != lastImage) {
            lastIsPicture = isPicture(style.image);
            lastImage = style.image;
        }
        const bool dropImage = !style.image.empty() && (!lastIsPicture || ++pictures > kMostPictures);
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

}  // namespace

std::unique_ptr<vl::AttributedString> buildUntrustedMarkup(const std::string& markup) {
    return madeSafe(vl::AttributedString::createFromMarkup(markup));
}

std::unique_ptr<vl::AttributedString> buildUntrustedMarkup(const vl::XMLNode* element) {
    return element ? madeSafe(vl::AttributedString::createFromXML(element)) : nullptr;
}

}  // namespace velora
