#pragma once

#include <string>

namespace vl {
class UICompoment;
}

namespace velora {

class ItemDataAndItemDetail;
class ItemShow;
class MenuController;
class Packsack;

/// The elements of a layout that a bag grid uses.
enum tEPacksackUEType {
    PACKSACK_UE_CONTAINER,
    PACKSACK_UE_PAGE,
    PACKSACK_UE_ITEM,
    PACKSACK_UE_SORT_BUTTON,
    PACKSACK_UE_PAGE_BUTTON,
    PACKSACK_UE_MONEY,
    PACKSACK_UE_DIAMOND,
    /// Inside a cell's element, where it gives the cell's size and place.
    PACKSACK_UE_ITEM_ANCHOR,
};

/// Where a dragged cell comes from, and what a drop area takes.
enum PacksackDragTag { kDragNone = 0, kDragBag = 1, kDragWorn = 2, kDragBagAtWarehouse = 4, kDragWarehouse = 5 };

/// Tells a bag grid where in its layout it lies.
class PacksackDataSource {
public:
    virtual ~PacksackDataSource() = default;

    /// Indexes count from 0. An empty name stands for none.
    virtual std::string ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) = 0;
    virtual int maxPageCellNums(Packsack* grid) = 0;
    /// A `PacksackDragTag`.
    virtual int dragDropType(Packsack*) { return kDragNone; }
};

/// The names and page sizes that the game's layouts have for each kind of bag.
class PacksackCommonDataSource : public PacksackDataSource {
public:
    std::string ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) override;
    int maxPageCellNums(Packsack* grid) override;
    int dragDropType(Packsack* grid) override;
};

/// Hears what the player does with a bag grid.
class PacksackDelegate {
public:
    virtual ~PacksackDelegate() = default;

    /// With the item's detail, which the delegate is to show.
    virtual void didItemShowTouched(Packsack*, ItemShow*, MenuController* /*popup*/) {}
    /// From a grid that makes no details.
    virtual void didItemShowTouched(Packsack*, ItemShow*, ItemDataAndItemDetail*) {}
    virtual void didPageChange(Packsack*, int /*page*/) {}
    // The grid never calls these two.
    virtual void didStartDragDrop(Packsack*, vl::UICompoment*) {}
    virtual void didStopDragDrop(Packsack*, vl::UICompoment* /*target*/, vl::UICompoment* /*dragged*/) {}
};

}  // namespace velora
