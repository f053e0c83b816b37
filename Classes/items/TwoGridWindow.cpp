/*
 * Builds the two grids and the sort dial for a derived window, and passes drags on to both grids.
 * `createGrids` has to come after the layout, whose surface and sort button it uses, and before
 * any drag, since the drag handlers use the grids unchecked.
 */
#include "Classes/items/TwoGridWindow.h"

#include "ui/Layout.h"

namespace velora {

void TwoGridWindow::createGrids() {
    for (engine::Ref<Packsack>* grid : {&bagGrid_, &otherGrid_}) {
        *grid = engine::makeRef<Packsack>(getSurface(), this, this);
        (*grid)->setEnableDrag(true);
    }
    sortDial_.attachTo(getUENode(kSortButton));
    scheduleUpdate();
}

void TwoGridWindow::onStartDragDropFromUEComp(vl::UICompoment*) {
    bagGrid_->cancelPageMoving();
    otherGrid_->cancelPageMoving();
}

void TwoGridWindow::onStopDragDropFromUEComp(vl::UICompoment* target, vl::UICompoment* dragged) {
    // A drop on no component moves nothing.
    if (target) {
        const auto tag = static_cast<int>(target->getAcceptDragDropTag());
        bagGrid_->dragItemShow(tag, dragged);
        otherGrid_->dragItemShow(tag, dragged);
    }
}

void TwoGridWindow::didItemShowTouched(Packsack*, ItemShow*, MenuController* popup) {
    if (popup) {
        addComponent(popup);
    }
}

}  // namespace velora
