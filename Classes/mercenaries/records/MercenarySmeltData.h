#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/net/NormalNetMsg.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace velora {

class Pack;

/// One smelt level of a kind of mercenary equipment.
class SmeltItemDetail {
public:
    void read(NetPackage* package);

    /// The table to which it belongs.
    uint32_t getSearchId() const { return searchId_; }
    void setSearchId(uint32_t searchId) { searchId_ = searchId; }
    uint32_t getLevel() const { return level_; }
    void setLevel(uint32_t level) { level_ = level; }
    uint32_t getEatExp() const { return eatExp_; }
    void setEatExp(uint32_t eatExp) { eatExp_ = eatExp; }
    /// What it takes to reach the next level.
    uint32_t getMaxExp() const { return maxExp_; }
    void setMaxExp(uint32_t maxExp) { maxExp_ = maxExp; }
    uint32_t getPower() const { return power_; }
    void setPower(uint32_t power) { power_ = power; }
    /// A text with places for the values.
    const std::string& getItemEffectContent() const { return itemEffectContent_; }
    void setItemEffectContent(std::string value) { itemEffectContent_ = std::move(value); }
    /// The values, separated by "|".
    const std::string& getItemEffectValue() const { return itemEffectValue_; }
    void setItemEffectValue(std::string value) { itemEffectValue_ = std::move(value); }

private:
    uint32_t searchId_ = 0;
    uint32_t level_ = 0;
    uint32_t eatExp_ = 0;
    uint32_t maxExp_ = 0;
    uint32_t power_ = 0;
    std::string itemEffectContent_;
    std::string itemEffectValue_;
};

/// Fetches one table of smelt levels.
class MercenarySmeltItemDetailListNetMsg : public NormalNetMsg {
public:
    static constexpr uint16_t kRequest = 0x6EA9;
    static constexpr uint16_t kResponse = 0x6EAA;

    explicit MercenarySmeltItemDetailListNetMsg(uint32_t searchId)
        : NormalNetMsg(kRequest, kResponse), searchId_(searchId) {}
    void write(NetPackage* package) override { package->pushU32(searchId_); }
    void read(NetPackage* package) override;

    uint32_t getSearchId() const { return searchId_; }
    const std::vector<SmeltItemDetail>& getItemDetalList() const { return levels_; }
    void clearItemList() { levels_.clear(); }

private:
    uint32_t searchId_ = 0;
    std::vector<SmeltItemDetail> levels_;
};

/// The cache of smelt tables. Each is asked for once in a run, even if that fails, unless its request goes unanswered:
/// then the next item that names it asks again. Its records never move while it lives.
class MercenarySmeltData : public NetMsgListener {
public:
    /// The login's tables (`LoginSession`): a new login asks for each again.
    static MercenarySmeltData* getInstance();

    void reqItemListNetMsg(uint32_t searchId);
    /// Fetches the tables of everything in the bag.
    void initBagByPack(const Pack* bag);
    /// Has no effect: items fetch their tables as they are read.
    void initAllBagItemDetail() {}
    void onReceived(NormalNetMsg* message) override;

    // Each look-up gives null, 0 or nothing for what is not cached.

    const SmeltItemDetail* getSmeltItemDetail(uint32_t searchId, uint32_t level) const;
    const SmeltItemDetail* getLastSmeltItem(uint32_t searchId) const;
    /// The level that a piece reaches with more experience; null beyond the last.
    const SmeltItemDetail* getPreviewSmeltItem(uint32_t searchId, uint32_t level, uint32_t curExp,
                                               uint32_t addedExp) const;
    /// What the bars of these levels hold, both ends included.
    uint32_t getTotalSmeltItemExp(uint32_t searchId, uint32_t firstLevel, uint32_t lastLevel) const;
    /// The effect's text, then its values.
    std::vector<std::string> getSmeltItemEffect(uint32_t searchId, uint32_t level) const;

private:
    using Table = std::map<uint32_t, SmeltItemDetail>;

    MercenarySmeltData();
    const Table& tableOf(uint32_t searchId) const;

    std::map<uint32_t, Table> tables_;  ///< an empty one has been asked for
    AskedMarks<uint32_t> asked_;
};

}  // namespace velora
