/*
 * Turns ids from the game's data into picture paths, sound names, quality texts and script paths.
 * Most methods are a thin layer over a few local helpers: one picks a portrait by profession and
 * sex, others read a whole entry or one comma-separated part of it from an ini file, and two split
 * a quality into band and step. Nothing is kept between calls here; the ini documents come from
 * GlobalConfig on each lookup. Callers should expect an empty text where an id has no match.
 */
#include <algorithm>
#include <array>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/util/UtilExt.h"
#include "platform/engine/base/Log.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/core/text/StringUtil.h"

namespace velora {
namespace {

using std::string;
using vl::stringFormat;

// Only getElementAttributeForPic and getRoleIconMenu add this prefix. Other patterns either spell
// it out or leave it off, as the corps flags do, so check which form a caller needs before
// swapping one path for another.
constexpr const char* kLayoutPictures = "ui_edit/res/";
constexpr const char* kWorldMapFile = "newtxt/worldmap.ini";

/// Each is the first of a run, by band.
constexpr TextId kQualityName{TextTable::Mercenary, 200};
constexpr MarkupTextId kColouredQuality{TextTable::MercenarySmelt, 12};
constexpr TextId kPlainQuality{TextTable::MercenarySmelt, 30};

struct Portrait {
    int profession;
    int sex;
    int picture;
};

// The pair of profession and sex is the key: profession 11 with sex 1 gives picture 5. A pair not
// listed here has no portrait, and portrait() then returns an empty text.
constexpr Portrait kPortraits[] = {{1, 0, 4}, {1, 1, 3}, {11, 0, 6}, {11, 1, 5}, {21, 0, 2}, {21, 1, 1}};
/// By element; 0 stands for any unknown one.
constexpr std::array kElementPictures = {1, 2, 1, 4, 5, 3};

string portrait(const char* pattern, int profession, int sex) {
    for (const Portrait& entry : kPortraits) {
        if (entry.profession == profession && entry.sex == sex) {
            return stringFormat(pattern, entry.picture);
        }
    }
    return {};
}

/// A missing key gives the document's text for one, and a missing file an empty text.
string entry(const char* path, const char* section, int64_t key) {
    const vl::IniSimpleToolA* document = GlobalConfig::addConfig(path);
    return document ? document->GetString(section, std::to_string(key)) : string();
}

/// One comma-separated part of an entry that has at least two. A missing key is no text shown, and no fault: it has
/// none.
string part(const char* path, const char* section, int key, int index) {
    const vl::IniSimpleToolA* document = GlobalConfig::addConfig(path);
    const string whole = document ? document->GetString(section, std::to_string(key), "") : string();
    const std::vector<string> parts = vl::stringSplit(whole, ",");
    // The index counts from 0: for "a,b,c", index 2 gives "c". An entry of a single part gives an
    // empty text even for index 0.
    return parts.size() >= 2 && index >= 0 && index < std::ssize(parts) ? parts[static_cast<size_t>(index)] : string();
}

string mapPicture(const char* pattern, int mapId, int index) {
    const string name = part(kWorldMapFile, "general", mapId, index);
    // A "0" in the table means that the map has no picture, the same as a missing entry.
    return name.empty() || name == "0" ? string() : stringFormat(pattern, name);
}

int bandOf(int quality) {
    // Ten qualities share a band: 21 to 30 all give 2. Division truncates towards zero, so quality
    // 0 falls into band 0 and not -1.
    return (quality - 1) / 10;
}

int stepOf(int quality) {
    // Runs from 1 to 10 within a band, so 25 gives 5, while 30 gives 10 and not 0, which keeps it
    // the top of band 2.
    return quality % 10 == 0 ? 10 : quality % 10;
}

// The name comes without its extension and may hold subfolders: "a/b" becomes "luascript/a/b.lua".
// A refused name is logged and gives an empty path, which the caller must take as no script.
string scriptPath(const char* folder, const string& name) {
    if (!UtilExt::isSafeScriptName(name)) {
        engine::logWarning("Refused the script name %s", name.c_str());
        return {};
    }
    return folder + name + ".lua";
}

}  // namespace

GameMarkup UtilExt::pictureForText(const string& path) {
    return GameMarkup::format("<a img=\"{0%s}\">1</a>", OutsideText{path});
}

string UtilExt::getElementAttributeForPic(int element) {
    return kLayoutPictures + getElementAttributeForPic2(element);
}

string UtilExt::getElementAttributeForPic2(int element) {
    // Elements 1 to 5 are known. Others, negative ones included, use entry 0, so element 9 gives
    // cwsh_1.png, the same picture as element 2, while element 3 gives cwsh_4.png.
    const bool known = element > 0 && element < std::ssize(kElementPictures);
    return stringFormat("big_picture/cw/cwsh_{0%d}.png", kElementPictures[known ? static_cast<size_t>(element) : 0]);
}

GameMarkup UtilExt::priceForText(const GameMarkup& currencyIcon, Money amount) {
    return currencyIcon + GameMarkup::format("<f>{0%s}</f>", OutsideText{amount.text()});
}

GameMarkup UtilExt::getElementAttributeForText(int element) {
    return pictureForText(getElementAttributeForPic(element));
}

string UtilExt::getMercenayIconInMainUI(int head) {
    return stringFormat("ui_edit/res/big_picture/bui/ybtx_{0%d}.png", head);
}

string UtilExt::getMercenayIconInSmith(int head) {
    // The heads -1 and -2 are special values with pictures of their own, st_1 and st_2; the sign
    // is dropped for the file name.
    return head == -1 || head == -2 ? stringFormat("ui_edit/res/big_picture/bui/st_{0%d}.png", -head)
                                    : stringFormat("ui_edit/res/big_picture/bui/bqyb_{0%d}.png", head);
}

string UtilExt::getMercenayIconInList(int head) {
    return stringFormat("ui_edit/res/big_picture/touxiang/ybtx_da_{0%d}.png", head);
}

string UtilExt::getHorseIcon(int head) {
    return stringFormat("ui_edit/res/big_picture/touxiang/zqtx_{0%d}.png", head);
}

string UtilExt::getRoleIconMenu(int profession, int sex, bool withPrefix) {
    return (withPrefix ? kLayoutPictures : "") + portrait("big_picture/bui/tx_{0%d}.png", profession, sex);
}

string UtilExt::getRoleIconSmall(int profession, int sex) {
    return portrait("ui_edit/res/big_picture/bui/bqrw_{0%d}.png", profession, sex);
}

string UtilExt::getRoleIcon(int profession, int sex) {
    return portrait("ui_edit/res/big_picture/touxiang/wjtx_{0%d}.png", profession, sex);
}

string UtilExt::getTargetRoleIcon(int profession, int sex) {
    return portrait("ui_edit/res/big_picture/bui/mbwj_{0%d}.png", profession, sex);
}

string UtilExt::getTargetMercenaryIcon(int profession, int sex) {
    // Shares its files with getMercenayIconInMainUI: profession 21 with sex 1 gives the same path
    // as head 1 there.
    return portrait("ui_edit/res/big_picture/bui/ybtx_{0%d}.png", profession, sex);
}

string UtilExt::getSmallCorpsFlag(uint8_t flag) {
    return stringFormat("big_picture/juntuan/jtx_{0%d}.png", flag);
}

string UtilExt::getBigCorpsFlag(uint8_t flag) {
    return stringFormat("big_picture/juntuan/jtd_{0%d}.png", flag);
}

string UtilExt::getWeatherIconForPicPath(int weather) {
    return stringFormat("ui_edit/res/big_picture/bui/tq_{0%d}.png", weather);
}

string UtilExt::getWeatherImgForPicPath(int weather) {
    return stringFormat("big_picture/tianqi/tq_{0%d}.png", weather);
}

string UtilExt::getTimeRewardItemIconPath(const string& name) {
    return stringFormat("award_item/{0%s}.png", name);
}

string UtilExt::getNpcFuncIconForPic(uint32_t function) {
    // Not every function has an icon: one without is no text missing, and reads as no frame.
    const vl::IniSimpleToolA* document = GlobalConfig::addConfig(kWorldMapFile);
    return document ? document->GetString("npc_func_flag", std::to_string(function), "") : string();
}

GameMarkup UtilExt::getNpcFuncIconForText(uint32_t function) {
    // Without the file there is no markup at all. With the file but no entry for the function, the
    // tag is still built, around an empty path.
    if (!GlobalConfig::addConfig(kWorldMapFile)) {
        return {};
    }
    return pictureForText(getNpcFuncIconForPic(function));
}

string UtilExt::getMapNameForPicPath(int mapId) {
    // The name picture is part 2 of the map's entry and the small map part 3. For "12,3,0,7" there
    // is no name picture, and the small map is scenemap/7.png.
    return mapPicture("big_picture/map_name/{0%s}.png", mapId, 2);
}

string UtilExt::getSmallMapForPicPath(int mapId) {
    return mapPicture("scenemap/{0%s}.png", mapId, 3);
}

string UtilExt::getMercenaryQualityStr(int quality) {
    // Names the band alone, so 21 and 30 read the same. The two methods below also put the step
    // into their text.
    return (kQualityName + bandOf(quality)).text();
}

GameMarkup UtilExt::getMercenaryQualityXMLStr(int quality) {
    return (kColouredQuality + bandOf(quality)).format(stepOf(quality));
}

string UtilExt::getMercenaryQualityStrWithOutColor(int quality) {
    return (kPlainQuality + bandOf(quality)).format(stepOf(quality));
}

string UtilExt::getBossSoundForMonsterId(int monsterId, int kind) {
    // The kind is used directly as the part's index, so part 0 of an entry cannot be reached from
    // here.
    return kind >= 1 && kind <= 3 ? part("newtxt/monsersound.ini", "sound", monsterId, kind) : string();
}

string UtilExt::getNpcSoundById(int npcId, int index) {
    return part("newtxt/npcsound.ini", "sound", npcId, index);
}

string UtilExt::getCreateRoleSound(int profession, int sex) {
    // Joins both numbers into one key: profession 11 with sex 1 reads key 111. This stays unique
    // only while sex is a single digit.
    return entry("newtxt/herosound.ini", "sound", profession * 10 + sex);
}

string UtilExt::getMountSound(int mountId) {
    return part("newtxt/mount.ini", "sound", mountId, 1);
}

int UtilExt::getMapLimitForTaskIdAndType(int taskId, int type) {
    // Types 1 and 2 stand for parts 0 and 1 of the task's entry; another type gives 0 without a
    // lookup.
    return type == 1 || type == 2 ? vl::stringToInt(part("newtxt/taskstory.ini", "maplimit", taskId, type - 1)) : 0;
}

string UtilExt::getLuaPath(const string& name) {
    return scriptPath("luascript/", name);
}

string UtilExt::getMissionStoryLuaPath(const string& name) {
    return scriptPath("luascript/mission_story/", name);
}

bool UtilExt::isSafeScriptName(const string& name) {
    // With a slash at both ends, a ".." at the start, middle or end of the name is found by the
    // one search for "/../". A name such as "a..b" still passes, since the dots are not a whole
    // segment.
    const string segments = '/' + name + '/';
    const auto holds = [&](std::string_view piece) { return segments.find(piece) != string::npos; };
    // The leading slash is tested on the name itself, as segments always begins with one. The
    // length of 1 makes the search look for a zero byte; without it the piece would be empty, be
    // found in any text, and every name would be refused.
    return !name.starts_with('/') && !holds("/../") && !holds("\\") && !holds("://") && !holds({"\0", 1});
}

}  // namespace velora
