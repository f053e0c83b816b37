#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/gameui/text/GameMarkup.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"
#include "velorasoft/graphics/values/Color.h"
#include "velorasoft/ui/UILayerStyle.h"

namespace engine {
class CharMapLabel;
class Label;
class Node;
}  // namespace engine
namespace vl {
class AttributedString;
class FileData;
class IniSimpleToolA;
class SimpleTextInputArea;
class UILayerRect;
}  // namespace vl
namespace ui {
class SimpleAnimat;
class UESurfaceNode;
class UIButtonControl;
class UIComponent;
class UIContainer;
}  // namespace ui

namespace velora {

class FuncionLimitInfo;
struct BUTTON_LAYER;
struct DamagedData;
class MiniLuaSkill;
class SSkill;
class SkillExtraConfig;
class SkillFast;
struct MENU_ITEM;
struct SkillInfoReponse;
struct TaskData;

enum tTimeUnit : int { kTimeUnitSecond, kTimeUnitMinutes, kTimeUnitHour, kTimeUnitDay };
/// Units as words of the text tables, as the letters S, M, H and D, or as a clock's colons.
enum tTimeLanguage : int { kTimeLanguageChinese, kTimeLanguageEnglish, kTimeLanguageColon };

/// The small operations that screens and scripts share. Each group has a file of its own. GL thread only.
class UtilExt {
public:
    // Configuration: UtilExtConfig.cpp.

    /// Fills `PublicConst` from "res://system.ini" and the channel's "res://gs.xml".
    static void readConfig();
    static vl::IniSimpleToolA* getSystemini();
    static int32_t GetUpdateVersion();
    static int32_t GetChannel_Id();
    static int32_t GetAppId_Sc();
    /// The version that the player is shown.
    static std::string GetVersion();
    /// `fallback` is for a missing key; a missing file gives an empty text.
    static std::string getGlobalConfigString(const std::string& path, const std::string& section,
                                             const std::string& key, const std::string& fallback = {});
    /// What a secured file holds; empty for any other.
    static vl::FileData decodeSecurityText(const std::string& path);
    static void initSkillConfig();
    /// Not 0 for a skill whose effect is a scene-builder file.
    static uint16_t getSkillIsCCbiAnim(uint32_t skillId);

    // Colours: UtilExtColors.cpp. Numbers are 0xRRGGBB, and an alpha is 0 to 255.

    static engine::Color3B getColor3B(uint32_t rgb) { return engine::Color3B::fromRGB(rgb); }
    static vl::Color getColor(uint32_t rgb, int alpha = 255);
    static vl::Color getColorByColor3B(engine::Color3B color, int alpha = 255);
    /// From "AARRGGBB"; white for any other text.
    static vl::Color getColorByHexString(const std::string& text);
    /// A colour of the player's texts, 0xRRGGBB, that every text call takes as it is: as a number, a three-byte
    /// colour, a colour of the framework, or the hexadecimal of rich text.
    struct TextColour {
        uint32_t rgb;

