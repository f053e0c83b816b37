#pragma once

#include <cstdint>
#include <string>

#include "velorasoft/graphics/texture/VLTexture2DManager.h"
#include "velorasoft/ui/UILayerRectManager.h"
#include "velorasoft/ui/UILayerStyle.h"

/// Whether the reduced texture packs are tried first, and whether packs are the compressed ".g3z" form.
inline bool g_IsTinyR = false;
inline bool g_IsGZipImg = true;

/// The game's texture manager, which loads a compressed texture in place of the picture that it lies beside. It also
/// keeps the reduced mode, in which the game has smaller resources and downloads them into a directory of their own.
class MyTexture2DManager : public vl::VLTexture2DManager {
public:
    /// Makes one the manager, for the rest of the run.
    static void install();

    std::string redirectTextureFile(const std::string& path) override;

    /// Ends in "/".
    static std::string getDownloadResourceDir() { return isTinyRes() ? "updates_etc_tiny/" : "updates_etc/"; }
    static std::string getResType() { return "ETC"; }

    /// The value 2 selects the reduced mode, and any other the normal one.
    static void setIsFullVersion(int32_t version);
    static int32_t getFullVersion();
    static void setIsTinyRes(bool tiny);
    static bool isTinyRes();
    /// Selects the reduced mode unless high definition is forced, and tells whether it did.
    static bool checkTinyResTarvoIII(bool forceHD);
    static bool checkIsTinyRes() { return false; }
    /// What the stored version file lists: 1 reduced packages, 0 normal ones, 2 nothing. The argument has no effect.
    static int isTinyConfigFile(const std::string&);
};

/// A registry of frames under which new components start with none.
class MyUILayerRectManager : public vl::UILayerRectManager {
public:
    vl::UILayerRect* getDefaultRect(vl::UICompoment*) override { return nullptr; }
};

/// Registers a nine-patch of a picture, whatever the style. Null if the picture cannot be loaded.
vl::UILayerRect* loadUILayerRect(const std::string& name, const std::string& path, vl::UILayerStyle style,
                                 uint16_t clip);
