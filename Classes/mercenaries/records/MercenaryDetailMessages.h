/*
 * Defines two requests about one mercenary, one for its combat values and one for its fighting
 * mode. Both send the id through the base class, and each keeps its answer in the message for the
 * receiver to pick up.
 */
#pragma once

#include "Classes/mercenaries/records/MercenaryAttribute.h"
#include "Classes/mercenaries/records/MercenaryCareMessages.h"

namespace velora {

/// Fetches all combat values of one of the player's mercenaries.
class MercenaryDetailNetMsg : public MercenaryRequest {
public:
    static constexpr uint16_t kRequest = 0x6E10;
    static constexpr uint16_t kResponse = 0x6E11;

    explicit MercenaryDetailNetMsg(uint64_t mercenaryId) : MercenaryRequest(kRequest, kResponse, mercenaryId) {}
    void read(NetPackage* package) override;
    std::optional<uint64_t> asksAbout() const override { return getMercenaryId(); }
    // The id stands at the front of the reply, so it can be compared with asksAbout to tell which
    // request is answered.
    std::optional<uint64_t> answersAbout(NetPackage& reply) const override { return reply.popU64(); }

    MercenaryAttribute* getMercenaryAttribute() const { return attribute_; }
    // Makes read fill the caller's object in place of the message's own. It must not be null when
    // the reply is read.
    void setMercenaryAttribute(MercenaryAttribute* attribute) { attribute_ = attribute; }

private:
    engine::Ref<MercenaryAttribute> attribute_ = engine::makeRef<MercenaryAttribute>();
};

/// Changes how a mercenary fights. Reading also saves the mode as the player's setting.
class MercenaryActioModeNetMsg : public MercenaryRequest {
public:
    static constexpr uint16_t kRequest = 0x6E1A;
    static constexpr uint16_t kResponse = 0x6E1B;

    MercenaryActioModeNetMsg(uint64_t mercenaryId, uint8_t mode)
        : MercenaryRequest(kRequest, kResponse, mercenaryId), mode_(mode) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint8_t getModeType() const { return mode_; }
    uint64_t getUnitId() const { return getMercenaryId(); }

private:
    uint8_t mode_;
};

}  // namespace velora
