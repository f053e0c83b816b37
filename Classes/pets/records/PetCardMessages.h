#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "Classes/pets/records/PetCardRecords.h"
#include "platform/engine/base/Ref.h"

namespace velora {

/// The base of the requests about one card. A failed reply leaves the id that was asked for.
class PetCardRequest : public NormalNetMsg {
public:
    void write(NetPackage* package) override { package->pushU64(cardId_); }
    uint64_t getCardId() const { return cardId_; }

protected:
    PetCardRequest(uint16_t request, uint16_t response, uint64_t cardId)
        : NormalNetMsg(request, response), cardId_(cardId) {}

    uint64_t cardId_ = 0;
};

/// The player's cards, and how many the player may keep.
class PetCardListMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6600;
    static constexpr uint16_t kResponse = 0x6601;

    PetCardListMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    uint16_t getCapacity() const { return capacity_; }
    /// Each is a `PetCardListItem`.
    const PetCards& getCards() const { return cards_; }
    PetCardListItem* getCard(size_t index) const;

private:
    uint16_t capacity_ = 0;
    PetCards cards_;
};

/// Everything about one card.
class PetCardDetailNetMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x6602;
    static constexpr uint16_t kResponse = 0x6603;

    explicit PetCardDetailNetMsg(uint64_t cardId) : PetCardRequest(kRequest, kResponse, cardId) {}
    void read(NetPackage* package) override { detail_.read(package); }

    PetCardDetailInfo& getDetail() { return detail_; }
    const PetCardDetailInfo& getDetail() const { return detail_; }

private:
    PetCardDetailInfo detail_;
};

/// Calls a card's pet out to fight, or back.
class PetCardCallNetMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x6606;
    static constexpr uint16_t kResponse = 0x6607;

    PetCardCallNetMsg(uint64_t cardId, bool fight) : PetCardRequest(kRequest, kResponse, cardId), fight_(fight) {}
    void write(NetPackage* package) override;
    bool isFight() const { return fight_; }

private:
    bool fight_ = false;
};

/// The prices of the two kinds of draw, and the waits until they are free.
class PetCardTakeNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6608;
    static constexpr uint16_t kResponse = 0x6609;

    PetCardTakeNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    /// Index 0 is kind 1.
    uint32_t priceOne[2] = {};
    uint32_t priceTen[2] = {};
    /// Seconds until the next free draw; 0 for none pending.
    uint32_t wait[2] = {};
    /// 1 selects the second caption of kind 2.
    uint8_t kind2Mark = 0;
    /// Of kind 1.
    uint8_t freeCount = 0;
    uint8_t freeTotal = 0;
};

/// Draws one card.
class PetCardTakeOneNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x660A;
    static constexpr uint16_t kResponse = 0x660B;

    explicit PetCardTakeOneNetMsg(uint8_t kind) : NormalNetMsg(kRequest, kResponse), kind_(kind) {}
    void write(NetPackage* package) override { package->pushAnByte(kind_); }
    /// A draw costs money or diamonds unless it is a free one, which the request does not tell apart.
    bool isPurchase() const override { return true; }
    void read(NetPackage* package) override { card_.read(package); }

    PetCardInfo& getCard() { return card_; }
    uint8_t getKind() const { return kind_; }

private:
    PetCardInfo card_;
    uint8_t kind_ = 0;
};

/// Draws ten cards.
class PetCardTakeTenNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x660C;
    static constexpr uint16_t kResponse = 0x660D;

    explicit PetCardTakeTenNetMsg(uint8_t kind) : NormalNetMsg(kRequest, kResponse), kind_(kind) {}
    void write(NetPackage* package) override { package->pushAnByte(kind_); }
    /// A draw costs money or diamonds unless it is a free one, which the request does not tell apart.
    bool isPurchase() const override { return true; }
    void read(NetPackage* package) override;

    uint8_t getKind() const { return kind_; }
    const PetCards& getCards() const { return cards_; }

private:
    uint8_t kind_ = 0;
    PetCards cards_;
};

/// The base of the requests that set or clear one flag of a card; their replies have no body.
class PetCardFlagNetMsg : public PetCardRequest {
public:
    void write(NetPackage* package) override;
    uint8_t getOperation() const { return operation_; }

protected:
    PetCardFlagNetMsg(uint16_t request, uint16_t response, uint64_t cardId, uint8_t operation)
        : PetCardRequest(request, response, cardId), operation_(operation) {}

private:
    uint8_t operation_ = 0;
};

