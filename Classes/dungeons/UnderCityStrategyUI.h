#pragma once

#include <map>

#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// The advice for a dungeon: its element and the one that beats it, what it can give, and whom to take along. It shows
/// nothing until the server has answered.
class UnderCityStrategyUI : public MenuController {
public:
    static UnderCityStrategyUI* createUnderCityStrategyUI(uint32_t dungeonId, uint8_t unusedQualityCount,
                                                          uint8_t quality, engine::Point from);

    /// Each difficulty's advice is asked for once.
    void setQualityUI(uint8_t quality);
    UnderCiytStrategyNetMsg* getQualityStrategy(uint8_t quality) const;

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;

private:
    void sendGetStrategy(uint8_t quality);
    void createUI(const UnderCiytStrategyNetMsg& guide);
    /// Gives the height of the section.
    float showElements(const UnderCiytStrategyNetMsg& guide) const;
    void showAwards(const UnderCiytStrategyNetMsg& guide, float extraHeight);
    void showMembers(const UnderCiytStrategyNetMsg& guide);
    void getStrategyDetail(int index);

    std::map<uint8_t, engine::Ref<UnderCiytStrategyNetMsg>> guides_;
    std::vector<engine::Weak<engine::Node>> cells_;
    engine::Point from_;
    uint32_t dungeonId_ = 0;
    uint8_t quality_ = 0;
};

}  // namespace velora
