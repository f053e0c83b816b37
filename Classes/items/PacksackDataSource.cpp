/*
 * Tells a grid what its layout elements are called, how many cells a page has and which drag
 * origin its cells carry. Names and page size come from one table chosen by the type of the bag
 * shown, while the drag origin follows the grid's own type.
 */
#include "Classes/items/PacksackDataSource.h"

#include "Classes/items/Packsack.h"

namespace velora {
namespace {

// The defaults hold for whatever a bag type does not set, such as 16 cells to a page.
struct Naming {
    const char* container = "";
    const char* page = "";
    const char* cell = "";
    int cellsPerPage = 16;
    int firstPageButton = 1;
};

Naming namingOf(const Packsack& grid) {
    using enum tEPackBagType;
    // A grid without a bag is treated as `ChangeSet`, which has no case of its own and so gets the
    // defaults.
    switch (grid.getPackData() ? grid.getPackData()->getPackType() : ChangeSet) {
        case WornEquipment:
        case WornFashion:
        case OtherEquipment:
        case OtherFashion:
            return {.container = "xnk", .cell = "itemshow", .cellsPerPage = 10};
        case OtherMercenaryEquipment:
            return {.container = "xnk", .cell = "itema", .cellsPerPage = 6};
        case Bag:
        case FashionBag:
            return {.container = "wk"};
        case Warehouse:
            return {.container = "dgk", .page = "c", .cellsPerPage = 20, .firstPageButton = 5};
        case MercenaryEquipment:
            return {.container = "bfd1", .cell = "itemshow", .cellsPerPage = 6};
        default:
            return {};
    }
}

}  // namespace

// Indexes count from 0 and names from 1: worn cell 0 is "itemshow1" and warehouse page 2 is "c3".
// Page buttons start at `firstPageButton`, so that page's button is "but7".
std::string PacksackCommonDataSource::ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) {
    if (!grid || !grid->getPackData()) {
        return {};
    }
    const Naming naming = namingOf(*grid);
    switch (kind) {
        case PACKSACK_UE_CONTAINER:
            return naming.container;
        case PACKSACK_UE_PAGE:
            return naming.page + std::to_string(index + 1);
        case PACKSACK_UE_ITEM:
            return naming.cell + std::to_string(index + 1);
        case PACKSACK_UE_SORT_BUTTON:
            return "zl";
        case PACKSACK_UE_PAGE_BUTTON:
            return "but" + std::to_string(index + naming.firstPageButton);
        case PACKSACK_UE_MONEY:
            return "sz";
        case PACKSACK_UE_DIAMOND:
            return "sz1";
        case PACKSACK_UE_ITEM_ANCHOR:
            break;
    }
    return {};
}

// The grid divides by this to find a page, so it must not be 0. In a warehouse, UI position 25
// gives 25 / 20, page 1. Unlike the names, this needs a grid that is not null.
int PacksackCommonDataSource::maxPageCellNums(Packsack* grid) {
    return namingOf(*grid).cellsPerPage;
}

// Other bag types yield `kDragNone`, for which `Packsack::dragItemShow` has no branch.
int PacksackCommonDataSource::dragDropType(Packsack* grid) {
    const tEPackBagType type = grid->getPackType();
    return type == tEPackBagType::WornEquipment ? kDragWorn
           : type == tEPackBagType::Warehouse   ? kDragWarehouse
                                                : kDragNone;
}

}  // namespace velora
