#include "Classes/arena/PvpAchieve.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

using namespace velora;

/// The guild's contest opens it when the guild reaches a target.
const NamedWindow kGoal("PvpAchieve", [] { return PvpAchieve::creat(2, 3, "Your guild took the second target."); });

}  // namespace
}  // namespace desktop
