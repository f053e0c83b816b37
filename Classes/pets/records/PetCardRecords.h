#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velora {

class NetPackage;

/// One pet card, or one item among the results of a draw. Subclasses add what their list tells of it.
struct PetCardInfo {
    /// A draw result that is an item, shown as an item cell.
    static constexpr uint8_t kItemEntry = 2;

    PetCardInfo() = default;
    /// A plain card with the fields of `other`, whatever its class.
    explicit PetCardInfo(const PetCardInfo* other) : PetCardInfo(*other) {}
    PetCardInfo(const PetCardInfo&) = default;
    PetCardInfo& operator=(const PetCardInfo&) = default;
    virtual ~PetCardInfo() = default;

    /// The wire order is not that of the fields.
    virtual void read(NetPackage* package);

    /// The index into `kQualityColours`: the quality, or the stars when it has none.
    uint8_t getQualityColor() const { return quality != 0 ? quality : stars; }
    bool isItem() const { return kind == kItemEntry; }
    bool isPetCard() const { return expCard == 0 && !isItem(); }

    uint64_t cardId = 0;
    uint8_t kind = 0;
    /// The tutorial finds a card view by it.
    uint32_t templateId = 0;
    std::string name;
    /// The avatar's animation and the icon; of an item, its icon.
    uint16_t modelId = 0;
    uint8_t level = 0;
    uint8_t levelCap = 0;
    /// 1 to 5.
    uint8_t quality = 0;
    /// 0 to 4.
    uint8_t stars = 0;
    /// Of an experience card, the experience that it gives.
    uint32_t power = 0;
    /// 1 to 5.
    uint8_t element = 0;
    int32_t elementModifier = 0;
    /// An experience card is only fed to other cards.
    uint8_t expCard = 0;
    uint8_t locked = 0;
    uint8_t onAltar = 0;
    /// Of an item.
    uint16_t count = 1;
};

/// The colour of a card's name by `getQualityColor`: that of an item of its quality, opaque, and white past the table.
uint32_t qualityColour(uint8_t index);

/// A card of the player's list.
struct PetCardListItem : PetCardInfo {
    void read(NetPackage* package) override;

    /// 1: the pet is out fighting.
    uint8_t fighting = 0;
    uint32_t listValue = 0;
    /// 1: the card shows its "new" mark.
    uint8_t isNew = 0;
};

/// A card that can be fed to another.
struct PetCardInfoUpgrade : PetCardInfo {
    void read(NetPackage* package) override;

    /// What it adds to the card that eats it.
    uint32_t experience = 0;
    uint32_t cost = 0;
};

/// A card that can be melted.
struct PetMeltInfo : PetCardInfo {
    void read(NetPackage* package) override;

    uint32_t meltYield = 0;
    uint32_t meltCost = 0;
};

/// One skill slot of a card.
struct PetCardSkillBase {
    void read(NetPackage* package);
    bool isActive() const { return group == 0; }

    uint32_t skillId = 0;
    uint16_t iconId = 0;
    /// 0: active; anything else: passive.
    uint8_t group = 0;
    /// 0: not learned yet.
    uint8_t level = 0;
};

/// Everything about one card.
struct PetCardDetailInfo {
    void read(NetPackage* package);

    static constexpr uint8_t kCanEvolve = 1;
    static constexpr uint8_t kEvolveRefused = 3;

    uint32_t experience = 0;
    /// Where the current level ends.
    uint32_t experienceToLevel = 0;
    /// The most that materials may add now; 0 for no cap.
    uint32_t experienceCap = 0;
    PetCardInfo card;
    uint8_t evolveState = 0;
    /// 1: the card can be fed.
    uint8_t upgradeState = 0;
    uint32_t bonus1 = 0;
    uint32_t bonus2 = 0;
    std::vector<PetCardSkillBase> skills;
};

/// What one skill does.
struct PetCardSkillDetailInfo {
    void read(NetPackage* package);

    std::string name;
    /// Rich-text markup.
    std::string description;
    uint16_t iconId = 0;
    /// Shown divided by 10.
    uint16_t valueA = 0;
    uint16_t valueB = 0;
    uint16_t valueC = 0;
    uint32_t valueD = 0;
};

/// One side of an evolution: the card before or after it.
struct PetEvolveInfo {
    void read(NetPackage* package);
    uint8_t getQualityColor() const { return quality != 0 ? quality : stars; }

    uint8_t quality = 0;
    uint8_t stars = 0;
    uint16_t modelId = 0;
    uint16_t level = 0;
    uint16_t levelCap = 0;
    std::string name;
    uint32_t power = 0;
    uint8_t element = 0;
};

/// An item that an evolution takes.
struct PetEvolveCostInfo {
    void read(NetPackage* package);

    uint32_t itemId = 0;
    uint16_t iconId = 0;
    uint32_t needed = 0;
    uint32_t owned = 0;
    uint8_t quality = 0;
};

using PetCards = std::vector<std::unique_ptr<PetCardInfo>>;

}  // namespace velora
