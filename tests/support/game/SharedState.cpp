#include "tests/support/game/SharedState.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/CookiePool.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/app/config/TextParse.h"
#include "Classes/arena/BattlefieldFight.h"
#include "Classes/arena/BraveHallsInfo.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/LegionDefenderInfo.h"
#include "Classes/guild/LegionStrongholdScore.h"
#include "Classes/login/account/HttpServiceController.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/mercenaries/records/MercenarySmeltData.h"
#include "Classes/net/NetHandler.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/social/records/ChatManager.h"
#include "Classes/story/guide/records/PlayerHelpTrigger.h"
#include "Classes/story/miniworld/script/MiniLuaObjects.h"
#include "Classes/strengthen/records/StrengthenCache.h"
#include "Classes/units/avatars/ParticleManage.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "Classes/update/download/DownLoadResources.h"
#include "Classes/update/download/ResourceData.h"
#include "desktop/host/StandIns.h"
#include "ui/decoder/UEEditDecode.h"

namespace rig {
namespace {

// The stores of what the server told one player and the game's other records of a run, put back first, while the
// configuration that they read on their way is still the one they were made with. A store listens to the dispatcher
// from the moment it is made, so one kept past the dispatcher's reset would hear nothing more and keep what the test
// before it was told.
void putBackTheStores() {
    velora::LoginSession::end();
    velora::MiniLuaUnit::s_idIndex = 0;  // each program's first unit object is numbered as the first of a run
    velora::ParticleManage::s_nParticleMaxNum = -1;  // read from the configuration again
    // The account service's address, which it reads from the configuration once, and what the version file and the
    // update service's settings chose at the last start.
    velora::HttpServiceController::destoryInstance();
    velora::DownLoadResources::destroyInstance();
    velora::DownLoadResources::forceHDResFlag = false;
    velora::DownLoadResources::m_pVersionAddress.clear();
    velora::ResourceData::getInstnce()->clear();
    // Figures that a test read would otherwise be in memory already when the next one asks for them.
    if (MyResourceManager* figures = MyResourceManager::getInstance(false)) {
        figures->startOver();
    }
}

const Afresh stores(Layer::game, &putBackTheStores);

// The game's shared objects, as they were before any test: the dispatcher and its requests, the scripts' package
// handlers, the overlay's waits, the player's record, the caches of texts and of server data. The mounted packs go
// with the framework's put-back.
std::string nameOf(const std::type_index& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

// Once every store of the test before has ended, nobody of it listens any more: one that still does was made outside
// them, is kept past their reset, and would hear the next test's messages, or a whole program's next login's.
void failOnListenersLeftBehind() {
    for (const std::type_index& type : velora::NewSendHandler::listenerTypes()) {
        ADD_FAILURE() << "A " << nameOf(type)
                      << " still listens to the dispatcher after the put-back: a store kept in a "
                      << "static must be held by the game's session, which ends it.";
    }
}

void putBackTheGame() {
    failOnListenersLeftBehind();
    // The dispatcher lets go of its requests without a word: whoever listened belongs to the test that ended.
    delete velora::NewSendHandler::getInstance();
    delete velora::NetHandler::instance();
    if (velora::TopMessage::existing()) {
        velora::TopMessage::create();  // without waits or warnings
    }
    ui::UEEditDecode::destoryInstance();
    MyTexture2DManager::setIsFullVersion(0);  // the full resources, as on a first start
    velora::TextParse::release();
    velora::GlobalConfig::release();
    velora::PublicConst::release();  // with the memory level and the versions that a test set
    velora::UtilExt::setFunctionLimitInfo(nullptr);
    velora::GameSetData::deleteObject();  // read again from the stored settings when next asked for
    desktop::StandIns::instance().startRecording();
}

const Afresh game(Layer::game, &putBackTheGame);

}  // namespace
}  // namespace rig
