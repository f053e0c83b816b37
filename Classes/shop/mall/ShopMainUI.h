#pragma once

#include <map>
#include <memory>
#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "Classes/player/records/UserDataListeners.h"

namespace vl {
class UIScrollView;
struct Color;
}  // namespace vl
namespace ui {
class RecycledRows;
class UEPFileNode;
}  // namespace ui

namespace velora {

class ItemDetail;
class ItemDetailShop;
class ShopAreaDteailNetMsg;
class ShopItem;
class ShopTryOn;
class TryOnData;

/// The mall: four areas of offers bought with diamonds, beside the player's avatar, which can try offers on. Area 1
/// is the one for trying on, area 2 has offers that run out or end; areas 0 and 3 buy through a scripted form.
class ShopMainUI : public MenuController, public UserUpdateListener, public ItemDetailFunctionSource {
public:
    static constexpr int kTag = 800;
    enum Area : int8_t { kPlainArea = 0, kTryOnArea = 1, kLimitedArea = 2, kLastArea = 3 };

    /// Null, after asking again, while the mall's areas are not known.
    static ShopMainUI* createShopMainUI(engine::Point startPoint);

    /// The mall that is open, for its scripted purchase form; null when there is none.
    static ShopMainUI* getInstance();

    ShopMainUI();
    ~ShopMainUI() override;

    /// The offer whose detail was opened last, or -1.
    int getSelectedPackId() const { return selectedPackId_; }

    /// Checks the area's tab and asks for its offers; the page goes on showing, and selling, the area it shows until
    /// they come, and the tab goes back to that area when they do not.
    void setArea(int8_t area);
    int16_t getAreaId(int8_t area) const;
    /// Whether it is the area of the checked tab.
    bool checkArea(int8_t area) const { return area == currentArea_; }
    /// The area whose offers the page shows and sells; the checked tab's until a tab has been answered.
    int8_t shownArea() const;
    ShopAreaDteailNetMsg* getShopAreaDteail(int8_t area) const;
    void refreshShopData();
    void closeDetial();

    void seleteHotItem(unsigned slot);
    void seleteNormalItem(unsigned index);

    void updateMoney(int32_t) override {}
    void updateDiamond(int32_t diamonds) override;
    void updateVipInfo();
    void updateCornerInfo(int kind, int value) const;
    void openRechargeUI();

    tEItemDetaiBtnType bindButton(const std::string& name, ItemDetailTempNetMsg* detail) override;
    void btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg* detail) override;
    void btnDidClick(MenuController* popup, tEItemDetaiBtnType type, ItemDetailTempNetMsg* detail,
                     NetMsgListener* listener) override;

    // Trying on, from the item detail: ShopMainUITryOn.cpp
    void tryOn(ItemDetail* popup, ItemDetailShop* offer);
    void tryOff(ItemDetail* popup, ItemDetailShop* offer);
    void resetTryOn();
    void openTryOnUI();
    void closeTryOnUI(bool immediately, bool showOpenButton);
    void updateTryOnPrice() const;
    void buyTryOnQuery();
    void showVipLvInfo(int level);
    void buyTryOn();
    /// By its place among the offers tried on.
    void selectTryOnItem(size_t index);
    ShopTryOn* getTryOn() const { return tryOn_.get(); }

    // The offers: ShopMainUIGrid.cpp
    void createHotArea(ShopAreaDteailNetMsg* reply);
    void toggle2LimitTitle(bool limited) const;
    void createLeftAreaItem(const ShopItem& offer, ui::UEPFileNode* cell) const;
    void createNormalArea(ShopAreaDteailNetMsg* reply, bool fullRebuild);
    void createItem(ui::UEPFileNode* cell, const ShopItem& offer) const;
    void updatePage(vl::UIScrollView* view);
    void updateTimeLimit(float seconds);
    static std::string timeConvertString(int seconds);
    /// The colour of an offer's name.
    static vl::Color qualityColour(uint8_t quality);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent* component, ui::ActionEvent* event) override;
    void uiRemoved(UIAppear* appear) override;

private:
    /// Writes the purchase's question into the script's form.
    void askInForm(engine::Node& form, ItemDetailTempNetMsg* detail) const;
    void createArea(ShopAreaDteailNetMsg* reply, bool fullRebuild);
    void buildWindow();
    void addAvatar();
    void openDetail(const ShopItem& offer);
    ui::UEPFileNode* cellTemplate() const;
    /// Makes the cells of the area shown anew, from its template, with the grid at its first page.
    void newCells();
    void addDots(size_t count, bool fullRebuild);
    void layOutPurchase(PopUpUI* popup) const;
    void createItem(ui::UEPFileNode* cell, const TryOnData& data) const;
    /// Checks the tab of the area shown again.
    void checkShownTab();

    vl::UIScrollView* scrollView_ = nullptr;
    /// The grid's cells, only those of the columns in view, each tagged with its offer's place among the normal ones.
    std::unique_ptr<ui::RecycledRows> cells_;
    std::map<int8_t, engine::Ref<ShopAreaDteailNetMsg>> areaDetails_;
    /// The reply that the page shows, whose offers the cells sell: a later reply of its area that is not drawn, while
    /// another tab is asked, leaves it as it is.
    engine::Ref<ShopAreaDteailNetMsg> shown_;
    AskedChoice<int8_t> askedArea_{[this] { checkShownTab(); }};
    std::unique_ptr<ShopTryOn> tryOn_;
    int8_t currentArea_ = kPlainArea;
    engine::Ref<UIAppear> tryOnAnimation_;
    engine::Point tryOnStart_;
    int shownVipLevel_ = 0;
    float columnWidth_ = 1;
    bool fullRebuild_ = true;
    engine::Point startPoint_;
    /// A copy, since a reload replaces the offers.
    int selectedPackId_ = -1;
    engine::Weak<MenuController> buyDetail_;
    int rows_ = 3;
    int columns_ = 3;
};

}  // namespace velora
