/*
 * Opens a list window from a layout and a row count, leaving the content of each row to
 * `updateListItem` of the deriving class. The rows are cached and filled before the slide-in
 * starts. Drawing the backdrop is taken over from the base class.
 */
#include "Classes/guild/RequestListPanel.h"

#include "ui/decoder/UESurfaceNode.h"
#include "ui/forms/UIAppear.h"
#include "velorasoft/ui/UILayerRect.h"

namespace velora::guild {
namespace {

constexpr const char* kPane = "xznk";
constexpr const char* kRow = "1";

}  // namespace

bool RequestListPanel::openList(const char* layout, int count) {
    if (!loadLayout(layout)) {
        return false;
    }
    setLayerRect(vl::UILayerRect::createWithColor({0.25f, 0.25f, 0.25f, 0.75f}, vl::COLOR_NULL));
    rows_ = std::make_unique<RowList>(getSurface(), kPane, kRow);
    rows_->setFooter(kDone);
    // A layout without the list's parts still opens, but `updateListItem` is then not called from
    // here.
    if (rows_->exists()) {
        const auto rows = static_cast<uint16_t>(count);
        rows_->cache(this, rows);
        rows_->fill(rows, [this](const ui::NamedComponents&, int index) { updateListItem(index); });
    }
    appearWith(UIAppear::createRightLeftAnimation(getSurface(), this, 0.3f, 0.3f));
    return true;
}

void RequestListPanel::render(vl::Graphics2D* g) {
    vl::UILayerRect* backdrop = getLayerRect();
    const ui::UESurfaceNode* surface = getSurface();
    // The base class draws only when the backdrop or the surface is missing; otherwise the
    // backdrop is drawn here at the surface's corner.
    if (!backdrop || !surface) {
        MenuController::render(g);
        return;
    }
    // In the window's own coordinates the surface's place is the screen's corner.
    const engine::Point corner = surface->getPosition();
    backdrop->render(g, corner.x, corner.y, getWidth(), getHeigh());
}

}  // namespace velora::guild
