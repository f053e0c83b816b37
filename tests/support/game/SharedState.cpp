#include "tests/support/game/SharedState.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/CookiePool.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/TextParse.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenarySmeltData.h"
#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/social/records/ChatManager.h"
#include "Classes/strengthen/records/StrengthenCache.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "desktop/host/StandIns.h"
#include "ui/decoder/UEEditDecode.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/files/FileSystemReader.h"

namespace rig {
namespace {

// The game's shared objects, as they were before any test: the dispatcher and its requests, the scripts' package
// handlers, the overlay's waits, the player's record, the mounted packs, the caches of texts and of server data.
void putBackTheGame() {
    // The dispatcher lets go of its requests without a word: whoever listened belongs to the test that ended.
    delete velora::NewSendHandler::getInstance();
    delete velora::NetHandler::instance();
    if (velora::TopMessage::existing()) {
        velora::TopMessage::create();  // without waits or warnings
    }
    // A pack that a test mounted would otherwise shadow the next test's files.
    vl::getFileSystem()->unloadAll();
    ui::UEEditDecode::destoryInstance();
    MyTexture2DManager::setIsFullVersion(0);  // the full resources, as on a first start
    velora::CookiePool::purge();
    velora::TextParse::release();
    velora::GlobalConfig::release();
    velora::UtilExt::setFunctionLimitInfo(nullptr);
    desktop::StandIns::instance().startRecording();
    velora::MainController::refreshUserData();
}

const Afresh game(Layer::game, &putBackTheGame);

// The stores of what the server told one player. Each listens to the dispatcher from the moment it is made, so one
// kept past the dispatcher's reset would hear nothing more and keep what the test before it was told.
void putBackTheStores() {
    delete velora::MercenaryList::getInstance();
    velora::MercenarySmeltData::purge();
    velora::ChatManager::destroyInstance();
    velora::StrengthenCache::purge();
}

const Afresh stores(Layer::game, &putBackTheStores);

}  // namespace
}  // namespace rig
