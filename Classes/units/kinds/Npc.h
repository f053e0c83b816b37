#pragma once

#include <string>
#include <utility>

#include "Classes/units/Unit.h"

namespace velora {

/// A character to talk to. It idles, acts now and then, and wears the icon of its foremost function.
class Npc : public Unit {
public:
    static constexpr int kIconTag = 2000;
    /// The template that speaks one of the talk voices at random.
    static constexpr uint32_t kChatterTemplate = 2020;

    static Npc* initNpc() { return engine::create<Npc>(); }
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void setShow(uint16_t showId, bool async);
    uint32_t getShowId() const { return showId_; }
    /// The template's id.
    uint32_t getModeId() const { return modeId_; }
    void setModeId(uint32_t id) { modeId_ = id; }
    const std::string& getNpcName() const { return npcName_; }
    void setNpcName(std::string name) { npcName_ = std::move(name); }
    const std::string& getTitle() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    uint16_t getLevel() const { return level_; }
    void setLevel(uint16_t level) { level_ = level; }
    int32_t getHP() const { return hp_; }
    void setHP(int32_t hp) { hp_ = hp; }
    int32_t getMaxHP() const { return maxHp_; }
    void setMaxHP(int32_t hp) { maxHp_ = hp; }
    /// A mask of its functions and the state of its quests.
    uint32_t getFunctionFlag() const { return functionFlag_; }
    void setFunctionFlag(uint32_t flag);

    void setAction(int action);
    void setShowName(bool show) override;
    void setSelectedEffect(bool on) override;
    void setSpriteScale(uint16_t tenths) override;

private:
    /// The seconds between two acts.
    static float getNextTime() { return 5; }
    /// A component that shows the icon; null for 0 or less.
    static engine::Node* GetIcon(int id);
    float getPictureTop() const;
    void changeAct();
    void resetIcon();
    void showIcon();
    /// Stands the badge over the name, or where the name would stand while he shows none: as soon as either comes or
    /// goes, and as his figure moves, for the badge must never be drawn where the name has come since.
    void placeIcon();
    void speak() const;

    uint32_t functionFlag_ = 0;
    int16_t action_ = 0;
    uint32_t modeId_ = 0;
    uint32_t showId_ = 0;
    uint16_t level_ = 0;
    int32_t hp_ = 0;
    int32_t maxHp_ = 0;
    std::string npcName_;
    std::string title_;
    int32_t smallIcon_ = 0;
};

}  // namespace velora
