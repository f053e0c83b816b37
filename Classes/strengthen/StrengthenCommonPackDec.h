#pragma once

#include <cstdint>

#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/items/PacksackDataSource.h"
#include "Classes/net/NetMsgListener.h"
#include "Classes/strengthen/records/GemMessages.h"

namespace velora {

/// Names the components of the gem lists, and gives a gem's detail the button that sets it into a hole or takes it out.
class StrengthenCommonPackDec : public engine::Watchable,
                                public PacksackDataSource,
                                public ItemDetailFunctionSource,
                                public NetMsgListener {
public:
    static constexpr int kCellsPerPage = 16;

    /// Both send, and give the request.
    static StrengEquipMountNetMsg* mount(NetMsgListener* listener, const StrengRequestComPart& piece, uint8_t hole,
                                         uint32_t gemTemplateId);
    static StrengGemUnMountNetMsg* unmount(NetMsgListener* listener, const StrengRequestComPart& piece, uint8_t hole);

    /// With an owner, details get no button.
    explicit StrengthenCommonPackDec(const MenuController* owner = nullptr) : hasOwner_(owner != nullptr) {}

    /// The hole that the buttons act on.
    void setMountRequestInfo(uint64_t ownerId, uint8_t hole, const ItemDataAndItemDetail* equipment);

    std::string ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) override;
    int maxPageCellNums(Packsack*) override { return kCellsPerPage; }
    tEItemDetaiBtnType bindButton(const std::string& name, ItemDetailTempNetMsg* message) override;
    void btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg* message) override;
    void btnDidClick(MenuController* popup, tEItemDetaiBtnType type, ItemDetailTempNetMsg* message,
                     NetMsgListener* listener) override;
    void onReceived(NormalNetMsg* message) override;

private:
    StrengRequestComPart piece_;
    uint8_t hole_ = 0;
    bool hasOwner_;
};

}  // namespace velora