        constexpr operator uint32_t() const { return rgb; }
        constexpr operator vl::Color() const {
            return {static_cast<float>(rgb >> 16 & 0xFF) / 255, static_cast<float>(rgb >> 8 & 0xFF) / 255,
                    static_cast<float>(rgb & 0xFF) / 255, 1};
        }
        constexpr operator engine::Color3B() const { return engine::Color3B::fromRGB(rgb); }
        /// Opaque, as rich text's colour attribute takes it: "FFFF7070".
        std::string markup() const;
    };
    /// The red of every text that warns, marks a foe or a danger, or tells what is lacking: take this one wherever a
    /// text is red, never pure red. Where a text is meant in pure red (0xFF0000) or a red near it (a foe's 0xFF1A1A,
    /// the span markup's 0xCC0000, a lost power's 0xFF0002), it departs from that red to this one, of the same hue and
    /// lighter: pure red sinks into the dark outlines and backings of the game's texts and can hardly be read there
    /// (a reading contrast of 37 on black), this one, still plainly red, can (50). A red fill or picture that is not a
    /// text keeps its own red.
    static constexpr TextColour kTextRed{0xFF7070};
    /// The grey of a text that is dimmed, as an offline member or an event that is over: the middle grey (0x808080)
    /// that such a text is meant in sank into the outlines as pure red does; this lighter grey is still read.
    static constexpr TextColour kTextGrey{0xA0A0A0};
    /// The colour, 0xRRGGBB, that a text sent in a colour of its own (by markup, the server or a script) is drawn in on
    /// that ground: as sent where it can be read there (`vl::readingContrast`), else mixed towards white (on a dark
    /// ground) or black (on a light one) in its own hue until it stands clear of it, so that pure red on black comes
    /// out as `kTextRed`.
    static uint32_t readableOn(uint32_t colour, uint32_t ground);
    /// The door that every colour sent to a text passes, 0xAARRGGBB in and out, alpha kept: on a ground that is known,
    /// 0xRRGGBB, the readable form of the colour (`readableOn`); where what lies beneath the letters is not known, as
    /// under a picture or before the text is laid on anything, the colour as sent, lest a dark text on a light picture
    /// be lightened.
    static uint32_t colourToShow(uint32_t colour, std::optional<uint32_t> ground);
    /// The colour, 0xRRGGBB, of a panel's face where it is one colour: a fill, or a frame of pictures about a fill,
    /// that hides most of what lies beneath. A picture is none.
    static std::optional<uint32_t> faceOf(const engine::Node& node);
    /// What a text laid on the node (not yet its child) would be read on, 0xRRGGBB: the face of the nearest panel that
    /// holds it, where that is one colour; none where that panel is a picture, or where there is none.
    static std::optional<uint32_t> groundUnder(const engine::Node* holder);
    /// Passes the colour that a label was given through `colourToShow`, on its outline if it has one, else on the
    /// panel that holds it, and again, from that colour, whenever the ground under it changes or another colour is set
    /// on it, as a button's caption takes when it is selected: every binding that gives a script's label a colour ends
    /// here.
    static void showReadable(engine::Label& label);
    /// The same for the letters that an input's style draws, on its face or else on the panel that holds it.
    static void showReadable(vl::SimpleTextInputArea& input);
    /// For a colour that a label only takes later, as a button's caption its selected one: starts `showReadable` where
    /// it does not yet run, and else leaves it to follow, so that a colour the door drew is never taken as given.
    static void followReadable(engine::Label& label);
    /// Below a fifth of the most, the readable red (not pure red, which sank into the figure's outline); below two
    /// fifths yellow; else white.
    static vl::Color getHpValueViewTextColor(uint32_t value, uint32_t maximum);
    static vl::Color getHorseColor(int quality);
    /// The colour of an item quality as 0xFFRRGGBB; white for an unknown one.
    static uint32_t getTABLE_ITEMCOLOR(int quality);
    /// Both are flipped for a y-down parent, and anchored at their top-left corner. The digits may be null.
    static engine::Label* createLabelWithStringAndQuality(const std::string& text, float fontSize, int quality);
    static engine::CharMapLabel* getPowerByPic(uint32_t number);

    // Texts and numbers: UtilExtTexts.cpp.

    /// Rounded up to `smallest`; what is above `largest` is counted in that unit.
    static std::string secondToString(int seconds, tTimeUnit smallest, tTimeLanguage language, tTimeUnit largest);
    /// From a million on in tens of thousands.
    static std::string numToString(uint32_t number);
    static std::string getU64toStr(uint64_t number) { return std::to_string(number); }
    /// The characters of a UTF-8 text.
    static int getStringNum(const std::string& text);
    /// What stands between the key and the next "|".
    static std::string keyGetString(const std::string& text, const std::string& key);
    static std::string nameRemoveServerFlag(const std::string& name) { return name.substr(0, name.find('[')); }
    /// Fills a format with one to five "|"-separated numbers, as texts with at most one decimal.
    static std::string getSmeltItemEffect(const std::string& format, const std::string& values);
    static std::string getSmeltItemEffectByVector(const std::string& format, const std::vector<std::string>& values);
    /// Milliseconds, wrapping.
    static int32_t getCurrentTime();

    /// Tests of an item's operation flags.
    static bool canRefining(int flags) { return (flags & 0x001) != 0; }
    static bool canRefiningRepair(int flags) { return (flags & 0x002) != 0; }
    static bool canUse(int flags) { return (flags & 0x004) != 0; }
    static bool canSell(int flags) { return (flags & 0x020) != 0; }
    static bool canDepose(int flags) { return (flags & 0x200) != 0; }
    static bool canDrop(int flags) { return (flags & 0x4000) != 0; }
    static bool canComposeEquip(int flags) { return (flags & 0x008) != 0; }
    static bool canMail(int flags) { return (flags & 0x010) != 0; }
    static bool canComp(int flags) { return (flags & 0x040) != 0; }
    static bool canRepair(int flags) { return (flags & 0x100) != 0; }
    static bool canAuction(int flags) { return (flags & 0x400) != 0; }
    /// All professions share one.
    static int getProIcon(int /*profession*/) { return 1; }

