// Replays find the item that the bag marks as new by that mark, `tap wk/NewItem`, wherever the bag has put it.

#include "Classes/items/ItemShow.h"
#include "desktop/probe/Probe.h"

namespace {

const bool kNamed = (desktop::probe::addNamer([](engine::Node* node) -> std::string {
                         const auto* cell = dynamic_cast<const velora::ItemShow*>(node);
                         return cell && cell->isNewIcon() ? "NewItem" : "";
                     }),
                     true);

}  // namespace
