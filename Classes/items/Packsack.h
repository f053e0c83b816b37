#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/items/PacksackDataSource.h"
#include "Classes/items/records/Pack.h"
#include "Classes/player/records/UserDataListeners.h"
#include "velorasoft/ui/UIListeners.h"

namespace engine {
class Node;
}
namespace vl {
class UIScrollView;
}
namespace ui {
class NamedComponents;
}

namespace velora {

class AddSizeCommon;
class ItemDetail;
class TrimNetMsgCommon;

/// A bag grid: puts an item cell into each cell element of a layout, keeps the cells current, and opens an item's
/// detail at a tap. It is no node; the window that owns the layout keeps it with a `Ref`.
///
/// A UI position counts the cells through all pages, and is a cell's node tag. A pack position is a slot of the bag,
/// and is the tag of a cell's action.
class Packsack : public engine::Object,
                 public NetMsgListener,
                 public ui::ActionListener,
                 public UserUpdateListener,
                 public PackListener,
                 public ItemDetailFunctionSource {
public:
    /// The pack position of a cell that shows no slot.
    static constexpr int kNoSlot = 0x7FFFFFFE;

    /// The open grids over one kind of bag.
    static std::vector<Packsack*> getPacksack(tEPackBagType type);
    static void twoPacksackBind(Packsack* a, Packsack* b);
    static void clearBindPacksack(Packsack* grid);

    /// The data source and the delegate, which may be null, must outlive the grid.
    Packsack(ui::UESurfaceNode* surface, PacksackDataSource* dataSource, PacksackDelegate* delegate);
    ~Packsack() override;

    // Settings, for before `setPackData`.
    void setPacksackFrom(tEPacksackFrom from) { from_ = from; }
    tEPacksackFrom getPacksackFrom() const { return from_; }
    /// Whether the grid puts a detail beside itself, marks its cell, and closes it for the next.
    void setAutoDetailAlign(bool align) { autoDetailAlign_ = align; }
    void setLinkBtn(const std::string& tag) { linkBtn_ = tag; }
    void setShowNewFlag(bool show) { showNewFlag_ = show; }
    void setEnableDrag(bool enable) { enableDrag_ = enable; }
    bool isEnableDrag() const { return enableDrag_; }
    /// While off, a tap only tells the delegate of the bag's entry.
    void setCreateItemDetail(bool create) { createItemDetail_ = create; }
    void setEnableExtend(bool enable) { enableExtend_ = enable; }
    /// The warehouse keeper, store or mercenary that requests name.
    virtual void setPackControlID(uint64_t id) { controlId_ = id; }
    uint64_t getControlId() const { return controlId_; }

    /// Another bag of the same kind is shown in the same cells, on the same page. Null is ignored.
    virtual void setPackData(Pack* pack, int page);
    Pack* getPackData() const { return pack_; }
    tEPackBagType getPackType() const { return packType_; }
    ui::UESurfaceNode* getSurfaceNode() const { return surface_; }
    Packsack* getBindPacksack() const { return bound_; }
    void clearPack();
    void clearAllItemShow();

    // Positions and pages
    virtual int uiPos2PackPos(int uiPos);
    virtual int packPos2UIPos(int packPos);
    /// Despite its name it takes a pack position.
    int uiPos2PageIndex(int packPos) { return packPos2UIPos(packPos) / cellsPerPage(); }
    ItemShow* getItemShowWithUiPos(int uiPos) const;
    ItemShow* getItemShowWithPackPos(int packPos) { return getItemShowWithUiPos(packPos2UIPos(packPos)); }
    PropItemData* getPropItemDisplay(int packPos) const { return pack_ ? pack_->getItem(packPos) : nullptr; }
    void setPageIndex(int page);
    int getPageIndex() const;
    int getLastNewItemPage();
    void cancelPageMoving();
    /// One more change of page will make no sound.
    void setInitNoSound() { ++silentPageChanges_; }
    /// From the scroll view, or from a page's button.
    virtual void updatePage(engine::Node* sender);

    // What the cells show
    virtual void updateAllItems();
    void updateItem(tEPackCMDTppe command, PropItemData* item, tEPackBagType bagType) override;
    void updateMoney(int32_t money) override;
    void updateDiamond(int32_t diamond) override;
    void updateElements();
    void cleanItemShowPress();
    void setItemSelectEffect(ItemShow* cell, bool on);
    /// Makes the bag larger, in every grid that shows it.
    void unLockNum(int count);
    /// Chooses the items of the current page for smelting, or takes them back.
    virtual void setAllItemLock(bool lock);
    void setItemSmeltLock(ItemShow* cell, ItemDataAndItemDetail* entry, bool selected, bool notify);
    void setMercenaryEquipItemLock(ItemShow* cell, const PropItemData* item) const;

    // Taps, details and requests: PacksackActions.cpp
    void itemAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    tEItemDetaiBtnType bindButton(const std::string& name, ItemDetailTempNetMsg* message) override;
    void btnWillCreate(tEItemDetaiBtnType type, ui::UEPButton* button, ItemDetailTempNetMsg* message) override;
    /// Null unless a detail that the grid has aligned is on screen.
    MenuController* getShowDetail();
    void closeDetail();
    void detailDestory(MenuController* popup);
    /// For each grid of a window, when a drag ends over a drop area. False for a drop where the cell came from.
    bool dragItemShow(int targetTag, vl::UICompoment* dragged);
    void equipItem(const PropItemData* item);
    void equipFashionItem(const PropItemData* item);
    void unEquipItem(const PropItemData* item);
    static void inStore(const PropItemData* item, uint64_t keeperId);
    static void outStore(const PropItemData* item, uint64_t keeperId);
    void trimPacksack();
    void reqTrimCoolTime();
    void onReceived(NormalNetMsg* message) override;
    /// The layout of the window that shows the grid: the server's refusal of what the grid asks goes with it.
    const engine::Node* askingNode() const override;

protected:
    virtual void scrollViewInit(vl::UIScrollView* view);
    virtual int scrollViewPageSize(vl::UIScrollView* view);
    virtual bool willDrawItemShowBack() { return !isWorn(); }
    virtual void fillItemShowData(int pages, int page);

    /// Null when the source names none, or the layout lacks it.
    vl_uiedit::UEComponent* element(tEPacksackUEType kind, int index = 0);
    /// Writes `value` into the label of money `kind`, when the data source names one.
    void showFigure(tEPacksackUEType kind, int32_t value);
    int cellsPerPage();
    bool isWorn() const;

    engine::Weak<ui::UESurfaceNode> surface_;
    engine::Ref<Pack> pack_;
    PacksackDataSource* dataSource_;
    PacksackDelegate* delegate_;
    engine::Weak<vl::UIScrollView> scrollView_;
    /// By UI position.
    std::map<int, engine::Ref<ItemShow>> cells_;

private:
    static constexpr const char* kOpenAction = "itemshow";
    static constexpr const char* kUnlockAction = "unlock";

    std::string nameOf(tEPacksackUEType kind, int index);
    int scrollAxis() const;
    void initDragNode();
    void addCell(const ui::NamedComponents& page, int index, int uiPos);
    void showItem(ItemShow* cell, const PropItemData& item) const;
    void flashStars(ItemShow* cell, const PropItemData& item) const;
    void unlockCells();
    void firstLockAsButton();

    void onCellTapped(ItemShow* cell, int slot);
    void openDetail(ItemShow* cell, ItemDataAndItemDetail* entry);
    void alignDetail(ItemDetail* popup, ItemShow* cell);
    void askUnlockFee(int position);
    tEItemDetaiBtnType ownButton(const std::string& name, const ItemDetailTempNetMsg& message) const;
    tEItemDetaiBtnType mainButton(const PropItemDetailCommonData& detail) const;
    void onSorted(const TrimNetMsgCommon& reply);
    void onExtended(AddSizeCommon& reply);

    engine::Weak<Packsack> bound_;
    engine::Weak<ItemShow> firstLockCell_;
    engine::Weak<MenuController> popup_;
    std::string linkBtn_;
    uint64_t controlId_ = 0;
    tEPackBagType packType_{};
    tEPacksackFrom from_ = kPacksackFromOwnWindow;
    int pageCount_ = 0;
    uint8_t silentPageChanges_ = 0;
    bool autoDetailAlign_ = false;
    bool enableDrag_ = false;
    bool createItemDetail_ = true;
    bool enableExtend_ = true;
    bool showNewFlag_ = false;
};

}  // namespace velora
