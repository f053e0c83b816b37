#pragma once

#include "Classes/gameui/windows/MenuController.h"

namespace velora {

class AddSizeFeeCommon;
class Packsack;

/// Asks the server what more cells of the bag or the warehouse cost, and buys them if the player agrees.
class ExtendPackSize : public MenuController {
public:
    /// Sends the `new` question. The grid, which may be null, hears the outcome.
    static ExtendPackSize* create(AddSizeFeeCommon* question, Packsack* grid);

    ~ExtendPackSize() override;
    bool initUIAndRequest(AddSizeFeeCommon* question, Packsack* grid);
    void fillDataToUI(AddSizeFeeCommon* reply);

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

private:
    void buy() const;

    engine::Weak<Packsack> grid_;
    engine::Ref<AddSizeFeeCommon> fee_;
};

}  // namespace velora