/// Locks a card (operation 0) or unlocks it (1).
class PetCardLockNetMsg : public PetCardFlagNetMsg {
public:
    static constexpr uint16_t kRequest = 0x660E;
    static constexpr uint16_t kResponse = 0x660F;

    PetCardLockNetMsg(uint64_t cardId, uint8_t operation) : PetCardFlagNetMsg(kRequest, kResponse, cardId, operation) {}
};

/// Puts a card on the altar (operation 0) or takes it off (1).
class PetCardOnAltarNetMsg : public PetCardFlagNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6638;
    static constexpr uint16_t kResponse = 0x6639;

    PetCardOnAltarNetMsg(uint64_t cardId, uint8_t operation)
        : PetCardFlagNetMsg(kRequest, kResponse, cardId, operation) {}
};

/// The cards that a card can eat.
class PetCardUpSListNetMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x6612;
    static constexpr uint16_t kResponse = 0x6613;

    explicit PetCardUpSListNetMsg(uint64_t cardId) : PetCardRequest(kRequest, kResponse, cardId) {}
    void read(NetPackage* package) override;

    /// Each is a `PetCardInfoUpgrade`.
    const PetCards& getMaterials() const { return materials_; }

private:
    PetCards materials_;
};

/// What feeding a card that much experience would make of it.
class PetCardUpPreViewNetMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x6614;
    static constexpr uint16_t kResponse = 0x6615;

    PetCardUpPreViewNetMsg(uint64_t cardId, uint32_t experience)
        : PetCardRequest(kRequest, kResponse, cardId), experienceAdded(experience) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override;

    uint32_t experienceAdded = 0;
    uint8_t levelGain = 0;
    uint32_t previewValue = 0;
    uint32_t powerGain = 0;
    uint32_t bonus1After = 0;
    uint32_t bonus2After = 0;
};

/// The base of the requests that name a card and the cards that it eats, and are answered with its new detail.
class PetCardFeedRequest : public PetCardRequest {
public:
    void write(NetPackage* package) override;
    void read(NetPackage* package) override { detail_.read(package); }

    const std::vector<uint64_t>& getMaterials() const { return materials_; }
    PetCardDetailInfo& getDetail() { return detail_; }

protected:
    PetCardFeedRequest(uint16_t request, uint16_t response, uint64_t cardId, std::vector<uint64_t> materials)
        : PetCardRequest(request, response, cardId), materials_(std::move(materials)) {}

private:
    std::vector<uint64_t> materials_;
    PetCardDetailInfo detail_;
};

/// Feeds cards to a card.
class PetCardUpNetMsg : public PetCardFeedRequest {
public:
    static constexpr uint16_t kRequest = 0x6616;
    static constexpr uint16_t kResponse = 0x6617;

    PetCardUpNetMsg(uint64_t cardId, std::vector<uint64_t> materials)
        : PetCardFeedRequest(kRequest, kResponse, cardId, std::move(materials)) {}
    /// A raise costs what its materials cost to use, besides the materials.
    bool isPurchase() const override { return true; }
};

/// Evolves a card with material cards. These ids are outside the pet cards' range.
class PetCardEvolveNetMsg : public PetCardFeedRequest {
public:
    static constexpr uint16_t kRequest = 0x002C;
    static constexpr uint16_t kResponse = 0x002D;

    PetCardEvolveNetMsg(uint64_t cardId, std::vector<uint64_t> materials)
        : PetCardFeedRequest(kRequest, kResponse, cardId, std::move(materials)) {}
};

/// A card and its skills. The request carries nothing: the server knows which card is meant.
class PetCardSkillNetMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x661A;
    static constexpr uint16_t kResponse = 0x661B;

    explicit PetCardSkillNetMsg(uint64_t cardId) : PetCardRequest(kRequest, kResponse, cardId) {}
    void write(NetPackage*) override {}
    void read(NetPackage* package) override;

    const PetCardInfo& getCard() const { return card_; }
    const std::vector<PetCardSkillBase>& getSkills() const { return skills_; }

private:
    PetCardInfo card_;
    std::vector<PetCardSkillBase> skills_;
};

