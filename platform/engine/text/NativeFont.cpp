/*
 * Wraps a font object of the Java host, known by an integer handle that the destructor gives back.
 * Rendering a character is a call within a call: loadCharactor() points `loading` at a local glyph
 * and calls the host, whose answer onCharactorLoaded() writes there before the call returns.
 */
#include "platform/engine/text/NativeFont.h"

#include "platform/java/Java.h"

namespace engine {

namespace {
/// The glyph that waits for the host's answer.
Glyph* loading = nullptr;
}  // namespace

Ref<NativeFont> NativeFont::create() {
    const auto handle = java::call<int32_t>(kJavaClass, "createFont");
    return handle == 0 ? nullptr : Ref<NativeFont>::adopt(new NativeFont(handle));
}

NativeFont::~NativeFont() {
    java::call(kJavaClass, "destroyFont", handle_);
}

void NativeFont::setFont(const std::string& name, int size, bool bold) {
    constexpr bool kItalic = false;
    java::call(kJavaClass, "setFont", handle_, name, size, bold, kItalic);
    // Kept here so that asking for the height needs no call into Java.
    defaultHeight_ = static_cast<float>(java::call<int32_t>(kJavaClass, "getHeight", handle_));
}

std::optional<Glyph> NativeFont::loadCharactor(uint32_t code) {
    Glyph glyph;
    loading = &glyph;
    const bool made = java::call<bool>(kJavaClass, "loadCharactor", handle_, int32_t{static_cast<uint16_t>(code)});
    // The glyph is a local variable, so the pointer must not outlive this call; an answer at any
    // other time is ignored.
    loading = nullptr;
    return made ? std::optional(std::move(glyph)) : std::nullopt;
}

void NativeFont::onCharactorLoaded(std::span<const int32_t> pixels, int width) {
    if (!loading || width <= 0) {
        return;
    }
    // Rounds down, so an incomplete last row is dropped: 10 pixels at width 4 make 2 rows.
    const size_t rows = pixels.size() / width;
    loading->width = loading->advance = static_cast<float>(width);
    loading->height = static_cast<float>(rows);
    loading->pixels.clear();
    for (const int32_t argb : pixels.first(rows * width)) {
        loading->pixels.push_back(255);
        // Only the alpha is kept, over full luminance: 0x80FFFFFF becomes 255, 128.
        loading->pixels.push_back(static_cast<uint8_t>(static_cast<uint32_t>(argb) >> 24));
    }
}

}  // namespace engine
