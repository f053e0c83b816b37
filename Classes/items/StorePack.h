#pragma once

#include "Classes/items/TwoGridWindow.h"

namespace velora {

class StorePackNetMsg;

/// The warehouse that an NPC keeps, beside the player's bag. It shows nothing until the server has sent the content.
class StorePack : public TwoGridWindow {
public:
    static StorePack* create(uint64_t npcId);

    void requestPack(uint64_t npcId);
    void createUI(const StorePackNetMsg* reply);

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    int dragDropType(Packsack* grid) override;

private:
    uint64_t npcId_ = 0;
};

}  // namespace velora
