/*
 * Supplies the VIP pages with texts from one section of a text file and with picture paths made
 * from a level, so that level 5 gives big_picture/vip/vip5.png.
 */
#include "Classes/shop/vip/VipText.h"

#include "Classes/app/config/GlobalConfig.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora::viptext {
namespace {

constexpr const char* kFile = "newtxt/vip.txt";
constexpr const char* kSection = "HomePage";

}  // namespace

std::string entry(const std::string& key) {
    if (const vl::IniSimpleToolA* file = GlobalConfig::addConfig(kFile)) {
        return file->GetString(kSection, key);
    }
    // Reached only when the file itself is not to be had: entry("3") then gives [HomePage-3].
    return vl::stringFormat("[{0%s}-{1%s}]", kSection, key);
}

std::string levelPicture(int level) {
    return vl::stringFormat("big_picture/vip/vip{0%d}.png", level);
}

std::string giftPicture(int level) {
    return vl::stringFormat("big_picture/vip/vip_lb{0%d}.png", level);
}

}  // namespace velora::viptext
