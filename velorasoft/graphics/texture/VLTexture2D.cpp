/*
 * Turns files, images, text or raw pixels into a GL texture and draws quads and fans with it.
 * Image and compressed loads fill layout_ and one pending slot under the registry lock;
 * beginDataToGL uploads that at once on the GL thread and otherwise leaves it for beginRender. The
 * recipe kept by record lets reloadContext make the content again when no listener does so. Both
 * upload methods refuse while active_ is false, so an unloaded texture takes no GL memory. Draws
 * end either in the engine's batch, which takes single quads, or in drawDirectly.
 */
#include "velorasoft/graphics/texture/VLTexture2D.h"

#include <mutex>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture.h"
#include "velorasoft/graphics/texture/CompressedTextureData.h"
#include "velorasoft/graphics/texture/VLTexture2DManager.h"
#include "velorasoft/graphics/values/Lookup.h"
#include "velorasoft/graphics/values/Shapes.h"

namespace vl {

namespace gl = engine::gl;
using engine::PixelFormat;
using Kind = VLTexture2D::CreateInfo::Kind;

namespace {

/// By pixel format number; 12 is unused.
constexpr unsigned kBudgetBitsPerPixel[] = {32, 24, 16, 8, 8, 16, 16, 16, 8, 2, 24, 24, 0, 16};

// Neither filter reads mipmaps, which this class does not build; with a mipmap filter the texture
// would be incomplete and sample as black.
VLTexture2D::TexParameters parametersOf(bool linear, GLenum wrap) {
    const GLenum filter = linear ? GL_LINEAR : GL_NEAREST;
    return {filter, filter, wrap, wrap};
}

// An empty layout has sides of 0 and gets a share of 0 instead of a division by zero. 100 used of
// 128 gives 0.78125.
float shareOf(float used, unsigned whole) {
    return whole == 0 ? 0 : used / static_cast<float>(whole);
}

// The requested format counts only for images with alpha. An opaque image goes by its depth: 5
// bits per component give RGB565, 8 give RGB888. A8 would lose the colours, so RGBA8888 takes its
// place.
PixelFormat formatFor(const engine::Image& image, PixelFormat requested) {
    if (!image.hasAlpha()) {
        return image.getBitsPerComponent() < 8 ? PixelFormat::RGB565 : PixelFormat::RGB888;
    }
    return requested == PixelFormat::A8 ? PixelFormat::RGBA8888 : requested;
}

/// Makes the mask's texture unit the active one for the length of a scope.
struct OnMaskUnit {
    OnMaskUnit() { gl::activeTexture(VLTexture2DManager::getActiveMaskTexture()); }
    // Goes back to the normal unit, not to whichever was active before, so these scopes must not
    // be nested.
    ~OnMaskUnit() { gl::activeTexture(VLTexture2DManager::getActiveNormalTexture()); }
};

}  // namespace

// The decrement lets a power of two map to itself, and the shifts copy the highest set bit into
// all lower ones. 100 becomes 99, fills up to 127 and gives 128; 64 becomes 63 and gives 64. 0
// wraps to all ones and back to 0, as does anything above 2^31.
uint32_t vlNextPOT(uint32_t x) {
    --x;
    for (int shift = 1; shift <= 16; shift *= 2) {
        x |= x >> shift;
    }
    return x + 1;
}

AtomicInteger VLTexture2D::g_vlTextureCount;

// The content size is only reported, while the used size sets the texture coordinates at which
// drawing stops. 100 x 60 used in 128 x 64 gives 0.78125 and 0.9375.
VLTexture2D::Layout::Layout(PixelFormat pixelFormat, unsigned width, unsigned height, engine::Size contentSize,
                            engine::Size usedSize)
    : format(pixelFormat),
      pow2Width(width),
      pow2Height(height),
      content(contentSize),
      maxS(shareOf(usedSize.width, width)),
      maxT(shareOf(usedSize.height, height)) {}

VLTexture2D::VLTexture2D() : VLTexture2D(engine::Texture::getDefaultAlphaPixelFormat()) {}

// The texture is registered before it has content, so a reload of all textures can reach it from
// here on; with no listener and no recipe that changes nothing.
VLTexture2D::VLTexture2D(PixelFormat format, bool linear, GLenum wrap)
    : requestedFormat_(format), parameters_(parametersOf(linear, wrap)) {
    g_vlTextureCount.incrementAndGet();
    VLTexture2DManager::getInstance()->addTexture(this);
}

VLTexture2D::~VLTexture2D() {
    // Leaving the registry comes first, so that a walk over all textures can no longer pick this
    // one while it is torn down.
    VLTexture2DManager::getInstance()->removeTexture(this);
    engine::log("VLTexture2D::destory [%d] - %s \n", g_vlTextureCount.decrementAndGet(), getCreateRes().c_str());
    release();
}

// The recipe is recorded only once the load has worked, so a failed load keeps the former one for
// the next reload.
bool VLTexture2D::initWithImageFile(const std::string& path) {
    CreateInfo info;
    info.kind = Kind::File;
    info.path = VLTexture2DManager::getInstance()->redirectTextureFile(path);
    if (!loadFile(info.path)) {
        return false;
    }
    record(std::move(info));
    return true;
}

bool VLTexture2D::initWithImageFileAsync(const std::string& path) {
    CreateInfo info;
    info.kind = Kind::File;
    info.path = VLTexture2DManager::getInstance()->redirectTextureFile(path);
    // Recorded before the load, because run takes the path from createInfo_, and so that a file
    // that fails now is still known to a later reload.
    record(std::move(info));
    run(path);
    return true;
}

// The argument is ignored in favour of the recorded path, which has been redirected. If the
// content has since been recorded as another kind, nothing is loaded.
void VLTexture2D::run(const std::string&) {
    if (createInfo_.kind == Kind::File) {
        loadFile(createInfo_.path);
    }
}

// Compressed containers are tried first, and whatever is not one is decoded as an ordinary image.
// A null image makes initWithImageData answer false. The decoded image lives until the end of that
// call, by which time its pixels have been converted into a buffer of their own.
bool VLTexture2D::loadFile(const std::string& path) {
    if (auto payload = CompressedTextureData::createCompressedTextureDataWithFile(path)) {
        _formatTextureWithCompressed(std::move(payload));
        return true;
    }
    return initWithImageData(VLTexture2DManager::createImage(path).get());
}

bool VLTexture2D::initWithImage(const engine::Image* image) {
    if (!initWithImageData(image)) {
        return false;
    }
    CreateInfo info;
    info.kind = Kind::Image;
    info.image = image;
    record(std::move(info));
    return true;
}

// Each side is rounded up by itself, so 300 x 200 needs 512 x 256. Sizes beyond the GL limit are
// refused before any pixels are converted, which leaves the former content in place.
bool VLTexture2D::initWithImageData(const engine::Image* image) {
    if (!image) {
        return false;
    }
    const unsigned width = vlNextPOT(image->getWidth());
    const unsigned height = vlNextPOT(image->getHeight());
    const auto limit = static_cast<unsigned>(gl::maxTextureSize());
    return width <= limit && height <= limit && _formatTextureWithImage(*image, width, height);
}

// Goes past the pending slots straight to GL, so it must run on the GL thread, and it answers
// false while the texture is unloaded.
bool VLTexture2D::initWithData(const void* pixels, PixelFormat format, unsigned pow2Width, unsigned pow2Height,
                               engine::Size contentSize) {
    return _initGLData(pixels, Layout(format, pow2Width, pow2Height, contentSize, contentSize));
}

bool VLTexture2D::initWithLoader(VLTexture2DListener* listener) {
    // Kept even if the first fill fails, so that the next reload asks the listener again. Null
    // removes the former listener.
    listener_ = listener;
    return listener && listener->onContentReload(this);
}

bool VLTexture2D::initWithString(const std::string& text, const std::string& font, float size) {
    return initWithString(text, {}, engine::TextAlignment::Center, font, size);
}

bool VLTexture2D::initWithString(const std::string& text, engine::Size box, engine::TextAlignment alignment,
                                 const std::string& font, float size) {
    const engine::TextStyle plain;
    return initWithStringCBG(text, box, alignment, font, size, 0, plain.textColor, plain.borderColor);
}

bool VLTexture2D::initWithStringCBG(const std::string& text, engine::Size box, engine::TextAlignment alignment,
                                    const std::string& font, float size, int border, uint32_t textColor,
                                    uint32_t borderColor) {
    const auto image =
        VLTexture2DManager::createImage(text, box, alignment, font, size, border, textColor, borderColor);
    if (!image) {
        return false;
    }
    // The recipe holds the text and its style, not the image, which is gone when this method
    // returns.
    CreateInfo info;
    info.kind = Kind::Text;
    info.text = text;
    info.style = {font, size, box, alignment, engine::VerticalAlignment::Center, border, textColor, borderColor};
    record(std::move(info));
    return initWithImageData(image.get());
}

// A reload of all textures copies createInfo_ with this lock held. The lock is reentrant, because
// a rebuild comes here while that walk still owns it.
void VLTexture2D::record(CreateInfo info) {
    const std::scoped_lock lock(VLTexture2DManager::registryLock());
    createInfo_ = std::move(info);
}

bool VLTexture2D::_formatTextureWithImage(const engine::Image& image, unsigned pow2Width, unsigned pow2Height) {
    const PixelFormat format = formatFor(image, requestedFormat_);
    // The conversion runs before this method takes the lock, so that a loading thread holds it
    // only for the handover. An empty result changes nothing.
    std::vector<uint8_t> pixels =
        image.toTexturePixels(format, static_cast<int>(pow2Width), static_cast<int>(pow2Height));
    if (pixels.empty()) {
        return false;
    }
    const std::scoped_lock lock(VLTexture2DManager::registryLock());
    const engine::Size size(image.getWidth(), image.getHeight());
    layout_ = Layout(format, pow2Width, pow2Height, size, size);
    pendingPixels_ = std::move(pixels);
    // Only one slot may be filled. beginDataToGL handles the payload after the pixels, so one left
    // from an earlier load would replace this image.
    pendingPayload_.reset();
    beginDataToGL();
    return true;
}

void VLTexture2D::_formatTextureWithCompressed(std::unique_ptr<CompressedTextureData> payload) {
    const std::scoped_lock lock(VLTexture2DManager::registryLock());
    // Here content and used size may differ. A picture 200 wide that is stored in 100 of 128
    // columns reports a content width of 200, but its maxS is 0.78125. All of this is read before
    // the payload is moved away.
    layout_ = Layout(payload->getPixelFormat(), payload->getPowW(), payload->getPowH(),
                     {payload->getWidth(), payload->getHeight()}, {payload->getUsedW(), payload->getUsedH()});
    pendingPixels_ = std::vector<uint8_t>();
    pendingPayload_ = std::move(payload);
    beginDataToGL();
}

// Off the GL thread the slots stay filled for a later call. On it each slot is emptied into a
// local before its upload, so the memory is freed even when the upload is refused.
void VLTexture2D::beginDataToGL() {
    if (!gl::isGlThread()) {
        return;
    }
    if (const std::vector<uint8_t> pixels = std::exchange(pendingPixels_, {}); !pixels.empty()) {
        _initGLData(pixels.data(), layout_);
    }
    if (const std::unique_ptr<CompressedTextureData> payload = std::move(pendingPayload_)) {
        _initCompressedGLData(*payload);
    }
}

// Uploads only while there is no name, so it is cheap to call before each draw. A result of 0
// means that the draws will do nothing.
GLuint VLTexture2D::beginRender() {
    if (name_ == 0) {
        beginDataToGL();
    }
    return name_;
}

bool VLTexture2D::_initGLData(const void* pixels, const Layout& layout) {
    if (!active_) {
        return false;
    }
    // Also deletes a mask left from compressed content; otherwise drawDirectly would go on binding
    // it for an image that has none.
    deleteNames();
    name_ = makeBoundName();
    gl::uploadPixels(layout.format, static_cast<int>(layout.pow2Width), static_cast<int>(layout.pow2Height), pixels);
    // For pending pixels this assigns layout_ to itself; for initWithData it is the place where
    // the layout is set.
    layout_ = layout;
    // Every upload picks the stock program again, so one given to setShaderProgram must be set
    // anew afterwards.
    program_ = engine::shaders::get(engine::shaders::kTextureUniformColor);
    return true;
}

bool VLTexture2D::_initCompressedGLData(CompressedTextureData& payload) {
    if (!active_) {
        return false;
    }
    deleteNames();
    name_ = makeBoundName();
    payload.initGLData(name_);
    if (payload.hasMask()) {
        // makeBoundName binds on the active unit. On the mask's own unit it leaves the colour
        // image bound to the normal one.
        const OnMaskUnit unit;
        maskName_ = makeBoundName();
        payload.initMaskGLData(maskName_);
    }
    program_ = engine::shaders::get(payload.hasMask() ? engine::shaders::kTextureUniformColorMasked
                                                      : engine::shaders::kTextureUniformColor);
    return true;
}

// Leaves the new texture bound, as the uploads that follow need it, and notes the context so that
// deleteNames can tell whether the number is still its own.
GLuint VLTexture2D::makeBoundName() {
    GLuint name = 0;
    glGenTextures(1, &name);
    context_ = gl::contextNumber();
    gl::bindTexture(name);
    // A generated number becomes a texture only when first bound, so this test has to come after
    // the bind.
    if (!glIsTexture(name)) {
        engine::log("!!!!!!!!!!!!!!!!!!glIsTexture(%d)", static_cast<int>(name));
    }
    applyTexParameters();
    return name;
}

void VLTexture2D::deleteNames() {
    // In a newer context the same numbers may belong to other textures.
    if (context_ == gl::contextNumber()) {
        gl::deleteTexture(name_);
        gl::deleteTexture(maskName_);
    }
    // Cleared even if nothing was deleted, since a name of 0 tells beginRender and the draws that
    // there is no image.
    name_ = 0;
    maskName_ = 0;
}

// The recipe and the listener stay, and reload works from them. A second call does nothing.
void VLTexture2D::unload() {
    if (active_) {
        active_ = false;
        release();
    }
}

void VLTexture2D::reload() {
    if (!active_) {
        // Must be set first, because reloadContext and both uploads give up while it is false.
        active_ = true;
        reloadContext();
    }
}

// The listener has precedence, and the recipe is used only if there is none or it answers false.
// In an unchanged context the old names live until a new upload replaces them, so a failed rebuild
// keeps the picture.
void VLTexture2D::reloadContext() {
    if (!active_) {
        return;
    }
    if (context_ != gl::contextNumber()) {
        deleteNames();
    }
    if (!listener_ || !listener_->onContentReload(this)) {
        rebuildFrom(createInfo_);
    }
    beginDataToGL();
}

// Takes a copy, because the initialisers called here replace createInfo_ while their arguments
// still refer to the recipe.
void VLTexture2D::rebuildFrom(CreateInfo info) {
    const engine::TextStyle& style = info.style;
    switch (info.kind) {
        case Kind::File:
            initWithImageFile(info.path);
            break;
        case Kind::Image:
            // The recipe is already in place, so the variant that records nothing is enough. The
            // image is read again here and must still exist.
            initWithImageData(info.image);
            break;
        case Kind::Text:
            if (style.borderWidth > 0) {
                initWithStringCBG(info.text, style.box, style.alignment, style.fontName, style.fontSize,
                                  style.borderWidth, style.textColor, style.borderColor);
            } else {
                initWithString(info.text, style.box, style.alignment, style.fontName, style.fontSize);
            }
            break;
        case Kind::None:
            break;
    }
}

void VLTexture2D::release() {
    deleteNames();
    // Assigning a new vector gives the memory back, which clear would not.
    pendingPixels_ = std::vector<uint8_t>();
    pendingPayload_.reset();
}

// GL keeps these settings per texture, so each existing name is bound and changed. The stored copy
// serves names made later.
void VLTexture2D::setTexParameters(const TexParameters& parameters) {
    parameters_ = parameters;
    if (name_ != 0) {
        gl::bindTexture(name_);
        applyTexParameters();
    }
    if (maskName_ != 0) {
        const OnMaskUnit unit;
        gl::bindTexture(maskName_);
        applyTexParameters();
    }
}

// Replaces the wrap mode too, so a repeating texture is clamped from here on;
// setAntiAliasTexParameters does the same.
void VLTexture2D::setAliasTexParameters() {
    setTexParameters(parametersOf(false, GL_CLAMP_TO_EDGE));
}

void VLTexture2D::setAntiAliasTexParameters() {
    setTexParameters(parametersOf(true, GL_CLAMP_TO_EDGE));
}

void VLTexture2D::applyTexParameters() const {
    // Quads still queued with this texture would otherwise be drawn with the new settings.
    engine::batch::flush();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(parameters_.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(parameters_.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(parameters_.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(parameters_.wrapT));
}

void VLTexture2D::setShaderProgram(engine::ShaderProgram* program) {
    program_ = program;
}

unsigned VLTexture2D::bitsPerPixelForFormat() const {
    const unsigned* bits = elementAt(kBudgetBitsPerPixel, static_cast<int>(layout_.format));
    // Counts an image that is uploaded or whose raw pixels are waiting, and gives 0 for an empty
    // texture or an unlisted format.
    return bits && (name_ != 0 || !pendingPixels_.empty()) ? *bits : 0;
}

uint64_t VLTexture2D::getMemSize() const {
    // The first factor is widened so that the product cannot overflow 32 bits: 16384 x 16384 at 32
    // bits is 2^33. 1024 x 512 at 32 bits gives 2097152 bytes.
    return uint64_t{bitsPerPixelForFormat()} * layout_.pow2Width * layout_.pow2Height / 8;
}

// These two give an image's size from the layout: the destructor logs it, when the image may be gone.
std::string VLTexture2D::getCreateRes() const {
    switch (createInfo_.kind) {
        case Kind::File:
            return "File-" + createInfo_.path;
        case Kind::Image:
            return engine::format("Image-%ux%u", getContentW(), getContentH());
        case Kind::Text:
            return "String-" + createInfo_.text;
        case Kind::None:
            break;
    }
    return {};
}

std::string VLTexture2D::getCreateDesc() const {
    switch (createInfo_.kind) {
        case Kind::File:
            return "INIT_WithImageFile : " + createInfo_.path;
        case Kind::Image:
            return engine::format("INIT_WithImage : %u%u", getContentW(), getContentH());
        case Kind::Text:
            return "INIT_WithString : " + createInfo_.text;
        case Kind::None:
            break;
    }
    return {};
}

void VLTexture2D::drawAtPointOpacity(engine::Point point, float opacity) {
    // Multiplying the shares back gives the used size, such as 128 * 0.78125 = 100, so one texel
    // covers one unit whatever the content size says.
    const engine::Size used(static_cast<float>(layout_.pow2Width) * layout_.maxS,
                            static_cast<float>(layout_.pow2Height) * layout_.maxT);
    drawWhole({point, used}, opacity);
}

void VLTexture2D::drawInRect(const engine::Rect& rect) {
    drawWhole(rect, 1);
}

void VLTexture2D::drawWhole(const engine::Rect& rect, float opacity) {
    // The corners run in strip order: both at minimum y, then both at maximum y. The texture
    // coordinates end at maxS and maxT, which keeps the padding out of the picture.
    const float vertices[] = {rect.getMinX(), rect.getMinY(), rect.getMaxX(), rect.getMinY(),
                              rect.getMinX(), rect.getMaxY(), rect.getMaxX(), rect.getMaxY()};
    const float texCoords[] = {0, 0, layout_.maxS, 0, 0, layout_.maxT, layout_.maxS, layout_.maxT};
    const float color[] = {1, 1, 1, opacity};
    drawQuard(vertices, texCoords, color);
}

void VLTexture2D::drawQuard(const float* vertices, const float* texCoords, const float* color) {
    beginRender();
    drawQuards(vertices, texCoords, 1, color);
}

void VLTexture2D::drawQuards(const float* vertices, const float* texCoords, unsigned count, const float* color) {
    // All quads form one strip: with two of them, vertices 2, 3, 4 and 3, 4, 5 make triangles that
    // join them, unless the caller's vertices make these empty.
    drawVertices(GL_TRIANGLE_STRIP, vertices, texCoords, 0, 4 * count, color);
}

void VLTexture2D::drawQuardsBuffer(GLuint buffer, unsigned offset, unsigned count, const float* color) {
    constexpr uintptr_t kPairSize = 2 * sizeof(float);
    engine::batch::flush();  // it binds buffers of its own
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Each vertex is a position pair followed by a texture pair, 16 bytes in all, so a quad takes
    // 64. For offset 64, the second quad, positions start at 64 and texture coordinates at 72.
    drawDirectly(GL_TRIANGLE_STRIP, reinterpret_cast<const void*>(uintptr_t{offset}),
                 reinterpret_cast<const void*>(offset + kPairSize), 2 * kPairSize, 4 * count, color);
    // While a buffer is bound, GL takes the pointers of the other draws for offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void VLTexture2D::drawQuardsData(const _Quard_4V& quad, const float* color) {
    const _Quard_4V::Vertex* corners = quad.vertices;
    drawVertices(GL_TRIANGLE_STRIP, &corners->x, &corners->s, sizeof(_Quard_4V::Vertex), 4, color);
}

void VLTexture2D::drawFan(const float* vertices, const float* texCoords, unsigned vertexCount) {
    // Without a colour the program's tint uniform is left as it is.
    drawVertices(GL_TRIANGLE_FAN, vertices, texCoords, 0, vertexCount, nullptr);
}

void VLTexture2D::drawVertices(GLenum mode, const void* positions, const void* texCoords, GLsizei stride,
                               unsigned vertexCount, const float* color) {
    if (name_ == 0) {
        return;  // GL would show black.
    }
    // Only a lone quad can be queued. The casts hold because the pointers here lead to memory;
    // buffer offsets go to drawDirectly without passing this point.
    if (mode == GL_TRIANGLE_STRIP && vertexCount == 4 &&
        queueQuad(static_cast<const float*>(positions), static_cast<const float*>(texCoords), stride, color)) {
        return;
    }
    drawDirectly(mode, positions, texCoords, stride, vertexCount, color);
}

// Without a colour the tint would depend on the draw before, which a queued quad cannot know, so
// such quads are refused. The blend function is taken now, at the time of the call.
bool VLTexture2D::queueQuad(const float* positions, const float* texCoords, GLsizei stride, const float* color) {
    // The batch's programs read the texture on unit 0 and the mask on unit 1.
    if (!program_ || !color || VLTexture2DManager::getActiveNormalTexture() != GL_TEXTURE0 ||
        VLTexture2DManager::getActiveMaskTexture() != GL_TEXTURE1) {
        return false;
    }
    const engine::batch::State state{program_.get(),  name_, maskName_,
                                     gl::blendFunc(), true,  {color[0], color[1], color[2], color[3]}};
    return engine::batch::add(state, positions, texCoords, static_cast<size_t>(stride), 4);
}

void VLTexture2D::drawDirectly(GLenum mode, const void* positions, const void* texCoords, GLsizei stride,
                               unsigned vertexCount, const float* color) {
    // Checked again for drawQuardsBuffer, which does not come through drawVertices.
    if (name_ == 0) {
        return;
    }
    // What was queued earlier must be drawn first, or it would end up on top of this.
    engine::batch::flush();
    gl::enableAttributes(gl::kPositions | gl::kTexCoords);
    if (program_) {
        // The program has to be in use before its colour is set, since GL sets uniforms on the
        // current program.
        program_->use();
        if (color) {
            program_->setColor(color);
        }
    }
    if (maskName_ != 0) {
        // The scope ends before the colour image is bound, so that this goes to the normal unit
        // again.
        const OnMaskUnit unit;
        gl::bindTexture(maskName_);
    }
    gl::bindTexture(name_);
    gl::pointAttributes();
    glVertexAttribPointer(gl::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride, positions);
    glVertexAttribPointer(gl::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, stride, texCoords);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertexCount));
}

}  // namespace vl
