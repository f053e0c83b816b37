/*
 * Reads and writes the reward messages field by field, in the order in which the package holds
 * them.
 */
#include "Classes/update/SlicedDownloadMessages.h"

#include "Classes/net/NetPackage.h"
#include "Classes/net/PushedMessages.h"

namespace velora {
namespace {

const PushedMessages<SlicedDownloadIconNetMsg> kPushed;

}  // namespace

// An entry takes 21 bytes: the flag and five 32-bit fields. The two unused ones must still be
// skipped, or each later field would be read from the wrong place.
void SlicedDownloadDetail::read(NetPackage* package) {
    claimable = package->popAnByte() != 0;
    awardId = package->popU32();
    package->skip(sizeof(uint32_t));
    entryNumber = package->popU32();
    package->skip(sizeof(uint32_t));
    rewardValue = package->popU32();
}

void SlicedDownloadUINetMsg::read(NetPackage* package) {
    package->popList<uint16_t>(details_);
}

void SlicedDownloadAwardNetMsg::write(NetPackage* package) {
    package->pushU32(awardId_);
}

void SlicedDownloadIconNetMsg::read(NetPackage* package) {
    state_ = package->popAnByte();
    value_ = package->popU16();
}

}  // namespace velora
