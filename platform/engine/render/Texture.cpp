/*
 * Loads pictures, texts, raw pixels and compressed containers into GL textures and brings them
 * back after a lost context. Each load records its source and description, then uploads at once on
 * the GL thread or leaves `uploadPending_` for the first bind. Every upload passes through
 * `makeName`, which drops the old names and enters the texture in a registry shared by all
 * textures. `restoreAll` empties that registry and makes each texture load its file, render its
 * text or upload its kept pixels again.
 */
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>
#include <unordered_set>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Resources.h"
#include "platform/engine/render/Vertex.h"

namespace engine {

namespace {

// Atomic because pictures may be loaded on several threads while it is changed.
std::atomic<PixelFormat> defaultAlphaFormat = PixelFormat::RGBA8888;

/// The textures that have been uploaded, which are those that a lost context takes away.
struct Registry {
    // Recursive because `restoreAll` holds it while `restore` leads to `makeName`, which locks it
    // again on the same thread.
    std::recursive_mutex mutex;
    std::unordered_set<Texture*> textures;
};

Registry& registry() {
    // Never destroyed, so the destructor of a texture in a static object can still lock it at
    // exit.
    static auto& instance = *new Registry;
    return instance;
}

ImageFormat formatOf(std::string_view path) {
    constexpr std::pair<std::string_view, ImageFormat> kEndings[] = {
        {".png", ImageFormat::Png},  {".jpg", ImageFormat::Jpeg},  {".jpeg", ImageFormat::Jpeg},
        {".tif", ImageFormat::Tiff}, {".tiff", ImageFormat::Tiff},
    };
    for (const auto& [ending, format] : kEndings) {
        // The comparison is case-sensitive: "a.PNG" gives `Unknown`.
        if (path.ends_with(ending)) {
            return format;
        }
    }
    return ImageFormat::Unknown;
}

int powerOfTwoFor(int side) {
    // Rounds up and keeps exact powers: 300 becomes 512, 512 stays 512, and 0 becomes 1.
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(side)));
}

PixelFormat formatFor(const Image& image) {
    if (!image.hasAlpha()) {
        return PixelFormat::RGB888;
    }
    const PixelFormat format = defaultAlphaFormat;
    const bool packed =
        format == PixelFormat::RGBA4444 || format == PixelFormat::RGB5A1 || format == PixelFormat::RGB565;
    // Any other default than the three packed formats falls back to RGBA8888.
    return packed ? format : PixelFormat::RGBA8888;
}

/// Repeats the picture's last column and row in the padding, where filtering would otherwise mix in black.
void extendEdges(std::vector<uint8_t>& pixels, size_t pixelSize, size_t stride, size_t width, size_t height) {
    // With 5 pixels of 4 bytes in a stride of 32, `used` is 20 and bytes 16 to 19 of each row are
    // copied to 20 to 23. One extra pixel is enough, as linear filtering at the edge reaches no
    // farther than the neighbouring texel.
    const size_t used = width * pixelSize;
    for (size_t row = 0; row < height && used < stride; ++row) {
        uint8_t* end = &pixels[row * stride + used];
        std::copy_n(end - pixelSize, pixelSize, end);
    }
    // Done after the columns, so that the copied row brings the corner pixel along.
    if (height * stride < pixels.size()) {
        std::copy_n(&pixels[(height - 1) * stride], stride, &pixels[height * stride]);
    }
}

}  // namespace

Texture::Texture() = default;

Texture::~Texture() {
    // Leaving the registry under its lock keeps `restoreAll` from meeting a destroyed texture.
    const std::scoped_lock lock(registry().mutex);
    registry().textures.erase(this);
    deleteNames();
}

PixelFormat Texture::getDefaultAlphaPixelFormat() {
    return defaultAlphaFormat;
}

void Texture::setDefaultAlphaPixelFormat(PixelFormat format) {
    defaultAlphaFormat = format;
}

void Texture::restoreAll() {
    const std::scoped_lock lock(registry().mutex);
    // The set is taken out first because `makeName` inserts into the registry during the loop,
    // which could invalidate iterators over it.
    for (Texture* texture : std::exchange(registry().textures, {})) {
        texture->restore();
    }
}

void Texture::restore() {
    deleteNames();
    // Works on a copy, since the init methods assign `source_` and would otherwise overwrite the
    // very path or text they were passed by reference.
    if (const Source source = source_; const auto* file = std::get_if<FileSource>(&source)) {
        if (!initWithFile(file->path)) {
            log("Texture: cannot load %s again", file->path.c_str());
        }
    } else if (const auto* text = std::get_if<TextSource>(&source)) {
        initWithStringCBG(text->text, text->style);
    } else if (!pixels_.empty()) {
        upload();
    }
}

