#include "Classes/app/PlayedRole.h"

#include "Classes/app/MainController.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/player/records/UserData.h"

namespace velora {

PlayedRole playedRole() {
    // Asked without making the scene controller, whose making would make the player's record anew: a record played
    // without a login (a test's) is on no server.
    const MainController* controller = MainController::existing();
    const int server =
        controller != nullptr ? controller->getAccountData()->getCurrentLoginServerInfo()->getLogicSvrID() : 0;
    return {server, MainController::userData->getLoginDataRoleId()};
}

}  // namespace velora
