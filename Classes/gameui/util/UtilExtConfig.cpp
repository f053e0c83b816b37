/*
 * Fills the PublicConst singleton at start-up and answers lookups in the configuration files.
 * readConfig takes its numbers from the system ini first and then lets the channel file replace
 * some of them, so the order of the two matters. It also loads the skill table into a map shared
 * with getSkillIsCCbiAnim, which loads the table itself if the map is empty.
 */
#include <cstdlib>
#include <map>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/core/files/FileData.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

constexpr const char* kSystemIni = "res://system.ini";
constexpr const char* kChannelFile = "res://gs.xml";
constexpr const char* kSkillFile = "newtxt/skillconfig.ini";
constexpr const char* kSkillSection = "skillConfig";
constexpr int kPlatform = 6;
constexpr int kTinyResources = 2;

constexpr TextId kVersionText{TextTable::Login, 100};
/// "0" if the version to show is that of the configuration.
constexpr TextId kVersionSource{TextTable::Login, 101};

// Keyed by skill id, from the first two comma-separated parts of an entry: "1001,1" stores 1 under
// 1001.
std::map<uint32_t, uint16_t> m_vSkillConfig;

// A missing file and a missing key both read as 0, so a caller cannot tell them from a configured
// 0.
int32_t systemNumber(const char* section, const char* key) {
    const vl::IniSimpleToolA* ini = UtilExt::getSystemini();
    return ini ? static_cast<int32_t>(ini->GetLongValue(section, key, 0)) : 0;
}

void applyChannel(const vl::XMLNode& channel, PublicConst& constants) {
    // Finds an element two levels down, or null if either level is absent. What the file lacks is
    // thus skipped below, and the value set earlier stays.
    const auto appended = [&](const char* holder, const char* name) {
        const vl::XMLNode* parent = channel.findChild(holder);
        return parent ? parent->findChild(name) : nullptr;
    };
    if (const vl::XMLNode* id = channel.findChild("channel_id")) {
        constants.setChannelId(static_cast<uint16_t>(id->getValueAsInt()));
    }
    if (const vl::XMLNode* version = appended("append_2", "show_ver")) {
        constants.setShowVer(version->getValue());
    }
    if (const vl::XMLNode* appId = appended("append_3", "appid")) {
        // strtol yields 0 for a text that does not begin with a number, and that 0 then replaces
        // the appid of the system ini.
        constants.setAppid(static_cast<int>(std::strtol(appId->getValue().c_str(), nullptr, 10)));
    }
    // The element's presence alone decides; nothing inside it is read.
    if (channel.findChild("append_4")) {
        MyTexture2DManager::setIsFullVersion(kTinyResources);
    }
    if (const vl::XMLNode* loginType = appended("append_5", "logintype")) {
        constants.setLoginType(loginType->getValueAsInt());
    }
}

}  // namespace

void UtilExt::readConfig() {
    PublicConst& constants = *PublicConst::getInstance();
    constants.setSVN(0);
    constants.setUpdateVer(GetUpdateVersion());
    constants.setChannelId(static_cast<uint16_t>(GetChannel_Id()));
    constants.setPlatform(kPlatform);
    constants.setAppid(GetAppId_Sc());
    initSkillConfig();
    // Comes last so that the channel file wins. If it cannot be parsed, the values of the system
    // ini stand.
    if (const auto channel = vl::XMLNode::parseFromFile(kChannelFile)) {
        applyChannel(*channel, constants);
    }
}

vl::IniSimpleToolA* UtilExt::getSystemini() {
    return GlobalConfig::addConfig(kSystemIni);
}

int32_t UtilExt::GetUpdateVersion() {
    return systemNumber("updateversion", "UPDATE_VERSION");
}

int32_t UtilExt::GetChannel_Id() {
    return systemNumber("channelid", "CHANNEL_ID");
}

int32_t UtilExt::GetAppId_Sc() {
    return systemNumber("appidsc", "APPID_SC");
}

// Does not consult the show_ver that the channel file puts into PublicConst: only the text table
// and the system ini count here.
std::string UtilExt::GetVersion() {
    return kVersionSource.text() == "0" ? GlobalConfig::getString(kSystemIni, "showversion", "SHOW_VERSION")
                                        : kVersionText.text();
}

std::string UtilExt::getGlobalConfigString(const std::string& path, const std::string& section, const std::string& key,
                                           const std::string& fallback) {
    // The fallback is passed on only if the file loads; without the file the result is empty.
    return GlobalConfig::addConfig(path) ? GlobalConfig::getString(path, section, key, fallback) : std::string();
}

vl::FileData UtilExt::decodeSecurityText(const std::string& path) {
    return GlobalConfig::readSecuredFile(path);
}

void UtilExt::initSkillConfig() {
    const vl::IniSimpleToolA* table = GlobalConfig::addConfig(kSkillFile);
    // Without the file, the map keeps what it already held.
    if (!table) {
        return;
    }
    // A table read again (after an update, or by the next test) replaces the one read before.
    m_vSkillConfig.clear();
    // The entries 1 to MAX, in that order; but only those that are there are looked up, since a downloaded table may
    // say MAX=2000000000 and would then stop the game for minutes.
    const int count = vl::stringToInt(table->GetString(kSkillSection, "MAX", ""));
    CSimpleIniA::TNamesDepend keys;
    table->GetAllKeys(kSkillSection, keys);
    // Sorted as numbers, so entry 2 comes before 10. This order settles which of two duplicates
    // wins below.
    std::map<int, std::string> entries;
    for (const CSimpleIniA::Entry& key : keys) {
        const int entry = vl::stringToInt(key.pItem);
        // Comparing with to_string refuses spellings such as "07" or "7x", so an entry number has
        // just one valid key.
        if (entry >= 1 && entry <= count && std::to_string(entry) == key.pItem) {
            entries.emplace(entry, table->GetString(kSkillSection, key.pItem, ""));
        }
    }
    for (const auto& [entry, value] : entries) {
        // try_emplace keeps the first value for a skill id listed twice: with 1=1001,1 and
        // 2=1001,0 the map holds 1.
        if (const auto parts = vl::stringSplit(value, ","); parts.size() >= 2) {
            m_vSkillConfig.try_emplace(static_cast<uint32_t>(vl::stringToInt(parts[0])),
                                       static_cast<uint16_t>(vl::stringToInt(parts[1])));
        }
    }
}

uint16_t UtilExt::getSkillIsCCbiAnim(uint32_t skillId) {
    // Empty counts as not loaded, so a table that is missing or has no usable entry is tried again
    // at the next lookup.
    if (m_vSkillConfig.empty()) {
        initSkillConfig();
    }
    const auto found = m_vSkillConfig.find(skillId);
    return found == m_vSkillConfig.end() ? 0 : found->second;
}

}  // namespace velora
