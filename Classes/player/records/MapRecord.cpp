/*
 * Works out two things about the current map: whether the player is in a place that a caller does
 * not allow, and which texts to show on arrival. promptFor() turns the entry message into up to
 * three lines and an icon, and initChangeMapPromptInfo() copies them into the record together with
 * the weather and the holder.
 */
#include "Classes/player/records/MapRecord.h"

#include "Classes/app/config/TextId.h"
#include "Classes/net/world/MapMessages.h"

namespace velora {
namespace {

constexpr TextId kFirstHeldMapNote{TextTable::Common, 100};
constexpr TextId kChapterLine{TextTable::Common, 103};
constexpr TextId kFirstDungeonNote{TextTable::Common, 104};
constexpr TextId kOtherMapNote{TextTable::Common, 106};
constexpr TextId kFortressHeading{TextTable::Common, 107};
constexpr int kOtherMapPrompt = 13;

struct Prompt {
    std::string first = {};
    std::string second = {};
    std::string third = {};
    // Stays -1, for no icon, in all prompts but the fortress's.
    int32_t legionIcon = -1;
};

// Chooses the lines by the prompt type; a type outside the cases below gives empty lines and no
// icon.
Prompt promptFor(const EnterMapNetMsg& map) {
    const int type = map.getMapPromptType();
    if (type >= EnterMapNetMsg::kFirstHeldMapPrompt && type <= EnterMapNetMsg::kLastHeldMapPrompt) {
        // The notes are consecutive texts, one for each type: the first type takes text 100, the
        // next 101.
        return {map.getMapName(), (kFirstHeldMapNote + (type - EnterMapNetMsg::kFirstHeldMapPrompt)).text()};
    }
    if (type >= EnterMapNetMsg::kFirstUnderCityPrompt && type <= EnterMapNetMsg::kLastUnderCityPrompt) {
        // The first type of this range has no note: it gives -1 and an empty third line. The
        // second gives 0 and so text 104, the third text 105.
        const int note = type - EnterMapNetMsg::kFirstUnderCityPrompt - 1;
        return {kChapterLine.format(std::to_string(map.getUnderCityChapter()), map.getUnderCityChapterName()),
                map.getUnderCityName(), note >= 0 ? (kFirstDungeonNote + note).text() : ""};
    }
    if (type == kOtherMapPrompt) {
        return {map.getMapName(), kOtherMapNote.text()};
    }
    if (type == EnterMapNetMsg::kFortressPrompt) {
        return {kFortressHeading.text(), map.getLegionFortName(), "", map.getLegionFortIconId()};
    }
    return {};
}

}  // namespace

int MapRecord::checkMap(bool allowType1, bool allowBattlefield, bool allowPvp, bool allowSeal, bool allowType10) const {
    // The order decides which number is returned when several apply: on a map of type 1 that is
    // also a battlefield, with neither allowed, the result is 109 and not 156.
    const struct {
        bool applies;
        int number;
    } refusals[] = {
        {!allowType1 && mapType_ == 1, 109},  {!allowBattlefield && battlefield_, 156}, {!allowPvp && pvpMatch_, 232},
        {!allowSeal && sealBattleFlag_, 243}, {!allowType10 && mapType_ == 10, 254},
    };
    for (const auto& refusal : refusals) {
        if (refusal.applies) {
            return refusal.number;
        }
    }
    return 0;
}

void MapRecord::initChangeMapPromptInfo(const EnterMapNetMsg* message) {
    mapPromptType_ = message->getMapPromptType();
    mapPromptWName_ = message->getWName();
    mapPromptWEleType_ = message->getWEleType();
    mapPromptWElePro1_ = static_cast<int32_t>(message->getWElePro1());
    mapPromptWElePro2_ = static_cast<int32_t>(message->getWElePro2());
    currMapLegionIcon_ = message->getHoldLegionIcon();
    currMapLegionName_ = message->getHoldLegionName();

    // All three lines and the icon are replaced at each entry, so nothing of the last map's prompt
    // remains.
    Prompt prompt = promptFor(*message);
    mapPromptStr1_ = std::move(prompt.first);
    mapPromptStr2_ = std::move(prompt.second);
    mapPromptStr3_ = std::move(prompt.third);
    mapPromptLegionIconId_ = prompt.legionIcon;
}

}  // namespace velora
