/*
 * Registers three player windows by name. The two that inspect another role are both given the
 * same sample role, while the third needs no argument and passes its create function directly.
 */
#include "Classes/player/UserRebornUI.h"
#include "Classes/player/inspect/OtherRoleCombat.h"
#include "Classes/player/inspect/ViewOtherRoleMainMenu.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

using namespace velora;

/// One of the sample's townsfolk.
constexpr uint32_t kBorin = 802;

const NamedWindow kInspection("ViewOtherRoleMainMenu", [] { return ViewOtherRoleMainMenu::create(0, kBorin); });
const NamedWindow kCombatPower("OtherRoleCombat", [] { return OtherRoleCombat::create(kBorin); });
const NamedWindow kAdvice("UserRebornUI", &UserRebornUI::create);

}  // namespace
}  // namespace desktop
