/*
 * Keeps numbered tile rectangles and draws them from textures that the derived class supplies.
 * `renderBegin` builds one quad per tile, in memory and in a GL buffer. The plain `render` draws
 * from those quads, while the stretched one works out its region on each call and goes through
 * `Graphics2D`. Every set is entered in a shared registry, through which `cleanAllGLBuffer` can
 * make all of them drop their buffers.
 */
#include "velorasoft/graphics/draw/ITiles.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/MatrixStack.h"
#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/draw/Quads.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"

namespace vl {

namespace {

struct Registry {
    // Guards `sets`, since tile sets may be built on any thread. It is not recursive, so
    // `cleanGLBuffer`, which is called with it held, must not lock it.
    std::mutex mutex;
    std::set<ITiles*> sets;
};

/// Never destroyed, because static objects own tile sets too.
Registry& s_totalTiles() {
    static auto* registry = new Registry;
    return *registry;
}

bool isReady(VLTexture2D* texture) {
    return texture && texture->beginRender() != 0;
}

}  // namespace

std::atomic<int> ITiles::s_totalITilesCount;

// A negative count is taken as 0. Each tile starts as an empty rectangle, and so inactive, until
// `setTile` fills it in.
ITiles::ITiles(std::string name, int count) : name_(std::move(name)), clips_(std::max(count, 0), {0, 0, 0, 0}) {
    engine::log("+ create Tiles :%d - %s ", ++s_totalITilesCount, name_.c_str());
    const std::scoped_lock lock(s_totalTiles().mutex);
    s_totalTiles().sets.insert(this);
}

ITiles::~ITiles() {
    engine::log("- delete Tiles :%d - %s ", --s_totalITilesCount, name_.c_str());
    const std::scoped_lock lock(s_totalTiles().mutex);
    s_totalTiles().sets.erase(this);
    cleanGLBuffer();
}

void ITiles::setTile(int index, int x, int y, int w, int h) {
    if (hasTile(index)) {
        // Quads already built are not touched; they stay as they are until the buffer is built
        // again.
        clips_[index] =
            Rectangle2D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    }
}

float ITiles::getWidth(int index) const {
    return getClipRect(index).width;
}

float ITiles::getHeight(int index) const {
    return getClipRect(index).height;
}

int ITiles::getCount() const {
    return static_cast<int>(clips_.size());
}

bool ITiles::isActive(int index) const {
    return getWidth(index) != 0 && getHeight(index) != 0;
}

Rectangle2D ITiles::getClipRect(int index) const {
    return hasTile(index) ? clips_[index] : Rectangle2D(0, 0, 0, 0);
}

bool ITiles::renderBegin(Graphics2D*) {
    initGLBuffer();
    return true;
}

void ITiles::render(Graphics2D* g, int index, float x, float y, int trans) {
    // A live buffer also means that `quads_` has been filled, with one entry per tile, so the
    // index below is within it.
    if (!hasTile(index) || !hasLiveBuffer()) {
        return;
    }
    const Source source = sourceOf(index);
    if (isReady(source.texture)) {
        const engine::ScopedTransform transform;
        // The stored quad starts at (0, 0), so the matrix alone places and turns it. The scoped
        // transform puts the matrix back.
        g->translate(x, y);
        vlTransform(g, source.width, source.height, trans);
        // The buffer's own quad, from the copy kept in memory, so that tiles of one texture draw in one call.
        source.texture->drawQuardsData(quads_[index], g->getRenderColor4F());
    }
}

void ITiles::render(Graphics2D* g, int index, float x, float y, float w, float h, int trans) {
    // An index out of range gets a source with no texture, which `isReady` turns away. No vertex
    // buffer is needed on this path.
    const Source source = hasTile(index) ? stretchedSourceOf(index) : Source();
    if (isReady(source.texture)) {
        const engine::ScopedTransform transform;
        g->translate(x, y);
        vlTransform(g, w, h, trans);
        // This changes the texture chosen in `g`, so a later draw that names none uses this one.
        g->drawImageRegionSize(source.texture, source.x, source.y, source.width, source.height, 0, 0, w, h);
    }
}

void ITiles::renderEnd(Graphics2D*) {}

uint64_t ITiles::getMemSize() const {
    uint64_t total = 0;
    for (const VLTexture2D* texture : textures()) {
        total += texture->getMemSize();
    }
    return total;
}

void ITiles::unload() {
    std::ranges::for_each(textures(), &VLTexture2D::unload);
}

void ITiles::reload() {
    std::ranges::for_each(textures(), &VLTexture2D::reload);
}

bool ITiles::isAnyTextureLoading() const {
    return std::ranges::any_of(textures(), &VLTexture2D::isAsyncLoading);
}

// Keeps the order of the slots but not their numbers, as empty ones are skipped. The slots still
// own the textures.
std::vector<VLTexture2D*> ITiles::existing(const std::vector<std::unique_ptr<VLTexture2D>>& slots) {
    std::vector<VLTexture2D*> textures;
    for (const auto& slot : slots) {
        if (slot) {
            textures.push_back(slot.get());
        }
    }
    return textures;
}

uint64_t ITiles::memSizeOf(const std::vector<std::unique_ptr<VLTexture2D>>& slots) {
    uint64_t total = 0;
    for (const auto& slot : slots) {
        total += slot ? slot->getMemSize() : 0;
    }
    return total;
}

// GL cannot be asked: a new context hands the same names out again.
bool ITiles::hasLiveBuffer() const {
    return buffer_ != 0 && bufferContext_ == engine::gl::contextNumber();
}

void ITiles::initGLBuffer() {
    // Without the context test a set would go on using a buffer that was lost with its old
    // context.
    if (!engine::gl::isGlThread() || hasLiveBuffer()) {
        return;
    }
    quads_.assign(clips_.size(), {});
    for (int index = getCount() - 1; index >= 0; --index) {
        // Runs for every tile, before its texture is looked at. A tile without one keeps an empty
        // quad, so that indices still match.
        checkTile(index);
        if (const Source s = sourceOf(index); s.texture) {
            initQuard4V(quads_[index], 0, 0, s.width, s.height, s.x, s.y, s.width, s.height, s.texture);
        }
    }
    glGenBuffers(1, &buffer_);
    bufferContext_ = engine::gl::contextNumber();
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(_Quard_4V)), quads_.data(),
                 GL_STATIC_DRAW);
    // Unbound again, because while a buffer is bound GL reads vertex pointers as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ITiles::cleanGLBuffer() {
    if (!engine::gl::isGlThread()) {
        return;
    }
    if (hasLiveBuffer()) {
        glDeleteBuffers(1, &buffer_);
    }
    // A buffer of an earlier context is only forgotten: its name may by now belong to another
    // buffer, which deleting would destroy. With 0 here, plain `render` draws nothing until the
    // next build.
    buffer_ = 0;
}

void ITiles::cleanAllGLBuffer() {
    const std::scoped_lock lock(s_totalTiles().mutex);
    std::ranges::for_each(s_totalTiles().sets, &ITiles::cleanGLBuffer);
}

}  // namespace vl
