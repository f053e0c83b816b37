#include "tests/support/game/SharedState.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/CookiePool.h"
#include "Classes/app/config/TextParse.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"

namespace rig {

void startAfresh() {
    // The dispatcher lets go of its requests without a word: whoever listened belongs to the test that ended.
    delete velora::NewSendHandler::getInstance();
    delete velora::NetHandler::instance();
    if (velora::TopMessage::existing()) {
        velora::TopMessage::create();  // without waits or warnings
    }
    velora::CookiePool::purge();
    velora::TextParse::release();
    velora::MainController::refreshUserData();
}

}  // namespace rig
