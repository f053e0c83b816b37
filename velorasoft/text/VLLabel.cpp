/*
 * Stores a label's font, size, border, colours and text. The text goes last, through the virtual
 * `setString`, so an override runs with the other values already in place.
 */
#include "velorasoft/text/VLLabel.h"

namespace vl {

bool VLLabel::initWithString(const std::string& text, const std::string& fontName, float fontSize) {
    fontName_ = fontName;
    fontSize_ = fontSize;
    setString(text);
    return true;
}

bool VLLabel::initWithStringCBG(const std::string& text, const std::string& fontName, float fontSize, int borderWidth,
                                Color textColor, Color borderColor) {
    borderWidth_ = borderWidth;
    textColor_ = textColor;
    borderColor_ = borderColor;
    return initWithString(text, fontName, fontSize);
}

}  // namespace vl
