/*
 * Has the host render a text and turns its answer into an `Image`. `initWithColorString` leaves
 * the image in `receiver`, calls the host, and `onTextBitmapRendered` fills that image before the
 * call returns.
 */
#include "platform/engine/render/TextBitmap.h"

#include "platform/engine/render/Image.h"
#include "platform/java/Java.h"

namespace engine {

namespace {
/// The image that waits for the host's answer.
thread_local Image* receiver = nullptr;
}  // namespace

void onTextBitmapRendered(int width, int height, std::vector<uint8_t> pixels) {
    // An answer that comes while no image waits is dropped. As `receiver` is per thread, the
    // answer must arrive on the thread that asked.
    if (receiver) {
        receiver->initWithPixels(std::move(pixels), width, height, true, true);
    }
}

bool Image::initWithText(const std::string& text, const TextStyle& style) {
    // The casts cut off fractions: a box width of 99.7 is passed as 99.
    return initWithColorString(text, static_cast<int>(style.box.width), static_cast<int>(style.box.height),
                               alignmentCode(style.alignment, style.verticalAlignment), style.fontName,
                               static_cast<int>(style.fontSize), style.borderWidth, style.textColor, style.borderColor);
}

bool Image::initWithColorString(const std::string& text, int width, int height, int alignment,
                                const std::string& fontName, int fontSize, int borderWidth, uint32_t textColor,
                                uint32_t borderColor) {
    fail();
    receiver = this;
    // Java has no unsigned int, so colours travel as the same 32 bits with a sign: 0xFFFFFFFF
    // becomes -1.
    java::call(kTextBitmapClass, "createTextBitmapWithBG", text, fontName, fontSize, alignment, width, height,
               borderWidth, static_cast<int32_t>(textColor), static_cast<int32_t>(borderColor));
    receiver = nullptr;
    // The host call's own result is not used; success is read from the height that the answer
    // left.
    return height_ > 0;
}

}  // namespace engine
