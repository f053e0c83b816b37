/*
 * Loads a page's layout, builds the turntable on it, and hides the data fields until a subclass
 * shows them.
 */
#include "Classes/player/inspect/OtherRolePage.h"

#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/inspect/Turntable.h"

namespace velora {

bool OtherRolePage::loadPage(const std::string& layout, uint32_t roleId) {
    // Kept even when the layout fails to load.
    roleId_ = roleId;
    if (!loadLayout(layout)) {
        return false;
    }
    turntable::build(*this);
    sheet::letTouchesThrough(*getSurface());
    setDataShown(false);
    return true;
}

void OtherRolePage::setDataShown(bool shown) const {
    setShown("equipshow", shown);
    setShown("equipshow1", shown);
}

}  // namespace velora
