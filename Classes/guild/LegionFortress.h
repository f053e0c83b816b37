#pragma once

#include <map>
#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/guild/GuildKit.h"
#include "Classes/guild/records/LegionFortressMessages.h"
#include "Classes/guild/records/LegionInfoMessages.h"
#include "platform/engine/base/Color.h"

namespace velora {

/// The guild's fortresses, one row for each kind, with their level, experience, state and what raising one costs. The
/// server decides whether a fortress may be raised, and sends the new state as a fresh list.
class LegionFortress : public MenuController {
public:
    /// `openerId` is the NPC that opened the window, or 0.
    static LegionFortress* create(uint64_t openerId);

    LegionFortress() = default;
    ~LegionFortress() override = default;
    /// Builds the window and asks for the guild and its fortresses.
    bool init(uint64_t openerId);

    const std::vector<LegionFortressData>& getListData() const { return listData_; }
    /// -1 for a kind that is not listed.
    int getDataIndexByType(uint8_t type) const;
    /// Counts the raising fortresses down, and asks again for those that have finished.
    void updateTime(float elapsed);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;

private:
    void onList(LegionFortressInfoNetMsg& list);
    void onRaised(LegionFortressLevelUpNetMsg&);
    void onGuild(LegionInfoNetMsg& information);
    void initList();
    void updateListItem(int index, bool timeOnly);
    void colourCost(const ui::NamedComponents& row, const char* name, bool unaffordable);

    std::vector<LegionFortressData> listData_;
    std::unique_ptr<guild::RowList> rows_;
    LegionInfoData legionInfo_;
    uint64_t openerId_ = 0;
    int selected_ = -1;
    uint32_t expCur_ = 0;
    uint32_t legionMoney_ = 0;
    /// The layout's colour of each cost label.
    std::map<std::string, engine::Color3B> laidOutCost_;
};

}  // namespace velora
