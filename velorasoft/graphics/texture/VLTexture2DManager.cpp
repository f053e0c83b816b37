/*
 * Keeps the set of live textures and runs reloads, unloads and memory counts over it. It also
 * probes which compressed formats the GPU takes, decodes files and text into images, and links the
 * engine's resource hooks to the current manager. The registry and its lock belong to no single
 * manager, so textures outlive a change of manager. One reentrant lock guards the registry and
 * s_instance. listSupportCompressedFormats needs a current GL context and must run before the
 * isSupport queries mean anything.
 */
#include "velorasoft/graphics/texture/VLTexture2DManager.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/engine/base/FailureReport.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Resources.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringUtil.h"
#include "velorasoft/graphics/draw/ITiles.h"
#include "velorasoft/graphics/texture/CompressedTextureData.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/values/Truncate.h"

namespace vl {

namespace {

constexpr uint64_t kKilobyte = 1024;
constexpr uint64_t kMegabyte = 1024 * kKilobyte;

// False means either unsupported or not probed yet.
bool s_gIsPVRTCsupported = false;
bool s_gIsATITCsupported = false;
bool s_gIsS3TCsupported = false;
bool s_gIsETCsupported = false;
/// Set by the probe.
std::optional<std::vector<GLint>> s_gSupportCompressedFormats;

/// Shared by all managers, so that a new one takes over the textures made before it. Never destroyed, because static
/// objects own textures too.
std::set<VLTexture2D*>& registry() {
    // Made on first use, so static textures in other files can register whatever the order of
    // initialisation.
    static auto* textures = new std::set<VLTexture2D*>;
    return *textures;
}

/// A texture's listener may create and destroy other textures meanwhile.
void forEachTexture(void (VLTexture2D::*operation)()) {
    // Held for the whole walk. The operations may take it again, for instance when a texture
    // records its recipe.
    const std::scoped_lock lock(VLTexture2DManager::registryLock());
    // Walks a copy, since a change to the set could invalidate its iterators. The test below skips
    // textures destroyed since the copy was made, and ones created meanwhile are not visited.
    for (VLTexture2D* texture : std::vector(registry().begin(), registry().end())) {
        if (registry().contains(texture)) {
            (texture->*operation)();
        }
    }
}

// The hooks look up the manager at each call instead of keeping a pointer, so they follow a change
// of manager and stay usable after one is destroyed.
void installEngineHooks() {
    engine::ResourceHooks& hooks = engine::resourceHooks();
    hooks.redirectTextureFile = [](const std::string& path) {
        return VLTexture2DManager::getInstance()->redirectTextureFile(path);
    };
    hooks.openCompressedImage = CompressedTextureData::createCompressedTextureDataWithFile;
    hooks.reloadTextures = [] { VLTexture2DManager::getInstance()->reloadAllTextures(); };
    hooks.loadData = [](const std::string& path) {
        FileData file = loadData(path);
        return file ? std::optional(std::move(file).takeBytes()) : std::nullopt;
    };
}

void readExtensions(const std::string& extensions) {
    engine::log("GL_EXTENSIONS:");
    engine::log("%s", stringReplace(extensions, " ", "\n").c_str());

    // A plain search in the whole list. ATC goes by two extension names, and either is enough.
    auto has = [&extensions](const char* name) { return extensions.find(name) != std::string::npos; };
    s_gIsPVRTCsupported = has("GL_IMG_texture_compression_pvrtc");
    s_gIsATITCsupported = has("GL_ATI_texture_compression_atitc") || has("GL_AMD_compressed_ATC_texture");
    s_gIsS3TCsupported = has("GL_EXT_texture_compression_s3tc");
    s_gIsETCsupported = has("GL_OES_compressed_ETC1_RGB8_texture");
}

}  // namespace

// Falls back to a plain manager when no other exists or the current one is gone.
VLTexture2DManager* VLTexture2DManager::getInstance() {
    const std::scoped_lock lock(registryLock());
    if (!s_instance) {
        static auto* plain = new VLTexture2DManager;
        // The constructor has set this already on the first pass. Later the static is not built
        // again, so the assignment is needed to bring it back.
        s_instance = plain;
    }
    return s_instance;
}

VLTexture2DManager::VLTexture2DManager() {
    const std::scoped_lock lock(registryLock());
    // The manager made last becomes the current one.
    s_instance = this;
    installEngineHooks();
}

VLTexture2DManager::~VLTexture2DManager() {
    const std::scoped_lock lock(registryLock());
    // An older manager that goes away must not unseat a newer one.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

// Never destroyed, because static textures still take it when they go at exit. It must be
// reentrant: getInstance holds it while a constructor takes it again.
ReentrantLock& VLTexture2DManager::registryLock() {
    static auto* lock = new ReentrantLock;
    return *lock;
}

void VLTexture2DManager::addTexture(VLTexture2D* texture) {
    const std::scoped_lock lock(registryLock());
    registry().insert(texture);
}

void VLTexture2DManager::removeTexture(VLTexture2D* texture) {
    const std::scoped_lock lock(registryLock());
    registry().erase(texture);
}

// Passes over unloaded textures, because reloadContext returns at once for them.
void VLTexture2DManager::reloadAllTextures() {
    ITiles::cleanAllGLBuffer();
    forEachTexture(&VLTexture2D::reloadContext);
}

// Each texture then stays empty until its own reload is called; initialisers used meanwhile only
// record.
void VLTexture2DManager::unloadAllTextures() {
    forEachTexture(&VLTexture2D::unload);
}

uint64_t VLTexture2DManager::allTexMemSize() const {
    const std::scoped_lock lock(registryLock());
    uint64_t total = 0;
    for (const VLTexture2D* texture : registry()) {
        total += texture->getMemSize();
    }
    return total;
}

size_t VLTexture2DManager::textureCount() const {
    const std::scoped_lock lock(registryLock());
    return registry().size();
}

// The divisions round down: 256 x 256 at 16 bits is 131072 bytes and shows as 128K, while a total
// below one megabyte shows as 0M.
void VLTexture2DManager::dumpTextureInfo() const {
    const std::scoped_lock lock(registryLock());
    engine::log("begin dumpTextureInfo");
    for (const VLTexture2D* texture : registry()) {
        engine::log("texture(%s),size(%d*%d),mem(%dK)", texture->getCreateRes().c_str(),
                    static_cast<int>(texture->getPow2W()), static_cast<int>(texture->getPow2H()),
                    static_cast<int>(texture->getMemSize() / kKilobyte));
    }
    engine::log("end dumpTextureInfo(%d),total mem(%dM)", static_cast<int>(registry().size()),
                static_cast<int>(allTexMemSize() / kMegabyte));
}

// The ending of the name, in any case of letters, decides the decoder, and everything that is not
// JPEG is taken for PNG. A file that cannot be loaded gives null quietly, but one that cannot be
// decoded is reported as well.
std::unique_ptr<engine::Image> VLTexture2DManager::createImage(const std::string& path) {
    const FileData file = loadData(path);
    if (!file) {
        return nullptr;
    }
    const std::string name = stringToLowerCase(path);
    const bool jpeg = name.ends_with(".jpg") || name.ends_with(".jpeg");

    auto image = std::make_unique<engine::Image>();
    if (!image->initWithImageData(file.bytes(), jpeg ? engine::ImageFormat::Jpeg : engine::ImageFormat::Png)) {
        engine::tellFailure(path, "initWithImageData failed");
        return nullptr;
    }
    return image;
}

std::unique_ptr<engine::Image> VLTexture2DManager::createImage(const std::string& text, engine::Size box,
                                                               engine::TextAlignment alignment, const std::string& font,
                                                               float size, int border, uint32_t textColor,
                                                               uint32_t borderColor) {
    auto image = std::make_unique<engine::Image>();
    // The box and the font size lose their fractions here, and the text is always centred
    // vertically.
    if (!image->initWithColorString(text, truncateToInt(box.width), truncateToInt(box.height),
                                    engine::alignmentCode(alignment, engine::VerticalAlignment::Center), font,
                                    truncateToInt(size), border, textColor, borderColor)) {
        return nullptr;
    }
    return image;
}

void VLTexture2DManager::printHexImage(const engine::Image* image) {
    const size_t width = image->getWidth();
    const size_t height = image->getHeight();
    // The outer loop runs over x, so each printed line is a column of the image. Only the first
    // byte of a pixel is shown: at width 10 and 4 bytes per pixel, x 3 and y 2 read byte (2 * 10 +
    // 3) * 4 = 92.
    for (size_t x = 0; x < width; ++x) {
        for (size_t y = 0; y < height; ++y) {
            std::printf("%2x", image->getData()[(y * width + x) * image->getBytesPerPixel()]);
        }
        std::printf("\n");
    }
}

// Probes once, and later calls return at once until forgetSupportCompressedFormats is called.
void VLTexture2DManager::listSupportCompressedFormats() {
    if (s_gSupportCompressedFormats) {
        return;
    }
    // The string is null when no context is current, and then the flags stay false.
    if (const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS))) {
        readExtensions(extensions);
    }

