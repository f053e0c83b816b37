#pragma once

#include <vector>

#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/windows/MenuController.h"

namespace velora {

/// The heads and hit points of the two companions in a dungeon. It is hidden until the server names some; a touch on
/// a dead one offers to revive it.
class UnderCityUiHp : public MenuController {
public:
    static UnderCityUiHp* create() { return engine::create<UnderCityUiHp>(); }

    bool init() override;
    void updataUI(const UnderCityeHeroMerMsg* party);
    void updataHP(const UnderCityeHeroMerHpMsg* health);
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

private:
    void showHealth(size_t head, uint32_t hp, uint32_t maximum) const;

    std::vector<UnderCityeHeroInfo> heads_;
    engine::Size fullBar_;
};

}  // namespace velora
