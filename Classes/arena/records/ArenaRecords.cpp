/*
 * Fills the arena's records by popping fields from a package one after another, and turns a few
 * codes into display text. Each pop takes the next value, so order and widths must match what the
 * sender pushed: one field skipped or widened shifts those after it.
 */
#include "Classes/arena/records/ArenaRecords.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextId.h"
#include "Classes/net/NetPackage.h"

namespace velora {
namespace {

constexpr TextId kMale{TextTable::Arena, 3};
constexpr TextId kFemale{TextTable::Arena, 4};

}  // namespace

void _RankList::read(NetPackage* package) {
    rank = package->popU32();
    rankPicId = package->popU32();
    extra = package->popString();
    name = package->popString();
    sex = package->popAnByte();
    level = package->popU16();
    profession = package->popAnByte();
    score = package->popU32();
    isSelf = package->popAnByte();
}

std::string ArenaData::getString(int id) {
    return TextId{TextTable::Arena, id}.text();
}

// 0 gives the male text, and any other value the female one.
std::string ArenaData::getSex(uint8_t sex) {
    return (sex == 0 ? kMale : kFemale).text();
}

std::string ArenaData::getPro(uint8_t profession) {
    // The signed cast makes codes from 128 up negative: 255 is passed as -1.
    return PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(profession));
}

void ArenaFlashPVPInfo::read(NetPackage* package) {
    id = package->popU32();
    name = package->popString();
    level = package->popU16();
    profession = package->popU16();
    sex = package->popAnByte();
    honorPicId = package->popU32();
    honorTitle = package->popString();
    fightPower = package->popU32();
}

// A null, or an object of another type, casts to null, so either fighter may be missing and
// callers must test for it.
ArenaFlashData::ArenaFlashData(engine::Object* first, engine::Object* second)
    : fighter1_(dynamic_cast<ArenaFlashPVPInfo*>(first)), fighter2_(dynamic_cast<ArenaFlashPVPInfo*>(second)) {}

void ArenaFlashData::setMapType(uint8_t mapType) {
    for (ArenaFlashPVPInfo* fighter : {fighter1_.get(), fighter2_.get()}) {
        if (fighter) {
            fighter->mapType = mapType;
        }
    }
}

void ArenaPlayerRow::readCommon(NetPackage* package) {
    roleId = package->popU32();
    info1 = package->popString();
    value1 = package->popU32();
    rank = package->popU32();
    tierId = package->popU32();
    info2 = package->popString();
    sex = package->popAnByte();
    name = package->popString();
    level = package->popU16();
    profession = package->popAnByte();
    value2 = package->popU32();
    isSelf = package->popAnByte();
}

std::string ArenaPlayerRow::shortName(const std::string& whenShort) const {
    // With `info1` "S1" and `name` "S1.Bob" the prefix is 3 and the result "Bob". With `name`
    // "S1." the test 3 < 3 fails and `whenShort` comes back. Only lengths count; the texts are not
    // compared.
    const size_t prefix = info1.size() + 1;
    return prefix < name.size() ? name.substr(prefix) : whenShort;
}

}  // namespace velora
