#include "platform/engine/render/GlState.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/render/QuadBatch.h"

namespace engine::gl {

namespace {

constexpr GLuint kAttributeCount = 3;
constexpr size_t kUnitCount = 8;
/// What any phone can do, for a question that comes before the first context.
constexpr int kSafeTextureSize = 2048;

/// The state of a new context, and then what has been set in it.
struct Cache {
    unsigned attributes = 0;
    const void* attributeOwner = nullptr;
    GLenum unit = GL_TEXTURE0;
    std::array<GLuint, kUnitCount> textures{};
    GLuint program = 0;
    BlendFunc blend = kBlendOpaque;
    /// What GL has, which differs from `blend` only while quads wait.
    BlendFunc appliedBlend = kBlendOpaque;
} cache;

std::atomic<uint32_t> contexts;
std::atomic<std::thread::id> glThread;
std::atomic<int> textureSizeLimit = kSafeTextureSize;
std::atomic<bool> pvrtc;

std::mutex orphanMutex;
std::vector<GLuint> orphans;

bool hasExtension(std::string_view name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::string_view(extensions).find(name) != std::string_view::npos;
}

}  // namespace

void enableAttributes(unsigned attributes) {
    for (GLuint index = 0; index < kAttributeCount; ++index) {
        const unsigned flag = 1u << index;
        if ((attributes ^ cache.attributes) & flag) {
            attributes& flag ? glEnableVertexAttribArray(index) : glDisableVertexAttribArray(index);
        }
    }
    cache.attributes = attributes;
}

bool pointAttributes(const void* owner) {
    const bool stale = owner == nullptr || owner != cache.attributeOwner;
    cache.attributeOwner = owner;
    return stale;
}

void setBlendFunc(BlendFunc blend) {
    // Queued quads keep their own blend, which they set while they draw.
    cache.blend = blend;
    cache.appliedBlend = blend;
    // Always set: a context that another renderer shared may have changed it.
    glBlendFunc(blend.source, blend.destination);
}

BlendFunc blendFunc() {
    return cache.blend;
}

void noteBlendFunc(BlendFunc blend) {
    cache.blend = blend;
}

void applyBlendFunc(BlendFunc blend) {
    if (!(cache.appliedBlend == blend)) {
        cache.appliedBlend = blend;
        glBlendFunc(blend.source, blend.destination);
    }
}

void activeTexture(GLenum unit) {
    // Waiting quads set units of their own as they draw, and must not undo this choice afterwards.
    batch::flush();
    if (cache.unit != unit) {
        cache.unit = unit;
        glActiveTexture(unit);
    }
}

void bindTexture(GLuint name) {
    // First, since waiting quads bind textures of their own as they draw: the caller's binding must be the one that
    // stays for what it does next (an upload, a filter), even where GL had this texture bound before they waited.
    batch::flush();
    if (const size_t unit = cache.unit - GL_TEXTURE0; unit < kUnitCount) {
        if (cache.textures[unit] == name) {
            return;
        }
        cache.textures[unit] = name;
    }
    glBindTexture(GL_TEXTURE_2D, name);
}

GLuint createTexture(GLint filter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    bindTexture(name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    setTextureFilter(filter);
    return name;
}

void setTextureFilter(GLint filter) {
    batch::flush();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void deleteTexture(GLuint name) {
    if (name == 0) {
        return;
    }
    if (!isGlThread()) {
        const std::scoped_lock lock(orphanMutex);
        orphans.push_back(name);
        return;
    }
    batch::flush();
    std::ranges::replace(cache.textures, name, 0u);
    glDeleteTextures(1, &name);
}

void useProgram(GLuint program) {
    if (cache.program != program) {
        batch::flush();
        cache.program = program;
        glUseProgram(program);
    }
}

uint32_t contextNumber() {
    return contexts;
}

bool isGlThread() {
    return glThread.load() == std::this_thread::get_id();
}

int maxTextureSize() {
    return textureSizeLimit;
}

bool supportsPvrtc() {
    return pvrtc;
}

void adoptContext() {
    ++contexts;
    glThread = std::this_thread::get_id();
    cache = {};
    batch::forget();

    GLint limit = kSafeTextureSize;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    textureSizeLimit = limit;
    pvrtc = hasExtension("GL_IMG_texture_compression_pvrtc");

    const std::scoped_lock lock(orphanMutex);
    orphans.clear();
}

void deleteOrphanedTextures() {
    const std::scoped_lock lock(orphanMutex);
    std::ranges::for_each(orphans, deleteTexture);
    orphans.clear();
}

}  // namespace engine::gl