    // Pictures, sounds and scripts: UtilExtLookups.cpp. "ForText" gives rich text that shows the picture; what has no
    // picture or sound gives an empty text.

    static std::string getCrystalIconForPic() { return "txtimg/hb_5.png"; }
    static std::string getExploitIconForPic() { return "txtimg/hb_4.png"; }
    static std::string getMoneyIconForPic() { return "txtimg/hb_2.png"; }
    static std::string getDiamondIconForPic() { return "txtimg/hb_1.png"; }
    static std::string getExpIconForPic() { return "txtimg/exp.png"; }
    static GameMarkup getCrystalIconForText() { return pictureForText(getCrystalIconForPic()); }
    static GameMarkup getExploitIconForText() { return pictureForText(getExploitIconForPic()); }
    static GameMarkup getHornorIconForText() { return pictureForText("txtimg/hb_3.png"); }
    static GameMarkup getMoneyIconForText() { return pictureForText(getMoneyIconForPic()); }
    static GameMarkup getDiamondIconForText() { return pictureForText(getDiamondIconForPic()); }
    static GameMarkup getExpIconForText() { return pictureForText(getExpIconForPic()); }
    static GameMarkup pictureForText(const std::string& path);
    /// A currency's picture and an amount of it after it, grouped: the game's markup of a price.
    static GameMarkup priceForText(const GameMarkup& currencyIcon, Money amount);

    static std::string getElementAttributeForPic(int element);
    /// Relative to "ui_edit/res/".
    static std::string getElementAttributeForPic2(int element);
    static GameMarkup getElementAttributeForText(int element);
    static std::string getMercenayIconInMainUI(int head);
    /// -1 and -2 stand for the player's own role.
    static std::string getMercenayIconInSmith(int head);
    static std::string getMercenayIconInList(int head);
    static std::string getHorseIcon(int head);
    /// Mounts have no small icons.
    static std::string getHorseIconSmall(int /*head*/) { return {}; }
    /// The prefix is "ui_edit/res/".
    static std::string getRoleIconMenu(int profession, int sex, bool withPrefix);
    static std::string getRoleIconSmall(int profession, int sex);
    static std::string getRoleIcon(int profession, int sex);
    static std::string getTargetRoleIcon(int profession, int sex);
    static std::string getTargetMercenaryIcon(int profession, int sex);
    static std::string getSmallCorpsFlag(uint8_t flag);
    static std::string getBigCorpsFlag(uint8_t flag);
    static std::string getWeatherIconForPicPath(int weather);
    static std::string getWeatherImgForPicPath(int weather);
    static std::string getTimeRewardItemIconPath(const std::string& name);
    static std::string getNpcFuncIconForPic(uint32_t function);
    static GameMarkup getNpcFuncIconForText(uint32_t function);
    static std::string getMapNameForPicPath(int mapId);
    static std::string getSmallMapForPicPath(int mapId);

    /// Qualities come in bands of ten steps.
    static std::string getMercenaryQualityStr(int quality);
    static GameMarkup getMercenaryQualityXMLStr(int quality);
    static std::string getMercenaryQualityStrWithOutColor(int quality);

    /// `kind` is 1 to 3.
    static std::string getBossSoundForMonsterId(int monsterId, int kind);
    static std::string getNpcSoundById(int npcId, int index);
    static std::string getCreateRoleSound(int profession, int sex);
    static std::string getMountSound(int mountId);
    /// `type` is 1 or 2; 0 is no limit.
    static int getMapLimitForTaskIdAndType(int taskId, int type);

    /// Story names come from the server. One that could lead out of the folder gives an empty path: a missing script.
    static std::string getLuaPath(const std::string& name);
    static std::string getMissionStoryLuaPath(const std::string& name);
    static bool isSafeScriptName(const std::string& name);

    // Unlocks: UtilExtUnlocks.cpp.

