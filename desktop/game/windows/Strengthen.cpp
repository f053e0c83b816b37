/*
 * Registers three strengthening windows. The lambdas put off each create call until the name is
 * opened, and the main menu's passes 0 as its argument.
 */
#include "Classes/strengthen/AlchemistUI.h"
#include "Classes/strengthen/StrengthenMagicSuit.h"
#include "Classes/strengthen/StrengthenMainMenu.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kMenu("StrengthenMainMenu", [] { return velora::StrengthenMainMenu::create(0); });
const NamedWindow kSuits("StrengthenMagicSuit", [] { return velora::StrengthenMagicSuit::create(); });
const NamedWindow kAlchemy("AlchemistUI", [] { return velora::AlchemistUI::create(); });

}  // namespace
}  // namespace desktop
