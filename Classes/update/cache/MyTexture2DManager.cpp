/*
 * Picks the compressed file that stands in for a picture, and sets or reads the reduced mode. The
 * mode itself lives in `MyResourceManager`, so it is shared with the naming of resources and ends
 * with the run.
 */
#include "Classes/update/cache/MyTexture2DManager.h"

#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/update/download/VersionFile.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/map/CMapMeta.h"
#include "velorasoft/ui/UILayerRect.h"

namespace {

constexpr int32_t kReducedVersion = 2;
constexpr size_t kExtensionLength = 3;

}  // namespace

void MyTexture2DManager::install() {
    // Never destroyed, since textures take leave of it until the very end.
    [[maybe_unused]] static MyTexture2DManager* const installed = new MyTexture2DManager;
}

// The last three characters are swapped for a pack's ending: "a/hero.png" is looked for as
// "a/hero.etc.g3z" when packs are gzipped. The first usable candidate that exists wins, and with
// none the picture's own path is returned.
std::string MyTexture2DManager::redirectTextureFile(const std::string& path) {
    if (path.size() < kExtensionLength) {
        return path;
    }
    const std::string stem = path.substr(0, path.size() - kExtensionLength);
    const char* etc = g_IsGZipImg ? "etc.g3z" : "etc.v3z";
    const std::pair<bool, const char*> candidates[] = {
        {true, g_IsTinyR ? "etn.v3z" : etc},
        {isSupportPVR(), g_IsGZipImg ? "pvr.g3z" : "pvr.v3z"},
        {isSupportETC() && g_IsTinyR, etc},
    };
    for (const auto& [usable, ending] : candidates) {
        if (usable && vl::existData(stem + ending)) {
            return stem + ending;
        }
    }
    return path;
}

void MyTexture2DManager::setIsFullVersion(int32_t version) {
    MyResourceManager::getInstance()->isFullV = version;
    setIsTinyRes(version == kReducedVersion);
}

int32_t MyTexture2DManager::getFullVersion() {
    return MyResourceManager::getInstance()->isFullV;
}

void MyTexture2DManager::setIsTinyRes(bool tiny) {
    MyResourceManager::getInstance()->isTinyR = tiny;
    // Both values must change together; the destructor of `MyResourceManager` puts the overlap
    // back to 0.
    vl::CMapMeta::CellExpandSize = tiny ? 1 : 0;
}

bool MyTexture2DManager::isTinyRes() {
    return MyResourceManager::getInstance()->isTinyR;
}

bool MyTexture2DManager::checkTinyResTarvoIII(bool forceHD) {
    setIsTinyRes(!forceHD);
    return isTinyRes();
}

int MyTexture2DManager::isTinyConfigFile(const std::string&) {
    const std::vector<std::string> lines = velora::loadStoredLines("res/update_version.txt").lines;
    // The letter is that of "tiny", in the path of the first package.
    return lines.empty() ? 2 : lines.front().find('y') != std::string::npos ? 1 : 0;
}

vl::UILayerRect* loadUILayerRect(const std::string& name, const std::string& path, vl::UILayerStyle, uint16_t clip) {
    std::unique_ptr<vl::IImage> image = vl::IImage::createFromFile(path);
    if (!image) {
        return nullptr;
    }
    auto frame = std::make_unique<vl::UILayerRect>(vl::UILAYER_STYLE_IMAGE_ALL_9);
    frame->setImage(std::move(image));
    frame->setClipSize(clip);
    vl::UILayerRectManager::getInstance()->addRect(name, std::move(frame));
    // The registry owns the frame after the move, so the pointer is asked of it anew, and callers
    // must not delete it.
    return vl::UILayerRectManager::getInstance()->getRect(name);
}