/// What one skill of a card does.
class PetCardSkillDetailNetMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x661C;
    static constexpr uint16_t kResponse = 0x661D;

    /// The level is only kept for the listener.
    PetCardSkillDetailNetMsg(uint64_t cardId, uint32_t skillId, uint8_t skillLevel)
        : PetCardRequest(kRequest, kResponse, cardId), skillId_(skillId), skillLevel_(skillLevel) {}
    void write(NetPackage* package) override;
    void read(NetPackage* package) override { detail_.read(package); }

    uint32_t getSkillId() const { return skillId_; }
    uint8_t getSkillLevel() const { return skillLevel_; }
    const PetCardSkillDetailInfo& getDetail() const { return detail_; }

private:
    uint32_t skillId_ = 0;
    uint8_t skillLevel_ = 0;
    PetCardSkillDetailInfo detail_;
};

/// Raises a skill of a card by one level. The reply has no body.
class PetCardSkillUpgradeNetMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x661E;
    static constexpr uint16_t kResponse = 0x661F;

    PetCardSkillUpgradeNetMsg(uint64_t cardId, uint32_t skillId)
        : PetCardRequest(kRequest, kResponse, cardId), skillId_(skillId) {}
    void write(NetPackage* package) override;
    uint32_t getSkillId() const { return skillId_; }

private:
    uint32_t skillId_ = 0;
};

/// A card before and after evolving, and what evolving it costs.
class PetCardEvoPreviewNetMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x6628;
    static constexpr uint16_t kResponse = 0x6629;

    explicit PetCardEvoPreviewNetMsg(uint64_t cardId) : PetCardRequest(kRequest, kResponse, cardId) {}
    void read(NetPackage* package) override;

    PetEvolveInfo before;
    PetEvolveInfo after;
    bool canEvolve = false;
    std::string evolveText;
    std::vector<PetEvolveCostInfo> costs;
};

/// The cards that an evolution can take as materials.
class PetCardEvoSListNetMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x662A;
    static constexpr uint16_t kResponse = 0x662B;

    explicit PetCardEvoSListNetMsg(uint64_t cardId) : PetCardRequest(kRequest, kResponse, cardId) {}
    void read(NetPackage* package) override;

    const PetCards& getMaterials() const { return materials_; }

private:
    PetCards materials_;
};

/// Evolves a card with items alone.
class PetEvolveMsg : public PetCardRequest {
public:
    static constexpr uint16_t kRequest = 0x662C;
    static constexpr uint16_t kResponse = 0x662D;

    explicit PetEvolveMsg(uint64_t cardId) : PetCardRequest(kRequest, kResponse, cardId) {}
    void read(NetPackage* package) override { detail_.read(package); }

    PetCardDetailInfo& getDetail() { return detail_; }

private:
    PetCardDetailInfo detail_;
};

/// The details of every card; each is a complete detail reply of its own, so that it can be kept alone.
class PetCardDetailListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6634;
    static constexpr uint16_t kResponse = 0x6635;

    PetCardDetailListNetMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    const std::vector<engine::Ref<PetCardDetailNetMsg>>& getDetails() const { return details_; }

private:
    std::vector<engine::Ref<PetCardDetailNetMsg>> details_;
};

/// The cards that can be melted, and the item that melting makes.
class PetMeltListMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x663E;
    static constexpr uint16_t kResponse = 0x663F;

    PetMeltListMsg() : NormalNetMsg(kRequest, kResponse) {}
    void read(NetPackage* package) override;

    /// Each is a `PetMeltInfo`.
    const PetCards& getCards() const { return cards_; }
    PetMeltInfo* getCard(size_t index) const;

    uint32_t productId = 0;
    uint16_t productIcon = 0;
    uint8_t productQuality = 0;

private:
    PetCards cards_;
};

/// Melts cards. The reply has no body.
class MeltPetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6640;
    static constexpr uint16_t kResponse = 0x6641;

    explicit MeltPetMsg(std::vector<uint64_t> cardIds)
        : NormalNetMsg(kRequest, kResponse), cardIds_(std::move(cardIds)) {}
    void write(NetPackage* package) override { package->pushList<uint32_t>(cardIds_); }
    const std::vector<uint64_t>& getCardIds() const { return cardIds_; }
    /// A melt has its cost.
    bool isPurchase() const override { return true; }

private:
    std::vector<uint64_t> cardIds_;
};

}  // namespace velora
