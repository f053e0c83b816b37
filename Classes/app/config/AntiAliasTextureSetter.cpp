/*
 * Registers UI pictures by name with the `UEEditDecode` singleton, which collects those to be
 * given anti-aliased textures. Two constant tables feed one call, made before the decoder builds
 * its first screen.
 */
#include "Classes/app/config/AntiAliasTextureSetter.h"

#include "Classes/gameui/util/GameAtlas.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

// Full resource paths with folder and extension, as the one-argument overload takes them.
constexpr const char* kPictures[] = {
    "big_picture/a18.png",       "big_picture/a53.png",       "big_picture/a66.png",        "big_picture/a68.png",
    "big_picture/a47.png",       "big_picture/a85.png",       "big_picture/fb1.png",        "big_picture/fb3.png",
    "big_picture/jn1.png",       "big_picture/jn2.png",       "big_picture/sc.png",         "big_picture/xh2.png",
    "big_picture/bui/bback.png", "big_picture/bui/bcd.png",   "big_picture/bui/bclick.png", "big_picture/bui/zjm29.png",
    "big_picture/bui/zjm31.png", "big_picture/bui/zjm34.png", "big_picture/bui/zjm35.png",  "big_picture/bui/zjm36.png",
    "big_picture/bui/zjm38.png", "big_picture/bui/zjm41.png", "big_picture/bui/zjm42.png",  "big_picture/bui/zjm43.png",
    "big_picture/bui/zjm46.png", "big_picture/bui/zjm50.png", "big_picture/bui/zjm51.png",  "big_picture/bui/zjm52.png",
};

// Bare image names without folder or extension: each is handed over together with `atlas::kPath`,
// so an entry written as a path belongs in the table above.
constexpr const char* kAtlasImages[] = {
    "kangjuch", "chongzhi", "ditu",    "dongtai", "fuben",   "game_1", "jinglian",
    "liaotian", "richang",  "juntuan", "shuxing", "youjian", "kjc",
};

}  // namespace

void AntiAliasTextureSetter::setAllAntiAliasTexture() {
    for (const char* picture : kPictures) {
        ui::UEEditDecode::getInstance()->addToSetAntiAliasTexture(picture);
    }
    // The two-argument overload takes the atlas path first and the image name second.
    for (const char* image : kAtlasImages) {
        ui::UEEditDecode::getInstance()->addToSetAntiAliasTexture(atlas::kPath, image);
    }
}

}  // namespace velora
