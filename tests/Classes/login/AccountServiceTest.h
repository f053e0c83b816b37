/*
 * Sets up the game so that login code talks to an HTTP peer inside the test, with fixed build
 * values that requests can be checked against.
 */
#pragma once

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/app/config/PublicConst.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/account/HttpServiceController.h"
#include "Classes/login/account/ServerDataWrap.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "desktop/host/StandIns.h"
#include "tests/support/framework/HttpPeer.h"
#include "tests/support/game/GameTest.h"
#include "velorasoft/core/device/PlatformHelper.h"
#include "velorasoft/core/documents/IniSimpleTool.h"

namespace rig {

/// The game without a channel, whose account service the test plays. A password is sent as "rsa(password)".
class AccountServiceTest : public GameTest {
public:
    explicit AccountServiceTest(engine::Size screen = {960, 640}) : GameTest(screen) {
        // The members are initialised before this body runs, so the peer already has its port and
        // the game can be pointed at it.
        velora::GlobalConfig::addConfig("res://system.ini")->SetLongValue("IP", "port", service.port());
        host().set(vl::PlatformHelper::kHelperClass, "RSAEnCrypto",
                   [](const std::string& text, const std::string&, const std::string&) { return "rsa(" + text + ")"; });
        velora::ThirdSdkMgr::instance()->clean();

        // This object is shared by the whole process, so each test sets the values again.
        velora::PublicConst* build = velora::PublicConst::getInstance();
        build->setAppid(50);
        build->setChannelId(7);
        build->setPlatform(3);
        build->setUpdateVer(12);
        build->setSVN(2649);
    }
    // The controller is a singleton; destroying it keeps its state from reaching the next test.
    ~AccountServiceTest() override { velora::HttpServiceController::destoryInstance(); }

    static desktop::StandIns& host() { return desktop::StandIns::instance(); }

    HttpPeer service;
    // A reference to the game's own account data, not a copy, so tests see what login changes.
    velora::AccountData& account = velora::accountData();
    const std::string device = vl::PlatformHelper::getDeviceUUID();
};

}  // namespace rig