    /// Keeps a copy of the server's table; null forgets it.
    static void setFunctionLimitInfo(const std::vector<FuncionLimitInfo>* table);
    /// Null until a table has come.
    static const std::vector<FuncionLimitInfo>* getFunctionLimitInfo();
    /// With `warn`, a locked function tells at what level it opens, or shows `message` if there is one. Before the
    /// player is in the world everything is open; from then until the table comes, nothing is.
    static bool canOpenGameUI(uint32_t function, bool warn = true, const std::string& message = {});
    /// The same asked by a window of one of its own tabs or buttons, which always tells why not: `message` goes with
    /// the window (`velora::warnAbout`), as every warning that a window raises of itself. Only a menu that opens
    /// nothing, the HUD or a script asks the form above, whose message stays.
    static bool canOpenGameUI(const engine::Node& window, uint32_t function, const std::string& message = {});
    /// The task list's forecast of the functions that open next, or null.
    static std::unique_ptr<TaskData> createTaskDataByLev();
    /// The same two for a player of any level.
    static bool canOpenAtLevel(uint32_t level, uint32_t function, bool warn = true, const std::string& message = {});
    static std::unique_ptr<TaskData> createTaskDataForLevel(uint32_t level);
    static bool checkUserVipMax();

    // Skill details: UtilExtSkillDetail.cpp.

    static std::unique_ptr<vl::AttributedString> createSkillDetailWithoutName(const SkillInfoReponse* reply,
                                                                              bool showTitle);

    // Records of the battle that the device resolves itself: UtilExtBattle.cpp. Rates are in ten-thousandths; each
    // roll takes one draw of the game's random generator. The caller owns the records.

    /// The slot and what the skill does, replayed from what a mini-world script set on the skill; the last value of a
    /// kind wins. Each comes with one reference for the caller.
    static SkillFast* createSkillFast(const MiniLuaSkill* skill);
    static SkillExtraConfig* createSkillExtraConfig(const MiniLuaSkill* skill);
    /// The same from a story's skill, which keeps its values itself. A rune variant is registered with the player's
    /// local skill server, and the slot keeps a copy of its own content to switch back to.
    static SkillFast* createSkillFast(const SSkill* skill);
    static SkillExtraConfig* createSkillExtraConfig(const SSkill* skill);
    /// A hit that `defence` lessens after scaling by `percentage` (of 10000) and adding `bonus`; a miss when nothing
    /// is left. A critical hit does half as much again.
    static DamagedData* createDmg(int min, int max, int critRate, int defence, int percentage, int bonus);
    /// A hit of the rolled value as it is, doubled when critical.
    static DamagedData* createNativeDmg(int min, int max, int critRate);
    /// A recovery of HP; null when it comes to nothing.
    static DamagedData* createCure(int min, int max, int critRate, int percentage, int bonus);

    // Pieces of screens: UtilExtWidgets.cpp.

    /// Only finds the digits of a menu icon's badge, or null.
    static engine::CharMapLabel* setCornerInfoByPic(engine::Node* node, uint32_t count, int value);
    /// Gives a menu icon a caption from the game's atlas, or changes the one that it has.
    static ui::UIComponent* setTextInfoByPic(engine::Node* node, uint16_t frame, const std::string& sprite);
    static std::unique_ptr<vl::UILayerRect> getUILayerRect(vl::UILayerStyle style, const std::string& path,
                                                           uint16_t clip, bool loadNow);
    /// The frames may be null. A caption takes the place of the two named pictures.
    static ui::UIButtonControl* getUIButtonControl(const engine::Size& size, std::unique_ptr<vl::UILayerRect> normal,
                                                   std::unique_ptr<vl::UILayerRect> pressed,
                                                   const std::string& normalName, const std::string& selectedName,
                                                   const std::string& caption, bool fromFrames);
    /// Give a button its normal and its pressed look. `fromFrames` takes a whole picture from the sprite frames.
    static void controlLayerOut(std::unique_ptr<vl::UILayerRect> frame, ui::UIButtonControl* button, bool fromFrames);
    static void controlLayerOutDown(std::unique_ptr<vl::UILayerRect> frame, ui::UIButtonControl* button,
                                    bool fromFrames);
    /// Darkens the whole screen.
    static ui::UIContainer* createMaskLayer(uint16_t opacity);
    /// The first child that is a screen, or null.
    static ui::UESurfaceNode* getUESurfaceNode(const engine::Node* node);
    static std::unique_ptr<MENU_ITEM> getMENU_ITEM();
    static std::unique_ptr<BUTTON_LAYER> getMENU_ITEM_BUTTONLAYER();
    /// An effect of "newtxt/uieffect.txt", or null.
    static ui::SimpleAnimat* createSimpleAnimatFromConfig(const std::string& name, bool viaManager);

private:
    /// The one check behind the others: without `message` it tells nothing; an empty one explains the lock in a
    /// dialog, and another is the red line, which goes with `window` where there is one.
    static bool canOpenAtLevel(uint32_t level, uint32_t function, const std::optional<std::string>& message,
                               const engine::Node* window);
};

}  // namespace velora
