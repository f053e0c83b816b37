#pragma once

#include <map>
#include <vector>

#include "Classes/items/Packsack.h"

namespace velora {

/// A bag grid that shows the items of one type, in slot order and without gaps.
class PacksackFilter : public Packsack {
public:
    /// Type 0 filters nothing. Without sub types, which may be null, all pass.
    PacksackFilter(tPropItemType type, const Pack::SubTypes* subTypes, ui::UESurfaceNode* surface,
                   PacksackDataSource* dataSource, PacksackDelegate* delegate);

    void setPackData(Pack* pack, int page) override;
    void updateItem(tEPackCMDTppe command, PropItemData* item, tEPackBagType bagType) override;
    /// Gives the next item to the first free cell; the cells must be asked for in order.
    int uiPos2PackPos(int uiPos) override;
    /// The first free cell for a slot that has none.
    int packPos2UIPos(int packPos) override;
    int getNextUiPos() const;

protected:
    bool passes(const PropItemData& item) const;
    /// Searches on from `from`, and leaves it on what is found.
    virtual PropItemData* findNext(Pack::ItemMap::iterator& from) { return pack_->findItem(from, type_, subTypes_); }

    /// From slot to UI position.
    std::map<int, int> mapping_;

private:
    tPropItemType type_;
    Pack::SubTypes subTypes_;
    /// The lowest slot that has not been looked at.
    int cursor_ = 0;
};

/// A filtered grid as one freely scrolling list of pages, four cells wide, that ends with its last used row.
class PacksackFilterVertical : public PacksackFilter {
public:
    /// Puts the best items of a type first. Only the bag's own map changes: each item keeps its slot for requests.
    static void sortByQuality(Pack* pack, tPropItemType type);

    using PacksackFilter::PacksackFilter;

    void setVisiableEmptyItem(bool visible) { showsEmptyCells_ = visible; }
    /// While set, changes of items that have an instance id are not shown.
    void setNoAutoUpdate(bool stop) { stopsAutoUpdate_ = stop; }
    bool isNoAutoUpdate() const { return stopsAutoUpdate_; }
    /// Lays the pages out for that many cells. The list never gets shorter.
    void setPageContentSize(int cells);

    void setPackData(Pack* pack, int page) override;
    void updateItem(tEPackCMDTppe command, PropItemData* item, tEPackBagType bagType) override;

protected:
    void scrollViewInit(vl::UIScrollView* view) override;
    bool willDrawItemShowBack() override { return true; }

private:
    void hideEmptyCells();
    /// Shows the cells from `first` to before `end` while the bag has room for them, and lays the pages out.
    void openCells(int first, int end);

    /// Where the hidden pages stood.
    std::map<int, float> pageTops_;
    int longestList_ = 0;
    bool showsEmptyCells_ = true;
    bool stopsAutoUpdate_ = false;
};

/// The mercenary equipment that can be smelted into one piece: all but that piece and what is locked.
class PacksackSmelt : public PacksackFilter {
public:
    PacksackSmelt(ui::UESurfaceNode* surface, PacksackDataSource* dataSource, PacksackDelegate* delegate,
                  uint64_t excludedId);

    /// Anything but 0 allows one `setAllCurPageItemLock`.
    virtual uint8_t getAutoSelectState() const { return autoSelectState_; }
    void setAutoSelectState(uint8_t state) { autoSelectState_ = state; }
    void setAllCurPageItemLock(bool lock, bool tellDelegate);
    void setAllItemLockClear();
    /// The instance ids of the chosen items, shown or not.
    std::vector<uint64_t> getAllLockItem() const;
    bool isHaveHighLockItem(int maxLevel, int maxQuality) const;

protected:
    PropItemData* findNext(Pack::ItemMap::iterator& from) override { return pack_->findItem(from, excludedId_); }

private:
    std::vector<const PropItemData*> chosenItems() const;

    uint64_t excludedId_;
    uint8_t autoSelectState_ = 0;
};

}  // namespace velora
