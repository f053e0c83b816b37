/*
 * Unpacks where the hero arrives, the weather and the home point, and packs the portal and
 * gathering requests. The arrival message is the long one: it has a fixed part, lists that are
 * partly skipped, and a tail whose layout hangs on the prompt type. Pops must keep their order,
 * including those whose result is dropped.
 */
#include "Classes/net/world/MapMessages.h"

#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<EnterMapNetMsg, WeatherChangeNetMsg> kPushed;

/// A negative count carries no entries.
std::vector<int16_t> readResourceIds(NetPackage* package) {
    // The 4 is the size of one entry, two bytes skipped and two kept, and has to change together
    // with the loop below.
    std::vector<int16_t> ids(static_cast<size_t>(package->popCount<int16_t>(4)));
    for (int16_t& id : ids) {
        package->skip(2);
        id = package->popI16();
    }
    return ids;
}

// Nothing is kept, but the list must be walked entry by entry because its strings and inner lists
// vary in length. An inner count of 2, for example, skips 8 bytes. Without this walk the fields
// after it would be read from the wrong place.
void skipUnusedList(NetPackage* package) {
    for (auto left = package->popCount<uint16_t>(); left > 0; --left) {
        package->skip(3);
        package->popString();
        package->skip(package->popCount<uint16_t>(4) * 4u);
    }
}

}  // namespace

void EnterMapNetMsg::read(NetPackage* package) {
    userId_ = package->popUnitId();
    bornX_ = package->popU16();
    bornY_ = package->popU16();
    bornDir_ = package->popAnByte();
    // Inverted: a sent 0 allows it, unlike the next flag, where 0 means no.
    canPK_ = package->popAnByte() == 0;
    majorCity_ = package->popAnByte() != 0;
    mapType_ = package->popAnByte();
    mapId_ = package->popU16();
    resourceId_ = package->popU16();
    backGroundSound_ = package->popU16();
    mapName_ = package->popString();
    monsterRes_ = readResourceIds(package);
    npcRes_ = readResourceIds(package);
    skipUnusedList(package);
    mapTipsType_ = package->popAnByte();
    showHorse_ = package->popU32() != 0;
    downloadLv_ = package->popU32();
    storyPath_ = package->popString();
    // Inverted as well, so a sent 0 means the first time.
    first_ = package->popAnByte() == 0;
    weather_ = package->popString();
    weatherLevel_ = package->popAnByte();
    weatherIconId_ = package->popI32();
    mapPromptType_ = package->popU16();
    // Without a prompt the message ends here, and the weather details in the tail are missing too.
    if (mapPromptType_ != kNoPrompt) {
        readPrompt(package);
    }
}

void EnterMapNetMsg::readPrompt(NetPackage* package) {
    // Each range has its own fields, followed by the shared weather details. Type 11 reads the
    // chapter and two names first; type 50 fits no branch and goes straight to the weather.
    if (mapPromptType_ >= kFirstHeldMapPrompt && mapPromptType_ <= kLastHeldMapPrompt) {
        holdLegionName_ = package->popString();
        holdLegionIcon_ = package->popAnByte();
    } else if (mapPromptType_ >= kFirstUnderCityPrompt && mapPromptType_ <= kLastUnderCityPrompt) {
        underCityChapter_ = package->popI32();
        underCityChapterName_ = package->popString();
        underCityName_ = package->popString();
    } else if (mapPromptType_ == kFortressPrompt) {
        legionFortIconId_ = package->popI32();
        legionFortName_ = package->popString();
        isEnemyMap_ = package->popAnByte() != 0;
    }
    weatherName_ = package->popString();
    weatherElement_ = package->popAnByte();
    weatherValue1_ = package->popU32();
    weatherValue2_ = package->popU32();
}

void ChangeMapNetMsg::write(NetPackage* package) {
    package->pushU16(x_);
    package->pushU16(y_);
    package->pushAnByte(dir_);
}

void BackToHomeMapPosMsg::read(NetPackage* package) {
    homeMapId_ = package->popU32();
    homeMapPosX_ = package->popU16();
    homeMapPosY_ = package->popU16();
}

void WeatherChangeNetMsg::read(NetPackage* package) {
    weather_ = package->popString();
    level_ = package->popAnByte();
    iconId_ = package->popI32();
    elementType_ = package->popAnByte();
}

void WeatherInfoGetNetMsg::read(NetPackage* package) {
    imageId_ = package->popI32();
    elementType_ = package->popAnByte();
    name_ = package->popString();
    value1_ = package->popI32();
    value2_ = package->popI32();
}

void GatherNetMsg::write(NetPackage* package) {
    package->pushU64(unitId_);
    package->pushU16(value_);
}

void GatherNetMsg::unhappyResult(NetPackage* package) {
    // Other failures leave the body unread. Here a unit id precedes the text and is popped only to
    // reach it.
    if (package->getResult() == kRefusedWithText) {
        package->popUnitId();
        setWarningText(package->popString());
    }
}

}  // namespace velora
