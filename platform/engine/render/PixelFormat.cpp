/*
 * Uploads pixels to the bound texture after looking up GL's format, type and bytes per pixel in
 * one table. Both uploads first draw the waiting quads, which may still sample the old pixels, and
 * then set the row alignment for the length of the call. A format outside the table has size 0 and
 * uploads nothing.
 */
#include "platform/engine/render/PixelFormat.h"
#include "platform/engine/render/QuadBatch.h"

#include <GLES2/gl2.h>

#include <iterator>

namespace engine {

namespace {

struct Layout {
    GLenum format;
    GLenum type;
    int bytes;
};

/// In the order of `PixelFormat`.
constexpr Layout kLayouts[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE, 4},          {GL_RGB, GL_UNSIGNED_BYTE, 3},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},    {GL_ALPHA, GL_UNSIGNED_BYTE, 1},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE, 1},     {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2}, {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2},
};

const Layout* layoutOf(PixelFormat format) {
    const auto index = static_cast<size_t>(format);
    // PVRTC4 (8) and later fall past the eight rows and give null, as does a negative number,
    // which the cast makes huge.
    return index < std::size(kLayouts) ? &kLayouts[index] : nullptr;
}

/// Has GL read rows without padding for the length of a scope.
class TightRows {
public:
    explicit TightRows(const Layout& layout) {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previous_);
        // GL rounds each row up to this alignment. Five RGB888 pixels take 15 bytes, which an
        // alignment of 4 would read as 16, skewing later rows.
        glPixelStorei(GL_UNPACK_ALIGNMENT, layout.bytes == 3 ? 1 : layout.bytes);
    }
    ~TightRows() { glPixelStorei(GL_UNPACK_ALIGNMENT, previous_); }

private:
    GLint previous_ = 4;
};

}  // namespace

int bytesPerPixel(PixelFormat format) {
    const Layout* layout = layoutOf(format);
    return layout ? layout->bytes : 0;
}

void gl::uploadPixels(PixelFormat format, int width, int height, const void* pixels) {
    batch::flush();
    if (const Layout* layout = layoutOf(format)) {
        const TightRows rows(*layout);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout->format), width, height, 0, layout->format,
                     layout->type, pixels);
    }
}

void gl::uploadRegion(PixelFormat format, int x, int y, int width, int height, const void* pixels) {
    batch::flush();
    if (const Layout* layout = layoutOf(format)) {
        const TightRows rows(*layout);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layout->format, layout->type, pixels);
    }
}

}  // namespace engine
