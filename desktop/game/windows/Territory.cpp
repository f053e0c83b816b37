/*
 * Registers the territory window, whose create function serves as its maker.
 */
#include "Classes/territory/TerritoryUI.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kManor("TerritoryUI", &velora::TerritoryUI::create);

}  // namespace
}  // namespace desktop
