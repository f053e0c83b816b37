#pragma once

#include <string>

#include "velorasoft/graphics/node/VLNode.h"
#include "velorasoft/graphics/values/Color.h"

namespace vl {

/// The state of a bordered label, for scripts that create one. It draws nothing: `engine::Label` shows text.
class VLLabel : public VLNode {
public:
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithStringCBG(const std::string& text, const std::string& fontName, float fontSize, int borderWidth,
                           Color textColor, Color borderColor);

    virtual void setString(const std::string& text) { text_ = text; }
    virtual const std::string& getString() const { return text_; }
    /// Has no effect.
    void setColor(const Color&) {}

private:
    std::string fontName_;
    std::string text_;
    float fontSize_ = 0;
    int32_t borderWidth_ = 0;
    Color borderColor_;
    Color textColor_;
};

}  // namespace vl