bool Texture::initWithFile(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    const ResourceHooks& hooks = resourceHooks();
    const std::string file = hooks.redirectTextureFile ? hooks.redirectTextureFile(path) : path;
    // The container hook has the first try; null from it means that the file is loaded as an
    // ordinary picture.
    if (auto data = hooks.openCompressedImage ? hooks.openCompressedImage(file) : nullptr) {
        describe(*data);
        compressed_ = std::move(data);
        // Keeps the path as asked for, not the redirected one, so a restore goes through the
        // redirect hook again.
        source_ = FileSource{path};
        return uploadIfPossible();
    }

    const auto bytes = loadResource(file);
    Image image;
    if (!bytes || !image.initWithImageData(*bytes, formatOf(file))) {
        return false;
    }
    image.premultiplyAlpha();
    return takeImage(image, FileSource{path});
}

bool Texture::initWithCompressedData(CompressedImage& data) {
    describe(data);
    source_ = {};
    return uploadCompressed(data);
}

bool Texture::initWithImage(const Image& image) {
    return takeImage(image, {});
}

bool Texture::initWithStringCBG(const std::string& text, const TextStyle& style) {
    Image image;
    return image.initWithText(text, style) && takeImage(image, TextSource{text, style});
}

bool Texture::showsText(const std::string& text, const TextStyle& style) const {
    const auto* source = std::get_if<TextSource>(&source_);
    return source && source->text == text && source->style == style;
}

bool Texture::initWithData(std::vector<uint8_t> pixels, PixelFormat format, int width, int height, Size contentSize) {
    if (width <= 0 || height <= 0 || std::max(width, height) > gl::maxTextureSize() || pixels.empty() ||
        pixels.size() != static_cast<size_t>(width) * height * bytesPerPixel(format)) {
        return false;
    }
    source_ = {};
    return takePixels(std::move(pixels), format, width, height, contentSize, false);
}

bool Texture::takeImage(const Image& image, Source source) {
    const int width = powerOfTwoFor(image.getWidth());
    const int height = powerOfTwoFor(image.getHeight());
    if (image.getData().empty()) {
        return false;
    }
    // Checked on the padded sides: a picture 2100 pixels wide needs 4096, and fails where the
    // limit is 2048.
    if (std::max(width, height) > gl::maxTextureSize()) {
        log("Texture: %d x %d pixels are more than the GPU takes", image.getWidth(), image.getHeight());
        return false;
    }
    const PixelFormat format = formatFor(image);
    std::vector<uint8_t> pixels = image.toTexturePixels(format, width, height);
    // Text is left alone: bordered labels draw their padding too.
    if (!std::holds_alternative<TextSource>(source)) {
        extendEdges(pixels, bytesPerPixel(format), pixels.size() / height, image.getWidth(), image.getHeight());
    }
    // Must be set before `takePixels`, because `upload` looks at it to decide whether the pixels
    // can be let go.
    source_ = std::move(source);
    return takePixels(std::move(pixels), format, width, height, {image.getWidth(), image.getHeight()},
                      image.isPremultipliedAlpha());
}

bool Texture::takePixels(std::vector<uint8_t> pixels, PixelFormat format, int width, int height, Size contentSize,
                         bool premultiplied) {
    pixels_ = std::move(pixels);
    // `upload` prefers `compressed_`, so a container still waiting from an earlier load would win
    // over these pixels.
    compressed_.reset();
    format_ = format;
    pixelsWide_ = width;
    pixelsHigh_ = height;
    contentSize_ = contentSize;
    premultiplied_ = premultiplied;
    program_ = shaders::get(shaders::kTextureVertexColor);
    return uploadIfPossible();
}

void Texture::describe(const CompressedImage& data) {
    pixels_ = {};
    format_ = data.getPixelFormat();
    pixelsWide_ = static_cast<int>(data.getPowW());
    pixelsHigh_ = static_cast<int>(data.getPowH());
    contentSize_ = {data.getWidth(), data.getHeight()};
    premultiplied_ = false;
    program_ = shaders::get(data.hasMask() ? shaders::kTextureVertexColorMasked : shaders::kTextureVertexColor);
}

bool Texture::uploadIfPossible() {
    // Off the GL thread this returns true with the upload still to come, so true then means
    // loaded, not yet uploaded. On the GL thread `makeName` clears the flag again.
    uploadPending_ = true;
    return !gl::isGlThread() || upload();
}

bool Texture::upload() {
    // Moved into a local so that the container is freed after this upload; a restore opens the
    // file anew.
    if (const auto data = std::move(compressed_)) {
        return uploadCompressed(*data);
    }
    makeName();
    gl::uploadPixels(format_, pixelsWide_, pixelsHigh_, pixels_.data());
    if (!std::holds_alternative<std::monostate>(source_)) {
        // Assigning a new vector gives the memory back, which `clear` would not. Without a source
        // the pixels stay, as they are the one thing to restore from.
        pixels_ = std::vector<uint8_t>();
    }
    return true;
}

