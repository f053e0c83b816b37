#pragma once

#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"

namespace velora {

class DailyAwardDetailMsg;
class DailyAwardUINetMsg;

/// The daily gift: today's items, the button that claims them, and the five tiers.
class DailyAwardUI : public MenuController, public ui::ActionListener {
public:
    static DailyAwardUI* create() { return engine::create<DailyAwardUI>(); }
    bool init() override;

    void refreshContent(const DailyAwardUINetMsg* state);
    void openAwardDetail(const DailyAwardDetailMsg* tier);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;

private:
    void fillSlots(const DailyAwardUINetMsg& state);
    std::vector<NormalNetMsg*> askAgainAfterLoss();

    size_t filledSlots_ = 0;
    /// A claim whose reply was lost has the state asked again while the window is open: it shows what the server holds.
    ShownWhileOpen shown_{HeldStore::dailyGift, [this] { return askAgainAfterLoss(); }};
};

/// The items of one tier of the daily gift.
class DailyAwardDetailUI : public MenuController, public ui::ActionListener {
public:
    static DailyAwardDetailUI* create(const DailyAwardDetailMsg* tier) {
        return engine::create<DailyAwardDetailUI>(tier);
    }
    bool init(const DailyAwardDetailMsg* tier);

    /// The atlas frame of a tier's title, or 0.
    static uint16_t getDayCount(uint32_t tierId);
    /// The row has room for five, and fewer are centred in it.
    std::vector<engine::Point> getItemPositon(size_t count) const;

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
};

}  // namespace velora
