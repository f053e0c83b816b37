#include "Classes/app/MainController.h"
#include "Classes/app/NotificationManager.h"
#include "Classes/app/StorageNotice.h"
#include "Classes/app/config/ConfigParameter.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/app/media/VideoPlay.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/ServerDataWrap.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "tests/support/engine/Afresh.h"

namespace rig {
namespace {

// What lasts from scene to scene of one run, as a new run starts it: the account and its saved login as read from
// nothing, no server list, the sound switches read again from the next test's store, the game's pace, the opening
// movie and the reminders, the world map's run and the one storage warning of a run. The player's settings, the
// build's constants and the cache of scenes, actors and effects are put back with the stores (SharedState.cpp).
void putBackTheSession() {
    if (velora::MainController* controller = velora::MainController::existing()) {
        *controller->getAccountData() = velora::AccountData();
        controller->setClearFlag(false);
    }
    velora::ServerDataWrap::purge();
    velora::forgetStorageNotice();
    delete velora::SoundController::getInstance(false);
    velora::ConfigParameter::release();
    *VideoPlay::getInstance() = VideoPlay();
    *velora::NotificationManager::getInstance() = velora::NotificationManager();
    velora::WorldMapWrap::setAutoPathing(false);
    velora::WorldMapWrap::setNeedAutoOpen(false);
}

const Afresh session(Layer::game, &putBackTheSession);

}  // namespace
}  // namespace rig