bool Texture::uploadCompressed(CompressedImage& data) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    makeName();
    if (!data.initGLData(name_)) {
        return false;
    }
    if (data.hasMask()) {
        // The mask is made with unit 1 active, and unit 0 is made active again for the code that
        // follows.
        gl::activeTexture(GL_TEXTURE1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        maskName_ = gl::createTexture(filter_);
        data.initMaskGLData(maskName_);
        gl::activeTexture(GL_TEXTURE0);
    }
    return true;
}

void Texture::makeName() {
    // Must run before `contextNumber_` changes, since it compares the old number to tell whether
    // the names still exist.
    deleteNames();
    uploadPending_ = false;
    contextNumber_ = gl::contextNumber();
    gl::activeTexture(GL_TEXTURE0);
    name_ = gl::createTexture(filter_);

    const std::scoped_lock lock(registry().mutex);
    registry().textures.insert(this);
}

void Texture::deleteNames() {
    // Names from a lost context are just forgotten: in the new one the same numbers may belong to
    // other textures.
    if (contextNumber_ == gl::contextNumber()) {
        gl::deleteTexture(name_);
        gl::deleteTexture(maskName_);
    }
    name_ = maskName_ = 0;
}

bool Texture::updateRegion(int x, int y, int width, int height, std::span<const uint8_t> pixels) {
    const size_t pixelSize = bytesPerPixel(format_);
    // Subtracting from the side avoids the overflow that `x + width` could have. In a texture 64
    // wide with x at 60, the width may be at most 4. Empty `pixels_` rules out textures whose copy
    // was let go.
    if (pixels_.empty() || x < 0 || y < 0 || width <= 0 || height <= 0 || width > pixelsWide_ - x ||
        height > pixelsHigh_ - y || pixels.size() < pixelSize * width * height) {
        return false;
    }
    // The kept copy is changed first, so that a pending upload in `bindTexture` and a later
    // restore both include the new region.
    for (int row = 0; row < height; ++row) {
        std::copy_n(&pixels[pixelSize * width * row], pixelSize * width,
                    &pixels_[pixelSize * (static_cast<size_t>(y + row) * pixelsWide_ + x)]);
    }
    bindTexture();
    gl::uploadRegion(format_, x, y, width, height, pixels.data());
    return true;
}

void Texture::setAntialias(bool linear) {
    filter_ = linear ? GL_LINEAR : GL_NEAREST;
    // The mask comes first so that `bindTexture` leaves unit 0 active. Without names yet,
    // `filter_` is applied when `makeName` creates them.
    if (maskName_ != 0) {
        gl::activeTexture(GL_TEXTURE1);
        gl::bindTexture(maskName_);
        gl::setTextureFilter(filter_);
    }
    if (name_ != 0) {
        bindTexture();
        gl::setTextureFilter(filter_);
    }
}

void Texture::bindTexture() {
    // Comes before the names are read, as a pending upload replaces them.
    finishUpload();
    if (maskName_ != 0) {
        gl::activeTexture(GL_TEXTURE1);
        gl::bindTexture(maskName_);
    }
    gl::activeTexture(GL_TEXTURE0);
    gl::bindTexture(name_);
}

void Texture::finishUpload() {
    if (uploadPending_) {
        upload();
    }
}

void Texture::drawAtPointOpacity(Point point, float opacity) {
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128.
    const auto alpha = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    const Rect area(point, Size(pixelsWide_, pixelsHigh_));
    drawVertices(GL_TRIANGLE_STRIP, makeQuad(area, {0, 0, 1, 1}, Color4B::from(kWhite, alpha)), *this, kBlendStraight);
}

float Texture::getMaxS() const {
    // A picture 300 wide in a texture of 512 gives about 0.586; an empty texture gives 0 instead
    // of dividing by zero.
    return pixelsWide_ > 0 ? contentSize_.width / static_cast<float>(pixelsWide_) : 0;
}

float Texture::getMaxT() const {
    return pixelsHigh_ > 0 ? contentSize_.height / static_cast<float>(pixelsHigh_) : 0;
}

Rect Texture::toTexCoords(const Rect& area) const {
    // In a texture 256 wide, x 128 and width 64 become 0.5 and 0.25. The minimum of 1 keeps an
    // empty texture from dividing by zero.
    const float perX = 1 / static_cast<float>(std::max(pixelsWide_, 1));
    const float perY = 1 / static_cast<float>(std::max(pixelsHigh_, 1));
    return {area.origin.x * perX, area.origin.y * perY, area.size.width * perX, area.size.height * perY};
}

}  // namespace engine
