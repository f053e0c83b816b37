/*
 * Registers two windows for choosing among players; the second needs a lambda because its create
 * function takes an argument, null here.
 */
#include "Classes/social/friends/NearPlayerUI.h"
#include "Classes/social/friends/SelectFriend.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

const NamedWindow kNearby("NearPlayerUI", &velora::NearPlayerUI::createNearPlayerUI);
const NamedWindow kHelpers("UnderCitySelectFriendUI",
                           [] { return velora::UnderCitySelectFriendUI::createUnderCitySelectFriendUI(nullptr); });

}  // namespace
}  // namespace desktop
