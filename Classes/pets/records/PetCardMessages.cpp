/*
 * Packs pet card requests into packages and unpacks replies into the fields of the same message
 * objects. Writers push the card id through the base request before their own fields. Readers must
 * pop in wire order, since a pop of the wrong width shifts what follows. Lists of cards share one
 * template, and the typed getters rely on the record class it was given.
 */
#include "Classes/pets/records/PetCardMessages.h"

namespace velora {
namespace {

/// Reads `count` records of one class of the card family, each through its own `read`.
template <class Card>
void readCards(NetPackage* package, size_t count, PetCards& cards) {
    // Without this, a second read of the same message would append to the old records.
    cards.clear();
    cards.reserve(count);
    for (size_t index = 0; index < count; ++index) {
        // The vector holds base pointers, yet the virtual `read` of `Card` runs, so the subclass's
        // extra fields are consumed before the next record starts.
        auto& card = cards.emplace_back(std::make_unique<Card>());
        card->read(package);
    }
}

/// The melt list counts in 32 bits, of which only the low 16 are meant.
constexpr uint32_t kMeltCountMask = 0xFFFF;

}  // namespace

void PetCardListMsg::read(NetPackage* package) {
    capacity_ = package->popU16();
    readCards<PetCardListItem>(package, package->popCount<uint16_t>(), cards_);
}

PetCardListItem* PetCardListMsg::getCard(size_t index) const {
    // The cast holds because `read` makes only `PetCardListItem` records. An index past the end
    // gives null.
    return index < cards_.size() ? static_cast<PetCardListItem*>(cards_[index].get()) : nullptr;
}

void PetCardCallNetMsg::write(NetPackage* package) {
    PetCardRequest::write(package);
    package->pushAnByte(fight_ ? 1 : 0);
}

void PetCardTakeNetMsg::read(NetPackage* package) {
    priceOne[0] = package->popU32();
    priceTen[0] = package->popU32();
    wait[0] = package->popU32();
    priceOne[1] = package->popU32();
    priceTen[1] = package->popU32();
    kind2Mark = package->popAnByte();
    wait[1] = package->popU32();
    freeCount = package->popAnByte();
    freeTotal = package->popAnByte();
    // The price arrives before the wait, so it can be cleared only here. A price of 50 becomes 0
    // with a wait of 0 and stays 50 with a wait of 30; the other prices stay as sent.
    if (wait[1] == 0) {
        priceOne[1] = 0;  // the single draw of kind 2 is free once its wait is over
    }
}

void PetCardTakeTenNetMsg::read(NetPackage* package) {
    readCards<PetCardInfo>(package, package->popCount<uint16_t>(), cards_);
}

void PetCardFlagNetMsg::write(NetPackage* package) {
    PetCardRequest::write(package);
    package->pushAnByte(operation_);
}

void PetCardUpSListNetMsg::read(NetPackage* package) {
    readCards<PetCardInfoUpgrade>(package, package->popCount<uint16_t>(), materials_);
}

void PetCardUpPreViewNetMsg::write(NetPackage* package) {
    PetCardRequest::write(package);
    package->pushU32(experienceAdded);
}

void PetCardUpPreViewNetMsg::read(NetPackage* package) {
    cardId_ = package->popU64();
    levelGain = package->popAnByte();
    previewValue = package->popU32();
    powerGain = package->popU32();
    bonus1After = package->popU32();
    bonus2After = package->popU32();
}

void PetCardFeedRequest::write(NetPackage* package) {
    PetCardRequest::write(package);
    package->pushList<uint16_t>(materials_);
}

void PetCardSkillNetMsg::read(NetPackage* package) {
    card_.read(package);
    package->popList<uint8_t>(skills_);
}

void PetCardSkillDetailNetMsg::write(NetPackage* package) {
    PetCardRequest::write(package);
    package->pushU32(skillId_);
}

void PetCardSkillUpgradeNetMsg::write(NetPackage* package) {
    PetCardRequest::write(package);
    package->pushU32(skillId_);
}

void PetCardEvoPreviewNetMsg::read(NetPackage* package) {
    cardId_ = package->popU64();
    before.read(package);
    after.read(package);
    canEvolve = package->popAnByte() != 0;
    package->popList<uint32_t>(costs);
    evolveText = package->popString();
}

void PetCardEvoSListNetMsg::read(NetPackage* package) {
    readCards<PetCardInfo>(package, package->popCount<uint16_t>(), materials_);
}

void PetCardDetailListNetMsg::read(NetPackage* package) {
    details_.clear();
    const uint16_t count = package->popCount<uint16_t>();
    for (uint16_t index = 0; index < count; ++index) {
        // The id 0 stays in the message, because its `read` fills only the detail: take the card's
        // id from `getDetail().card.cardId`, not from `getCardId()`.
        auto detail = engine::makeRef<PetCardDetailNetMsg>(0);
        detail->read(package);
        details_.push_back(std::move(detail));
    }
}

void PetMeltListMsg::read(NetPackage* package) {
    // A value of 0x00020003 means 3 records. The product fields come after the last record, so a
    // wrong count would misread them too.
    const uint32_t count = package->popU32() & kMeltCountMask;
    readCards<PetMeltInfo>(package, count, cards_);
    productId = package->popU32();
    productIcon = package->popU16();
    productQuality = package->popAnByte();
}

PetMeltInfo* PetMeltListMsg::getCard(size_t index) const {
    return index < cards_.size() ? static_cast<PetMeltInfo*>(cards_[index].get()) : nullptr;
}

}  // namespace velora