    GLint count = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    // Filled even for a count of 0, since having a value is what marks the probe as done.
    s_gSupportCompressedFormats.emplace(count);
    if (count > 0) {
        glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, s_gSupportCompressedFormats->data());
    }
    engine::log("GL_COMPRESSED_TEXTURE_FORMATS:");

    auto answer = [](bool supported) { return supported ? "YES" : "NO"; };
    engine::log("\tisSupportPVR  : %s", answer(isSupportPVR()));
    engine::log("\tisSupportATC  : %s", answer(isSupportATC()));
    engine::log("\tisSupportS3TC : %s", answer(isSupportS3TC()));
    engine::log("\tisSupportETC  : %s", answer(isSupportETC()));
}

void VLTexture2DManager::forgetSupportCompressedFormats() {
    // Emptying this lets the next probe run, as is needed when a new context may offer other
    // formats.
    s_gSupportCompressedFormats.reset();
    s_gIsPVRTCsupported = s_gIsATITCsupported = s_gIsS3TCsupported = s_gIsETCsupported = false;
}

bool VLTexture2DManager::isSupportPVR() {
    return s_gIsPVRTCsupported;
}

bool VLTexture2DManager::isSupportATC() {
    return s_gIsATITCsupported;
}

bool VLTexture2DManager::isSupportS3TC() {
    return s_gIsS3TCsupported;
}

bool VLTexture2DManager::isSupportETC() {
    return s_gIsETCsupported;
}

}  // namespace vl
