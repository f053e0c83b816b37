/*
 * Packs requests and unpacks replies about maps, NPCs, under-cities and automatic battle, one
 * field at a time. Pops take values from the package in sequence, so the order of the statements
 * in a read is the message layout: swapping two of them, or leaving out a pop whose value nobody
 * uses, shifts what follows. Replies hand their lists to the read of the element type, or loop
 * themselves where the elements come in a second form. Some replies branch on a flag or mode that
 * is not popped here and has to be set before read runs.
 */
#include "Classes/net/standalone/WorldResponses.h"

#include <span>

#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

// Grades are sent as a distance from this one, so a sent 0 means grade 5.
constexpr uint32_t kBestGrade = 5;

}  // namespace

void MapinfoRequest::write(NetPackage* package) {
    package->pushU32(mapId);
}

void MapinfoElement::read(NetPackage* package) {
    id = package->popU32();
    kind = package->popAnByte();
    value3 = package->popU32();
    value4 = package->popU16();
    name = package->popString();
    x = package->popAnByte();
    y = package->popAnByte();
}

void MapinfoElement::readLandmark(NetPackage* package) {
    // The package carries no kind in this form. 1000 lies beyond the single byte that read takes
    // for a kind, so landmarks and long-form elements cannot share a value.
    kind = kLandmark;
    x = package->popAnByte();
    y = package->popAnByte();
    name = package->popString();
}

void MapinfoResponse::read(NetPackage* package) {
    // A refusal brings just the text. The lists and numbers keep the values they had.
    if (!ok) {
        message = package->popString();
        return;
    }
    package->popList<uint16_t>(elements);
    // Sized first and filled in place, because these entries need readLandmark instead of the
    // long-form read.
    landmarks.resize(package->popCount<uint16_t>());
    for (MapinfoElement& landmark : landmarks) {
        landmark.readLandmark(package);
    }
    value5 = package->popU16();
    value6 = package->popU16();
    value7 = package->popAnByte();
}

void Mission::read(NetPackage* package) {
    id = package->popU32();
    value2 = package->popAnByte();
    name = package->popString();
    value4 = package->popU16();
    value5 = package->popU16();
}

void NpcMissionList::read(NetPackage* package) {
    package->popList<uint16_t>(missions);
}

void NpcTransferListRequest::write(NetPackage* package) {
    package->pushU64(npcId);
}

void TransferItem::read(NetPackage* package) {
    id = package->popU32();
    name = package->popString();
    value3 = package->popU32();
    value4 = package->popU32();
}

void NpcTransferListResponse::read(NetPackage* package) {
    // The flag picks the layout, so a wrong value would take a list for a text or the reverse.
    if (success) {
        package->popList<uint32_t>(places);
    } else {
        message = package->popString();
    }
}

void NpcTransferRequest::write(NetPackage* package) {
    package->pushU64(npcId);
    package->pushU32(placeId);
}

void NpcTransferResponse::read(NetPackage* package) {
    // Success has no body, so nothing is popped.
    if (!success) {
        message = package->popString();
    }
}

void UnderCityInfo::read(NetPackage* package) {
    id = package->popU16();
    name = package->popString();
    value3 = package->popU32();
    package->popEach(values);
    flag5 = package->popFlag();
    flag6 = package->popFlag();
    value7 = package->popU32();
}

void UnderCitiesResponse::read(NetPackage* package) {
    package->popList<uint32_t>(cities);
    package->popEach(values);
    flag3 = package->popFlag();
    flag4 = package->popFlag();
    text5 = package->popString();
    value6 = package->popU32();
}

void SimpleItem::read(NetPackage* package) {
    id = package->popU32();
    name = package->popString();
    value4 = package->popAnByte();
    value5 = package->popU32();
}

void SimpleItem::readForAutoBattle(NetPackage* package) {
    id = package->popU32();
    // This extra value between id and name is why the two readers cannot stand in for each other:
    // with read, the name would start four bytes early.
    value2 = package->popU32();
    name = package->popString();
    value4 = package->popAnByte();
    value5 = package->popU32();
}

void UnderCitiesQueryResponse::read(NetPackage* package) {
    package->popList<uint32_t>(items);
}

void UnderCityScoreResponse::read(NetPackage* package) {
    value2 = package->popU32();
    value3 = package->popU32();
    // Widened to 64 bits before subtracting, since unsigned 5 - 7 would wrap round to a huge
    // number. Here a sent 2 gives 3, a sent 7 gives -2, and a sent 4294967295 is clamped to the
    // lowest int32_t.
    grade1 = vl::clampTo<int32_t>(int64_t{kBestGrade} - package->popU32());
    grade2 = vl::clampTo<int32_t>(int64_t{kBestGrade} - package->popU32());
    value6 = package->popU32();
    value7 = package->popU32();
    // Popping this in mode 1 would swallow the first entry of the array that follows.
    if (mode != 1) {
        value8 = package->popU32();
    }
    package->popEach(values);
    // Not sent, but filled in so that a reader of the grades has the scale beside them.
    bestGrade = kBestGrade;
}

void UnderCityCardResponse::read(NetPackage* package) {
    playerName = package->popString();
    // A sent 1 becomes 0. A sent 0 becomes -1, so check the index before using it.
    cardIndex = package->popAnByte() - 1;
    value3 = package->popAnByte();
    value4 = package->popU16();
    value5 = package->popU32();
    value6 = package->popU16();
    text7 = package->popString();
}

void UnderCityRewardEntry::read(NetPackage* package) {
    kind = package->popAnByte();
    amount = package->popU32();
}

void UnderCityRewardResponse::read(NetPackage* package) {
    package->popEach(values);
    package->popList<uint8_t>(rewards);
}

void OnHookSelectItemResponse::read(NetPackage* package) {
    items.resize(package->popCount<uint32_t>());
    for (SimpleItem& item : items) {
        item.readForAutoBattle(package);
    }
}

void ProtectionItem::read(NetPackage* package) {
    enabled = package->popAnByte();
    threshold = package->popAnByte();
    name = package->popString();
    itemId = package->popU32();
    value5 = package->popAnByte();
    // A float holds whole numbers exactly up to 16777216; 16777217 would already be rounded.
    value6 = static_cast<float>(package->popU32());
    value7 = package->popU32();
    value8 = package->popU32();
}

void OnHookSettings::read(NetPackage* package) {
    package->popEach(leadingFlags);
    text = package->popString();
    package->popEach(middleFlags);
    package->popEach(protections);
    package->popEach(trailingFlags);
}

void OnHookSetResponse::read(NetPackage* package) {
    settings.read(package);
}

void OnHookSetRequest::write(NetPackage* package) {
    // Takes a span so that arrays of different lengths, and part of an array, go through the same
    // loop. No count is written.
    const auto pushFlags = [&](std::span<const bool> flags) {
        for (const bool flag : flags) {
            package->pushAnByte(flag);
        }
    };
    pushFlags(settings.leadingFlags);
    package->pushString(settings.text);
    pushFlags(settings.middleFlags);
    // Sends back three fields of each item; the name and the numbered values stay here. The
    // comparison turns a non-zero enabled byte such as 2 into 1.
    for (const ProtectionItem& item : settings.protections) {
        package->pushAnByte(item.enabled != 0);
        package->pushAnByte(item.threshold);
        package->pushU32(item.itemId);
    }
    // Needs an array of at least three flags, as first does not shorten itself to fit.
    pushFlags(std::span(settings.trailingFlags).first(3));
}

}  // namespace velora
