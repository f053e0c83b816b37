#include "Classes/story/guide/PlayerHelpScriptExecutor.h"

#include "Classes/app/config/TextParse.h"
#include "Classes/story/guide/PlayerHelpScriptAPI.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/script/LuaEngine.h"
#include "velorasoft/core/files/DataLoader.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {

void PlayerHelpScriptExecutorLua::run(std::string path, PlayerHelpInterface* api) {
    m_pApi = api;
    engine::LuaEngine* lua = engine::LuaEngine::getDefault();
    const size_t slash = path.rfind('/');
    lua->addSearchPath(slash == std::string::npos ? path : path.substr(0, slash));
    const std::string text = loadScriptData(path);
    if (text.empty()) {
        engine::messageBox(vl::stringFormat("{0%s} not found!", path), "init player help failed");
        return;
    }
    lua->executeBuffer(text.data(), static_cast<int>(text.size()), ("@" + path).c_str());
}

PlayerHelpInterface* PlayerHelpScriptExecutorLua::getGameFunInterface() {
    return m_pApi;
}

std::string PlayerHelpScriptExecutorLua::loadScriptData(const std::string& path) {
    const vl::FileData data = vl::loadData(path);
    if (data.empty()) {
        return {};
    }
    return TextParse::convertBytesToString(data.data(), static_cast<unsigned>(data.size()));
}

void PlayerHelpScriptExecutorCPP::run(std::string, PlayerHelpInterface* api) {
    PlayerHelpUIInterface* ui = api->getHeroIcon();
    PlayerHelpUIItemInterface* item = ui->getItem("nk2", -1);
    PlayerHelpItemRectInterface* rect = item->getRect();
    const double width = rect->getContentSizeWidth();
    const double height = rect->getContentSizeHeight();
    const int cx = static_cast<int>(rect->getPositionX() + width * 0.5);
    const int cy = static_cast<int>(rect->getPositionY() + height * 0.5);
    PlayerHelpNodeInterface* mask = item->setBlackScreen(0, 0, 0, 0);
    PlayerHelpNodeInterface* touchPic = api->showPic("helpimg/touch.png", cx, cy, 0.5f, 0.5f, false);
    PlayerHelpNodeInterface* handPic = api->showPic("helpimg/hand.png", cx, cy, 0.1f, 0.1f, false);
    PlayerHelpNodeInterface* info =
        api->showInfo("<f color=\"ffffff00\" size=\"24\">touch here</f>",
                      rect->getPositionX() + rect->getContentSizeWidth() + 20, cy, 200, false);
    api->createUnableTouchUI();
    item->waitTouch(0);
    for (PlayerHelpNodeInterface* shown : {mask, touchPic, handPic, info}) {
        shown->removeNode();
    }
    PlayerHelpUIInterface* ui2 = api->getUI(3, -1);
    PlayerHelpUIItemInterface* item2 = ui2->getItem("1", -1);
    PlayerHelpNodeInterface* mask2 = item2->setBlackScreen(0, 0, 0, 0);
    item2->waitTouch(0);
    mask2->removeNode();
    api->closeAllMenu();
    api->waitAll();
    api->apiEnd();
}

}  // namespace velora
